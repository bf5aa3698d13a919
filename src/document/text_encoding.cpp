#include "document/text_encoding.h"

#include <array>

namespace {

// Code points of the bytes 0x80 to 0x9F; every other byte is its own code point.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr char32_t kNoCodePoint = 0xFFFFFFFF;

// Decodes the UTF-8 sequence starting at `at` and moves past it; a malformed
// sequence gives kNoCodePoint and moves past its first byte only.
char32_t NextUtf8(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  std::size_t length = 0;
  char32_t codePoint = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1Fu;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0Fu;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07u;
    lowest = 0x10000;
  } else {
    ++at;
    return kNoCodePoint;
  }
  if (text.size() - at < length) {
    ++at;
    return kNoCodePoint;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return kNoCodePoint;
    }
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    ++at;
    return kNoCodePoint;
  }
  at += length;
  return codePoint;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  const auto put = [&out](uint32_t byte) { out.push_back(static_cast<char>(byte)); };
  const auto value = static_cast<uint32_t>(codePoint);
  if (value < 0x80) {
    put(value);
  } else if (value < 0x800) {
    put(0xC0 | (value >> 6));
    put(0x80 | (value & 0x3F));
  } else {
    // Decoded Windows-1252 never reaches beyond the Basic Multilingual Plane.
    put(0xE0 | (value >> 12));
    put(0x80 | ((value >> 6) & 0x3F));
    put(0x80 | (value & 0x3F));
  }
}

}  // namespace

uint8_t EncodeWindows1252(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<uint8_t>(codePoint);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) {
      return static_cast<uint8_t>(0x80 + i);
    }
  }
  return static_cast<uint8_t>(kUnencodableCharacter);
}

char32_t DecodeWindows1252(uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    return kHighControls[byte - 0x80u];
  }
  return byte;
}

std::string EncodeWindows1252(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t codePoint : text) {
    out.push_back(static_cast<char>(EncodeWindows1252(codePoint)));
  }
  return out;
}

std::u32string DecodeWindows1252(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (const char byte : text) {
    out.push_back(DecodeWindows1252(static_cast<uint8_t>(byte)));
  }
  return out;
}

std::string EncodeWindows1252FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    const char32_t codePoint = NextUtf8(utf8, at);
    out.push_back(codePoint == kNoCodePoint ? kUnencodableCharacter
                                            : static_cast<char>(EncodeWindows1252(codePoint)));
  }
  return out;
}

std::string DecodeWindows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char byte : text) {
    AppendUtf8(out, DecodeWindows1252(static_cast<uint8_t>(byte)));
  }
  return out;
}
