/*
 * Tests how client data is loaded, both from in-memory bytes and from a temporary folder of client
 * files. Load and the IndexFiles struct feed byte sources to LoadIndexes, which fills the art and
 * gump ImageIndex tables from index records. It then sizes statics from the art file and applies
 * records from the patch file. PresentIds and Entry turn those tables into values the tests can
 * compare. The ClientFileLoading fixture writes a full set of files so that LoadClientData can be
 * run over the whole folder. Each of its tests then removes, cuts or replaces one file.
 */
#include "data/client_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "data/hues.h"
#include "data/unicode_font.h"
#include "sample_client/font_writer.h"
#include "sample_client/hues_writer.h"
#include "sample_client/index_writer.h"
#include "sample_client/le_bytes.h"
#include "sample_client/unicode_font_writer.h"
#include "support/temporary_directory.h"

namespace {

// Each member becomes one in-memory byte source. The patch file defaults to one built from no
// records, so a test that sets only an index still hands the loader a patch file it can read.
struct IndexFiles {
  Bytes artIndex{};
  Bytes gumpIndex{};
  Bytes patches = PatchFileBytes({});
  Bytes art{};
};

// The art and patch sources are stored in `data` because LoadIndexes reads static sizes from
// artFile and patch records from patchFile. The two index sources are passed only as arguments.
void Load(ClientData& data, const IndexFiles& files) {
  data.artFile = ByteSource::FromBytes(files.art);
  data.patchFile = ByteSource::FromBytes(files.patches);
  ByteSource artIndex = ByteSource::FromBytes(files.artIndex);
  ByteSource gumpIndex = ByteSource::FromBytes(files.gumpIndex);
  LoadIndexes(data, artIndex, gumpIndex);
}

// Scans every slot from 0 to size() and keeps the ids whose optional holds an entry. An empty
// index file therefore gives an empty list.
std::vector<uint32_t> PresentIds(const ImageIndex& index) {
  std::vector<uint32_t> ids;
  for (uint32_t id = 0; id < index.size(); ++id) {
    if (index[id].has_value()) {
      ids.push_back(id);
    }
  }
  return ids;
}

// Arguments follow ImageEntry's field order. Index and patch records carry the size the other way
// round: the record {2000, 64, 300, 200} becomes Entry(2000, 64, 200, 300).
ImageEntry Entry(uint32_t offset, uint32_t length, uint32_t width, uint32_t height,
                 uint8_t patched = 0) {
  return ImageEntry{offset, length, width, height, patched};
}

TEST(FrameStyles, NamedRowsInOrderThenTheEndMarker) {
  // A left-over row is seeded so the size check below shows FillFrameStyles replaces the table
  // instead of appending to it.
  ClientData data;
  data.frameStyles = {{"left over", 7}};
  FillFrameStyles(data);
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"Custom", -1},
      {"Fancy, dark-grey backing", 83},
      {"Unrolling scroll style", 2520},
      {"Gold-press, black backing", 2620},
      {"Very thin edging", 3000},
      {"Very thin edging with fancy inner border", 3500},
      {"Raised edge (blocky)", 3600},
      {"Plain, small corners", 5054},
      {"Marble stone, rounded edge", 5100},
  };
  // Nine named rows plus the end marker. A kept left-over row would make it eleven.
  ASSERT_EQ(data.frameStyles.size(), expected.size() + 1);
  for (std::size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(data.frameStyles[row].name, expected[row].first) << "row " << row;
    EXPECT_EQ(data.frameStyles[row].baseId, expected[row].second) << "row " << row;
  }
  EXPECT_EQ(data.frameStyles.back().baseId, kFrameStyleEnd);
}

