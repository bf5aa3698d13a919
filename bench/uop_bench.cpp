// Opening a client whose gumps and art are in UOP containers, beside the floor
// of reading the containers' entry tables alone; and decoding a gump from a
// zlib entry, beside the same gump from .mul plus the inflate alone.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/client_data.h"
#include "data/gump_images.h"
#include "data/little_endian.h"
#include "data/uop_container.h"
#include "figure_reporter.h"
#include "sample_client/font_writer.h"
#include "sample_client/image_writer.h"
#include "sample_client/le_bytes.h"
#include "sample_client/uop_writer.h"
#include "support/temporary_directory.h"

namespace {

// Counts are written to both containers and checked again after opening and after reading the
// tables, so a change here moves all three.
constexpr uint32_t kGumpEntries = 80000;
constexpr uint32_t kArtEntries = 100000;

// A single-colour gump of 2 to 6 by 2 to 4 pixels taken from the seed, kept tiny so writing tens
// of thousands of entries stays quick.
Bytes SmallGumpPayload(uint32_t seed) {
  const uint32_t width = 2 + seed % 5;
  const uint32_t height = 2 + seed % 3;
  std::vector<uint16_t> pixels(std::size_t{width} * height, static_cast<uint16_t>(seed & 0x7FFF));
  return GumpPayload(width, height,
                     GumpData(width, height, GumpRunsFromPixels(width, height, pixels)));
}

// Gump ids run past 65535 with a gap every sixteenth; art fills its slots.
// Most entries are stored, one in eight deflated, so writing stays quick;
// opening reads neither kind's payloads.
struct LargeClient {
  TemporaryDirectory directory{"uop-bench"};
  int64_t tableBytes = 0;

  LargeClient() {
    std::vector<ContainerImage> gumps;
    for (uint32_t n = 0; n < kGumpEntries; ++n) {
      // Entry n is named for id n + n / 16: n = 15 gives 15 and n = 16 gives 17, so id 16 is
      // skipped. The last of 80,000 entries lands on id 84,998, past 65535.
      gumps.push_back({GumpEntryName(n + n / 16), SmallGumpPayload(n),
                       n % 8 == 0 ? kCompressionZlib : kCompressionStored});
    }
    std::vector<ContainerImage> art;
    // One land payload and one static item payload are built once and shared by every art entry;
    // ids below kFirstStaticArtId get the land tile.
    const std::vector<uint16_t> land(kLandTileValues, 0x03E0);
    const Bytes landData = LandTileData(land);
    const Bytes staticData = StaticItemData(3, 2, {{{0, {1, 2, 3}}}, {{1, {4, 5}}}});
    for (uint32_t id = 0; id < kArtEntries; ++id) {
      art.push_back({ArtEntryName(id), id < kFirstStaticArtId ? landData : staticData,
                     id % 8 == 0 ? kCompressionZlib : kCompressionStored});
    }
    WriteBytes(directory / kGumpContainerFileName, WriteContainer(4, gumps).bytes);
    WriteBytes(directory / kArtContainerFileName, WriteContainer(5, art).bytes);
    WriteBytes(directory / kFontFileName, FontFileBytes({UniformFont(2, 3, 0x7FFF)}));
    // Entry count times entry size, the bytes both benchmarks report as processed, so their byte
    // rates compare directly.
    tableBytes = int64_t{kGumpEntries + kArtEntries} * static_cast<int64_t>(kContainerEntrySize);
  }
};

const LargeClient& Client() {
  static const LargeClient client;
  return client;
}

// Deleter for unique_ptr, so the file is closed on every return from ReadEntryTables.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The floor: the header and every block of entries read with plain reads, as
// the least any reader must do.
std::size_t ReadEntryTables(const std::filesystem::path& path, std::vector<uint8_t>& table) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "rb"));
  uint8_t header[kContainerHeaderSize];
  if (!file || std::fread(header, 1, sizeof header, file.get()) != sizeof header) {
    return 0;
  }
  // The header holds the first block's offset as two 32-bit halves, low at 12 and high at 16; the
  // chain of blocks ends at offset 0.
  uint64_t next = LoadU32(header + 12) | (uint64_t{LoadU32(header + 16)} << 32);
  std::size_t entries = 0;
  while (next != 0) {
    uint8_t block[kContainerBlockHeaderSize];
    std::fseek(file.get(), static_cast<long>(next), SEEK_SET);
    if (std::fread(block, 1, sizeof block, file.get()) != sizeof block) {
      // A short read stops the walk and returns the entries counted so far, so a damaged file
      // shows as a low count rather than a crash.
      break;
    }
    const uint32_t count = LoadU32(block);
    // The buffer is reused and only the last block's entries survive; the contents are never
    // parsed, only read, as the floor needs.
    table.resize(count * kContainerEntrySize);
    if (std::fread(table.data(), 1, table.size(), file.get()) != table.size()) {
      break;
    }
    entries += count;
    // The block header's next offset is at 4 and 8, in the same low-then-high form as the file
    // header.
    next = LoadU32(block + 4) | (uint64_t{LoadU32(block + 8)} << 32);
  }
  return entries;
}

