#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "data/font_atlas.h"
#include "sample_client/font_writer.h"

namespace {

// Glyphs 8 to 12 pixels wide and 14 to 18 high, like the client's text font:
// key-coloured strokes, a shaded edge and transparent gaps.
ClientFont RealisticFont() {
  // Widths cycle 8 to 12 and heights 14 to 18 with i % 5.
  ClientFont font;
  for (uint32_t i = 0; i < kGlyphCount; ++i) {
    FontGlyph glyph =
        SolidGlyph(static_cast<uint8_t>(8 + i % 5), static_cast<uint8_t>(14 + i % 5), 0);
    for (int y = 0; y < glyph.height; ++y) {
      for (int x = 0; x < glyph.width; ++x) {
        // Of the six pattern values, 0 and 1 give the key colour, 2 the shade 0x2108 and 3 to 5
        // transparency, so about a third of each glyph is key-coloured.
        const uint32_t pattern = (static_cast<uint32_t>(x * 7 + y * 3) + i) % 6;
        glyph.at(x, y) = pattern < 2 ? hueKeyValue : pattern == 2 ? uint16_t{0x2108} : uint16_t{0};
      }
    }
    font.glyphs[i] = glyph;
  }
  return font;
}

ClientData& BenchData() {
  static ClientData data = [] {
    ClientData d;
    d.fontFile = ByteSource::FromBytes(FontFileWithTextFont(RealisticFont()));
    return d;
  }();
  return data;
}

void BM_BuildFontAtlas(benchmark::State& state) {
  ClientData& data = BenchData();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Emptying the slot makes BuildFontAtlas build the atlas anew instead of returning the cached
    // one.
    data.fontAtlasCache[42].reset();
    const FontAtlas* atlas = BuildFontAtlas(data, 42);
    benchmark::DoNotOptimize(atlas);
    // Two surfaces of four bytes per pixel over the atlas's width and height.
    bytes = 2 * sizeof(uint32_t) * atlas->atlasWidth * atlas->atlasHeight;
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
  state.counters["atlas_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildFontAtlas);

// The floor: copying as many bytes as the atlas's two surfaces hold.
void BM_CopyAtlasBytes(benchmark::State& state) {
  ClientData& data = BenchData();
  data.fontAtlasCache[42].reset();
  const FontAtlas* atlas = BuildFontAtlas(data, 42);
  const std::size_t bytes = 2 * sizeof(uint32_t) * atlas->atlasWidth * atlas->atlasHeight;
  std::vector<uint8_t> source(bytes, 1);
  for (auto _ : state) {
    // Allocated inside the loop so the floor pays for fresh memory as well as the copy.
    std::vector<uint8_t> target(bytes);
    std::memcpy(target.data(), source.data(), bytes);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_CopyAtlasBytes);

}  // namespace

BENCHMARK_MAIN();
