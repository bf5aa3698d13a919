// Composition of whole pages over the sample client data set, beside the
// floor of merely filling the canvas and resetting the hit map. The images
// are decoded once before timing, as they stay cached during a drag.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/client_data.h"
#include "data/font_atlas.h"
#include "document/document.h"
#include "figure_reporter.h"
#include "heavy_page.h"
#include "sample_client/le_bytes.h"
#include "sample_client/sample_client.h"
#include "support/temporary_directory.h"
#include "view/compositing.h"
#include "view/image_sizes.h"
#include "view/view_state.h"

namespace {

using heavy_page::BuildHeavyPages;

struct SampleScene {
  TemporaryDirectory directory{"render-bench"};
  ClientData data;
  std::string error;

  SampleScene() {
    if (auto failed = WriteClientFiles(directory.path(), MakeSampleClient())) {
      error = *failed;
    } else if (auto missing = LoadClientData(data, directory.path())) {
      error = *missing;
    }
  }
};

SampleScene& Scene() {
  static SampleScene scene;
  return scene;
}

ViewState MakeView(ClientData& data, GumpPage* background, GumpPage* edited) {
  ViewState view;
  view.data = &data;
  view.viewMode = ViewMode::RenderOnly;
  view.backgroundPage = background;
  view.editedPage = edited;
  return view;
}

void BM_FloorFillCanvasAndHitMap(benchmark::State& state) {
  Surface canvas(kCanvasWidth, kCanvasHeight);
  HitMap hitMap = MakeHitMap();
  for (auto _ : state) {
    canvas.Fill(0x000000);
    std::fill(hitMap.begin(), hitMap.end(), NoItem);
    benchmark::DoNotOptimize(canvas.data());
    benchmark::DoNotOptimize(hitMap.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloorFillCanvasAndHitMap)->Unit(benchmark::kMicrosecond);

void BM_ComposeSamplePage(benchmark::State& state) {
  SampleScene& scene = Scene();
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  ClientData& data = scene.data;
  Document document;
  SetUpDocument(document);
  AppendSampleItems(
      document, [&](uint32_t id) { return IndexedImageSize(data.gumpIndex, id); },
      [&](uint32_t id) { return IndexedImageSize(data.artIndex, id); });
  ViewState view = MakeView(data, &document.pages[0], &document.pages[1]);
  ComposePage(view);
  // The frame, the land tile and the ornament must all have been drawn.
  if (HitTestAt(view.hitMap, 400, 200) != 0 || HitTestAt(view.hitMap, 22, 272) != 2 ||
      HitTestAt(view.hitMap, 100, 290) != 3) {
    state.SkipWithError("the sample page did not compose");
    return;
  }
  for (auto _ : state) {
    ComposePage(view);
    benchmark::DoNotOptimize(view.canvas.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeSamplePage)->Unit(benchmark::kMicrosecond);

void BM_ComposeHeavyPage(benchmark::State& state) {
  SampleScene& scene = Scene();
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  GumpPage background;
  GumpPage page;
  BuildHeavyPages(scene.data, background, page, state.range(0) != 0);
  ViewState view = MakeView(scene.data, &background, &page);
  ComposePage(view);
  std::vector<bool> seen(page.size());
  for (const uint32_t entry : view.hitMap) {
    if (entry != NoItem) {
      seen[entry & kItemIndexBits] = true;
    }
  }
  const auto shown = std::count(seen.begin(), seen.end(), true);
  for (auto _ : state) {
    ComposePage(view);
    benchmark::DoNotOptimize(view.canvas.data());
    benchmark::ClobberMemory();
  }
  state.counters["items_hit"] = static_cast<double>(shown);
}
BENCHMARK(BM_ComposeHeavyPage)->ArgName("backdrop")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Each composition's time as a multiple of the floor's in the same run, in
// processor time (steadier on a shared machine) and in wall time.
class RatioReporter : public FigureReporter {
 public:
  void Finalize() override {
    FigureReporter::Finalize();
    const Figures* floor = Find("BM_FloorFillCanvasAndHitMap");
    if (floor == nullptr || floor->cpu <= 0 || floor->real <= 0) {
      return;
    }
    const std::pair<const char*, double> goals[] = {{"BM_ComposeSamplePage", 3.0},
                                                    {"BM_ComposeHeavyPage/backdrop:0", 10.0},
                                                    {"BM_ComposeHeavyPage/backdrop:1", 10.0}};
    for (const auto& [name, goal] : goals) {
      const Figures* found = Find(name);
      if (found == nullptr) {
        continue;
      }
      const double cpu = found->cpu / floor->cpu;
      const double real = found->real / floor->real;
      std::printf("%-32s %6.2f x the floor (wall time %.2f x), goal %.0f x: %s\n", name, cpu, real,
                  goal, cpu <= goal ? "met" : "missed");
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  return RunBenchmarks(argc, argv, reporter);
}
