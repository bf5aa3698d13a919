/*
 * Tests reading gump and art images from packed container files. It covers the entry name hash and
 * names, round trips through the sample writer in container versions 4 and 5 with stored or zlib
 * payloads, ids found whatever the entry order, sizes read only on demand, damaged files, and
 * loading a whole client folder. Containers are written in memory and turned into an index with
 * LoadContainerIndex. Every image read back is compared pixel for pixel with what the .mul
 * decoders make of the same image bytes. Folder tests write real files into a temporary directory
 * and go through LoadClientData, which gives no value on success and an error message otherwise.
 */
#include "data/uop_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/art_images.h"
#include "data/client_data.h"
#include "data/gump_images.h"
#include "data/little_endian.h"
#include "sample_client/font_writer.h"
#include "sample_client/image_writer.h"
#include "sample_client/index_writer.h"
#include "sample_client/le_bytes.h"
#include "sample_client/uop_writer.h"
#include "support/temporary_directory.h"

namespace {

// The expected values are taken as given; each name must hash to them exactly.
TEST(EntryNameHash, MatchesTheTwoKnownVectors) {
  EXPECT_EQ(HashEntryName("build/multicollection/housing.bin"), 0x126D1E99DDEDEE0AULL);
  EXPECT_EQ(HashEntryName("build/gumpartlegacymul/0009834.tga"), 0x906142EFE9FDB38AULL);
  // Names are hashed in lower case whatever case they are given in.
  EXPECT_EQ(HashEntryName("Build/GumpartLegacyMUL/0009834.TGA"), 0x906142EFE9FDB38AULL);
}

// Ids are zero-padded to eight decimal digits: art id 0x13FDC is 81884 in decimal, written
// 00081884.
TEST(EntryNameHash, NamesHaveEightDigits) {
  EXPECT_EQ(GumpEntryName(9834), "build/gumpartlegacymul/00009834.tga");
  EXPECT_EQ(GumpEntryName(69980), "build/gumpartlegacymul/00069980.tga");
  EXPECT_EQ(ArtEntryName(0x13FDC), "build/artlegacymul/00081884.tga");
}

// A gump of `width` x `height` in a few colours, with transparent pixels.
struct TestGump {
  uint32_t width;
  uint32_t height;
  Bytes data;  // gumpart.mul bytes
};

// Every pixel whose index plus seed is a multiple of 7 is transparent. The rest cycle through five
// colours 0x421 apart, changing every three pixels, so runs of several lengths arise, and the seed
// shifts the pattern so gumps of one size still differ.
TestGump MakeGump(uint32_t width, uint32_t height, uint32_t seed) {
  std::vector<uint16_t> pixels(std::size_t{width} * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = (i + seed) % 7 == 0 ? kGumpTransparentValue
                                    : static_cast<uint16_t>(0x1000 + (i / 3 + seed) % 5 * 0x421);
  }
  return {width, height, GumpData(width, height, GumpRunsFromPixels(width, height, pixels))};
}

// Pixel i holds 0x7C00 + i, and every third pixel from i = 0 is transparent, so each row mixes
// opaque and transparent stretches.
Bytes StaticItem(uint16_t width, uint16_t height) {
  std::vector<uint16_t> pixels(std::size_t{width} * height);
  std::vector<bool> opaque(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = static_cast<uint16_t>(0x7C00 + i);
    opaque[i] = i % 3 != 0;
  }
  return StaticItemData(width, height, StaticRowsFromPixels(width, height, pixels, opaque));
}

Bytes LandTile() {
  std::vector<uint16_t> values(kLandTileValues);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Colours cycle every 31 values across all kLandTileValues entries.
    values[i] = static_cast<uint16_t>(0x03E0 + i % 31);
  }
  return LandTileData(values);
}

// LoadContainerIndex is handed its own shared source built from the same bytes as the ClientData
// file source.
std::shared_ptr<ByteSource> Shared(const Bytes& bytes) {
  return std::make_shared<ByteSource>(ByteSource::FromBytes(bytes));
}

