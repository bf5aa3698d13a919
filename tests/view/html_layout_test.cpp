/*
 * Tests LayOutHtml and ParseHtmlColour. LayOutHtml breaks a small HTML subset into lines of
 * positioned, styled glyphs within a width, using a caller-supplied advance and a base colour.
 * ParseHtmlColour turns a colour value into an RGB number or nothing.
 */
#include "view/html_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character one column wide, the space too; 'W' three.
int Advance(char32_t code) {
  // Fixed advances make x positions and wrap points countable by hand.
  return code == U'W' ? 3 : 1;
}

// The lines as text: a centred line starts with '|'.
std::vector<std::string> Texts(const std::vector<HtmlLine>& lines) {
  std::vector<std::string> out;
  for (const HtmlLine& line : lines) {
    std::string text = line.centred ? "|" : "";
    for (const HtmlGlyph& glyph : line.glyphs) {
      // The tests use only ASCII, so narrowing each code to char keeps the text readable.
      text += static_cast<char>(glyph.code);
    }
    out.push_back(text);
  }
  return out;
}

std::vector<std::string> Lay(std::u32string_view html, int width) {
  // Base colour 0 is used, and styles are dropped from the result.
  return Texts(LayOutHtml(html, width, 0, Advance));
}

TEST(HtmlLayout, LinesBreakAndWrap) {
  struct Case {
    const char* name;
    std::u32string html;
    int width;
    std::vector<std::string> lines;
  };
  // In "ab cd ef" at width 6, adding " ef" to the 5-wide "ab cd" would need 8, so the line breaks
  // at that space and the space is dropped. A word wider than the line is cut at the width, so
  // "abcdefg" at width 3 gives abc, def and g.
  const Case cases[] = {
      {"fits", U"ab cd", 10, {"ab cd"}},
      {"wraps at the last space that fits", U"ab cd ef", 6, {"ab cd", "ef"}},
      {"a word exactly filling the line stays", U"abc def", 3, {"abc", "def"}},
      {"a word wider than the line is cut", U"abcdefg hi", 3, {"abc", "def", "g", "hi"}},
      {"br breaks, in any case and form", U"a<br>b<BR/>c<br />d", 10, {"a", "b", "c", "d"}},
      {"br on br leaves an empty line", U"a<br><br>b", 10, {"a", "", "b"}},
      {"a line feed breaks too", U"a\nb", 10, {"a", "b"}},
      {"wide glyphs count their width", U"aW aW", 4, {"aW", "aW"}},
      {"leading spaces of a paragraph stay", U"  ab", 10, {"  ab"}},
      {"unknown tags are skipped", U"a<font size=3>b</font><p>c", 10, {"abc"}},
      {"entities stand for their characters", U"&lt;a&gt; &amp;&QUOT;&nbsp;b", 20, {"<a> &\" b"}},
      {"an unclosed bracket is text", U"a < b", 10, {"a < b"}},
      {"control characters are dropped", U"a\x01\tb", 10, {"a b"}},
      {"nothing gives one empty line", U"", 10, {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lay(c.html, c.width), c.lines) << c.name;
  }
}

TEST(HtmlLayout, CentredBlocksStartAndEndTheirLines) {
  // Text before and after a center block never shares a line with it, and each line inside is
  // flagged centred.
  EXPECT_EQ(Lay(U"ab<center>cd ef</center>gh", 4),
            (std::vector<std::string>{"ab", "|cd", "|ef", "gh"}));
  EXPECT_EQ(Lay(U"<center>ab</center>", 10), (std::vector<std::string>{"|ab"}));
  const std::vector<HtmlLine> lines = LayOutHtml(U"<center>ab  </center>", 10, 0, Advance);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].width, 2) << "trailing spaces take no width";
}

TEST(HtmlLayout, StylesFollowTheTags) {
  // Base colour 0x000010 applies outside basefont. A closing basefont restores the colour in force
  // before it, and an unparsable value keeps the current colour. Bold advances one extra column,
  // so 'c' lands at 3 and the line width is 11.
  const std::vector<HtmlLine> lines = LayOutHtml(
      U"a<b>b</b><i>c</i><u>d</u><basefont color=#1A2B3C>e<basefont color=\"red\">f</basefont>"
      U"g</basefont>h<basefont color=nonsense>i</basefont>j",
      100, 0x000010, Advance);
  ASSERT_EQ(lines.size(), 1u);
  struct Expected {
    char32_t code;
    int x;
    HtmlStyle style;
  };
  const Expected expected[] = {
      {U'a', 0, {0x000010}},
      {U'b', 1, {0x000010, true}},
      // Bold moves the pen one column further.
      {U'c', 3, {0x000010, false, true}},
      {U'd', 4, {0x000010, false, false, true}},
      {U'e', 5, {0x1A2B3C}},
      {U'f', 6, {0xFF0000}},
      {U'g', 7, {0x1A2B3C}},
      {U'h', 8, {0x000010}},
      {U'i', 9, {0x000010}},
      {U'j', 10, {0x000010}},
  };
  ASSERT_EQ(lines[0].glyphs.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[0].glyphs[i].code, expected[i].code);
    EXPECT_EQ(lines[0].glyphs[i].x, expected[i].x);
    EXPECT_EQ(lines[0].glyphs[i].style, expected[i].style);
  }
  EXPECT_EQ(lines[0].width, 11);
}

TEST(HtmlLayout, ColourValues) {
  struct Case {
    std::u32string value;
    std::optional<uint32_t> colour;
  };
  // Values are trimmed, names match regardless of case, and a number needs '#' with exactly six
  // hex digits.
  const Case cases[] = {
      {U"#00ff80", 0x00FF80},    {U" #ABCDEF ", 0xABCDEF},  {U"White", 0xFFFFFF},
      {U"grey", 0x808080},       {U"#12345", std::nullopt}, {U"#12345G", std::nullopt},
      {U"123456", std::nullopt}, {U"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseHtmlColour(c.value), c.colour) << std::string(c.value.begin(), c.value.end());
  }
}

}  // namespace
