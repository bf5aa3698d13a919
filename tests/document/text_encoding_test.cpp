/*
 * Checks the Windows-1252 conversions: single code points to bytes and back, a round trip of all
 * 256 bytes, and '?' for anything the code page cannot hold. It then converts whole strings from
 * UTF-32 and UTF-8 and turns malformed UTF-8 into '?', one per bad byte.
 */
#include "document/text_encoding.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Windows1252, CharactersMapToTheirBytesAndBack) {
  struct Case {
    char32_t codePoint;
    uint8_t byte;
  };
  // The last row holds the five bytes Windows-1252 leaves unassigned. They decode to the C1
  // control of the same value, so every byte still has a code point of its own.
  const Case cases[] = {
      {U'A', 0x41},      {U' ', 0x20},      {U'\t', 0x09},     {U'\u20AC', 0x80},  // €
      {U'\u201A', 0x82}, {U'\u0160', 0x8A}, {U'\u2019', 0x92}, {U'\u2122', 0x99}, {U'\u0178', 0x9F},
      {U'\u00A0', 0xA0}, {U'\u00E9', 0xE9}, {U'\u00FF', 0xFF},  // é ÿ
      {U'\u0081', 0x81}, {U'\u008D', 0x8D}, {U'\u008F', 0x8F}, {U'\u0090', 0x90}, {U'\u009D', 0x9D},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(EncodeWindows1252(c.codePoint), c.byte);
    EXPECT_EQ(DecodeWindows1252(c.byte), c.codePoint);
  }
}

// The set catches two bytes decoding to the same code point. Together with the encode check, this
// makes decoding one-to-one over all 256 bytes.
TEST(Windows1252, EveryByteSurvivesARoundTripThroughUnicode) {
  std::set<char32_t> seen;
  for (uint32_t byte = 0; byte < 256; ++byte) {
    const char32_t codePoint = DecodeWindows1252(static_cast<uint8_t>(byte));
    EXPECT_TRUE(seen.insert(codePoint).second) << "byte " << byte << " shares a code point";
    EXPECT_EQ(EncodeWindows1252(codePoint), byte);
  }
}

TEST(Windows1252, CharactersItCannotHoldBecomeQuestionMarks) {
  const char32_t unencodable[] = {
      U'\u4E2D',      // 中
      U'\u0080',      // a C1 control whose byte stands for the euro sign
      U'\u009F',      // likewise, the byte stands for Ÿ
      U'\u0100',      // just above Latin-1
      U'\U0001F600',  // outside the Basic Multilingual Plane
      0xD800,         // a lone surrogate
      0x110000,       // beyond Unicode
  };
  for (const char32_t codePoint : unencodable) {
    EXPECT_EQ(EncodeWindows1252(codePoint), '?') << static_cast<uint32_t>(codePoint);
  }
}

TEST(Windows1252, TextsConvertWholeFromCodePointsAndUtf8) {
  // The literal is split after "\x80" because a hex escape would otherwise swallow the following
  // '5'. The same split appears below for the same reason.
  EXPECT_EQ(EncodeWindows1252(std::u32string_view(U"Caf\u00E9 \u20AC5 \u4E2D")),
            "Caf\xE9 \x80"
            "5 ?");
  EXPECT_EQ(DecodeWindows1252(std::string_view("Caf\xE9 \x80")), U"Caf\u00E9 \u20AC");

  const std::string typed = "Caf\u00E9 \u20AC5 \u4E2D\u2019";
  const std::string stored = EncodeWindows1252FromUtf8(typed);
  EXPECT_EQ(stored,
            "Caf\xE9 \x80"
            "5 ?\x92");
  // The CJK character does not come back: once stored as '?', it decodes as a plain question mark.
  EXPECT_EQ(DecodeWindows1252ToUtf8(stored), "Caf\u00E9 \u20AC5 ?\u2019");
  EXPECT_EQ(DecodeWindows1252ToUtf8("\x81"), "\u0081");
  EXPECT_EQ(EncodeWindows1252FromUtf8(""), "");
}

TEST(Windows1252, MalformedUtf8BecomesQuestionMarks) {
  struct Case {
    const char* utf8;
    const char* stored;
  };
  // Each byte of a bad sequence becomes its own '?': the overlong pair gives two, the encoded
  // surrogate three, and the out-of-range sequence four. The split after "\xBF" keeps 'b', a hex
  // digit, out of the escape.
  const Case cases[] = {
      {"a\xC3", "a?"},               // cut short at the end
      {"\xC3(", "?("},               // continuation missing
      {"\xC0\xAF", "??"},            // overlong
      {"\xED\xA0\x80", "???"},       // encoded surrogate
      {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
      {"\xBF"
       "b",
       "?b"},                                // stray continuation byte
      {"\xE2\x82\xAC\xC3\xA9", "\x80\xE9"},  // well-formed neighbours are kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeWindows1252FromUtf8(c.utf8), c.stored) << c.utf8;
  }
}

}  // namespace
