/*
 * Tests the generated sample client. MakeSampleClient builds the files in memory, and LoadedSample
 * writes them once to a temporary directory and loads them into one shared ClientData. Each case
 * reads images, hues and fonts from that data, so its caches fill as the tests run. The checks
 * cover file sizes, repeatable output, the UOP container form, and every image against its drawn
 * picture. They also cover frame pieces, button sizes, patched entries, font hues, hue names,
 * unicode glyphs, and error messages for directories that cannot be written.
 */
#include "sample_client/sample_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/art_images.h"
#include "data/client_data.h"
#include "data/font_atlas.h"
#include "data/gump_images.h"
#include "data/hues.h"
#include "data/little_endian.h"
#include "data/unicode_font.h"
#include "data/uop_container.h"
#include "decode_checks.h"
#include "raster/colour.h"
#include "sample_client/font_writer.h"
#include "sample_client/image_writer.h"
#include "sample_client/le_bytes.h"
#include "sample_client/sample_pictures.h"
#include "support/temporary_directory.h"

namespace {

// The set is written and loaded once; the cases only read it and fill the caches.
struct LoadedSample {
  // Members are initialised in declaration order, so the directory and the file list exist before
  // the constructor uses them.
  TemporaryDirectory directory{"sample-client"};
  std::vector<SampleClientFile> files = MakeSampleClient();
  std::optional<std::string> writeError;
  std::optional<std::string> loadError;
  ClientData data;

  LoadedSample() {
    // Loading only runs when writing succeeded; otherwise loadError stays empty and writeError
    // holds the reason.
    writeError = WriteClientFiles(directory.path(), files);
    if (!writeError) {
      loadError = LoadClientData(data, directory.path());
    }
  }
};

LoadedSample& Sample() {
  // A function-local static: built on the first call and shared by every later test in the
  // process.
  static LoadedSample sample;
  return sample;
}

const Bytes& FileBytes(const std::string& name) {
  for (const SampleClientFile& file : Sample().files) {
    if (file.name == name) {
      return file.bytes;
    }
  }
  // An unknown name fails the test but still returns a reference, to an empty vector that lives as
  // long as the program.
  static const Bytes none;
  ADD_FAILURE() << "no " << name;
  return none;
}

// Whether the index file as written, before any patch, has a record for the id.
bool InIndexFile(const std::string& name, uint32_t id) {
  const Bytes& bytes = FileBytes(name);
  // Index records are 12 bytes, and their first 4 bytes are the little-endian offset; id 3 reads
  // bytes 36 to 39. A record past the end counts as absent.
  const std::size_t at = std::size_t{id} * 12;
  if (at + 4 > bytes.size()) {
    return false;
  }
  uint32_t offset = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    offset |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
  }
  return offset != kMissingOffset;
}

// Opaque pixels are those with mask 0.
int OpaqueCount(const DecodedImage& image) {
  int count = 0;
  for (int y = 0; y < image.mask.height(); ++y) {
    for (int x = 0; x < image.mask.width(); ++x) {
      count += image.mask.at(x, y) == 0 ? 1 : 0;
    }
  }
  return count;
}

bool Transparent(const DecodedImage& image, int x, int y) {
  return image.mask.at(x, y) != 0;
}

// The decoded gump, checked against its index entry; nullptr (and a failure) if missing.
const DecodedImage* CheckedGump(uint32_t id) {
  ClientData& data = Sample().data;
  const ImageEntry* entry = FindImageEntry(data.gumpIndex, id);
  // Both the index entry and the image are reported separately before bailing out, and every gump
  // checked must have at least one opaque pixel.
  EXPECT_NE(entry, nullptr) << "gump " << id;
  const DecodedImage* image = GetGumpImage(data, id);
  EXPECT_NE(image, nullptr) << "gump " << id;
  if (entry == nullptr || image == nullptr) {
    return nullptr;
  }
  EXPECT_EQ(image->width, entry->width) << "gump " << id;
  EXPECT_EQ(image->height, entry->height) << "gump " << id;
  EXPECT_GT(OpaqueCount(*image), 0) << "gump " << id;
  return image;
}

