/*
 * Turns the HTML subset from the header into wrapped lines in two passes. Parser walks the text
 * once, turning tags and entities into style and centring state, and emits one Piece per visible
 * character stamped with the bold, italic, underline, colour and centring then in force.
 * LayOutHtml groups non-space pieces into words and feeds words, spaces and breaks to LineBuilder,
 * which tracks the pen and wraps lines against the width. Glyph positions come only from the
 * caller's advance function, plus one column per bold glyph.
 */
#include "view/html_layout.h"

#include <array>
#include <string>
#include <utility>

namespace {

constexpr char32_t kLineFeed = U'\n';
// Breaks the line only when something stands on it already: the edges of a
// centred block.
constexpr char32_t kSoftBreak = 0xFFFFFFFF;

char32_t Lower(char32_t c) {
  return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

std::u32string Lowered(std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out) {
    c = Lower(c);
  }
  return out;
}

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n';
}

std::u32string_view Trimmed(std::u32string_view text) {
  while (!text.empty() && IsSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

int HexDigit(char32_t c) {
  c = Lower(c);
  if (c >= U'0' && c <= U'9') {
    return static_cast<int>(c - U'0');
  }
  if (c >= U'a' && c <= U'f') {
    return static_cast<int>(c - U'a') + 10;
  }
  return -1;
}

struct Piece {
  char32_t code = 0;
  HtmlStyle style;
  bool centred = false;
};

// The value of attribute `name` in a tag's lower-cased text, quotes removed.
std::u32string_view Attribute(std::u32string_view tag, std::u32string_view name) {
  // A match counts only when a space precedes it and an '=' follows after optional spaces, so the
  // tag name itself or an attribute merely containing the name is skipped and the search goes on;
  // e.g. in basefont color = '#00ff00' the value is #00ff00.
  std::size_t at = 0;
  while ((at = tag.find(name, at)) != std::u32string_view::npos) {
    const bool startsWord = at > 0 && IsSpace(tag[at - 1]);
    std::size_t after = at + name.size();
    while (after < tag.size() && IsSpace(tag[after])) {
      ++after;
    }
    if (!startsWord || after >= tag.size() || tag[after] != U'=') {
      at += name.size();
      continue;
    }
    std::u32string_view value = Trimmed(tag.substr(after + 1));
    if (!value.empty() && (value.front() == U'"' || value.front() == U'\'')) {
      const char32_t quote = value.front();
      value.remove_prefix(1);
      // An unclosed quote takes the rest of the tag as the value.
      return value.substr(0, value.find(quote));
    }
    std::size_t end = 0;
    // An unquoted value ends at a space or '/', so color=red/ gives red.
    while (end < value.size() && !IsSpace(value[end]) && value[end] != U'/') {
      ++end;
    }
    return value.substr(0, end);
  }
  return {};
}

class Parser {
 public:
  // The caller's colour is the bottom of the basefont stack; closing tags never pop it.
  explicit Parser(uint32_t colour) { colours_.push_back(colour); }

  std::vector<Piece> Parse(std::u32string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      const char32_t c = text[i];
      if (c == U'<') {
        // A '<' with no later '>' is not a tag and falls through to be added as an ordinary
        // character, as does an '&' that starts no known entity.
        const std::size_t close = text.find(U'>', i + 1);
        if (close != std::u32string_view::npos) {
          Tag(Lowered(Trimmed(text.substr(i + 1, close - i - 1))));
          i = close + 1;
          continue;
        }
      } else if (c == U'&') {
        if (const std::size_t used = Entity(text.substr(i)); used > 0) {
          i += used;
          continue;
        }
      }
      // Tabs become spaces and line feeds stay as breaks; carriage returns and other control
      // characters, DEL included, add nothing.
      if (c == kLineFeed) {
        Add(kLineFeed);
      } else if (c == U'\t') {
        Add(U' ');
      } else if (c >= 0x20 && c != 0x7F) {
        Add(c);
      }
      ++i;
    }
    // LayOutHtml makes a fresh Parser for each call and reads these pieces once.
    return std::move(pieces_);
  }

 private:
  void Add(char32_t code) {
    // Each piece copies the current style, with its colour taken from the top of the basefont
    // stack.
    HtmlStyle style = style_;
    style.colour = colours_.back();
    pieces_.push_back({code, style, centred_});
  }

  void Tag(const std::u32string& tag) {
    const bool closing = !tag.empty() && tag.front() == U'/';
    std::size_t end = closing ? 1 : 0;
    // The name runs to the first space or '/', so <br/> and <br /> both read as br; Parse has
    // already lower-cased the tag.
    while (end < tag.size() && !IsSpace(tag[end]) && tag[end] != U'/') {
      ++end;
    }
    const std::u32string_view name =
        std::u32string_view(tag).substr(closing ? 1 : 0, end - (closing ? 1 : 0));
    if (name == U"br") {
      Add(kLineFeed);
    } else if (name == U"b") {
      style_.bold = !closing;
    } else if (name == U"i") {
      style_.italic = !closing;
    } else if (name == U"u") {
      style_.underline = !closing;
    } else if (name == U"center") {
      // The break piece is added before the flag changes, so it carries the old state: at <center>
      // it ends the preceding line uncentred, and at </center> it ends the last centred line as
      // centred.
      Add(kSoftBreak);
      centred_ = !closing;
    } else if (name == U"basefont") {
      if (closing) {
        // Extra closing tags leave the base colour in place.
        if (colours_.size() > 1) {
          colours_.pop_back();
        }
      } else {
        // A tag without a colour still pairs with its closing tag.
        const std::optional<uint32_t> colour = ParseHtmlColour(Attribute(tag, U"color"));
        colours_.push_back(colour.value_or(colours_.back()));
      }
    }
  }

  // The characters of an entity at the start of `text`, 0 when there is none.
  std::size_t Entity(std::u32string_view text) {
    static const std::pair<std::u32string_view, char32_t> kEntities[] = {
        {U"&lt;", U'<'}, {U"&gt;", U'>'}, {U"&amp;", U'&'}, {U"&quot;", U'"'}, {U"&nbsp;", U' '}};
    // Six characters cover the longest name, &nbsp;, and matching is by prefix ignoring case, so
    // &AMP; works too; &nbsp; yields an ordinary space piece, which LayOutHtml handles like any
    // other space.
    const std::u32string lowered = Lowered(text.substr(0, 6));
    for (const auto& [name, code] : kEntities) {
      if (std::u32string_view(lowered).substr(0, name.size()) == name) {
        Add(code);
        return name.size();
      }
    }
    return 0;
  }

  std::vector<Piece> pieces_;
  HtmlStyle style_;
  std::vector<uint32_t> colours_;
  bool centred_ = false;
};

class LineBuilder {
 public:
  LineBuilder(int width, const HtmlAdvance& advance) : width_(width), advance_(advance) {}

  int Advance(const Piece& piece) const {
    // A zero advance stays zero in bold, so characters without width gain none.
    const int plain = advance_(piece.code);
    return piece.style.bold && plain > 0 ? plain + 1 : plain;
  }

  void Space(const Piece& piece) {
    // Spaces where a line wraps are dropped.
    if (wrapped_ && line_.glyphs.empty()) {
      return;
    }
    // Leading spaces after a line feed or at the start of the text are kept. Space never updates
    // line_.width, which is why a line's width leaves out trailing spaces.
    Place(piece);
  }

  void Word(const std::vector<Piece>& word) {
    int wordWidth = 0;
    for (const Piece& piece : word) {
      wordWidth += Advance(piece);
    }
    // A word that does not fit moves whole to a new line when the line already has width; e.g.
    // width 100, pen 60 and a 50-wide word finish the line, and the word starts at 0. line_.width
    // decides, not the glyph count, so a line holding only spaces is not finished first.
    if (line_.width > 0 && pen_ + wordWidth > width_) {
      Finish(true);
    }
    if (pen_ + wordWidth <= width_) {
      for (const Piece& piece : word) {
        Place(piece);
        line_.width = pen_;
      }
      return;
    }
    // Wider than a line: broken where the line is full, one character at least a line.
    for (const Piece& piece : word) {
      // Each character stays on the current line while it fits; one that does not starts a new
      // line unless the line is still empty, so every line takes at least one character even when
      // that character alone exceeds the width.
      if (line_.width > 0 && pen_ + Advance(piece) > width_) {
        Finish(true);
      }
      Place(piece);
      line_.width = pen_;
    }
  }

  void Finish(bool wrapping, bool centred = false) {
    // Trailing spaces leave the glyph list as well, so the glyphs agree with the width.
    while (!line_.glyphs.empty() && line_.glyphs.back().code == U' ') {
      line_.glyphs.pop_back();
    }
    // The centring of the first piece placed on the line wins; the argument decides only for a
    // line with no glyphs, such as the empty line a line feed leaves.
    line_.centred = centred_.value_or(centred);
    lines_.push_back(std::move(line_));
    line_ = HtmlLine();
    centred_.reset();
    pen_ = 0;
    wrapped_ = wrapping;
  }

  bool Empty() const { return line_.glyphs.empty(); }

  std::vector<HtmlLine> Take(bool centred) {
    // A pending line with glyphs is finished. An empty pending line is added only when there are
    // no lines at all, so empty text gives one empty line and text ending in a line feed gets no
    // extra line.
    if (!line_.glyphs.empty() || lines_.empty()) {
      Finish(false, centred);
    }
    return std::move(lines_);
  }

 private:
  void Place(const Piece& piece) {
    // centred_ stays unset until a line's first piece is placed, so the line takes that piece's
    // centring.
    if (!centred_) {
      centred_ = piece.centred;
    }
    line_.glyphs.push_back({piece.code, pen_, piece.style});
    pen_ += Advance(piece);
  }

  int width_;
  // Held by reference, so the advance function must outlive the builder, as the caller's argument
  // does in LayOutHtml.
  const HtmlAdvance& advance_;
  std::vector<HtmlLine> lines_;
  HtmlLine line_;
  std::optional<bool> centred_;
  int pen_ = 0;
  bool wrapped_ = false;
};

}  // namespace

