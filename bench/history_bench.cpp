// The edit history of a large design: 1,500 items over the ten pages and
// 1,000 recorded single-item edits (moves, resizes, text changes, inserts and
// removals). Reports the memory the history holds beside the document's own,
// and the time of one undo and of one redo.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/history.h"
#include "figure_reporter.h"

namespace {

// With the ten pages that gives 1,500 items.
constexpr int kItemsPerPage = 150;
constexpr int kEdits = 1000;
// 16 MiB for the whole history, and 100 microseconds of processor time for one undo or redo.
constexpr double kMemoryGoalBytes = 16.0 * 1024 * 1024;
constexpr double kStepGoalSeconds = 100e-6;

GumpItem MakeItem(int n) {
  GumpItem item;
  item.x = (n * 37) % 900;
  item.y = (n * 53) % 700;
  // Cycles the kinds by n % 5; the texts are long enough that HeapBytes counts them.
  switch (n % 5) {
    case 0:
      item.type = ItemResizePic;
      item.imageId = 5100;
      item.width = 100 + n % 300;
      item.height = 60 + n % 200;
      break;
    case 1:
      item.type = ItemGumpPic;
      item.imageId = 60970;
      item.width = 40;
      item.height = 30;
      break;
    case 2:
      item.type = ItemText;
      item.text = "Line " + std::to_string(n) + ": the quick brown fox jumps over the lazy dog";
      item.param = n % 100;
      item.width = 200;
      item.height = 9;
      break;
    case 3:
      item.type = ItemPushButton;
      item.imageId = 247;
      item.downImageId = 248;
      item.width = 60;
      item.height = 20;
      item.name = "button" + std::to_string(n);
      item.param = n;
      break;
    default:
      item.type = ItemTilePic;
      item.imageId = static_cast<uint32_t>(16384 + n % 200);
      item.width = 44;
      item.height = 44;
      break;
  }
  return item;
}

// Returns 0 when the characters lie inside the string object itself, in its small-string buffer,
// otherwise the capacity plus the terminator. std::less gives a total order for these unrelated
// pointers, which the built-in less-than does not promise.
std::size_t HeapBytes(const std::string& text) {
  const char* data = text.data();
  const char* object = reinterpret_cast<const char*>(&text);
  const std::less<const char*> before;
  return !before(data, object) && before(data, object + sizeof text) ? 0 : text.capacity() + 1;
}

// Counts the Document object, each page's reserved item capacity and the heap blocks of every
// item's name and text, and nothing else.
std::size_t DocumentBytes(const Document& document) {
  std::size_t bytes = sizeof(Document);
  for (const GumpPage& page : document.pages) {
    bytes += page.capacity() * sizeof(GumpItem);
    for (const GumpItem& item : page.storage()) {
      bytes += HeapBytes(item.name) + HeapBytes(item.text);
    }
  }
  return bytes;
}

// One edit of one item, as the editor's commands make them, taking turns
// over the pages and the kinds.
void EditOneItem(Document& document, int n) {
  // With ten pages the page is n % 10, the same value the switch tests, so appends always go to
  // page 8 and removals to page 9: over 1,000 edits page 8 gains 100 items and page 9 falls from
  // 150 to 50. Example: n = 9 gives index 549 % 150 = 99 on page 9, which is removed.
  GumpPage& page = document.pages[static_cast<std::size_t>(n % kPageCount)];
  const auto index = static_cast<uint32_t>((n * 61) % static_cast<int>(page.size()));
  switch (n % 10) {
    case 0:
    case 1:
    case 2:
    case 3:
      page[index].x += 1 + n % 7;
      page[index].y -= 1 + n % 5;
      break;
    case 4:
    case 5:
      page[index].width += 3;
      page[index].height += 2;
      break;
    case 6:
    case 7:
      if (page[index].type == ItemText) {
        page[index].text = "Edited " + std::to_string(n) + ": a caption somewhat longer";
      } else {
        page[index].param += 1;
      }
      break;
    case 8:
      AppendItem(page, MakeItem(n));
      break;
    default:
      // RemoveSelectedItems takes every selected item, so clearing first removes exactly the one
      // chosen.
      ClearSelection(page);
      page[index].selected = 1;
      RemoveSelectedItems(page);
      break;
  }
}

struct Fixture {
  Document document;
  History history;
  std::size_t documentBytes = 0;
  std::string error;