TEST(IndexLoading, GumpRecordsFillOnlyTheirSlots) {
  ClientData data;
  std::vector<IndexRecord> records(10);
  for (uint32_t n = 0; n < 10; ++n) {
    records[n] = {1000 * n, 10 + n, 0, 0};
  }
  // This record's last two values are 300 and 200, and they come out as height 300 and width 200.
  records[2] = {2000, 64, 300, 200};
  records[4].offset = kMissingOffset;
  records[7].length = 0;
  Load(data, {.gumpIndex = IndexFileBytes(records)});

  // Slot 4 is dropped for its missing offset, while slot 7 stays even though its length is 0. The
  // art table is empty because no art index bytes were given.
  EXPECT_EQ(PresentIds(data.gumpIndex), (std::vector<uint32_t>{0, 1, 2, 3, 5, 6, 7, 8, 9}));
  EXPECT_EQ(data.gumpIndex[2], Entry(2000, 64, 200, 300)) << "high half is the width";
  EXPECT_EQ(data.gumpIndex[7], Entry(7000, 0, 0, 0)) << "length 0 is not tested";
  EXPECT_TRUE(PresentIds(data.artIndex).empty());
}

TEST(IndexLoading, LandTilesAre44SquareAndStaticsTakeTheirSizeFromArt) {
  ClientData data;
  IndexFiles files;
  // Each header is appended to the art bytes, and the call returns the offset at which it starts.
  const uint32_t first = AppendStaticSizeHeader(files.art, 30, 50);
  const uint32_t second = AppendStaticSizeHeader(files.art, 20, 7);
  // Out of file order, to show each static keeps its own header.
  files.artIndex = IndexFileBytes(0x4005, {{0x0003, {first, 12, 9, 9}},
                                           {0x3FFF, {first, 8, 1, 2}},
                                           {0x4000, {first, 8, 1, 2}},
                                           {0x4003, {second, 8, 0, 0}},
                                           {0x4004, {first, 8, 0, 0}}});
  Load(data, files);

  // Ids below 0x4000 are land tiles and become 44 x 44 whatever their record says. From 0x4000 up,
  // the size comes from the art header at the record's offset.
  EXPECT_EQ(data.artIndex[0x0003], Entry(first, 12, 44, 44));
  EXPECT_EQ(data.artIndex[0x3FFF], Entry(first, 8, 44, 44));
  EXPECT_EQ(data.artIndex[0x4000], Entry(first, 8, 30, 50));
  EXPECT_EQ(data.artIndex[0x4003], Entry(second, 8, 20, 7));
  EXPECT_EQ(data.artIndex[0x4004], Entry(first, 8, 30, 50));
  // Only the five listed records are present, so the default records filling the rest of the
  // 0x4005 count must read as missing.
  EXPECT_EQ(PresentIds(data.artIndex).size(), 5U);
  EXPECT_FALSE(data.artFile.failed());
}

TEST(IndexLoading, StaticWhoseSizeLiesPastTheEndOfArtHasNoSize) {
  ClientData data;
  IndexFiles files;
  AppendStaticSizeHeader(files.art, 30, 50);
  files.art.resize(6);  // the width is there, the height is not
  files.artIndex = IndexFileBytes(0x4002, {{0x4000, {0, 8, 0, 0}}, {0x4001, {500, 8, 0, 0}}});
  Load(data, files);

  // The static whose height is cut off keeps its width 30 and gets height 0. The static at offset
  // 500, wholly past the end, gets 0 x 0 but still has an entry.
  EXPECT_EQ(data.artIndex[0x4000], Entry(0, 8, 30, 0));
  EXPECT_EQ(data.artIndex[0x4001], Entry(500, 8, 0, 0));
  EXPECT_FALSE(data.artFile.failed()) << "the decoders start from a clean stream";
}