void BM_ReadEntryTablesFloor(benchmark::State& state) {
  const LargeClient& client = Client();
  std::vector<uint8_t> table;
  std::size_t entries = 0;
  for (auto _ : state) {
    // Both containers go through the same buffer; the sum must reach all 180,000 entries or the
    // run is marked an error below.
    entries = ReadEntryTables(client.directory / kGumpContainerFileName, table) +
              ReadEntryTables(client.directory / kArtContainerFileName, table);
    benchmark::DoNotOptimize(table.data());
    benchmark::ClobberMemory();
  }
  if (entries != kGumpEntries + kArtEntries) {
    state.SkipWithError("the entry tables did not read");
  }
  state.SetBytesProcessed(state.iterations() * client.tableBytes);
}
BENCHMARK(BM_ReadEntryTablesFloor)->Unit(benchmark::kMillisecond);

// From nothing to the index tables ready: LoadClientData on the folder.
void BM_OpenUopClient(benchmark::State& state) {
  const LargeClient& client = Client();
  // One ClientData is loaded again into the same object at every iteration.
  auto data = std::make_unique<ClientData>();
  for (auto _ : state) {
    // A non-empty result from LoadClientData is its error, which stops the run.
    if (LoadClientData(*data, client.directory.path())) {
      state.SkipWithError("the client did not open");
      return;
    }
    benchmark::DoNotOptimize(data->gumpIndex.data());
    benchmark::ClobberMemory();
  }
  // Checked once after timing: the summary must count every written entry, including the gump ids
  // past 65535.
  const ClientSummary summary = SummarizeClient(*data);
  if (summary.gumpImages != kGumpEntries || summary.artImages != kArtEntries) {
    state.SkipWithError("not every entry found its id");
  }
  state.SetBytesProcessed(state.iterations() * client.tableBytes);
}
BENCHMARK(BM_OpenUopClient)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------ decoding

constexpr uint32_t kGumpWidth = 605;
constexpr uint32_t kGumpHeight = 400;
constexpr uint32_t kGumpId = 5100;

struct OneGump {
  Bytes mul;
  Bytes payload;
  Bytes deflated;
  ClientData mulClient;
  ClientData uopClient;

  OneGump() {
    std::mt19937 random(1);
    std::vector<uint16_t> pixels;
    pixels.reserve(std::size_t{kGumpWidth} * kGumpHeight);
    // Pixels come in runs of 1 to 12 equal values, about one run in ten transparent (0), so the
    // gump's run encoding has runs of both kinds.
    while (pixels.size() < std::size_t{kGumpWidth} * kGumpHeight) {
      const uint16_t value = random() % 10 == 0 ? 0 : static_cast<uint16_t>(random() & 0x7FFF);
      const auto length = static_cast<std::size_t>(random() % 12 + 1);
      for (std::size_t i = 0; i < length && pixels.size() < pixels.capacity(); ++i) {
        pixels.push_back(value);
      }
    }
    mul = GumpData(kGumpWidth, kGumpHeight, GumpRunsFromPixels(kGumpWidth, kGumpHeight, pixels));
    // The payload wraps the .mul data with the gump's size, the form stored in a container entry.
    payload = GumpPayload(kGumpWidth, kGumpHeight, mul);

    mulClient.gumpFile = ByteSource::FromBytes(mul);
    mulClient.gumpIndex[kGumpId] =
        ImageEntry{0, static_cast<uint32_t>(mul.size()), kGumpWidth, kGumpHeight, 0};

    const Bytes container =
        WriteContainer(4, {{GumpEntryName(kGumpId), payload, kCompressionZlib}}).bytes;
    uopClient.gumpFile = ByteSource::FromBytes(container);
    // The index is loaded from its own copy of the container; entry offsets and lengths point into
    // the container bytes, which gumpFile also holds.
    LoadContainerIndex(uopClient.gumpIndex,
                       std::make_shared<ByteSource>(ByteSource::FromBytes(container)),
                       ContainerImages::Gumps);
    const ImageEntry& entry = *uopClient.gumpIndex[kGumpId];
    const auto start = static_cast<std::ptrdiff_t>(entry.offset);
    // The deflated stream exactly as stored, so the inflate benchmark works on the same input as
    // the zlib decode.
    deflated.assign(container.begin() + start, container.begin() + start + entry.length);
  }
};

