// Loading both index tables from full-size files, beside the floor of merely
// reading the same files into memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/client_data.h"
#include "sample_client/index_writer.h"
#include "sample_client/le_bytes.h"
#include "support/temporary_directory.h"

namespace {

// Distance between two static items' data in art.mul: a small item's size.
constexpr uint32_t kStaticSpacing = 256;
// Entries written to the patch file.
constexpr uint32_t kPatchRecords = 2048;

// The order matches the contents array in the constructor, which pairs each name with its bytes by
// position.
const char* const kFileNames[] = {"artidx.mul", "gumpidx.mul", "verdata.mul", "art.mul"};

// 65,536 records in each index, one slot in eight empty; every static item
// has its size header in art.mul.
struct FullSizeFiles {
  TemporaryDirectory directory{"index-bench"};
  int64_t totalBytes = 0;

  FullSizeFiles() {
    std::vector<IndexRecord> artRecords(kImageSlots);
    std::vector<IndexRecord> gumpRecords(kImageSlots);
    Bytes art;
    for (uint32_t id = 0; id < kImageSlots; ++id) {
      // One slot in eight stays empty: 8,192 of the 65,536 in each index.
      if (id % 8 == 7) {
        continue;
      }
      gumpRecords[id] = {id * 1000, 1000, static_cast<uint16_t>(id % 300),
                         static_cast<uint16_t>(id % 400)};
      // Land entries point into art.mul at id × 2024, but only the static items' bytes are written
      // to it.
      if (id < kFirstStaticArtId) {
        artRecords[id] = {id * 2024, 2024, 0, 0};
      } else {
        // The header's returned offset becomes the record's; the padding of kStaticSpacing minus 8
        // puts consecutive items kStaticSpacing apart.
        const uint32_t offset = AppendStaticSizeHeader(art, static_cast<uint16_t>(id % 100 + 1),
                                                       static_cast<uint16_t>(id % 90 + 1));
        art.resize(art.size() + kStaticSpacing - 8);
        artRecords[id] = {offset, kStaticSpacing, 0, 0};
      }
    }
    std::vector<PatchRecord> patches;
    for (uint32_t k = 0; k < kPatchRecords; ++k) {
      // Slots spread by k × 31, wrapped to the slot count; the first field alternates between two
      // values.
      patches.push_back({k % 2 == 0 ? 12U : 4U, k * 31 % kImageSlots, k * 64, 64, 20, 30});
    }
    const Bytes contents[] = {IndexFileBytes(artRecords), IndexFileBytes(gumpRecords),
                              PatchFileBytes(patches), art};
    for (std::size_t i = 0; i < std::size(kFileNames); ++i) {
      WriteBytes(directory / kFileNames[i], contents[i]);
      totalBytes += static_cast<int64_t>(contents[i].size());
    }
  }
};

const FullSizeFiles& Files() {
  static const FullSizeFiles files;
  return files;
}

void BM_ReadSameFilesFloor(benchmark::State& state) {
  const FullSizeFiles& files = Files();
  // A 16 MiB buffer reused for every file, read chunk by chunk until fread returns 0.
  std::vector<char> buffer(16 << 20);
  for (auto _ : state) {
    for (const char* name : kFileNames) {
      std::FILE* file = std::fopen((files.directory / name).string().c_str(), "rb");
      std::size_t got = 0;
      while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file)) {
        got += n;
      }
      std::fclose(file);
      benchmark::DoNotOptimize(got);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * files.totalBytes);
}
BENCHMARK(BM_ReadSameFilesFloor)->Unit(benchmark::kMillisecond);

void BM_LoadIndexes(benchmark::State& state) {
  const FullSizeFiles& files = Files();
  ClientData data;
  for (auto _ : state) {
    // The index sources are opened anew each iteration and the art and patch files reopened, so
    // the opening is timed with the loading.
    ByteSource artIndex;
    ByteSource gumpIndex;
    artIndex.Open(files.directory / "artidx.mul");
    gumpIndex.Open(files.directory / "gumpidx.mul");
    data.artFile.Open(files.directory / "art.mul");
    data.patchFile.Open(files.directory / "verdata.mul");
    LoadIndexes(data, artIndex, gumpIndex);
    benchmark::DoNotOptimize(data.artIndex.data());
    benchmark::ClobberMemory();
  }
  // Slot 65,534 is filled (65,534 % 8 = 6) and its header width is 65,534 % 100 + 1 = 35, so a
  // width of 0 shows the static sizes were not read from art.mul.
  if (!data.artIndex[kImageSlots - 2].has_value() || data.artIndex[kImageSlots - 2]->width == 0) {
    state.SkipWithError("the static items did not load");
  }
  state.SetBytesProcessed(state.iterations() * files.totalBytes);
}
BENCHMARK(BM_LoadIndexes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