TEST(IndexLoading, ShortOrCutIndexFilesLeaveTheMissingSlotsEmpty) {
  struct Case {
    const char* what;
    std::size_t size;
    std::size_t present;
  };
  // Index records are 12 bytes each, so 36 bytes hold three. At 44 and 47 bytes the fourth record
  // is incomplete and is not loaded. At 49 bytes four records are whole and the fifth has only one
  // byte. Each case is run through both the gump and the art index.
  const Case cases[] = {
      {"empty file", 0, 0},
      {"three whole records", 36, 3},
      {"offset and length of a fourth", 44, 3},
      {"all but the last byte of a fourth", 47, 3},
      {"a fifth cut after one byte", 49, 4},
  };
  for (const Case& c : cases) {
    Bytes index = IndexFileBytes(std::vector<IndexRecord>(5, IndexRecord{16, 4, 1, 1}));
    index.resize(c.size);
    ClientData gumps;
    Load(gumps, {.gumpIndex = index});
    EXPECT_EQ(PresentIds(gumps.gumpIndex).size(), c.present) << "gumpidx.mul: " << c.what;
    ClientData arts;
    Load(arts, {.artIndex = index});
    EXPECT_EQ(PresentIds(arts.artIndex).size(), c.present) << "artidx.mul: " << c.what;
  }
}

TEST(IndexLoading, FileCutAfterItWasOpenedKeepsOnlyTheRecordsStillThere) {
  TemporaryDirectory directory("cut-index");
  const auto path = directory / "gumpidx.mul";
  ASSERT_TRUE(WriteBytes(path, IndexFileBytes(std::vector<IndexRecord>(5, {16, 4, 1, 1}))));
  ByteSource gumpIndex;
  ASSERT_TRUE(gumpIndex.Open(path));
  // The file is shortened on disk after Open. Thirty bytes hold two whole 12-byte records, so only
  // ids 0 and 1 survive, though the file held five records when it was opened.
  std::filesystem::resize_file(path, 30);
  ClientData data;
  ByteSource artIndex;
  // The art index is a default, unopened source.
  LoadIndexes(data, artIndex, gumpIndex);
  EXPECT_EQ(PresentIds(data.gumpIndex), (std::vector<uint32_t>{0, 1}));
}

TEST(IndexLoading, RecordsBeyondTheLastIdAreIgnored) {
  ClientData data;
  // Two records past the table: slot kImageSlots - 1 is kept, while the record for id kImageSlots
  // and the one after it are dropped.
  std::vector<IndexRecord> records(kImageSlots + 2);
  records[kImageSlots - 1] = {77, 1, 2, 3};
  records[kImageSlots] = {88, 1, 2, 3};
  Load(data, {.gumpIndex = IndexFileBytes(records)});
  EXPECT_EQ(PresentIds(data.gumpIndex), std::vector<uint32_t>{kImageSlots - 1});
}

TEST(IndexLoading, LoadingAgainStartsFromEmptyTables) {
  ClientData data;
  Load(data, {.gumpIndex = IndexFileBytes({{1, 2, 3, 4}})});
  // The second load holds only a missing record, so the entry from the first load must be cleared.
  Load(data, {.gumpIndex = IndexFileBytes({{kMissingOffset, 0, 0, 0}})});
  EXPECT_TRUE(PresentIds(data.gumpIndex).empty());
}

// Gump slot 5, art land tile 3 and art static 0x4003 are set before patching. Each test then loads
// once with its own patch bytes.
class PatchLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    files.gumpIndex = IndexFileBytes(6, {{5, {1, 2, 3, 4}}});
    staticOffset = AppendStaticSizeHeader(files.art, 20, 30);
    // The static's record leaves its size fields at their defaults, so its 20 x 30 size can only
    // come from the art header.
    files.artIndex = IndexFileBytes(0x4004, {{3, {10, 2024, 0, 0}}, {0x4003, {staticOffset, 8}}});
  }

  void LoadWith(const Bytes& patches) {
    files.patches = patches;
    Load(data, files);
  }

  IndexFiles files;
  uint32_t staticOffset = 0;
  ClientData data;
};