// Client data whose gumps (or art) come from the container bytes alone.
void LoadGumps(ClientData& data, const Bytes& container) {
  data.gumpFile = ByteSource::FromBytes(container);
  LoadContainerIndex(data.gumpIndex, Shared(container), ContainerImages::Gumps);
  // Clearing before resizing drops every image cached from an earlier container; the new size
  // follows the index just loaded, one slot per id.
  data.gumpImageCache.clear();
  data.gumpImageCache.resize(data.gumpIndex.size());
}

void LoadArt(ClientData& data, const Bytes& container) {
  // Same order as LoadGumps, for the art file, index and cache.
  data.artFile = ByteSource::FromBytes(container);
  LoadContainerIndex(data.artIndex, Shared(container), ContainerImages::Art);
  data.artImageCache.clear();
  data.artImageCache.resize(data.artIndex.size());
}

// The same image as a .mul reader decodes it.
std::unique_ptr<DecodedImage> MulGump(const TestGump& gump) {
  // Decodes the .mul bytes with an entry covering all of them at offset 0 and the gump's known
  // size; a failed decode gives null, which ExpectSamePixels then reports.
  ByteSource source = ByteSource::FromBytes(gump.data);
  const auto buffers = DecodeGumpBuffers(
      source, ImageEntry{0, static_cast<uint32_t>(gump.data.size()), gump.width, gump.height, 0});
  return buffers ? MakeDecodedImage(*buffers, 1) : nullptr;
}

std::unique_ptr<DecodedImage> MulArt(const Bytes& data, bool land) {
  ByteSource source = ByteSource::FromBytes(data);
  // The entry covers all of data at offset 0 with no width or height given; land tiles and static
  // items go to their own decoders.
  const ImageEntry entry{0, static_cast<uint32_t>(data.size()), 0, 0, 0};
  const auto buffers =
      land ? DecodeLandTileBuffers(source, entry) : DecodeStaticItemBuffers(source, entry);
  return buffers ? MakeDecodedImage(*buffers, land ? 1 : 4) : nullptr;
}

void ExpectSamePixels(const DecodedImage* image, const DecodedImage* expected) {
  // ASSERT here returns only from this helper, so a null image fails the test while the caller's
  // loop goes on to the next id.
  ASSERT_NE(image, nullptr);
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(image->width, expected->width);
  EXPECT_EQ(image->height, expected->height);
  EXPECT_TRUE(image->colour == expected->colour);
  EXPECT_TRUE(image->mask == expected->mask);
}

// One instantiation of the round-trip tests: the container version and the compression flag given
// to every entry.
struct RoundTrip {
  uint32_t version;
  uint16_t compression;
};

class ContainerRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// More gumps than one block holds in either version, ids above 65535 among
// them, each read back with its size and its pixels.
TEST_P(ContainerRoundTrip, GumpsReadBackAsTheirMulForm) {
  const RoundTrip form = GetParam();
  std::vector<uint32_t> ids;
  // Ids 0, 3, ..., 3147, 1050 of them, plus 65535, 65536 and 69985 below, with sizes from 1 x 1 up
  // to 13 x 5.
  for (uint32_t n = 0; n < 1050; ++n) {
    ids.push_back(n * 3);
  }
  ids.push_back(65535);
  ids.push_back(65536);
  ids.push_back(69985);
  std::vector<TestGump> gumps;
  std::vector<ContainerImage> images;
  for (const uint32_t id : ids) {
    gumps.push_back(MakeGump(1 + id % 13, 1 + id % 5, id));
    const TestGump& gump = gumps.back();
    images.push_back(
        {GumpEntryName(id), GumpPayload(gump.width, gump.height, gump.data), form.compression});
  }
  ClientData data;
  LoadGumps(data, WriteContainer(form.version, images).bytes);

  // The index is sized to the highest id plus one, 69985 + 1, and only the 1053 written ids are
  // present.
  EXPECT_EQ(data.gumpIndex.size(), 69986u);
  uint32_t present = 0;
  for (uint32_t id = 0; id < data.gumpIndex.size(); ++id) {
    present += data.gumpIndex[id].has_value() ? 1u : 0u;
  }
  EXPECT_EQ(present, ids.size());
  for (std::size_t n = 0; n < ids.size(); ++n) {
    const TestGump& gump = gumps[n];
    ASSERT_NE(FindImageEntry(data.gumpIndex, ids[n]), nullptr) << ids[n];
    EXPECT_EQ(FindImageSize(data.gumpIndex, ids[n]), (ImageDimensions{gump.width, gump.height}))
        << ids[n];
    ExpectSamePixels(GetGumpImage(data, ids[n]), MulGump(gump).get());
  }
  // Id 1 lies between written ids and is absent; 69986 is one past the end of the index and draws
  // nothing.
  EXPECT_EQ(FindImageEntry(data.gumpIndex, 1), nullptr);
  EXPECT_EQ(GetGumpImage(data, 69986), nullptr);
}

TEST_P(ContainerRoundTrip, ArtReadsBackAsItsMulForm) {
  const RoundTrip form = GetParam();
  const Bytes land = LandTile();
  const Bytes item = StaticItem(7, 5);
  const Bytes highItem = StaticItem(3, 9);
  const uint32_t highId = 0x13FDC;
  ClientData data;
  LoadArt(data, WriteContainer(form.version, {{ArtEntryName(3), land, form.compression},
                                              {ArtEntryName(0x4000), item, form.compression},
                                              {ArtEntryName(highId), highItem, form.compression}})
                    .bytes);

  // Art tables are sized the same way, 0x13FDC + 1; the land tile at id 3 reports 44 x 44 while
  // the items report the size stored in their data.
  EXPECT_EQ(data.artIndex.size(), highId + 1);
  EXPECT_EQ(FindImageSize(data.artIndex, 3), (ImageDimensions{44, 44}));
  EXPECT_EQ(FindImageSize(data.artIndex, 0x4000), (ImageDimensions{7, 5}));
  EXPECT_EQ(FindImageSize(data.artIndex, highId), (ImageDimensions{3, 9}));
  ExpectSamePixels(GetArtImage(data, 3), MulArt(land, true).get());
  ExpectSamePixels(GetArtImage(data, 0x4000), MulArt(item, false).get());
  ExpectSamePixels(GetArtImage(data, highId), MulArt(highItem, false).get());
}

INSTANTIATE_TEST_SUITE_P(VersionsAndFlags, ContainerRoundTrip,
                         ::testing::Values(RoundTrip{4, kCompressionStored},
                                           RoundTrip{4, kCompressionZlib},
                                           RoundTrip{5, kCompressionStored},
                                           RoundTrip{5, kCompressionZlib}),
                         [](const ::testing::TestParamInfo<RoundTrip>& form) {
                           // Builds the names Version4Stored, Version4Zlib, Version5Stored and
                           // Version5Zlib; gtest needs each name unique and made of identifier
                           // characters.
                           return "Version" + std::to_string(form.param.version) +
                                  (form.param.compression == kCompressionZlib ? "Zlib" : "Stored");
                         });

