/*
 * Times drawing a 605 x 400 image onto a 1024 x 768 canvas in four ways: a plain copy as the
 * floor, the masked blit in both mask senses, the two-step And-then-Or form it replaces, and
 * hatching a rectangle. Each benchmark builds its own Scene from the same seed and counts 605 x
 * 400 pixels per iteration, so their item rates compare directly.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "raster/raster_ops.h"
#include "raster/surface.h"

namespace {

// A 605 x 400 image with a mask of scattered transparent pixels, drawn onto the
// 1024 x 768 canvas.
struct Scene {
  Surface canvas{1024, 768, 0x00203040};
  Surface colour{605, 400};
  Surface mask{605, 400};

  Scene() {
    // The fixed seed gives every run the same mask; about one pixel in four is clear, since two
    // random bits are both zero one time in four.
    std::mt19937 rng(1);
    for (int i = 0; i < 605 * 400; ++i) {
      const bool clear = (rng() & 3) == 0;
      mask.data()[i] = clear ? kColourBits : 0;
      // Clear pixels get black colour under a white mask, the form decoded images keep; the second
      // draw happens only for opaque pixels.
      colour.data()[i] = clear ? 0 : (rng() & kColourBits);
    }
  }
};

// Floor: a plain copy of the same area.
void BM_PlainCopy(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    BlitRect(s.canvas, 10, 10, s.colour, 0, 0, 605, 400);
    benchmark::DoNotOptimize(s.canvas.data());
  }
  state.SetItemsProcessed(state.iterations() * 605 * 400);
}
BENCHMARK(BM_PlainCopy);

void BM_MaskedBlit(benchmark::State& state) {
  Scene s;
  // Arg 0 and Arg 1 run the same scene with the mask's sense plain and inverted.
  const bool inverted = state.range(0) != 0;
  for (auto _ : state) {
    BlitMaskedPixels(s.canvas, 10, 10, s.colour, s.mask, 0, 0, 605, 400, inverted);
    benchmark::DoNotOptimize(s.canvas.data());
  }
  state.SetItemsProcessed(state.iterations() * 605 * 400);
}
BENCHMARK(BM_MaskedBlit)->Arg(0)->Arg(1);

// The two-step form the masked blit replaces.
void BM_MaskedTwoStep(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    // ANDing the mask keeps the canvas where the mask is white and blacks it elsewhere; ORing the
    // colour then fills those black pixels. Each pass walks the whole area.
    BlitRect(s.canvas, 10, 10, s.mask, 0, 0, 605, 400, RasterOp::And);
    BlitRect(s.canvas, 10, 10, s.colour, 0, 0, 605, 400, RasterOp::Or);
    benchmark::DoNotOptimize(s.canvas.data());
  }
  state.SetItemsProcessed(state.iterations() * 605 * 400);
}
BENCHMARK(BM_MaskedTwoStep);

void BM_HatchRect(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    HatchRect(s.canvas, 3, 5, 608, 405, 0x0000000E, kWhite);
    benchmark::DoNotOptimize(s.canvas.data());
  }
  state.SetItemsProcessed(state.iterations() * 605 * 400);
}
BENCHMARK(BM_HatchRect);

}  // namespace

BENCHMARK_MAIN();