TEST_F(PatchLoading, CountZeroChangesNothing) {
  // The count field is 0, so the one record written after it is never applied.
  LoadWith(PatchFileBytes(0, {{12, 5, 100, 40, 32, 16}}));
  EXPECT_EQ(data.gumpIndex[5], Entry(1, 2, 4, 3));
  EXPECT_EQ(data.artIndex[3], Entry(10, 2024, 44, 44));
  EXPECT_EQ(data.artIndex[0x4003], Entry(staticOffset, 8, 20, 30));
  EXPECT_EQ(PresentIds(data.gumpIndex).size(), 1U);
  EXPECT_EQ(PresentIds(data.artIndex).size(), 2U);
}

TEST_F(PatchLoading, GumpRecordReplacesOrCreatesTheWholeEntry) {
  // Patch records run file, block, offset, length, then the two size values. File 12 targets
  // gumps. A patch with kMissingOffset still creates slot 9 with the patched flag set, unlike an
  // index record with that offset.
  LoadWith(PatchFileBytes({{12, 5, 100, 40, 32, 16}, {12, 9, kMissingOffset, 0, 0, 0}}));
  EXPECT_EQ(data.gumpIndex[5], Entry(100, 40, 16, 32, 1));
  EXPECT_EQ(data.gumpIndex[9], Entry(kMissingOffset, 0, 0, 0, 1))
      << "a patch's offset is not checked";
}

TEST_F(PatchLoading, ArtRecordsGiveTheirOwnSize) {
  // File 4 targets art. The land tile takes the patch's 8 x 7 instead of 44 x 44, and the static
  // keeps 11 x 9 instead of its art header's 20 x 30.
  LoadWith(PatchFileBytes({{4, 3, 300, 2024, 7, 8}, {4, 0x4003, 400, 60, 9, 11}}));
  EXPECT_EQ(data.artIndex[3], Entry(300, 2024, 8, 7, 1));
  EXPECT_EQ(data.artIndex[0x4003], Entry(400, 60, 11, 9, 1))
      << "a patched static keeps the patch's size, not its pixel data's";
}

TEST_F(PatchLoading, OtherFilesAndBlocksWithoutASlotAreSkipped) {
  // File ids 13 and 0 match neither table. Blocks at kImageSlots or above, including 0xFFFFFFFF,
  // have no slot and do not grow the tables.
  LoadWith(PatchFileBytes({{13, 5, 100, 40, 32, 16},
                           {0, 5, 100, 40, 32, 16},
                           {12, kImageSlots, 100, 40, 32, 16},
                           {4, kImageSlots + 3, 100, 40, 32, 16},
                           {12, 0xFFFFFFFF, 100, 40, 32, 16}}));
  EXPECT_EQ(data.gumpIndex[5], Entry(1, 2, 4, 3));
  EXPECT_EQ(data.artIndex[3], Entry(10, 2024, 44, 44));
  EXPECT_EQ(PresentIds(data.gumpIndex).size(), 1U);
  EXPECT_EQ(PresentIds(data.artIndex).size(), 2U);
}

TEST_F(PatchLoading, LaterRecordForTheSameBlockWins) {
  // Records are applied in file order, so the second record for block 5 overwrites the first.
  LoadWith(PatchFileBytes({{12, 5, 100, 40, 32, 16}, {12, 5, 200, 50, 6, 7}}));
  EXPECT_EQ(data.gumpIndex[5], Entry(200, 50, 7, 6, 1));
}

TEST_F(PatchLoading, CountBeyondTheRecordsStopsAtTheEndOfTheFile) {
  Bytes patches = PatchFileBytes(
      5, {{12, 1, 100, 40, 32, 16}, {12, 2, 100, 40, 32, 16}, {12, 3, 100, 40, 32, 16}});
  // Removing the last 4 bytes leaves the third record incomplete. The count of 5 claims more
  // records than exist, yet only blocks 1 and 2 are patched, beside the original slot 5.
  patches.resize(patches.size() - 4);  // the third record loses its extra
  LoadWith(patches);
  EXPECT_EQ(PresentIds(data.gumpIndex), (std::vector<uint32_t>{1, 2, 5}));
}