const DecodedImage* CheckedArt(uint32_t id) {
  ClientData& data = Sample().data;
  const ImageEntry* entry = FindImageEntry(data.artIndex, id);
  EXPECT_NE(entry, nullptr) << "art " << id;
  const DecodedImage* image = GetArtImage(data, id);
  EXPECT_NE(image, nullptr) << "art " << id;
  if (entry == nullptr || image == nullptr) {
    return nullptr;
  }
  EXPECT_EQ(image->width, entry->width) << "art " << id;
  EXPECT_EQ(image->height, entry->height) << "art " << id;
  EXPECT_GT(OpaqueCount(*image), 0) << "art " << id;
  return image;
}

// The decoded image shows exactly the drawn picture: the same opaque pixels
// in the same colours.
void ExpectShowsPicture(const DecodedImage* image, const SamplePicture& picture) {
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->width, picture.width);
  ASSERT_EQ(image->height, picture.height);
  int wrong = 0;
  for (uint32_t y = 0; y < picture.height; ++y) {
    for (uint32_t x = 0; x < picture.width; ++x) {
      const std::size_t i = std::size_t{y} * picture.width + x;
      const int px = static_cast<int>(x);
      const int py = static_cast<int>(y);
      const bool opaque = image->mask.at(px, py) == 0;
      // Transparency must match everywhere, but colour is only compared on opaque pixels, against
      // the widened 16-bit value.
      if (opaque != picture.opaque[i] ||
          (opaque && image->colour.at(px, py) != WidenPixel(picture.pixels[i]))) {
        ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SampleClient, WritesTheEightFilesAndLoads) {
  LoadedSample& sample = Sample();
  // Both errors are checked before any file, because each later test relies on the shared load.
  ASSERT_FALSE(sample.writeError) << *sample.writeError;
  ASSERT_FALSE(sample.loadError) << *sample.loadError;
  for (const char* name : {"art.mul", "artidx.mul", "gumpart.mul", "gumpidx.mul", "verdata.mul",
                           "fonts.mul", "hues.mul", "unifont1.mul"}) {
    const std::filesystem::path path = sample.directory / name;
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
    EXPECT_EQ(std::filesystem::file_size(path), FileBytes(name).size()) << name;
  }
}

TEST(SampleClient, SameBytesOnEveryCallAndSmall) {
  const std::vector<SampleClientFile> again = MakeSampleClient();
  ASSERT_EQ(again.size(), Sample().files.size());
  std::size_t total = 0;
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].name, Sample().files[i].name);
    EXPECT_TRUE(again[i].bytes == Sample().files[i].bytes) << again[i].name;
    total += again[i].bytes.size();
  }
  // The eight files together must stay under 4 MiB (4 << 20 bytes).
  EXPECT_LT(total, std::size_t{4} << 20);
}

