#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Texts and button names are stored 8-bit, one byte per glyph of the client
// font, in Windows-1252, the code page the program's users type in. What the
// user types arrives as Unicode and is encoded on the way in; stored texts
// are decoded on the way out to the widgets.

// Stands for every character Windows-1252 cannot hold.
inline constexpr char kUnencodableCharacter = '?';

// The byte of one code point, or '?' when Windows-1252 has none for it. The
// five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// stand for the C1 controls of the same number.
uint8_t EncodeWindows1252(char32_t codePoint);
char32_t DecodeWindows1252(uint8_t byte);

std::string EncodeWindows1252(std::u32string_view text);
std::u32string DecodeWindows1252(std::string_view text);

// The same over UTF-8. A byte that does not begin a well-formed UTF-8
// sequence becomes one '?'.
std::string EncodeWindows1252FromUtf8(std::string_view utf8);
std::string DecodeWindows1252ToUtf8(std::string_view text);