TEST_F(PatchLoading, LargestCountIsReadOnlyAsFarAsTheRecordsGo) {
  // With no records after it, the largest count changes nothing. With two records, both are
  // applied, so reading stops at the end of the file rather than at the count.
  LoadWith(PatchFileBytes(0xFFFFFFFF, {}));
  EXPECT_EQ(data.gumpIndex[5], Entry(1, 2, 4, 3));

  LoadWith(PatchFileBytes(0xFFFFFFFF, {{12, 1, 100, 40, 32, 16}, {4, 3, 300, 2024, 7, 8}}));
  EXPECT_EQ(data.gumpIndex[1], Entry(100, 40, 16, 32, 1));
  EXPECT_EQ(data.artIndex[3], Entry(300, 2024, 8, 7, 1));
}

TEST_F(PatchLoading, PatchFileWithoutAWholeCountChangesNothing) {
  // Two bytes are less than a whole count, so no record is read. patchFile is also left without a
  // failed state.
  LoadWith(Bytes{12, 0});
  EXPECT_EQ(PresentIds(data.gumpIndex).size(), 1U);
  EXPECT_FALSE(data.patchFile.failed());
}

// The order in which LoadClientData opens its required files. The first four match, in order, the
// streams checked in FirstMissingFileInOpeningOrderIsNamed.
const char* const kOpeningOrder[] = {"art.mul",     "gumpart.mul", "fonts.mul",
                                     "verdata.mul", "artidx.mul",  "gumpidx.mul"};

class ClientFileLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    // The whole folder is wiped and rewritten, so a test can call SetUp again to start each case
    // from a full client.
    std::filesystem::remove_all(directory.path());
    std::filesystem::create_directories(directory.path());
    Bytes art;
    // This tile header sits at offset 0 with size 0 x 0. The land tile still comes out 44 x 44,
    // while the static header that follows, at offset 8, gives 36 x 52.
    const uint32_t tile = AppendStaticSizeHeader(art, 0, 0);
    const uint32_t staticItem = AppendStaticSizeHeader(art, 36, 52);
    Write("art.mul", art);
    Write("gumpart.mul", Bytes(64, 0));
    Write("fonts.mul", Bytes(64, 0));
    // This patch moves gump 9 to offset 0 with length 16 and size 6 x 5, and sets its patched
    // flag.
    Write("verdata.mul", PatchFileBytes({{12, 9, 0, 16, 5, 6}}));
    Write("artidx.mul",
          IndexFileBytes(16412, {{27, {tile, 2024, 0, 0}}, {16411, {staticItem, 8, 0, 0}}}));
    Write("gumpidx.mul", IndexFileBytes(kImageSlots, {{60970, {0, 64, 80, 120}}}));
  }

  void Write(const std::string& name, const Bytes& bytes) {
    ASSERT_TRUE(WriteBytes(directory / name, bytes));
  }

  TemporaryDirectory directory{"client-files"};
};

