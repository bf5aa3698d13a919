#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// The small HTML subset gump HTML areas use, laid out into lines:
// <br> breaks the line; <b>, <i>, <u> and their closing tags switch bold,
// italic and underline; <center> … </center> centres its lines and starts a
// new line at either end when the line has begun; <basefont color=…> sets the
// colour (#RRGGBB or one of the sixteen basic colour names) until its
// </basefont>. Tag and colour names ignore case; any other tag is skipped.
// &lt; &gt; &amp; &quot; and &nbsp; stand for their characters; a line feed
// breaks the line like <br>; other control characters are dropped.

struct HtmlStyle {
  uint32_t colour = 0;  // 0x00RRGGBB
  bool bold = false;
  bool italic = false;
  bool underline = false;

  bool operator==(const HtmlStyle&) const = default;
};

struct HtmlGlyph {
  char32_t code = 0;
  int x = 0;  // pen position from the line's start
  HtmlStyle style;

  bool operator==(const HtmlGlyph&) const = default;
};

struct HtmlLine {
  std::vector<HtmlGlyph> glyphs;
  int width = 0;  // where the pen ends, trailing spaces left out
  bool centred = false;

  bool operator==(const HtmlLine&) const = default;
};

// How far the pen moves after a character in plain style. Bold moves one
// column further, as its glyphs are drawn twice side by side.
using HtmlAdvance = std::function<int(char32_t)>;

// The colour a #RRGGBB value or a colour name stands for; nothing for
// anything else.
std::optional<uint32_t> ParseHtmlColour(std::u32string_view value);

// The lines of `text` wrapped to `width` pixels: at the last space that
// lets a word fit, inside a word only when the word alone is wider than the
// line. Spaces where a line wraps are dropped.
std::vector<HtmlLine> LayOutHtml(std::u32string_view text, int width, uint32_t colour,
                                 const HtmlAdvance& advance);