// Ids are found whatever order the entries are in: in id order, backwards,
// or in order with stretches moved, with the seven-digit gump among them and
// entries whose names are no id's.
TEST(ContainerIndex, EntriesInAnyOrderFindTheirIds) {
  std::vector<uint32_t> ids;
  // Ids 9000, 9002, ..., 14998, 3000 of them, then 70001.
  for (uint32_t n = 0; n < 3000; ++n) {
    ids.push_back(n * 2 + 9000);
  }
  ids.push_back(70001);
  const Bytes payload = GumpPayload(1, 1, MakeGump(1, 1, 0).data);
  // Only kSevenDigitGumpId takes the seven-digit form of its name, and that name must still
  // resolve to its id.
  const auto name = [](uint32_t id) {
    return id == kSevenDigitGumpId ? std::string("build/gumpartlegacymul/0009834.tga")
                                   : GumpEntryName(id);
  };
  std::vector<ContainerImage> inOrder;
  for (const uint32_t id : ids) {
    inOrder.push_back({name(id), payload});
  }
  std::vector<ContainerImage> backwards(inOrder.rbegin(), inOrder.rend());
  std::vector<ContainerImage> moved = inOrder;
  // Moves entries 1800 to 2499 to position 100, ahead of entries 100 to 1799, so two stretches
  // swap places.
  std::rotate(moved.begin() + 100, moved.begin() + 1800, moved.begin() + 2500);
  std::vector<ContainerImage> withStrangers = inOrder;
  // One name without digits and one with the right digits in the wrong folder; 9001 is odd, so it
  // is not in ids, and neither stranger may add an id or enlarge the index.
  withStrangers.insert(withStrangers.begin() + 500,
                       {"build/gumpartlegacymul/stranger.tga", payload});
  withStrangers.insert(withStrangers.begin() + 10, {"build/other/00009001.tga", payload});

  for (const auto& [label, images] : {std::pair{"in order", inOrder},
                                      {"backwards", backwards},
                                      {"stretches moved", moved},
                                      {"with strangers", withStrangers}}) {
    ImageIndex index;
    LoadContainerIndex(index, Shared(WriteContainer(4, images).bytes), ContainerImages::Gumps);
    std::vector<uint32_t> present;
    for (uint32_t id = 0; id < index.size(); ++id) {
      if (index[id].has_value()) {
        present.push_back(id);
      }
    }
    EXPECT_EQ(present, ids) << label;
    // The size is 70001 + 1 whatever the order.
    EXPECT_EQ(index.size(), 70002u) << label;
  }
}

// Sizes are read on first need, not when the index is filled: the index of a
// container whose payloads are all unreadable still lists every entry.
TEST(ContainerIndex, SizesAreReadOnlyWhenAsked) {
  const TestGump gump = MakeGump(4, 3, 1);
  ContainerFile file =
      WriteContainer(4, {{GumpEntryName(7), GumpPayload(4, 3, gump.data), kCompressionZlib},
                         {GumpEntryName(8), GumpPayload(4, 3, gump.data), kCompressionStored}});
  ImageIndex index;
  LoadContainerIndex(index, Shared(file.bytes), ContainerImages::Gumps);
  ASSERT_TRUE(index[7].has_value() && index[8].has_value());
  EXPECT_EQ(index[7]->size, SizeState::Unread);
  EXPECT_EQ(index[8]->size, SizeState::Unread);

  // Asking for 8, the stored entry, reads only its size; the zlib entry 7 stays Unread.
  EXPECT_EQ(FindImageSize(index, 8), (ImageDimensions{4, 3}));
  EXPECT_EQ(index[8]->size, SizeState::Known);
  EXPECT_EQ(index[7]->size, SizeState::Unread);
}

TEST(ContainerIndex, GumpNineThousandEightHundredThirtyFourHasSevenDigitsToo) {
  const TestGump gump = MakeGump(5, 2, 3);
  const Bytes payload = GumpPayload(5, 2, gump.data);
  // The seven-digit name and the eight-digit name from GumpEntryName must both map to id 9834,
  // each in a container of its own.
  for (const std::string& name :
       {std::string("build/gumpartlegacymul/0009834.tga"), GumpEntryName(9834)}) {
    ClientData data;
    LoadGumps(data, WriteContainer(4, {{name, payload, kCompressionZlib}}).bytes);
    EXPECT_EQ(FindImageSize(data.gumpIndex, 9834), (ImageDimensions{5, 2})) << name;
    ExpectSamePixels(GetGumpImage(data, 9834), MulGump(gump).get());
  }
  // Only that gump: other ids with seven digits are not theirs.
  ClientData data;
  LoadGumps(data, WriteContainer(4, {{"build/gumpartlegacymul/0001234.tga", payload}}).bytes);
  EXPECT_EQ(FindImageEntry(data.gumpIndex, 1234), nullptr);
}