TEST_F(ClientFileLoading, LoadsEverything) {
  ClientData data;
  // Pre-filled cache slots must come back empty after the load.
  data.gumpImageCache[3] = std::make_unique<DecodedImage>();
  data.artImageCache[4] = std::make_unique<DecodedImage>();
  data.fontAtlasCache[0] = std::make_unique<FontAtlas>();

  EXPECT_EQ(LoadClientData(data, directory.path()), std::nullopt);

  EXPECT_EQ(data.gumpImageCache[3], nullptr);
  EXPECT_EQ(data.artImageCache[4], nullptr);
  EXPECT_EQ(data.fontAtlasCache[0], nullptr);
  // The gump cache has one slot per image id.
  EXPECT_EQ(data.gumpImageCache.size(), kImageSlots);
  EXPECT_EQ(data.frameStyles.back().baseId, kFrameStyleEnd);
  EXPECT_TRUE(data.artFile.isOpen() && data.gumpFile.isOpen() && data.fontFile.isOpen() &&
              data.patchFile.isOpen());
  EXPECT_EQ(PresentIds(data.gumpIndex), (std::vector<uint32_t>{9, 60970}));
  EXPECT_EQ(data.gumpIndex[9], Entry(0, 16, 6, 5, 1));
  EXPECT_EQ(data.gumpIndex[60970], Entry(0, 64, 120, 80));
  EXPECT_EQ(PresentIds(data.artIndex), (std::vector<uint32_t>{27, 16411}));
  EXPECT_EQ(data.artIndex[27], Entry(0, 2024, 44, 44));
  EXPECT_EQ(data.artIndex[16411], Entry(8, 8, 36, 52));
}

TEST_F(ClientFileLoading, SummaryCountsImagesAndWholeFonts) {
  // Two whole fonts and the start of a third that is cut short.
  Bytes fonts = FontFileBytes({UniformFont(2, 3, 0x7FFF), UniformFont(1, 1, 0x7FFF)});
  // The start of a third font is too short to be whole, so the summary counts only two fonts.
  fonts.insert(fonts.end(), {0, 4, 4, 0});
  Write("fonts.mul", fonts);
  ClientData data;
  ASSERT_EQ(LoadClientData(data, directory.path()), std::nullopt);

  const ClientSummary summary = SummarizeClient(data);

  EXPECT_EQ(summary.gumpImages, 2u);
  EXPECT_EQ(summary.artImages, 2u);
  EXPECT_EQ(summary.fonts, 2u);
  EXPECT_EQ(DescribeClientKind(summary), ".mul");
  // The first kind names gumps and the second names art, as the expected text shows.
  EXPECT_EQ(DescribeClientKind({ContainerKind::Uop, ContainerKind::Mul, 0, 0, 0}),
            "UOP gumps, .mul art");
}

// The first file in the opening order that is missing is the one named, and
// nothing after it is opened or loaded.
TEST_F(ClientFileLoading, FirstMissingFileInOpeningOrderIsNamed) {
  // Every required file is taken in turn as the first missing one. Later files are either kept or
  // removed too, and each missing path is either absent or replaced by a folder.
  const std::size_t fileCount = std::size(kOpeningOrder);
  for (std::size_t missing = 0; missing < fileCount; ++missing) {
    for (const bool laterMissingToo : {false, true}) {
      // A folder bearing the file's name cannot be read as the file.
      for (const bool folderInstead : {false, true}) {
        SetUp();
        // Removes only the chosen file, or it and every file after it.
        for (std::size_t i = missing; i < (laterMissingToo ? fileCount : missing + 1); ++i) {
          std::filesystem::remove(directory / kOpeningOrder[i]);
          if (folderInstead) {
            std::filesystem::create_directory(directory / kOpeningOrder[i]);
          }
        }
        const std::string trace = std::string(kOpeningOrder[missing]) +
                                  (laterMissingToo ? " and later" : " only") +
                                  (folderInstead ? ", a folder" : ", missing");
        ClientData data;

        // Only the first missing file is named, even when later ones are missing too.
        EXPECT_EQ(LoadClientData(data, directory.path()),
                  std::string("Cannot open ") + kOpeningOrder[missing])
            << trace;

        // Listed in opening order, so a stream at position s must be open exactly when its file
        // comes before the missing one. When an index file is the one missing, all four streams
        // are open and the tables are still empty.
        const ByteSource* streams[] = {&data.artFile, &data.gumpFile, &data.fontFile,
                                       &data.patchFile};
        for (std::size_t s = 0; s < std::size(streams); ++s) {
          EXPECT_EQ(streams[s]->isOpen(), s < missing) << trace << ": " << kOpeningOrder[s];
        }
        EXPECT_TRUE(PresentIds(data.gumpIndex).empty()) << trace;
        EXPECT_TRUE(PresentIds(data.artIndex).empty()) << trace;
      }
    }
  }
}