std::optional<uint32_t> ParseHtmlColour(std::u32string_view value) {
  value = Trimmed(value);
  // Exactly '#' plus six hex digits of either case; e.g. #1a2B3c gives 0x1A2B3C. Any other length
  // goes on to the name lookup, and a bad digit gives nothing.
  if (value.size() == 7 && value.front() == U'#') {
    uint32_t colour = 0;
    for (std::size_t i = 1; i < 7; ++i) {
      const int digit = HexDigit(value[i]);
      if (digit < 0) {
        return std::nullopt;
      }
      colour = (colour << 4) | static_cast<uint32_t>(digit);
    }
    return colour;
  }
  static const std::pair<std::u32string_view, uint32_t> kNames[] = {
      {U"black", 0x000000},   {U"silver", 0xC0C0C0},  {U"gray", 0x808080},  {U"grey", 0x808080},
      {U"white", 0xFFFFFF},   {U"maroon", 0x800000},  {U"red", 0xFF0000},   {U"purple", 0x800080},
      {U"fuchsia", 0xFF00FF}, {U"magenta", 0xFF00FF}, {U"green", 0x008000}, {U"lime", 0x00FF00},
      {U"olive", 0x808000},   {U"yellow", 0xFFFF00},  {U"navy", 0x000080},  {U"blue", 0x0000FF},
      {U"teal", 0x008080},    {U"aqua", 0x00FFFF},    {U"cyan", 0x00FFFF},
  };
  // A name must match the whole trimmed value, ignoring ASCII case.
  const std::u32string lowered = Lowered(value);
  for (const auto& [name, colour] : kNames) {
    if (lowered == name) {
      return colour;
    }
  }
  return std::nullopt;
}

std::vector<HtmlLine> LayOutHtml(std::u32string_view text, int width, uint32_t colour,
                                 const HtmlAdvance& advance) {
  Parser parser(colour);
  const std::vector<Piece> pieces = parser.Parse(text);
  LineBuilder lines(width, advance);
  std::vector<Piece> word;
  // Holds the centring of the last piece, for the line Take adds when the text ends with nothing
  // pending.
  bool centred = false;
  const auto endWord = [&] {
    if (!word.empty()) {
      lines.Word(word);
      word.clear();
    }
  };
  for (const Piece& piece : pieces) {
    centred = piece.centred;
    // A line feed always finishes a line, so consecutive line feeds give empty lines; a soft break
    // finishes only a line that already has glyphs.
    if (piece.code == kLineFeed) {
      endWord();
      lines.Finish(false, piece.centred);
    } else if (piece.code == kSoftBreak) {
      endWord();
      if (!lines.Empty()) {
        lines.Finish(false, piece.centred);
      }
    } else if (piece.code == U' ') {
      // A space ends the current word, so a word is any run of pieces between spaces and breaks,
      // even across style changes.
      endWord();
      lines.Space(piece);
    } else {
      word.push_back(piece);
    }
  }
  endWord();
  return lines.Take(centred);
}