// Damage of every kind leaves the images it touches missing, the others as
// they were, and ends: no crash, no endless chain.
struct Damage {
  const char* name;
  void (*apply)(ContainerFile& file);
  // Of the gumps 0 to 249 (three blocks in version 4), those still drawn.
  std::vector<uint32_t> drawn;
  // Those still listed by the index (existence comes from the entry tables).
  std::vector<uint32_t> listed;
};

// Half-open: from up to, but not including, to.
std::vector<uint32_t> Range(uint32_t from, uint32_t to) {
  std::vector<uint32_t> ids;
  for (uint32_t id = from; id < to; ++id) {
    ids.push_back(id);
  }
  return ids;
}

// Removes every copy of gone; ids is taken by value, so the caller's list is untouched.
std::vector<uint32_t> Except(std::vector<uint32_t> ids, uint32_t gone) {
  std::erase(ids, gone);
  return ids;
}

// Writes a 64-bit value little-endian as two 32-bit halves, low half first.
void PutU64At(Bytes& bytes, uint64_t at, uint64_t value) {
  StoreU32(bytes.data() + at, static_cast<uint32_t>(value));
  StoreU32(bytes.data() + at + 4, static_cast<uint32_t>(value >> 32));
}

// The entry's data starts at its offset field plus the header length at byte 8; only the low 32
// bits of the offset are read, which is enough for these small test files.
uint64_t DataOffset(const ContainerFile& file, std::size_t entry) {
  const uint8_t* at = file.bytes.data() + file.entries[entry];
  return LoadU32(at) + LoadU32(at + 8);
}

