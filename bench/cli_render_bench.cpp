// The render command on the heavy page (150 items over a canvas-sized frame
// on page 0), stage by stage as the tool runs them once: reading the client
// files and the design, composing (every image decoded afresh, as in a new
// process), encoding the PNG; and the whole command writing its file. The
// tool's own work should cost no more than encoding the picture.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "cli/cli_app.h"
#include "cli/page_render.h"
#include "cli/png_encoding.h"
#include "data/client_data.h"
#include "figure_reporter.h"
#include "heavy_page.h"
#include "persist/design_file.h"
#include "sample_client/sample_client.h"
#include "support/temporary_directory.h"

namespace {

// The page that receives the 150 items and that every stage composes; document.pages[0] receives
// the canvas-sized backdrop frame.
constexpr int kHeavyPage = 1;

// Builds the benchmark design once: writes the sample client into a temporary directory, loads it
// back, fills the pages and saves the design there. A non-empty error names the step that failed,
// and every benchmark then skips.
struct HeavyDesign {
  TemporaryDirectory directory{"cli-render-bench"};
  // Declared after directory, so these paths are built once it exists; the client files and the
  // design share the one folder.
  std::string client = directory.path().string();
  std::string design = (directory.path() / "heavy.mgump").string();
  std::string error;

  HeavyDesign() {
    // A returned value is the failure message; stopping here leaves it in error, so the design is
    // never written.
    if (auto failed = WriteClientFiles(directory.path(), MakeSampleClient())) {
      error = *failed;
      return;
    }
    ClientData data;
    // The loaded data gives BuildHeavyPages the gump and art sizes and the font widths it sizes
    // the items with.
    if (auto missing = LoadClientData(data, directory.path())) {
      error = *missing;
      return;
    }
    Document document;
    SetUpDocument(document);
    document.currentPageNumber = kHeavyPage;
    heavy_page::BuildHeavyPages(data, document.pages[0], document.pages[kHeavyPage], true);
    // On failure SaveDesign leaves its message in error; the clear below makes success leave error
    // empty whatever the call wrote there.
    if (!SaveDesign(design, document, {}, &error)) {
      return;
    }
    error.clear();
  }
};

// Built on the first call, before any timed loop, and kept until the program ends, so later
// benchmarks reuse the same files.
HeavyDesign& Heavy() {
  static HeavyDesign heavy;
  return heavy;
}

// Freshly read client files: empty caches, as when the tool starts.
std::unique_ptr<ClientData> ReadClient(const std::string& folder) {
  auto data = std::make_unique<ClientData>();
  // A returned message means the load failed; callers treat the null result as an unreadable
  // client.
  if (LoadClientData(*data, folder)) {
    return nullptr;
  }
  return data;
}

void BM_RenderReadClientAndDesign(benchmark::State& state) {
  HeavyDesign& heavy = Heavy();
  if (!heavy.error.empty()) {
    state.SkipWithError(heavy.error.c_str());
    return;
  }
  // Reading is timed from disk every iteration, and the client data is destroyed at the end of the
  // body, so its freeing falls inside the timing too.
  for (auto _ : state) {
    std::unique_ptr<ClientData> data = ReadClient(heavy.client);
    const DesignLoad load = LoadDesign(heavy.design);
    if (data == nullptr || !load.design) {
      state.SkipWithError("the client or the design could not be read");
      return;
    }
    benchmark::DoNotOptimize(data.get());
  }
}
BENCHMARK(BM_RenderReadClientAndDesign)->Unit(benchmark::kMillisecond);

void BM_RenderCompose(benchmark::State& state) {
  HeavyDesign& heavy = Heavy();
  if (!heavy.error.empty()) {
    state.SkipWithError(heavy.error.c_str());
    return;
  }
  // Only the design is loaded once: the client is read anew each iteration so its image caches
  // start empty and every image is decoded again.
  const DesignLoad load = LoadDesign(heavy.design);
  if (!load.design) {
    state.SkipWithError(load.problem.cause.c_str());
    return;
  }
  for (auto _ : state) {
    // Reading the client is kept out of the timing, leaving only the composition measured.
    state.PauseTiming();
    std::unique_ptr<ClientData> data = ReadClient(heavy.client);
    state.ResumeTiming();
    if (data == nullptr) {
      state.SkipWithError("the client could not be read");
      return;
    }
    Surface canvas = ComposeDesignPage(load.design->document, *data, kHeavyPage, true);
    benchmark::DoNotOptimize(canvas.data());
    state.PauseTiming();
    data.reset();  // freeing the caches is not the composition's work
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RenderCompose)->Unit(benchmark::kMillisecond);

void BM_RenderEncodePng(benchmark::State& state) {
  HeavyDesign& heavy = Heavy();
  // The setup reads and composes once, untimed; every iteration then encodes the same surface.
  std::unique_ptr<ClientData> data = ReadClient(heavy.client);
  const DesignLoad load = LoadDesign(heavy.design);
  if (!heavy.error.empty() || data == nullptr || !load.design) {
    state.SkipWithError("the heavy design could not be set up");
    return;
  }
  const Surface canvas = ComposeDesignPage(load.design->document, *data, kHeavyPage, true);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::optional<std::string> png = EncodePng(canvas);
    if (!png) {
      state.SkipWithError("the encoder failed");
      return;
    }
    // The size of the last encoding, reported as png_bytes; it stays 0 if the loop never ran.
    bytes = png->size();
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderEncodePng)->Unit(benchmark::kMillisecond);

void BM_RenderWholeCommand(benchmark::State& state) {
  HeavyDesign& heavy = Heavy();
  if (!heavy.error.empty()) {
    state.SkipWithError(heavy.error.c_str());
    return;
  }
  // Every iteration overwrites the same file inside the temporary directory.
  const std::string output = (heavy.directory.path() / "heavy.png").string();
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    // The command's output and errors are captured in memory; a run that does not return
    // kExitSuccess skips with what it wrote to err.
    if (RunCli({"render", heavy.design, "--client", heavy.client, "-o", output}, out, err) !=
        kExitSuccess) {
      state.SkipWithError(err.str().c_str());
      return;
    }
  }
}
BENCHMARK(BM_RenderWholeCommand)->Unit(benchmark::kMillisecond);

// Reading and composing together against the encoding, in processor time
// (steadier on a shared machine) and in wall time.
class StageReporter : public FigureReporter {
 public:
  // After the base class has printed, compares reading plus composing with encoding, as ratios of
  // seconds per iteration. If any of the three is missing (filtered out or failed) or encoding
  // took no time, nothing prints, which also avoids dividing by zero. Example: read 0.020 s,
  // compose 0.030 s, encode 0.040 s gives (0.020 + 0.030) / 0.040 = 1.25, printed as 20.00 ms +
  // 30.00 ms = 1.25 x the encoding's 40.00 ms, and missed, since only a ratio of at most 1 meets
  // the goal.
  void Finalize() override {
    FigureReporter::Finalize();
    const Figures* read = Find("BM_RenderReadClientAndDesign");
    const Figures* compose = Find("BM_RenderCompose");
    const Figures* encode = Find("BM_RenderEncodePng");
    if (read == nullptr || compose == nullptr || encode == nullptr || encode->cpu <= 0 ||
        encode->real <= 0) {
      return;
    }
    const double cpu = (read->cpu + compose->cpu) / encode->cpu;
    const double real = (read->real + compose->real) / encode->real;
    std::printf(
        "reading %.2f ms + composing %.2f ms = %.2f x the encoding's %.2f ms "
        "(wall time %.2f x), goal 1 x: %s\n",
        read->cpu * 1e3, compose->cpu * 1e3, cpu, encode->cpu * 1e3, real,
        cpu <= 1.0 ? "met" : "missed");
  }
};

}  // namespace

int main(int argc, char** argv) {
  StageReporter reporter;
  return RunBenchmarks(argc, argv, reporter);
}