OneGump& Gump() {
  static OneGump gump;
  return gump;
}

// Dropping the cached image first makes DecodeGump decode afresh each time instead of handing back
// the cached one; a missing or wrongly sized image ends the run as an error.
void DecodeLoop(benchmark::State& state, ClientData& client) {
  for (auto _ : state) {
    client.gumpImageCache[kGumpId].reset();
    const DecodedImage* image = DecodeGump(client, kGumpId);
    if (image == nullptr || image->width != kGumpWidth) {
      state.SkipWithError("no image");
      return;
    }
    benchmark::DoNotOptimize(image);
  }
}

void BM_DecodeMulGump605x400(benchmark::State& state) {
  DecodeLoop(state, Gump().mulClient);
}
BENCHMARK(BM_DecodeMulGump605x400)->Unit(benchmark::kMicrosecond);

void BM_InflateGump605x400(benchmark::State& state) {
  const OneGump& gump = Gump();
  // Sized to the payload, the gump's full inflated size, so one uncompress fills it.
  Bytes out(gump.payload.size());
  for (auto _ : state) {
    // Reset at every iteration because uncompress overwrites it with the length it wrote.
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &size, gump.deflated.data(),
                   static_cast<uLong>(gump.deflated.size())) != Z_OK) {
      state.SkipWithError("does not inflate");
      return;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InflateGump605x400)->Unit(benchmark::kMicrosecond);

void BM_DecodeZlibGump605x400(benchmark::State& state) {
  DecodeLoop(state, Gump().uopClient);
}
BENCHMARK(BM_DecodeZlibGump605x400)->Unit(benchmark::kMicrosecond);

// Prints the goals after the usual figures: opening against the table floor, and the zlib decode
// against the .mul decode plus the inflate.
class GoalReporter : public FigureReporter {
 public:
  void Finalize() override {
    FigureReporter::Finalize();
    const Figures* floor = Find("BM_ReadEntryTablesFloor");
    const Figures* open = Find("BM_OpenUopClient");
    if (floor != nullptr && open != nullptr && floor->cpu > 0) {
      const double ratio = open->cpu / floor->cpu;
      // Wall time times 1000 gives milliseconds, the unit of the 150 ms goal, while the ratio uses
      // processor time.
      const double ms = open->real * 1000;
      std::printf(
          "Opening: %.2f x the entry tables read (goal 3 x: %s), %.1f ms (goal 150 ms: %s)\n",
          ratio, ratio <= 3 ? "met" : "missed", ms, ms <= 150 ? "met" : "missed");
    }
    const Figures* mul = Find("BM_DecodeMulGump605x400");
    const Figures* inflate = Find("BM_InflateGump605x400");
    const Figures* zlib = Find("BM_DecodeZlibGump605x400");
    if (mul != nullptr && inflate != nullptr && zlib != nullptr) {
      // Example: a 300 us .mul decode and a 200 us inflate allow up to 1000 us for the zlib decode
      // at the 2 x goal.
      const double ratio = zlib->cpu / (mul->cpu + inflate->cpu);
      std::printf("Zlib gump: %.2f x the .mul decode plus the inflate (goal 2 x: %s)\n", ratio,
                  ratio <= 2 ? "met" : "missed");
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  GoalReporter reporter;
  return RunBenchmarks(argc, argv, reporter);
}