TEST(ContainerDamage, MakesImagesMissingNeverCrashes) {
  // Header damage (magic, version, a cut header, a first block inside the header) loses every
  // gump. In a block, byte 0 holds the entry count and byte 4 the next block's offset. A chain
  // that loops or points nowhere keeps the entries of the blocks already read: a block leading to
  // itself keeps 0 to 99, while a loop back to the first block or a count past the end still
  // leaves all 250. Entry fields used: data offset at 0, header length at 8, stored size at 12,
  // recorded size at 16, flag at 32.
  const Damage cases[] = {
      {"bad magic", [](ContainerFile& f) { f.bytes[0] = 'X'; }, {}, {}},
      {"version 6", [](ContainerFile& f) { StoreU32(f.bytes.data() + 4, 6); }, {}, {}},
      {"file cut inside the header", [](ContainerFile& f) { f.bytes.resize(20); }, {}, {}},
      {"first block inside the header",
       [](ContainerFile& f) { PutU64At(f.bytes, kContainerFirstBlockField, 8); },
       {},
       {}},
      {"last block leads back to the first",
       [](ContainerFile& f) { PutU64At(f.bytes, f.blocks[2] + 4, f.blocks[0]); }, Range(0, 250),
       Range(0, 250)},
      {"block leads to itself",
       [](ContainerFile& f) { PutU64At(f.bytes, f.blocks[0] + 4, f.blocks[0]); }, Range(0, 100),
       Range(0, 100)},
      {"next block past the end",
       [](ContainerFile& f) { PutU64At(f.bytes, f.blocks[1] + 4, f.bytes.size() + 100); },
       Range(0, 200), Range(0, 200)},
      {"negative next block",
       [](ContainerFile& f) { PutU64At(f.bytes, f.blocks[0] + 4, ~uint64_t{0}); }, Range(0, 100),
       Range(0, 100)},
      {"block count past the end of the file",
       [](ContainerFile& f) { StoreU32(f.bytes.data() + f.blocks[2], 0x7FFFFFFF); }, Range(0, 250),
       Range(0, 250)},
      {"entry data past the end",
       [](ContainerFile& f) { PutU64At(f.bytes, f.entries[5], f.bytes.size()); },
       Except(Range(0, 250), 5), Except(Range(0, 250), 5)},
      {"entry size past the end",
       [](ContainerFile& f) { StoreU32(f.bytes.data() + f.entries[6] + 12, 0x7FFFFFF0); },
       Except(Range(0, 250), 6), Except(Range(0, 250), 6)},
      {"negative header length",
       [](ContainerFile& f) { StoreU32(f.bytes.data() + f.entries[7] + 8, 0xFFFFFFF0); },
       Except(Range(0, 250), 7), Except(Range(0, 250), 7)},
      {"flag 3", [](ContainerFile& f) { StoreU16(f.bytes.data() + f.entries[8] + 32, 3); },
       Except(Range(0, 250), 8), Except(Range(0, 250), 8)},
      {"flag 2", [](ContainerFile& f) { StoreU16(f.bytes.data() + f.entries[9] + 32, 2); },
       Except(Range(0, 250), 9), Except(Range(0, 250), 9)},
      {"stream damaged after its start",
       [](ContainerFile& f) {
         // Flips bytes 6 to 19 of the stream and leaves its first six, so the stream begins
         // normally and fails only while inflating.
         const uint64_t at = DataOffset(f, 10);
         for (uint64_t k = 6; k < 20; ++k) {
           f.bytes[at + k] ^= 0x5A;
         }
       },
       Except(Range(0, 250), 10), Range(0, 250)},
      {"no zlib stream at all", [](ContainerFile& f) { f.bytes[DataOffset(f, 11)] = 0xFF; },
       Except(Range(0, 250), 11), Range(0, 250)},
      {"stream shorter than its recorded size",
       [](ContainerFile& f) {
         const uint8_t* entry = f.bytes.data() + f.entries[12];
         // The recorded size grows by one, so inflating yields one byte fewer than the entry
         // claims.
         StoreU32(f.bytes.data() + f.entries[12] + 16, LoadU32(entry + 16) + 1);
       },
       Except(Range(0, 250), 12), Range(0, 250)},
      {"recorded size beyond any inflation",
       [](ContainerFile& f) { StoreU32(f.bytes.data() + f.entries[13] + 16, 60u << 20); },
       Except(Range(0, 250), 13), Range(0, 250)},
      {"payload of eight bytes",
       [](ContainerFile& f) { StoreU32(f.bytes.data() + f.entries[14] + 16, 8); },
       Except(Range(0, 250), 14), Except(Range(0, 250), 14)},
      {"stored payload of eight bytes",
       [](ContainerFile& f) {
         // Makes entry 15 stored with an eight-byte stored size; like the zlib case above, an
         // eight-byte payload keeps the entry out of the index itself.
         StoreU32(f.bytes.data() + f.entries[15] + 12, 8);
         StoreU16(f.bytes.data() + f.entries[15] + 32, kCompressionStored);
       },
       Except(Range(0, 250), 15), Except(Range(0, 250), 15)},
      {"size prefix of zero width",
       [](ContainerFile& f) {
         // Switching to stored and setting the stored size to the recorded size keeps the entry
         // listed, so only the zero width in the data stops the drawing.
         StoreU16(f.bytes.data() + f.entries[16] + 32, kCompressionStored);
         StoreU32(f.bytes.data() + f.entries[16] + 12,
                  LoadU32(f.bytes.data() + f.entries[16] + 16));
         // Stored now: the data is read as it lies, so its first bytes are
         // the deflated stream's, not a size. Set them to a zero width.
         StoreU32(f.bytes.data() + DataOffset(f, 16), 0);
       },
       Except(Range(0, 250), 16), Range(0, 250)},
  };
  std::vector<ContainerImage> images;
  std::vector<TestGump> gumps;
  for (uint32_t id = 0; id < 250; ++id) {
    // Sizes run from 3 to 6 by 2 to 4, all zlib, so every case starts from images that decode.
    gumps.push_back(MakeGump(3 + id % 4, 2 + id % 3, id));
    images.push_back({GumpEntryName(id),
                      GumpPayload(gumps.back().width, gumps.back().height, gumps.back().data),
                      kCompressionZlib});
  }
  const ContainerFile intact = WriteContainer(4, images);
  // Several cases write into blocks[2], so the file must span exactly three blocks.
  ASSERT_EQ(intact.blocks.size(), 3u);

  for (const Damage& damage : cases) {
    // Each case damages its own copy of the intact file.
    ContainerFile file = intact;
    damage.apply(file);
    ClientData data;
    LoadGumps(data, file.bytes);
    for (uint32_t id = 0; id < 250; ++id) {
      // An entry whose table fields fail is neither listed nor drawn; one that fails only when its
      // stream is inflated, or whose decoded size is unusable, stays listed but draws nothing.
      const bool listed =
          std::find(damage.listed.begin(), damage.listed.end(), id) != damage.listed.end();
      const bool drawn =
          std::find(damage.drawn.begin(), damage.drawn.end(), id) != damage.drawn.end();
      EXPECT_EQ(FindImageEntry(data.gumpIndex, id) != nullptr, listed) << damage.name << ": " << id;
      const DecodedImage* image = GetGumpImage(data, id);
      EXPECT_EQ(image != nullptr, drawn) << damage.name << ": " << id;
      // Drawn images must still match their .mul decoding, so damage to one entry leaves its
      // neighbours' pixels unchanged.
      if (drawn && image != nullptr) {
        ExpectSamePixels(image, MulGump(gumps[id]).get());
      }
    }
  }
}

