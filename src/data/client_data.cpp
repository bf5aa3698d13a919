#include "data/client_data.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

#include "data/font_atlas.h"
#include "data/hues.h"
#include "data/little_endian.h"
#include "data/unicode_font.h"
#include "data/uop_container.h"

namespace {

// Patch records are read in batches so that a huge count cannot make us
// allocate more than this many records at a time.
constexpr uint64_t kPatchRecordsPerBatch = 4096;

// The whole records among the first `maxRecords` from `start`, in one read.
// Only records that lie wholly inside the source come back, so a short or cut
// file simply yields fewer.
std::vector<uint8_t> ReadWholeRecords(ByteSource& source, uint64_t start, std::size_t recordSize,
                                      uint64_t maxRecords) {
  const uint64_t available = source.size() > start ? (source.size() - start) / recordSize : 0;
  const uint64_t records = std::min(available, maxRecords);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(records * recordSize));
  source.Seek(start);
  if (source.Read(bytes.data(), bytes.size())) {
    return bytes;
  }
  // The file was shorter than its size said (it changed after it was opened):
  // keep the records that can still be read one by one.
  source.ClearFailed();
  std::size_t kept = 0;
  for (; kept < records; ++kept) {
    source.Seek(start + kept * recordSize);
    if (!source.Read(bytes.data() + kept * recordSize, recordSize)) {
      break;
    }
  }
  bytes.resize(kept * recordSize);
  source.ClearFailed();
  return bytes;
}

void ReadIndexRecords(ImageIndex& index, ByteSource& file, bool gump) {
  const std::vector<uint8_t> bytes = ReadWholeRecords(file, 0, kIndexRecordSize, kImageSlots);
  const std::size_t records = bytes.size() / kIndexRecordSize;
  for (std::size_t n = 0; n < records; ++n) {
    const uint8_t* record = bytes.data() + n * kIndexRecordSize;
    const uint32_t offset = LoadU32(record);
    if (offset == kMissingOffset) {
      continue;
    }
    ImageEntry entry;
    entry.offset = offset;
    entry.length = LoadU32(record + 4);
    if (gump) {
      entry.height = LoadU16(record + 8);
      entry.width = LoadU16(record + 10);
    } else {
      entry.width = kLandTileSide;
      entry.height = kLandTileSide;
    }
    index[n] = entry;
  }
}

// A static item's size lies in the first bytes of its pixel data. A header
// that cannot be read gives zeros, just as the decoder will read it.
void ReadStaticSizes(ImageIndex& artIndex, ByteSource& artFile) {
  std::vector<std::pair<uint64_t, uint32_t>> byOffset;
  for (uint32_t id = kFirstStaticArtId; id < kImageSlots; ++id) {
    if (artIndex[id].has_value()) {
      byOffset.emplace_back(artIndex[id]->offset, id);
    }
  }
  // In file order the reads run forward through the stream's buffer. Real
  // files are mostly in id order already.
  if (!std::is_sorted(byOffset.begin(), byOffset.end())) {
    std::sort(byOffset.begin(), byOffset.end());
  }
  for (const auto& [offset, id] : byOffset) {
    uint8_t size[4];
    artFile.Seek(offset + kStaticSizeOffset);
    artFile.Read(size, sizeof size);
    artIndex[id]->width = LoadU16(size);
    artIndex[id]->height = LoadU16(size + 2);
  }
  artFile.ClearFailed();
}

