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
#include "support/item_builders.h"
#include "support/temporary_directory.h"
#include "view/compositing.h"
#include "view/image_sizes.h"
#include "view/mouse_editing.h"
#include "view/view_mapping.h"
#include "view/view_state.h"
#include "view/view_window.h"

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

// One mouse-move step of dragging the selection (every third item) of the
// heavy page in the editing mode on a 1280 x 1024 view: move by one canvas
// pixel, compose, present, at the zoom given. At 400 % the view is scrolled
// so the pressed item shows in its middle.
void BM_DragStepHeavyPage(benchmark::State& state) {
  SampleScene& scene = Scene();
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  const auto zoom = static_cast<uint32_t>(state.range(0));
  GumpPage background;
  GumpPage page;
  BuildHeavyPages(scene.data, background, page, true);
  ViewState view;
  CreateView(view, nullptr, &scene.data);
  ResizeView(view, 1280, 1024);
  SendViewRequest(view, {GVM_SETMODE, nullptr, 1, 0});
  SendViewRequest(view, {GVM_SETBACKGROUND, &background, 0, 0});
  SendViewRequest(view, {GVM_SETPAGE, &page, 0, 0});
  // A selected item's body away from the canvas's edges.
  int pressX = -1;
  int pressY = -1;
  for (int y = 200; y < 600 && pressX < 0; ++y) {
    for (int x = 200; x < 800; ++x) {
      const uint32_t hit = HitTestAt(view.hitMap, x, y);
      if (hit != NoItem && (hit & kHandleBits) == 0 && page[hit & kItemIndexBits].selected != 0) {
        pressX = x;
        pressY = y;
        break;
      }
    }
  }
  if (pressX < 0) {
    state.SkipWithError("no selected item to drag");
    return;
  }
  view.zoom = zoom;
  view.scrollX = static_cast<int32_t>(pressX * int64_t{zoom} - (640 - kRulerMargin));
  view.scrollY = static_cast<int32_t>(pressY * int64_t{zoom} - (512 - kRulerMargin));
  ClampScroll(view);
  const auto x = static_cast<int>(ClientXFromCanvas(view, pressX));
  const auto y = static_cast<int>(ClientYFromCanvas(view, pressY));
  ViewMouseMove(view, x, y);
  ViewLeftButtonDown(view, x, y, false);
  if (view.dragState != DragState::Move) {
    state.SkipWithError("the press did not start a move");
    return;
  }
  const int step = static_cast<int>(zoom);
  bool out = false;
  for (auto _ : state) {
    out = !out;
    ViewMouseMove(view, out ? x + step : x, y);
    benchmark::DoNotOptimize(view.windowBuffer.data());
    benchmark::ClobberMemory();
  }
  ViewLeftButtonUp(view, x, y, false);
}
BENCHMARK(BM_DragStepHeavyPage)->ArgName("zoom")->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// A page of hued pictures and items (the sample's parchment and plants, each
// in its own hue, a third of the items partially hued) with hued texts in
// the client's look. With `fresh` every composition starts without hued
// copies (the plain images stay decoded): what hueing each picture anew would
// cost; without, the hued copies stay cached as they do while an item is
// dragged.
void BM_ComposeHuedPage(benchmark::State& state) {
  SampleScene& scene = Scene();
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  GumpPage page;
  InitPage(page);
  for (int32_t i = 0; i < 24; ++i) {
    AppendItem(page, Item(ItemGumpPic).At(40 * (i % 6), 120 * (i / 6)).Image(9300).Hue(2 + i));
  }
  for (int32_t i = 0; i < 60; ++i) {
    const int32_t partial = i % 3 == 0 ? kPartialHueFlag : 0;
    AppendItem(page, Item(ItemTilePic)
                         .At(500 + 40 * (i % 12), 60 * (i / 12))
                         .Image(0x401B)
                         .Hue((1 + i) | partial));
  }
  for (int32_t i = 0; i < 30; ++i) {
    AppendItem(page,
               Item(ItemText).At(500, 400 + 12 * i).Param(i).Text("Hued text in the client font"));
  }
  ViewState view = MakeView(scene.data, nullptr, &page);
  view.clientText = true;
  const bool fresh = state.range(0) != 0;
  ComposePage(view);
  for (auto _ : state) {
    if (fresh) {
      scene.data.huedImageCache.clear();
    }
    ComposePage(view);
    benchmark::DoNotOptimize(view.canvas.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeHuedPage)->ArgName("fresh")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Each composition's time as a multiple of the floor's in the same run, in
// processor time (steadier on a shared machine) and in wall time.
class RatioReporter : public FigureReporter {
 public:
  void Finalize() override {
    FigureReporter::Finalize();
    const Figures* normal = Find("BM_DragStepHeavyPage/zoom:1");
    const Figures* zoomed = Find("BM_DragStepHeavyPage/zoom:4");
    if (normal != nullptr && zoomed != nullptr && normal->cpu > 0) {
      const double ratio = zoomed->cpu / normal->cpu;
      const double ms = zoomed->cpu * 1000;
      std::printf("%-32s %6.2f x the step at 100 %%, goal 3 x: %s; %.2f ms, goal 4 ms: %s\n",
                  "BM_DragStepHeavyPage/zoom:4", ratio, ratio <= 3.0 ? "met" : "missed", ms,
                  ms <= 4.0 ? "met" : "missed");
    }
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
