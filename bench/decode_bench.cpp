// Decoding a gump, a land tile and a static item from memory, each beside a
// memcpy of the bytes the decoded image holds (its colour and mask surfaces),
// the floor any decoder pays. The cache slot is emptied before every decode.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "data/art_images.h"
#include "data/gump_images.h"
#include "data/image_caches.h"
#include "sample_client/image_writer.h"

namespace {

constexpr uint32_t kGumpWidth = 605;
constexpr uint32_t kGumpHeight = 400;
// Also sets the item's circle: its centre and radius are both half this side, 100.
constexpr uint32_t kStaticSide = 200;

// Runs of 1 to 12 pixels, about one in ten transparent, like the frames and
// backgrounds of real gumps.
std::vector<uint16_t> GumpPixels() {
  // A fixed seed makes every run decode the same pixels, so times compare across runs.
  std::mt19937 random(1);
  std::vector<uint16_t> pixels;
  pixels.reserve(kGumpWidth * kGumpHeight);
  while (pixels.size() < kGumpWidth * kGumpHeight) {
    // The condition is drawn first, so about one run in ten gets 0; otherwise a second draw keeps
    // its low 15 bits, which can also be 0, rarely.
    const uint16_t value = random() % 10 == 0 ? 0 : static_cast<uint16_t>(random() & 0x7FFF);
    const auto length = static_cast<std::size_t>(random() % 12 + 1);
    // The last run is cut short, so exactly 605 × 400 = 242,000 values are produced.
    for (std::size_t i = 0; i < length && pixels.size() < kGumpWidth * kGumpHeight; ++i) {
      pixels.push_back(value);
    }
  }
  return pixels;
}

// A round item with a few holes, every opaque pixel its own colour.
Bytes StaticItem() {
  std::mt19937 random(2);
  std::vector<uint16_t> pixels(kStaticSide * kStaticSide);
  std::vector<bool> opaque(pixels.size());
  const int centre = kStaticSide / 2;
  for (uint32_t y = 0; y < kStaticSide; ++y) {
    for (uint32_t x = 0; x < kStaticSide; ++x) {
      const int dx = static_cast<int>(x) - centre;
      const int dy = static_cast<int>(y) - centre;
      const std::size_t at = y * kStaticSide + x;
      // Opaque only strictly inside the circle, less about one pixel in sixteen for holes.
      // Example: the corner (0, 0) has dx = dy = -100, and 10,000 + 10,000 is not below 10,000, so
      // it stays transparent.
      opaque[at] = dx * dx + dy * dy < centre * centre && random() % 16 != 0;
      // Every pixel, transparent or not, takes a colour draw, so the sequence of draws does not
      // depend on the shape.
      pixels[at] = static_cast<uint16_t>(random() & 0x7FFF);
    }
  }
  return StaticItemData(kStaticSide, kStaticSide,
                        StaticRowsFromPixels(kStaticSide, kStaticSide, pixels, opaque));
}

ClientData MakeClient() {
  ClientData client;
  // The gump file holds the single encoded gump; slot 1 of the gump index points to it and is the
  // id the gump benchmark decodes.
  client.gumpFile = ByteSource::FromBytes(
      GumpData(kGumpWidth, kGumpHeight, GumpRunsFromPixels(kGumpWidth, kGumpHeight, GumpPixels())));
  client.gumpIndex[1] = ImageEntry{0, 0, kGumpWidth, kGumpHeight, 0};

  std::mt19937 random(3);
  std::vector<uint16_t> land(kLandTileValues);
  for (auto& value : land) {
    value = static_cast<uint16_t>(random() & 0x7FFF);
  }
  Bytes art = LandTileData(land);
  const Bytes item = StaticItem();
  // The static item is appended right after the land tile's bytes; 2024 appears both in the land
  // tile's entry and as the static item's start.
  art.insert(art.end(), item.begin(), item.end());
  client.artFile = ByteSource::FromBytes(art);
  client.artIndex[2] = ImageEntry{0, 2024, 44, 44, 0};
  client.artIndex[0x4000] = ImageEntry{2024, 0, kStaticSide, kStaticSide, 0};
  return client;
}

// Built on first use and shared by the three decode benchmarks; DecodeLoop empties the one slot it
// uses, so the other cached images do not interfere.
ClientData& Client() {
  static ClientData data = MakeClient();
  return data;
}

void CopyFloor(benchmark::State& state, uint32_t width, uint32_t height) {
  // Four bytes per pixel for each of two surfaces: 605 × 400 × 4 = 968,000 bytes, 1,936,000 per
  // iteration.
  const std::size_t bytes = std::size_t{width} * height * 4;
  std::vector<uint8_t> colour(bytes, 1), mask(bytes, 2);
  std::vector<uint8_t> colourOut(bytes), maskOut(bytes);
  // The buffers are made once outside the loop, so only the copying is timed, with no allocation.
  for (auto _ : state) {
    std::memcpy(colourOut.data(), colour.data(), bytes);
    std::memcpy(maskOut.data(), mask.data(), bytes);
    benchmark::DoNotOptimize(colourOut.data());
    benchmark::DoNotOptimize(maskOut.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(2 * bytes));
}

// The same bytes copied into two newly made surfaces, as every decode must
// make its own: the floor with the cost of fresh memory.
void MakeFloor(benchmark::State& state, uint32_t width, uint32_t height) {
  const auto w = static_cast<int>(width);
  const auto h = static_cast<int>(height);
  const std::size_t bytes = std::size_t{width} * height * 4;
  const Surface colour(w, h, 0x123456), mask(w, h, 0xFFFFFF);
  for (auto _ : state) {
    // A new image and two new surfaces each iteration, freed when the pointer goes out of scope,
    // so allocating and freeing are both timed.
    auto image = std::make_unique<DecodedImage>();
    image->colour = Surface(w, h);
    image->mask = Surface(w, h);
    std::memcpy(image->colour.data(), colour.data(), bytes);
    std::memcpy(image->mask.data(), mask.data(), bytes);
    benchmark::DoNotOptimize(image.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(2 * bytes));
}

template <typename Decode>
void DecodeLoop(benchmark::State& state, ImageCache& cache, uint32_t id, Decode decode) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Emptying the slot makes decode do its full work instead of finding the cached image; freeing
    // the previous image is timed with it.
    cache[id].reset();
    const DecodedImage* image = decode(Client(), id);
    if (image == nullptr) {
      state.SkipWithError("no image");
      return;
    }
    // Eight bytes per pixel, colour plus mask, the same count the copy and make floors report, so
    // their rates compare directly.
    bytes = std::size_t{image->width} * image->height * 8;
    benchmark::DoNotOptimize(image);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_DecodeGump605x400(benchmark::State& state) {
  DecodeLoop(state, Client().gumpImageCache, 1, DecodeGump);
}
void BM_CopyGump605x400(benchmark::State& state) {
  CopyFloor(state, kGumpWidth, kGumpHeight);
}
void BM_MakeGump605x400(benchmark::State& state) {
  MakeFloor(state, kGumpWidth, kGumpHeight);
}
void BM_DecodeLandTile(benchmark::State& state) {
  DecodeLoop(state, Client().artImageCache, 2, DecodeLandTile);
}
void BM_CopyLandTile(benchmark::State& state) {
  CopyFloor(state, 44, 44);
}
void BM_MakeLandTile(benchmark::State& state) {
  MakeFloor(state, 44, 44);
}
void BM_DecodeStaticItem200x200(benchmark::State& state) {
  DecodeLoop(state, Client().artImageCache, 0x4000, DecodeStaticItem);
}
void BM_CopyStaticItem200x200(benchmark::State& state) {
  CopyFloor(state, kStaticSide, kStaticSide);
}

void BM_MakeStaticItem200x200(benchmark::State& state) {
  MakeFloor(state, kStaticSide, kStaticSide);
}

// The 125 ms sweep over all slots with a screenful of images cached, beside
// a plain scan of the same slots.
void BM_AgeImageCaches(benchmark::State& state) {
  ClientData data;
  for (uint32_t id = 0; id < kImageSlots; id += 512) {
    data.gumpImageCache[id] = std::make_unique<DecodedImage>();
    data.artImageCache[id] = std::make_unique<DecodedImage>();
  }
  for (auto _ : state) {
    for (uint32_t id = 0; id < kImageSlots; id += 512) {
      // Ages are restored every iteration, inside the timing, so each sweep finds the same images
      // equally fresh.
      data.gumpImageCache[id]->age = kFreshAge;
      data.artImageCache[id]->age = kFreshAge;
    }
    AgeImageCaches(data);
  }
}
// The baseline: a visit of every slot in both caches that only counts the filled ones; the count
// is kept alive so the loop is not dropped.
void BM_ScanImageCaches(benchmark::State& state) {
  ClientData data;
  for (uint32_t id = 0; id < kImageSlots; id += 512) {
    data.gumpImageCache[id] = std::make_unique<DecodedImage>();
    data.artImageCache[id] = std::make_unique<DecodedImage>();
  }
  for (auto _ : state) {
    std::size_t filled = 0;
    for (uint32_t id = 0; id < kImageSlots; ++id) {
      filled += data.gumpImageCache[id] ? 1u : 0u;
      filled += data.artImageCache[id] ? 1u : 0u;
    }
    benchmark::DoNotOptimize(filled);
  }
}

}  // namespace

BENCHMARK(BM_DecodeGump605x400);
BENCHMARK(BM_CopyGump605x400);
BENCHMARK(BM_MakeGump605x400);
BENCHMARK(BM_DecodeLandTile);
BENCHMARK(BM_CopyLandTile);
BENCHMARK(BM_MakeLandTile);
BENCHMARK(BM_DecodeStaticItem200x200);
BENCHMARK(BM_CopyStaticItem200x200);
BENCHMARK(BM_MakeStaticItem200x200);
BENCHMARK(BM_AgeImageCaches);
BENCHMARK(BM_ScanImageCaches);

BENCHMARK_MAIN();