void ApplyPatches(ClientData& data) {
  ByteSource& patches = data.patchFile;
  patches.Seek(0);
  const uint32_t count = patches.ReadU32();
  if (patches.failed()) {
    patches.ClearFailed();
    return;
  }
  // A count beyond the records present is not trusted: reading stops at the
  // last whole record of the file.
  uint64_t done = 0;
  while (done < count) {
    const uint64_t wanted = std::min<uint64_t>(count - done, kPatchRecordsPerBatch);
    const std::vector<uint8_t> bytes = ReadWholeRecords(
        patches, kPatchCountSize + done * kPatchRecordSize, kPatchRecordSize, wanted);
    const std::size_t records = bytes.size() / kPatchRecordSize;
    for (std::size_t k = 0; k < records; ++k) {
      const uint8_t* record = bytes.data() + k * kPatchRecordSize;
      const uint32_t fileId = LoadU32(record);
      const uint32_t blockId = LoadU32(record + 4);
      ImageIndex* index = fileId == kGumpPatchFileId  ? &data.gumpIndex
                          : fileId == kArtPatchFileId ? &data.artIndex
                                                      : nullptr;
      if (index == nullptr || blockId >= index->size()) {
        continue;
      }
      ImageEntry entry;
      entry.offset = LoadU32(record + 8);
      entry.length = LoadU32(record + 12);
      entry.height = LoadU16(record + 16);
      entry.width = LoadU16(record + 18);
      entry.patched = 1;
      (*index)[blockId] = entry;
    }
    if (records < wanted) {
      break;
    }
    done += records;
  }
  patches.ClearFailed();
}

void ResetIndex(ImageIndex& index) {
  index.assign(kImageSlots, std::nullopt);
  index.container.reset();
}

}  // namespace

void FillFrameStyles(ClientData& data) {
  data.frameStyles = {
      {"Custom", -1},
      {"Fancy, dark-grey backing", 83},
      {"Unrolling scroll style", 2520},
      {"Gold-press, black backing", 2620},
      {"Very thin edging", 3000},
      {"Very thin edging with fancy inner border", 3500},
      {"Raised edge (blocky)", 3600},
      {"Plain, small corners", 5054},
      {"Marble stone, rounded edge", 5100},
      {"", kFrameStyleEnd},
  };
}

void LoadIndexes(ClientData& data, ByteSource& artIndexFile, ByteSource& gumpIndexFile) {
  ResetIndex(data.gumpIndex);
  ResetIndex(data.artIndex);
  ReadIndexRecords(data.gumpIndex, gumpIndexFile, true);
  ReadIndexRecords(data.artIndex, artIndexFile, false);
  // Sizes first: a patched static item keeps the size its patch record gives.
  ReadStaticSizes(data.artIndex, data.artFile);
  ApplyPatches(data);
}

namespace {

// Keeps the memory of the slots: a client opened again needs as many. Empty
// slots, most of them, are only looked at, not written.
void ResetCache(ImageCache& cache, std::size_t slots) {
  for (auto& slot : cache) {
    if (slot) {
      slot.reset();
    }
  }
  cache.resize(slots);
}

// The index's reader of a container, for the sizes read on first need, apart
// from the stream the decoders move about in; the file is not opened again.
std::shared_ptr<ByteSource> ContainerReader(const ByteSource& stream) {
  return std::make_shared<ByteSource>(stream.SecondReader());
}

// The two files client text needs. Each is read whole when present; a file
// that cannot be opened or read, or that holds nothing usable, counts as
// missing: the designer then draws without it rather than refusing the
// client.
// Expects both pointers empty, as LoadClientData leaves them on its way in.
void LoadClientTextFiles(ClientData& data, const std::filesystem::path& directory) {
  try {
    ByteSource hueFile;
    if (hueFile.Open(directory / kHueFileName)) {
      auto table = std::make_shared<HueTable>(HueTable::Read(hueFile));
      if (!table->empty()) {
        data.hues = std::move(table);
      }
    }
    ByteSource fontFile;
    if (fontFile.Open(directory / kUnicodeFontFileName)) {
      auto font = std::make_shared<UnicodeFont>(UnicodeFont::Read(fontFile));
      if (font->glyphCount() > 0) {
        data.unicodeFont = std::move(font);
      }
    }
  } catch (const std::bad_alloc&) {
    // Whatever was read in full stays; the rest is missing.
  }
  if (!data.hues) {
    data.missingClientText = kHueFileName;
  } else if (!data.unicodeFont) {
    data.missingClientText = kUnicodeFontFileName;
  }
}

}  // namespace