// The UOP form: containers of both versions with both kinds of entry, no .mul
// image files and no verdata.mul, a gump above 65535; its pictures are
// checked against the .mul form's by the view's sample set test.
TEST(SampleClient, UopFormHoldsContainersOfBothVersionsAndFlags) {
  const std::vector<SampleClientFile> files = MakeUopSampleClient();
  std::set<std::string> names;
  for (const SampleClientFile& file : files) {
    names.insert(file.name);
  }
  EXPECT_EQ(names, (std::set<std::string>{"gumpartLegacyMUL.uop", "artLegacyMUL.uop", "fonts.mul",
                                          "hues.mul", "unifont1.mul"}));
  for (const SampleClientFile& file : files) {
    if (file.name.ends_with(".mul")) {
      continue;
    }
    SCOPED_TRACE(file.name);
    ByteSource source = ByteSource::FromBytes(file.bytes);
    ASSERT_GE(file.bytes.size(), 8u);
    // The 32-bit field at byte 4 must be 4 for the gump container and 5 for the art container. The
    // loop then requires both stored and zlib entries in each.
    EXPECT_EQ(LoadU32(file.bytes.data() + 4), file.name == "gumpartLegacyMUL.uop" ? 4u : 5u);
    std::set<uint16_t> flags;
    for (const ContainerEntry& entry : ReadContainerEntries(source)) {
      flags.insert(entry.compression);
    }
    EXPECT_EQ(flags, (std::set<uint16_t>{kCompressionStored, kCompressionZlib}));
  }
  ImageIndex gumps;
  LoadContainerIndex(gumps, std::make_shared<ByteSource>(ByteSource::FromBytes(files[1].bytes)),
                     ContainerImages::Gumps);
  // The container index holds kSampleHighGumpId, an id above 65535 that a .mul index does not
  // hold.
  EXPECT_NE(FindImageEntry(gumps, kSampleHighGumpId), nullptr);
  EXPECT_TRUE(MakeUopSampleClient()[0].bytes == files[0].bytes);
}