// hues.mul and unifont1.mul are optional: whatever state they are in, the
// client loads, and the one missing first is named.
TEST_F(ClientFileLoading, ClientTextFilesAreOptional) {
  // Empty writes only the first 50 bytes of a good file, which is too short for a whole hue record
  // or a glyph.
  enum class State { Good, Absent, Folder, Empty };
  struct Case {
    const char* name;
    State hues;
    State font;
    std::string missing;
  };
  const Case cases[] = {
      {"both there", State::Good, State::Good, ""},
      {"no hues", State::Absent, State::Good, "hues.mul"},
      {"no font", State::Good, State::Absent, "unifont1.mul"},
      {"neither", State::Absent, State::Absent, "hues.mul"},
      {"hues a folder", State::Folder, State::Good, "hues.mul"},
      {"font a folder", State::Good, State::Folder, "unifont1.mul"},
      {"hues without a whole record", State::Empty, State::Good, "hues.mul"},
      {"font without a glyph", State::Good, State::Empty, "unifont1.mul"},
  };
  const Bytes hueBytes = HueFileBytes({RampHue(0x7FFF, "Grey"), RampHue(0x7C00, "Red")});
  const Bytes fontBytes = UnicodeFontBytes({{u'A', {0, 1, {"##", "#."}}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto place = [this](const char* name, State state, const Bytes& good) {
      // remove_all also clears a folder left by the previous case.
      std::filesystem::remove_all(directory / name);
      switch (state) {
        case State::Good:
          Write(name, good);
          break;
        case State::Absent:
          break;
        case State::Folder:
          std::filesystem::create_directory(directory / name);
          break;
        case State::Empty:
          Write(name, Bytes(good.begin(), good.begin() + 50));
          break;
      }
    };
    place("hues.mul", c.hues, hueBytes);
    place("unifont1.mul", c.font, fontBytes);
    ClientData data;
    // What an earlier client left must not survive.
    data.hues = std::make_shared<HueTable>();
    data.unicodeFont = std::make_shared<UnicodeFont>();
    data.missingClientText = "left over";

    ASSERT_EQ(LoadClientData(data, directory.path()), std::nullopt);

    EXPECT_EQ(data.missingClientText, c.missing);
    ASSERT_EQ(data.hues != nullptr, c.hues == State::Good);
    ASSERT_EQ(data.unicodeFont != nullptr, c.font == State::Good);
    if (data.hues) {
      ASSERT_EQ(data.hues->size(), 8u);
      // The second ramp written, Red, is found at index 1.
      EXPECT_EQ(data.hues->Find(1)->name, "Red");
    }
    if (data.unicodeFont) {
      ASSERT_NE(data.unicodeFont->Find(u'A'), nullptr);
      EXPECT_EQ(data.unicodeFont->Find(u'A')->yOffset, 1);
    }
  }
}

TEST_F(ClientFileLoading, AClientThatFailsKeepsNoClientText) {
  Write("hues.mul", HueFileBytes({RampHue(0x7FFF, "Grey")}));
  Write("unifont1.mul", UnicodeFontBytes({{u'A', {0, 0, {"#"}}}}));
  ClientData data;
  ASSERT_EQ(LoadClientData(data, directory.path()), std::nullopt);
  ASSERT_TRUE(data.hues && data.unicodeFont);
  // A later load over the same data fails because gumpidx.mul is gone.
  std::filesystem::remove(directory / "gumpidx.mul");

  EXPECT_NE(LoadClientData(data, directory.path()), std::nullopt);

  // The failed load drops the earlier hues and font, though both files are still in the folder.
  EXPECT_EQ(data.hues, nullptr);
  EXPECT_EQ(data.unicodeFont, nullptr);
}

}  // namespace