std::optional<std::string> LoadClientData(ClientData& data,
                                          const std::filesystem::path& directory) {
  ResetCache(data.gumpImageCache, data.gumpImageCache.size());
  ResetCache(data.artImageCache, data.artImageCache.size());
  for (auto& atlas : data.fontAtlasCache) {
    atlas.reset();
  }
  data.huedImageCache.clear();
  // Each table is filled whole below and the caches sized to it; only a
  // failure leaves them empty here.
  data.hues.reset();
  data.unicodeFont.reset();
  data.missingClientText.clear();
  const auto fail = [&data](const char* name) {
    ResetIndex(data.gumpIndex);
    ResetIndex(data.artIndex);
    ResetCache(data.gumpImageCache, kImageSlots);
    ResetCache(data.artImageCache, kImageSlots);
    return std::string("Cannot open ") + name;
  };

  FillFrameStyles(data);

  std::error_code error;
  data.artKind = std::filesystem::exists(directory / kArtContainerFileName, error)
                     ? ContainerKind::Uop
                     : ContainerKind::Mul;
  data.gumpKind = std::filesystem::exists(directory / kGumpContainerFileName, error)
                      ? ContainerKind::Uop
                      : ContainerKind::Mul;
  const bool artUop = data.artKind == ContainerKind::Uop;
  const bool gumpUop = data.gumpKind == ContainerKind::Uop;
  // Clients with containers ship no patches, or patches that still apply.
  const bool patchesRequired = !artUop && !gumpUop;

  const std::pair<const char*, ByteSource*> streams[] = {
      {artUop ? kArtContainerFileName : kArtFileName, &data.artFile},
      {gumpUop ? kGumpContainerFileName : kGumpFileName, &data.gumpFile},
      {kFontFileName, &data.fontFile},
      {kPatchFileName, &data.patchFile},
  };
  for (const auto& [name, stream] : streams) {
    if (!stream->Open(directory / name) && (stream != &data.patchFile || patchesRequired)) {
      return fail(name);
    }
  }

  // The index files are needed only while the tables are filled.
  ByteSource artIndexFile;
  if (!artUop && !artIndexFile.Open(directory / kArtIndexFileName)) {
    return fail(kArtIndexFileName);
  }
  ByteSource gumpIndexFile;
  if (!gumpUop && !gumpIndexFile.Open(directory / kGumpIndexFileName)) {
    return fail(kGumpIndexFileName);
  }

  if (gumpUop) {
    LoadContainerIndex(data.gumpIndex, ContainerReader(data.gumpFile), ContainerImages::Gumps);
  } else {
    ResetIndex(data.gumpIndex);
    ReadIndexRecords(data.gumpIndex, gumpIndexFile, true);
  }
  if (artUop) {
    LoadContainerIndex(data.artIndex, ContainerReader(data.artFile), ContainerImages::Art);
  } else {
    ResetIndex(data.artIndex);
    ReadIndexRecords(data.artIndex, artIndexFile, false);
    ReadStaticSizes(data.artIndex, data.artFile);
  }
  ApplyPatches(data);
  // Every slot was emptied on the way in; only the sizes follow the tables.
  data.gumpImageCache.resize(data.gumpIndex.size());
  data.artImageCache.resize(data.artIndex.size());
  LoadClientTextFiles(data, directory);
  return std::nullopt;
}

namespace {

uint32_t CountImages(const ImageIndex& index) {
  return static_cast<uint32_t>(
      std::count_if(index.begin(), index.end(), [](const auto& slot) { return slot.has_value(); }));
}

std::string_view KindName(ContainerKind kind) {
  return kind == ContainerKind::Uop ? "UOP" : ".mul";
}

}  // namespace

ClientSummary SummarizeClient(ClientData& data) {
  ClientSummary summary;
  summary.gumps = data.gumpKind;
  summary.art = data.artKind;
  summary.gumpImages = CountImages(data.gumpIndex);
  summary.artImages = CountImages(data.artIndex);
  summary.fonts = data.fontFile.isOpen() ? CountFonts(data.fontFile) : 0;
  return summary;
}

std::string DescribeClientKind(const ClientSummary& summary) {
  if (summary.gumps == summary.art) {
    return std::string(KindName(summary.gumps));
  }
  return std::string(KindName(summary.gumps)) + " gumps, " + std::string(KindName(summary.art)) +
         " art";
}