// ------------------------------------------------------------ client folders

class ContainerFolder : public ::testing::Test {
 protected:
  // Writes a version 4 gump container with ids 60970, with no compression given, and 70000
  // compressed with zlib. Also writes a version 5 art container with one zlib item 0x4001, and one
  // font. No patch file is written here.
  void SetUp() override {
    gump_ = MakeGump(6, 4, 2);
    Write(
        kGumpContainerFileName,
        WriteContainer(4, {{GumpEntryName(60970), GumpPayload(6, 4, gump_.data)},
                           {GumpEntryName(70000), GumpPayload(6, 4, gump_.data), kCompressionZlib}})
            .bytes);
    Write(kArtContainerFileName,
          WriteContainer(5, {{ArtEntryName(0x4001), StaticItem(5, 6), kCompressionZlib}}).bytes);
    Write(kFontFileName, FontFileBytes({UniformFont(2, 3, 0x7FFF)}));
  }

  void Write(const std::string& name, const Bytes& bytes) {
    // A failed write is a fatal failure, so gtest skips the test body after SetUp.
    ASSERT_TRUE(WriteBytes(directory_ / name, bytes));
  }

  // Each test gets its own directory, into which SetUp writes the files.
  TemporaryDirectory directory_{"uop-client"};
  TestGump gump_;
};