  Fixture() {
    SetUpDocument(document);
    int n = 0;
    for (GumpPage& page : document.pages) {
      for (int i = 0; i < kItemsPerPage; ++i) {
        AppendItem(page, MakeItem(n++));
      }
    }
    for (int edit = 0; edit < kEdits; ++edit) {
      // Record compares the untouched document with the edited copy; false means it recorded
      // nothing, and the fixture stops with an error.
      Document next = document;
      EditOneItem(next, edit);
      if (!history.Record("Edit", document, next)) {
        error = "edit " + std::to_string(edit) + " recorded nothing";
        return;
      }
      document = std::move(next);
    }
    // Measured after all the edits, beside the history it is reported with.
    documentBytes = DocumentBytes(document);
  }
};

Fixture& Design() {
  static Fixture fixture;
  return fixture;
}

void ReportMemory(benchmark::State& state, const Fixture& fixture) {
  state.counters["history_bytes"] = static_cast<double>(fixture.history.MemoryUsed());
  state.counters["document_bytes"] = static_cast<double>(fixture.documentBytes);
}

// Each iteration takes back one step; at the bottom of the history the steps
// are brought back again outside the timing.
void BM_UndoOneStep(benchmark::State& state) {
  // The fixture is one static shared by both benchmarks, which each leave it at the top of the
  // history.
  Fixture& fixture = Design();
  if (!fixture.error.empty()) {
    state.SkipWithError(fixture.error.c_str());
    return;
  }
  for (auto _ : state) {
    // At the bottom, every step is redone untimed so the undoing can go on.
    if (!fixture.history.CanUndo()) {
      state.PauseTiming();
      while (fixture.history.Redo(fixture.document)) {
      }
      state.ResumeTiming();
    }
    if (!fixture.history.Undo(fixture.document)) {
      state.SkipWithError("a step could not be undone");
      break;
    }
  }
  // Brings the document back to the top so the next benchmark and the memory figures start from
  // the full history.
  while (fixture.history.Redo(fixture.document)) {
  }
  ReportMemory(state, fixture);
}
BENCHMARK(BM_UndoOneStep)->Unit(benchmark::kMicrosecond);

void BM_RedoOneStep(benchmark::State& state) {
  Fixture& fixture = Design();
  if (!fixture.error.empty()) {
    state.SkipWithError(fixture.error.c_str());
    return;
  }
  for (auto _ : state) {
    // With nothing left to redo, every step is undone untimed so redoing can go on.
    if (!fixture.history.CanRedo()) {
      state.PauseTiming();
      while (fixture.history.Undo(fixture.document)) {
      }
      state.ResumeTiming();
    }
    if (!fixture.history.Redo(fixture.document)) {
      state.SkipWithError("a step could not be redone");
      break;
    }
  }
  while (fixture.history.Redo(fixture.document)) {
  }
  ReportMemory(state, fixture);
}
BENCHMARK(BM_RedoOneStep)->Unit(benchmark::kMicrosecond);

// The history's memory and each step's time against their goals.
class GoalReporter : public FigureReporter {
 public:
  // The memory line prints once, from the first benchmark carrying both counters; each benchmark
  // that ran then gets its own time line, in microseconds, judged on processor time.
  void Finalize() override {
    FigureReporter::Finalize();
    for (const char* name : {"BM_UndoOneStep", "BM_RedoOneStep"}) {
      const Figures* found = Find(name);
      if (found == nullptr) {
        continue;
      }
      const auto history = found->counters.find("history_bytes");
      const auto document = found->counters.find("document_bytes");
      if (history != found->counters.end() && document != found->counters.end()) {
        std::printf("history of %d edits: %.2f MB (document %.2f MB), goal %.0f MB: %s\n", kEdits,
                    history->second / 1048576.0, document->second / 1048576.0,
                    kMemoryGoalBytes / 1048576.0,
                    history->second <= kMemoryGoalBytes ? "met" : "missed");
        break;
      }
    }
    for (const char* name : {"BM_UndoOneStep", "BM_RedoOneStep"}) {
      const Figures* found = Find(name);
      if (found == nullptr) {
        continue;
      }
      std::printf("%-16s %8.2f us (wall time %.2f us), goal %.0f us: %s\n", name, found->cpu * 1e6,
                  found->real * 1e6, kStepGoalSeconds * 1e6,
                  found->cpu <= kStepGoalSeconds ? "met" : "missed");
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  GoalReporter reporter;
  return RunBenchmarks(argc, argv, reporter);
}