// Every image, from gumpart.mul, art.mul or verdata.mul, decodes to the
// picture it was drawn as; a patched id shows its patch.
TEST(SampleClient, EveryImageDecodesToItsPicture) {
  ASSERT_FALSE(Sample().loadError);
  ClientData& data = Sample().data;
  std::set<uint32_t> patched;
  // Patched ids are checked first and remembered, so the unpatched picture with the same id is
  // skipped below.
  for (const SampleGump& gump : SampleGumpPatches()) {
    SCOPED_TRACE(gump.id);
    patched.insert(gump.id);
    ExpectShowsPicture(GetGumpImage(data, gump.id), gump.picture);
  }
  for (const SampleGump& gump : SampleGumps()) {
    if (patched.count(gump.id) == 0) {
      SCOPED_TRACE(gump.id);
      ExpectShowsPicture(GetGumpImage(data, gump.id), gump.picture);
    }
  }
  patched.clear();
  for (const SampleStaticItem& item : SampleStaticPatches()) {
    SCOPED_TRACE(item.id);
    patched.insert(item.id);
    ExpectShowsPicture(GetArtImage(data, item.id), item.picture);
  }
  for (const SampleStaticItem& item : SampleStaticItems()) {
    if (patched.count(item.id) == 0) {
      SCOPED_TRACE(item.id);
      ExpectShowsPicture(GetArtImage(data, item.id), item.picture);
    }
  }
  for (const SampleLandTile& tile : SampleLandTiles()) {
    SCOPED_TRACE(tile.id);
    const DecodedImage* image = GetArtImage(data, tile.id);
    ASSERT_NE(image, nullptr);
    // The tile's values are used in order, row by row from LandRowStart, over 44 rows. Only those
    // pixels are compared.
    ASSERT_EQ(tile.values.size(), 1012u);
    std::size_t k = 0;
    int wrong = 0;
    for (uint32_t row = 0; row < 44; ++row) {
      for (uint32_t i = 0; i < LandRowLength(row); ++i) {
        const int x = static_cast<int>(LandRowStart(row) + i);
        wrong += image->colour.at(x, static_cast<int>(row)) == WidenPixel(tile.values[k++]) ? 0 : 1;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// Each style's nine pieces: square corners of one size, edges as thick as the
// corners, a centre as long as the edges and without holes, transparent
// outermost corner pixels, and no two styles alike.
TEST(SampleClient, EveryFrameStyleHasNineFittingPieces) {
  ASSERT_FALSE(Sample().loadError);
  std::vector<uint32_t> bases;
  for (const FrameStyle& style : Sample().data.frameStyles) {
    if (style.baseId >= 0) {
      bases.push_back(static_cast<uint32_t>(style.baseId));
    }
  }
  // Exactly eight loaded styles have a base id. Three more bases are then checked the same way.
  ASSERT_EQ(bases.size(), 8u);
  bases.push_back(9250);
  bases.push_back(9270);
  bases.push_back(0x2486);
  std::vector<const DecodedImage*> topLefts;
  for (const uint32_t base : bases) {
    SCOPED_TRACE(base);
    const DecodedImage* piece[9];
    for (uint32_t i = 0; i < 9; ++i) {
      // Pieces base+0 to base+8 are laid out as a 3 x 3 grid: 0, 2, 6 and 8 are corners, 1 and 7
      // the top and bottom edges, 3 and 5 the side edges, and 4 the centre.
      piece[i] = CheckedGump(base + i);
      ASSERT_NE(piece[i], nullptr) << "piece " << i;
    }
    const uint32_t side = piece[0]->width;
    EXPECT_GE(side, 10u);
    EXPECT_LE(side, 30u);
    for (const uint32_t corner : {0u, 2u, 6u, 8u}) {
      EXPECT_EQ(piece[corner]->width, side) << corner;
      EXPECT_EQ(piece[corner]->height, side) << corner;
    }
    const uint32_t length = piece[4]->width;
    EXPECT_EQ(piece[4]->height, length);
    for (const uint32_t edge : {1u, 7u}) {
      EXPECT_EQ(piece[edge]->width, length) << edge;
      EXPECT_EQ(piece[edge]->height, side) << edge;
    }
    for (const uint32_t edge : {3u, 5u}) {
      EXPECT_EQ(piece[edge]->width, side) << edge;
      EXPECT_EQ(piece[edge]->height, length) << edge;
    }
    // The centre is length x length with every pixel opaque.
    EXPECT_EQ(OpaqueCount(*piece[4]), static_cast<int>(length * length));
    // Base 9250 is exempt from the transparent outer corner rule.
    if (base != 9250) {
      const int last = static_cast<int>(side) - 1;
      EXPECT_TRUE(Transparent(*piece[0], 0, 0));
      EXPECT_TRUE(Transparent(*piece[2], last, 0));
      EXPECT_TRUE(Transparent(*piece[6], 0, last));
      EXPECT_TRUE(Transparent(*piece[8], last, last));
    }
    // Each style's top-left corner must differ in colour or mask from every earlier style's.
    for (const DecodedImage* other : topLefts) {
      EXPECT_FALSE(other->colour == piece[0]->colour && other->mask == piece[0]->mask);
    }
    topLefts.push_back(piece[0]);
  }
}

// The shell's start-up test checks that the sample items take these sizes.
TEST(SampleClient, StartUpSampleImagesDecodeAtModerateSizes) {
  ASSERT_FALSE(Sample().loadError);
  const DecodedImage* ornament = CheckedGump(60970);
  const DecodedImage* item = CheckedArt(16411);
  const DecodedImage* land = CheckedArt(27);
  ASSERT_TRUE(ornament && item && land);
  // Land tiles are always 44 x 44.
  EXPECT_EQ(land->width, 44u);
  EXPECT_EQ(land->height, 44u);
  // Moderate sizes: a heading ornament and a small object.
  EXPECT_TRUE(ornament->width >= 60 && ornament->width <= 200 && ornament->height >= 20 &&
              ornament->height <= 80);
  EXPECT_TRUE(item->width >= 16 && item->width <= 60 && item->height >= 16 && item->height <= 80);
  // A static item has transparent surroundings.
  EXPECT_LT(OpaqueCount(*item), static_cast<int>(item->width * item->height));
}

TEST(SampleClient, ButtonsAndBackgroundsDecode) {
  ASSERT_FALSE(Sample().loadError);
  // Released, pressed (and highlighted) faces of one button share a size.
  const std::vector<std::vector<uint32_t>> buttons = {
      {247, 248}, {241, 242}, {4005, 4006, 4007}, {4014, 4015, 4016}, {4017, 4018, 4019},
      {210, 211}, {208, 209}, {1209, 1210},       {250, 252, 254}};
  // All faces of one button are compared against the first face's size.
  for (const std::vector<uint32_t>& faces : buttons) {
    const DecodedImage* first = CheckedGump(faces[0]);
    ASSERT_NE(first, nullptr);
    for (const uint32_t id : faces) {
      const DecodedImage* face = CheckedGump(id);
      ASSERT_NE(face, nullptr);
      EXPECT_EQ(face->width, first->width) << id;
      EXPECT_EQ(face->height, first->height) << id;
    }
  }
  for (const uint32_t id : {9200u, 9300u}) {
    const DecodedImage* background = CheckedGump(id);
    ASSERT_NE(background, nullptr);
    EXPECT_GE(background->width, 100u) << id;
    EXPECT_GE(background->height, 100u) << id;
  }
}

TEST(SampleClient, LandTilesAndStaticItemsDecode) {
  ASSERT_FALSE(Sample().loadError);
  for (uint32_t id = 0; id <= 40; ++id) {
    const DecodedImage* tile = CheckedArt(id);
    ASSERT_NE(tile, nullptr) << id;
    // Every land tile has exactly 1012 opaque pixels.
    EXPECT_EQ(OpaqueCount(*tile), 1012) << id;
  }
  for (uint32_t id = 0x4000; id <= 0x4027; ++id) {
    const DecodedImage* item = CheckedArt(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_LT(OpaqueCount(*item), static_cast<int>(item->width * item->height)) << id;
    ExpectMaskConvention(*item);
  }
  // The land tiles show several terrains, not one colour throughout.
  std::map<uint32_t, int> centreColours;
  for (uint32_t id = 0; id <= 40; ++id) {
    // Masking with 0xE0E0E0 keeps the top 3 bits of each channel, so close shades count as one
    // terrain colour.
    ++centreColours[GetArtImage(Sample().data, id)->colour.at(22, 22) & 0xE0E0E0];
  }
  EXPECT_GE(centreColours.size(), 6u);
}

// One patch of each kind replaces an entry of the index files and one adds
// an id they lack; the others stay unpatched.
TEST(SampleClient, PatchesReplaceAndAddEntries) {
  ASSERT_FALSE(Sample().loadError);
  ClientData& data = Sample().data;
  struct Case {
    bool gump;
    uint32_t id;
    bool inIndexFile;
  };
  const Case cases[] = {
      {true, 9200, true}, {true, 60971, false}, {false, 0x4005, true}, {false, 0x4040, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // 9200 and 0x4005 replace index file records, while 60971 and 0x4040 exist only through the
    // patch; all four must carry patch flag 1.
    EXPECT_EQ(InIndexFile(c.gump ? "gumpidx.mul" : "artidx.mul", c.id), c.inIndexFile);
    const ImageEntry* entry = FindImageEntry(c.gump ? data.gumpIndex : data.artIndex, c.id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->patched, 1);
    ASSERT_NE(c.gump ? CheckedGump(c.id) : CheckedArt(c.id), nullptr);
  }
  // Ids no patch touches keep flag 0.
  EXPECT_EQ(FindImageEntry(data.gumpIndex, 247)->patched, 0);
  EXPECT_EQ(FindImageEntry(data.artIndex, 0x4006)->patched, 0);
}

TEST(SampleClient, TextFontShowsTheHue) {
  ASSERT_FALSE(Sample().loadError);
  ClientData& data = Sample().data;
  const FontAtlas* plain = GetFontAtlas(data, 0);
  const FontAtlas* golden = GetFontAtlas(data, 50);
  ASSERT_TRUE(plain && golden);
  EXPECT_EQ(plain->glyphWidth, golden->glyphWidth);
  EXPECT_EQ(plain->atlasWidth, golden->atlasWidth);
  // Letter 'A' is drawn in the hue's colour.
  const uint32_t glyph = 'A' - 32;
  // Glyphs start at code 32, so 'A' is glyph 33. The expected colour is the text hue table's entry
  // for 50.
  const uint32_t hue = ColourFromColorRef(textHues[50]);
  int huePixels = 0;
  for (uint32_t y = 0; y < golden->glyphHeight[glyph]; ++y) {
    for (uint32_t x = 0; x < golden->glyphWidth[glyph]; ++x) {
      const int ax = static_cast<int>(golden->glyphX[glyph] + x);
      // The glyph sits at glyphX in the atlas and is read from row 0 downwards.
      huePixels += golden->colour.at(ax, static_cast<int>(y)) == hue ? 1 : 0;
    }
  }
  EXPECT_GT(huePixels, 5);
  EXPECT_GT(plain->atlasHeight, 6u);
}

// hues.mul names every record, has one for each designer text hue and
// distinct text colours; unifont1.mul draws printable ASCII and the accented
// letters, 'A' as the readable font draws it.
TEST(SampleClient, ClientTextFilesLoadWithNamedHuesAndTheLetters) {
  ASSERT_FALSE(Sample().loadError);
  const ClientData& data = Sample().data;
  EXPECT_EQ(data.missingClientText, "");
  ASSERT_TRUE(data.hues && data.unicodeFont);
  ASSERT_GE(data.hues->size(), kHueCount);
  std::set<std::string> names;
  std::set<uint16_t> textColours;
  for (uint32_t r = 0; r < data.hues->size(); ++r) {
    const HueRecord* record = data.hues->Find(r);
    names.insert(record->name);
    textColours.insert(record->colours[kHueTextColour]);
  }
  EXPECT_EQ(names.count(""), 0u);
  // Names are compared as a set, so this also requires every record name to be distinct.
  EXPECT_EQ(names.size(), SampleHueRecords().size());
  EXPECT_GE(textColours.size(), 90u);

  for (char16_t code = 33; code <= 126; ++code) {
    EXPECT_NE(data.unicodeFont->Find(code), nullptr) << static_cast<int>(code);
  }
  for (const char16_t code : {u'\u00E9', u'\u00E8', u'\u00FC', u'\u00F1', u'\u00E7'}) {
    EXPECT_NE(data.unicodeFont->Find(code), nullptr) << static_cast<int>(code);
  }
  EXPECT_GT(data.unicodeFont->Advance(u' '), 0);
  const UnicodeGlyph* a = data.unicodeFont->Find(u'A');
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->width, 5);
  ASSERT_EQ(a->height, 7);
  const std::array<uint8_t, 7> rows = *ReadableLetter(U'A');
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 5; ++x) {
      // Each row byte holds five pixels with the leftmost in bit 4, so x = 0 tests bit 4 and x = 4
      // tests bit 0.
      EXPECT_EQ(a->Set(x, y), ((rows[static_cast<std::size_t>(y)] >> (4 - x)) & 1) != 0)
          << x << "," << y;
    }
  }
}

TEST(SampleClient, UnwritableDirectoryIsReported) {
  TemporaryDirectory scratch("sample-client-unwritable");
  ASSERT_TRUE(WriteBytes(scratch / "plain-file", Bytes{1, 2, 3}));
  const std::optional<std::string> underFile =
      WriteClientFiles(scratch / "plain-file" / "client", Sample().files);
  // A path under a regular file cannot be created, and the message must start with "Cannot create
  // directory ".
  ASSERT_TRUE(underFile);
  EXPECT_EQ(underFile->rfind("Cannot create directory ", 0), 0u) << *underFile;

  // A directory standing where a file should go.
  std::filesystem::create_directories(scratch / "client" / "fonts.mul");
  const std::optional<std::string> blocked = WriteClientFiles(scratch / "client", Sample().files);
  ASSERT_TRUE(blocked);
  // A directory named fonts.mul blocks that file, and the error must name it.
  EXPECT_NE(blocked->find("fonts.mul"), std::string::npos) << *blocked;
}

}  // namespace
