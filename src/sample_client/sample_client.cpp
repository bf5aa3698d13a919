/*
 * Builds the sample client data sets in memory and writes them to disk. MakeSampleClient appends
 * encoded gumps and art to data files, records where each image sits, collects the patch images
 * into a file of records followed by their data, and adds the font, hue and unicode font files.
 * MakeUopSampleClient instead merges each base image with its patch by id and packs the results
 * into containers. Both use the same gump and static item encoders and AppendClientTextFiles, and
 * WriteClientFiles takes either list.
 */
#include "sample_client/sample_client.h"

#include <map>
#include <system_error>

#include "data/client_data.h"
#include "data/unicode_font.h"
#include "data/uop_container.h"
#include "sample_client/font_writer.h"
#include "sample_client/hues_writer.h"
#include "sample_client/image_writer.h"
#include "sample_client/index_writer.h"
#include "sample_client/sample_pictures.h"
#include "sample_client/uop_writer.h"

namespace {

// Pixels marked not opaque become kGumpTransparentValue, and opaque pixels that happen to equal
// that value become kGumpOpaqueBlack, so no drawn pixel is read back as a hole.
Bytes EncodeGump(const SamplePicture& picture) {
  std::vector<uint16_t> values(picture.pixels.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = !picture.opaque[i]                           ? kGumpTransparentValue
                : picture.pixels[i] == kGumpTransparentValue ? kGumpOpaqueBlack
                                                             : picture.pixels[i];
  }
  const std::vector<GumpRun> runs = GumpRunsFromPixels(picture.width, picture.height, values);
  // The client's data starts with a table of row positions, which decoders
  // read as empty runs as long as every position stays below 65536.
  const bool rowTable = runs.size() + picture.height < 65536;
  return GumpData(picture.width, picture.height, runs, rowTable);
}

// Width and height are narrowed to 16 bits, and the opaque mask decides which pixels the rows
// keep.
Bytes EncodeStaticItem(const SamplePicture& picture) {
  return StaticItemData(
      static_cast<uint16_t>(picture.width), static_cast<uint16_t>(picture.height),
      StaticRowsFromPixels(picture.width, picture.height, picture.pixels, picture.opaque));
}

// Appends an image's data to a data file; the record that points at it.
IndexRecord Append(Bytes& file, const Bytes& data, uint16_t extraLow = 0, uint16_t extraHigh = 0) {
  // The offset is the file's size before appending, so records follow one another; a 100-byte file
  // given 20 bytes yields offset 100 and length 20 and grows to 120 bytes.
  const IndexRecord record{static_cast<uint32_t>(file.size()), static_cast<uint32_t>(data.size()),
                           extraLow, extraHigh};
  file.insert(file.end(), data.begin(), data.end());
  return record;
}

// One replacement image for the patch file: the file and block it replaces, its size and its
// encoded bytes.
struct Patch {
  uint32_t fileId = 0;
  uint32_t blockId = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  Bytes data;
};

// The count and records first, then the data they point at.
Bytes PatchFile(const std::vector<Patch>& patches) {
  Bytes data;
  std::vector<PatchRecord> records;
  // Offsets from Append count from the start of the data, so each is shifted past the count and
  // all records; with three patches the data begins at kPatchCountSize plus three record sizes.
  const std::size_t dataStart = kPatchCountSize + kPatchRecordSize * patches.size();
  for (const Patch& patch : patches) {
    const IndexRecord at = Append(data, patch.data);
    // PatchRecord takes height before width.
    records.push_back({patch.fileId, patch.blockId, static_cast<uint32_t>(dataStart + at.offset),
                       at.length, patch.height, patch.width});
  }
  Bytes file = PatchFileBytes(records);
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

// The same in either form: clients with containers keep them as .mul files.
void AppendClientTextFiles(std::vector<SampleClientFile>& files) {
  files.push_back({kHueFileName, HueFileBytes(SampleHueRecords())});
  files.push_back({kUnicodeFontFileName, UnicodeFontBytes(SampleUnicodeGlyphs())});
}

}  // namespace

std::vector<SampleClientFile> MakeSampleClient() {
  Bytes gumpArt;
  // Every id must be below kImageSlots; slots without a sample gump keep a default-constructed
  // record.
  std::vector<IndexRecord> gumpRecords(kImageSlots);
  for (const SampleGump& gump : SampleGumps()) {
    // Gump records carry the height in the low extra field and the width in the high one.
    gumpRecords[gump.id] =
        Append(gumpArt, EncodeGump(gump.picture), static_cast<uint16_t>(gump.picture.height),
               static_cast<uint16_t>(gump.picture.width));
  }

  Bytes art;
  std::vector<IndexRecord> artRecords(kImageSlots);
  for (const SampleLandTile& tile : SampleLandTiles()) {
    // Land tiles and static items share one art file and index; a static item with a land tile's
    // id replaces that tile's record.
    artRecords[tile.id] = Append(art, LandTileData(tile.values));
  }
  for (const SampleStaticItem& item : SampleStaticItems()) {
    artRecords[item.id] = Append(art, EncodeStaticItem(item.picture));
  }

  std::vector<Patch> patches;
  // Each patch uses its image's own id as the block it replaces.
  for (const SampleGump& gump : SampleGumpPatches()) {
    patches.push_back({kGumpPatchFileId, gump.id, static_cast<uint16_t>(gump.picture.width),
                       static_cast<uint16_t>(gump.picture.height), EncodeGump(gump.picture)});
  }
  for (const SampleStaticItem& item : SampleStaticPatches()) {
    patches.push_back({kArtPatchFileId, item.id, static_cast<uint16_t>(item.picture.width),
                       static_cast<uint16_t>(item.picture.height), EncodeStaticItem(item.picture)});
  }

  std::vector<SampleClientFile> files;
  files.push_back({kArtFileName, std::move(art)});
  files.push_back({kArtIndexFileName, IndexFileBytes(artRecords)});
  files.push_back({kGumpFileName, std::move(gumpArt)});
  files.push_back({kGumpIndexFileName, IndexFileBytes(gumpRecords)});
  files.push_back({kPatchFileName, PatchFile(patches)});
  files.push_back({kFontFileName, FontFileWithTextFont(ReadableFont())});
  AppendClientTextFiles(files);
  return files;
}

std::vector<SampleClientFile> MakeUopSampleClient() {
  // What the .mul set shows once its patches are applied.
  std::map<uint32_t, SamplePicture> gumps;
  // Patches come second, so assigning into the map lets a patch replace the base image with the
  // same id.
  for (const auto& list : {SampleGumps(), SampleGumpPatches()}) {
    for (const SampleGump& gump : list) {
      gumps[gump.id] = gump.picture;
    }
  }
  // at throws std::out_of_range if neither list holds gump 60970.
  gumps[kSampleHighGumpId] = gumps.at(60970);
  std::map<uint32_t, Bytes> art;
  for (const SampleLandTile& tile : SampleLandTiles()) {
    art[tile.id] = LandTileData(tile.values);
  }
  for (const auto& list : {SampleStaticItems(), SampleStaticPatches()}) {
    for (const SampleStaticItem& item : list) {
      art[item.id] = EncodeStaticItem(item.picture);
    }
  }

  // Alternates by position: even positions get zlib and odd ones are stored, so with ids in
  // ascending map order the lowest id is compressed, the next stored, and so on.
  const auto compressionByTurns = [](std::size_t n) {
    return n % 2 == 0 ? kCompressionZlib : kCompressionStored;
  };
  std::vector<ContainerImage> gumpImages;
  for (const auto& [id, picture] : gumps) {
    gumpImages.push_back({GumpEntryName(id),
                          GumpPayload(picture.width, picture.height, EncodeGump(picture)),
                          compressionByTurns(gumpImages.size())});
  }
  std::vector<ContainerImage> artImages;
  for (const auto& [id, data] : art) {
    artImages.push_back({ArtEntryName(id), data, compressionByTurns(artImages.size())});
  }

  std::vector<SampleClientFile> files;
  // Art containers are written as version 5 and gump containers as version 4.
  files.push_back({kArtContainerFileName, WriteContainer(5, artImages).bytes});
  files.push_back({kGumpContainerFileName, WriteContainer(4, gumpImages).bytes});
  files.push_back({kFontFileName, FontFileWithTextFont(ReadableFont())});
  AppendClientTextFiles(files);
  return files;
}

std::optional<std::string> WriteClientFiles(const std::filesystem::path& directory,
                                            const std::vector<SampleClientFile>& files) {
  std::error_code error;
  // The error_code form does not throw; success is judged by whether the directory exists
  // afterwards, so an existing directory passes, and the error text is added only when one was
  // set.
  std::filesystem::create_directories(directory, error);
  if (!std::filesystem::is_directory(directory)) {
    std::string message = "Cannot create directory " + directory.string();
    if (error) {
      message += ": " + error.message();
    }
    return message;
  }
  // Writing stops at the first failure, leaving any files already written in place.
  for (const SampleClientFile& file : files) {
    const std::filesystem::path path = directory / file.name;
    if (!WriteBytes(path, file.bytes)) {
      return "Cannot write " + path.string();
    }
  }
  return std::nullopt;
}