TEST_F(ContainerFolder, OpensWithoutPatchesAndSizesTablesAndCachesToTheIds) {
  ClientData data;
  // No value means the folder loaded without an error.
  ASSERT_EQ(LoadClientData(data, directory_.path()), std::nullopt);

  // With no patch file in the folder, the patch source stays closed.
  EXPECT_FALSE(data.patchFile.isOpen());
  // Gump tables follow the highest id, 70000 + 1, while art tables have kImageSlots entries even
  // though the only art id is 0x4001.
  EXPECT_EQ(data.gumpIndex.size(), 70001u);
  EXPECT_EQ(data.gumpImageCache.size(), 70001u);
  EXPECT_EQ(data.artIndex.size(), kImageSlots);
  EXPECT_EQ(data.artImageCache.size(), kImageSlots);
  ExpectSamePixels(GetGumpImage(data, 70000), MulGump(gump_).get());
  EXPECT_EQ(FindImageSize(data.artIndex, 0x4001), (ImageDimensions{5, 6}));
  // The summary counts two gumps, one art image and one font, and a folder whose images all come
  // from containers is described as UOP.
  const ClientSummary summary = SummarizeClient(data);
  EXPECT_EQ(summary.gumpImages, 2u);
  EXPECT_EQ(summary.artImages, 1u);
  EXPECT_EQ(summary.fonts, 1u);
  EXPECT_EQ(DescribeClientKind(summary), "UOP");
}

TEST_F(ContainerFolder, AppliesPatchesWhenThereAreAny) {
  const TestGump patch = MakeGump(2, 2, 9);
  // One gump patch for id 70000, 2 x 2, whose data starts at offset 24, where the gump bytes
  // appended below are expected to begin.
  Bytes verdata = PatchFileBytes(
      {{kGumpPatchFileId, 70000, 24, static_cast<uint32_t>(patch.data.size()), 2, 2}});
  verdata.insert(verdata.end(), patch.data.begin(), patch.data.end());
  Write(kPatchFileName, verdata);
  ClientData data;
  ASSERT_EQ(LoadClientData(data, directory_.path()), std::nullopt);

  // The patch replaces both the size and the pixels of 70000 but leaves 60970 as the container has
  // it.
  EXPECT_EQ(FindImageSize(data.gumpIndex, 70000), (ImageDimensions{2, 2}));
  ExpectSamePixels(GetGumpImage(data, 70000), MulGump(patch).get());
  ExpectSamePixels(GetGumpImage(data, 60970), MulGump(gump_).get());
}

TEST_F(ContainerFolder, EachKindIsReadFromTheFormTheFolderHas) {
  // Art as .mul beside gumps in a container: verdata.mul stays optional.
  std::filesystem::remove(directory_ / kArtContainerFileName);
  Bytes art;
  // An art file with a static-item size header of 36 x 52, and an index of 16412 slots whose entry
  // 16411 points at it with length 8.
  const uint32_t item = AppendStaticSizeHeader(art, 36, 52);
  Write(kArtFileName, art);
  Write(kArtIndexFileName, IndexFileBytes(16412, {{16411, {item, 8, 0, 0}}}));
  ClientData data;
  ASSERT_EQ(LoadClientData(data, directory_.path()), std::nullopt);
  EXPECT_EQ(FindImageSize(data.artIndex, 16411), (ImageDimensions{36, 52}));
  EXPECT_EQ(FindImageSize(data.gumpIndex, 60970), (ImageDimensions{6, 4}));
  // Gumps from the container and art from .mul give the mixed description.
  EXPECT_EQ(DescribeClientKind(SummarizeClient(data)), "UOP gumps, .mul art");

  // Neither form of the gumps: the message names the .mul file.
  std::filesystem::remove(directory_ / kGumpContainerFileName);
  // The data object is reused, so the failed load must leave the gump index without the container
  // it held after the successful load above.
  EXPECT_EQ(LoadClientData(data, directory_.path()), "Cannot open gumpart.mul");
  EXPECT_EQ(data.gumpIndex.container, nullptr);
}

TEST_F(ContainerFolder, ContainerThatCannotBeReadIsNamed) {
  std::filesystem::remove(directory_ / kGumpContainerFileName);
  // A directory under the container's name exists but cannot be read as a file, so the error names
  // the .uop file rather than the .mul one.
  std::filesystem::create_directory(directory_ / kGumpContainerFileName);
  ClientData data;
  EXPECT_EQ(LoadClientData(data, directory_.path()), "Cannot open gumpartLegacyMUL.uop");
}

}  // namespace
