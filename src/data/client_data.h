#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/byte_source.h"
#include "data/client_formats.h"
#include "raster/surface.h"

inline constexpr uint32_t kHueCount = 101;
inline constexpr uint32_t kFreshAge = 255;

// How an entry's bytes hold its image.
enum class EntryLayout : uint8_t {
  Mul,          // .mul data at `offset`
  GumpPayload,  // a container payload: width, height, then gumpart.mul data
  ArtPayload,   // a container payload: art.mul data
};

// Whether an entry's width and height are known. Container entries learn
// theirs from the payload on first need, so opening a client reads no image.
enum class SizeState : uint8_t { Known, Unread, Unreadable };

// Where one image's data lies and how large it is.
struct ImageEntry {
  uint64_t offset = 0;
  uint32_t length = 0;  // bytes at `offset` (compressed ones for a zlib entry)
  mutable uint32_t width = 0;
  mutable uint32_t height = 0;
  uint8_t patched = 0;  // 1: the data lies in verdata.mul
  EntryLayout layout = EntryLayout::Mul;
  uint16_t compression = 0;     // containers only: kCompressionStored or kCompressionZlib
  uint32_t unpackedLength = 0;  // containers only: the payload's bytes
  mutable SizeState size = SizeState::Known;

  bool operator==(const ImageEntry&) const = default;
};

// Slots indexed by image id (at least 65,536, more when a container holds
// higher ids); an empty slot means the image does not exist.
class ImageIndex : public std::vector<std::optional<ImageEntry>> {
 public:
  using std::vector<std::optional<ImageEntry>>::vector;

  // The container the sizes of its entries are read from on first need;
  // none for a table read from .mul files.
  std::shared_ptr<ByteSource> container;
};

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

class HueTable;
class UnicodeFont;

// How the client keeps its gumps and its art.
enum class ContainerKind : uint8_t { Mul, Uop };

// Everything read from the client's files: the open data streams, the two
// index tables with their patches applied, and the decoded-image caches.
struct ClientData {
  ByteSource artFile;
  ByteSource gumpFile;
  ByteSource fontFile;
  ByteSource patchFile;  // not open when a client with containers has none
  ContainerKind gumpKind = ContainerKind::Mul;
  ContainerKind artKind = ContainerKind::Mul;

  ImageIndex gumpIndex = ImageIndex(kImageSlots);
  ImageIndex artIndex = ImageIndex(kImageSlots);
  std::vector<FrameStyle> frameStyles;

  ImageCache gumpImageCache = ImageCache(kImageSlots);
  ImageCache artImageCache = ImageCache(kImageSlots);
  std::array<std::unique_ptr<FontAtlas>, kHueCount> fontAtlasCache;
  // Hued copies of gump and art images, by HuedImageKey (data/hued_images.h);
  // aged and freed with the images they are copied from.
  std::unordered_map<uint64_t, std::unique_ptr<DecodedImage>> huedImageCache;

  // Optional files: hues.mul colours hued images and client text, unifont1.mul
  // draws client text. Null when the folder lacks them; `missingClientText`
  // then names the file missing first ("hues.mul" or "unifont1.mul"), else
  // it is empty.
  std::shared_ptr<const HueTable> hues;
  std::shared_ptr<const UnicodeFont> unicodeFont;
  std::string missingClientText;
};

// The entry of an id, or nullptr for an empty slot or an id past the table.
const ImageEntry* FindImageEntry(const ImageIndex& index, uint32_t id);

struct ImageDimensions {
  uint32_t width = 0;
  uint32_t height = 0;
  bool operator==(const ImageDimensions&) const = default;
};

// The size of an id's image, the one way every reader of sizes takes: what
// the entry holds, read from the container's payload on first need and then
// kept in the entry. Nothing for an empty slot or a payload whose start cannot
// be read.
std::optional<ImageDimensions> FindImageSize(const ImageIndex& index, uint32_t id);

// Fills `frameStyles` with the fixed presets, then the end-marker row.
void FillFrameStyles(ClientData& data);

// Fills both index tables from the two index files (records beyond 65,535 and
// any record cut short are ignored), reads each static item's size from
// `artFile`, then applies the patch records of `patchFile` in file order.
void LoadIndexes(ClientData& data, ByteSource& artIndexFile, ByteSource& gumpIndexFile);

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
// data streams and loads the indexes from the client files in `directory`.
// Gumps come from gumpartLegacyMUL.uop when the folder has it, else from
// gumpart.mul and gumpidx.mul; art likewise from artLegacyMUL.uop or the .mul
// pair. verdata.mul is required only when both come from .mul files. The
// tables and caches take as many slots as the highest id needs. Gives nothing
// on success, else the message naming the first file that could not be
// opened; no file after it is touched.
std::optional<std::string> LoadClientData(ClientData& data, const std::filesystem::path& directory);
