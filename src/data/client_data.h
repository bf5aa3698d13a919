#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/byte_source.h"
#include "data/client_formats.h"
#include "raster/surface.h"

inline constexpr uint32_t kHueCount = 101;
inline constexpr uint32_t kFreshAge = 255;

// Where one image's data lies and how large it is.
struct ImageEntry {
  uint32_t offset = 0;
  uint32_t length = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t patched = 0;  // 1: the data lies in verdata.mul

  bool operator==(const ImageEntry&) const = default;
};

// 65,536 slots indexed by image id; an empty slot means the image does not exist.
using ImageIndex = std::vector<std::optional<ImageEntry>>;

// A decoded image: `colour` holds 0x00RRGGBB and is black where the image is
// transparent; `mask` is white (0x00FFFFFF) where transparent and black (0)
// where opaque. `age` counts the sweeps left before the cache frees it.
struct DecodedImage {
  uint32_t width = 0;
  uint32_t height = 0;
  Surface colour;
  Surface mask;
  uint32_t age = 0;
  // Every pixel opaque: the image can be copied instead of masked.
  bool opaque = false;
};

// Sets `opaque` from the mask.
void UpdateOpacity(DecodedImage& image);

// All 224 glyphs of the client font side by side in one hue, with the same
// mask convention as DecodedImage.
struct FontAtlas {
  std::array<uint32_t, kGlyphCount> glyphX{};
  std::array<uint32_t, kGlyphCount> glyphWidth{};
  std::array<uint32_t, kGlyphCount> glyphHeight{};
  uint32_t atlasWidth = 0;
  uint32_t atlasHeight = 0;
  Surface colour;
  Surface mask;
  uint32_t age = 0;
};

// A named preset of the resizable frame: its nine pieces are the gumps
// baseId to baseId + 8. The last row of the table carries kFrameStyleEnd.
struct FrameStyle {
  std::string name;
  int32_t baseId = 0;
};
inline constexpr int32_t kFrameStyleEnd = -2;

using ImageCache = std::vector<std::unique_ptr<DecodedImage>>;

// Everything read from the client's files: the open data streams, the two
// index tables with their patches applied, and the decoded-image caches.
struct ClientData {
  ByteSource artFile;
  ByteSource gumpFile;
  ByteSource fontFile;
  ByteSource patchFile;

  ImageIndex gumpIndex = ImageIndex(kImageSlots);
  ImageIndex artIndex = ImageIndex(kImageSlots);
  std::vector<FrameStyle> frameStyles;

  ImageCache gumpImageCache = ImageCache(kImageSlots);
  ImageCache artImageCache = ImageCache(kImageSlots);
  std::array<std::unique_ptr<FontAtlas>, kHueCount> fontAtlasCache;
};

// The entry of an id, or nullptr for an empty slot or an id above 65535.
const ImageEntry* FindImageEntry(const ImageIndex& index, uint32_t id);

// Fills `frameStyles` with the fixed presets, then the end-marker row.
void FillFrameStyles(ClientData& data);

// Fills both index tables from the two index files (records beyond 65,535 and
// any record cut short are ignored), reads each static item's size from
// `artFile`, then applies the patch records of `patchFile` in file order.
void LoadIndexes(ClientData& data, ByteSource& artIndexFile, ByteSource& gumpIndexFile);

// How the client keeps its gumps and its art.
enum class ContainerKind : uint8_t { Mul, Uop };

// What was read, for the About box, a status line and the command-line tool.
struct ClientSummary {
  ContainerKind gumps = ContainerKind::Mul;
  ContainerKind art = ContainerKind::Mul;
  uint32_t gumpImages = 0;  // ids with an image
  uint32_t artImages = 0;
  uint32_t fonts = 0;  // whole fonts in fonts.mul
};

// Counts the images and the fonts of loaded client data. Reads the font file
// from its start; leaves the other streams as they are.
ClientSummary SummarizeClient(ClientData& data);

// ".mul" or "UOP" when gumps and art agree, else e.g. "UOP gumps, .mul art".
std::string DescribeClientKind(const ClientSummary& summary);

// Start-up: empties the caches and tables, fills the frame styles, opens the
// four data streams and loads the indexes from the client files in
// `directory`. Gives nothing on success, else the message naming the first
// file that could not be opened; no file after it is touched.
std::optional<std::string> LoadClientData(ClientData& data, const std::filesystem::path& directory);
