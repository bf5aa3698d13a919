#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The layouts of the client's files, shared by the readers in this folder and
// the writers of the sample client data set.

// ------------------------------------------------------------ the file set

inline constexpr char kArtFileName[] = "art.mul";
inline constexpr char kGumpFileName[] = "gumpart.mul";
inline constexpr char kFontFileName[] = "fonts.mul";
inline constexpr char kPatchFileName[] = "verdata.mul";
inline constexpr char kArtIndexFileName[] = "artidx.mul";
inline constexpr char kGumpIndexFileName[] = "gumpidx.mul";
// Newer clients keep gumps and art in containers instead of the .mul pairs.
inline constexpr char kGumpContainerFileName[] = "gumpartLegacyMUL.uop";
inline constexpr char kArtContainerFileName[] = "artLegacyMUL.uop";

// ------------------------------------------------------------ index files

// Record n describes image n: offset (4 bytes), length (4), extra low half
// (2: a gump's height), extra high half (2: a gump's width).
inline constexpr std::size_t kIndexRecordSize = 12;
// The offset of an image that does not exist.
inline constexpr uint32_t kMissingOffset = 0xFFFFFFFF;
// The slots of a .mul index table, and the fewest of any index table.
inline constexpr uint32_t kImageSlots = 65536;
// Art ids below are land tiles, from here on static items.
inline constexpr uint32_t kFirstStaticArtId = 16384;

// ------------------------------------------------------------ UOP containers

// Header: magic, version, signature (4 bytes each), the first block's offset
// (8), block capacity, entry count (4 each), then three 4-byte fields that
// readers do not need.
inline constexpr uint32_t kContainerMagic = 0x0050594D;
inline constexpr uint32_t kContainerSignature = 0xFD23EC43;
inline constexpr std::size_t kContainerHeaderSize = 0x28;
inline constexpr std::size_t kContainerFirstBlockField = 12;
inline constexpr std::size_t kContainerCountField = 24;
// Block: entry count (4 bytes), next block's offset (8, 0 for none), then the
// entries: data offset (8), header length, compressed size, decompressed size
// (4 each), name hash (8), data hash (4), compression flag (2).
inline constexpr std::size_t kContainerBlockHeaderSize = 12;
inline constexpr std::size_t kContainerEntrySize = 34;
inline constexpr uint16_t kCompressionStored = 0;
inline constexpr uint16_t kCompressionZlib = 1;
// A gump payload starts with its width and height (4 bytes each); a payload
// of no more than these bytes holds no image.
inline constexpr std::size_t kGumpPayloadSizeBytes = 8;
// Larger payloads are damage: no gump or static item needs them.
inline constexpr uint32_t kMaxPayloadBytes = 64u << 20;
// Ids are found by hashing their names; no client has ids this high.
inline constexpr uint32_t kContainerIdLimit = 0x40000;
// The one gump whose name has seven digits instead of eight.
inline constexpr uint32_t kSevenDigitGumpId = 9834;

// ------------------------------------------------------------ verdata.mul

// A 4-byte record count, then records of file id, block id, offset, length
// (4 bytes each), extra low half (height) and extra high half (width).
inline constexpr std::size_t kPatchCountSize = 4;
inline constexpr std::size_t kPatchRecordSize = 20;
inline constexpr uint32_t kArtPatchFileId = 4;
inline constexpr uint32_t kGumpPatchFileId = 12;

// ------------------------------------------------------------ pixels

// A 16-bit pixel value: red in bits 10-14, green 5-9, blue 0-4; bit 15 is no
// part of the colour.
inline constexpr uint32_t kRedShift = 10;
inline constexpr uint32_t kGreenShift = 5;
inline constexpr uint32_t kBlueShift = 0;
inline constexpr uint32_t kChannelMask = 31;
inline constexpr uint16_t kClientColourBits = 0x7FFF;
// The one transparent gump value; with bit 15 set, black is opaque.
inline constexpr uint16_t kGumpTransparentValue = 0;
inline constexpr uint16_t kGumpOpaqueBlack = 0x8000;

// Each 5-bit channel c widens to floor(c * 255 / 31).
inline constexpr std::array<uint8_t, 32> kWidenedChannel = [] {
  std::array<uint8_t, 32> table{};
  for (uint32_t c = 0; c < 32; ++c) {
    table[c] = static_cast<uint8_t>(c * 255 / 31);
  }
  return table;
}();

// A 16-bit client pixel as 0x00RRGGBB.
constexpr uint32_t WidenPixel(uint16_t value) {
  const uint32_t bits = value;
  return (uint32_t{kWidenedChannel[(bits >> kRedShift) & kChannelMask]} << 16) |
         (uint32_t{kWidenedChannel[(bits >> kGreenShift) & kChannelMask]} << 8) |
         kWidenedChannel[(bits >> kBlueShift) & kChannelMask];
}

// ------------------------------------------------------------ art.mul

// A land tile: 1012 values filling a 44 x 44 diamond row by row.
inline constexpr uint32_t kLandTileSide = 44;
inline constexpr uint32_t kLandTileValues = 1012;
// A static item: a 4-byte header not used, width and height (2 bytes each),
// then the row table.
inline constexpr std::size_t kStaticSizeOffset = 4;
inline constexpr std::size_t kStaticHeaderSize = 8;
// Static items are at most 1023 x 1023; larger sizes mean a damaged header.
inline constexpr uint32_t kStaticSideLimit = 1024;

// ------------------------------------------------------------ fonts.mul

// Fonts follow one another: a header byte, then 224 glyph records of width,
// height, a byte not used and the width x height 16-bit values.
inline constexpr std::size_t kFontHeaderSize = 1;
inline constexpr std::size_t kGlyphHeaderSize = 3;
inline constexpr uint32_t kGlyphCount = 224;
// The font every text is drawn with.
inline constexpr uint32_t kTextFont = 3;
// A font pixel whose low 15 bits hold this value (red, green and blue all 19)
// takes the colour of the text hue.
inline constexpr uint16_t hueKeyValue = 0x4E73;
