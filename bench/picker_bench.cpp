// Opening the gump picker over a full index (65,536 ids) and painting its
// first preview, beside building the 65,536 line texts alone: the floor any
// list of every id pays. The preselected gump is decoded afresh at every
// opening, as after the caches have let it go.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "data/gump_images.h"
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/image_picker.h"
#include "dialogs/rules/picker_rules.h"
#include "document/document.h"
#include "raster/colour.h"
#include "resources/dialog_templates.h"
#include "sample_client/image_writer.h"
#include "support/fake_view_host.h"
#include "view/view_window.h"

namespace {

constexpr uint32_t kPreselected = 40000;
constexpr uint32_t kGumpWidth = 300;
constexpr uint32_t kGumpHeight = 200;

ClientData& Client() {
  static ClientData data = [] {
    ClientData client;
    std::vector<uint16_t> pixels(std::size_t{kGumpWidth} * kGumpHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      pixels[i] = static_cast<uint16_t>((i / 7) & 0x7FFF);
    }
    const Bytes gump =
        GumpData(kGumpWidth, kGumpHeight, GumpRunsFromPixels(kGumpWidth, kGumpHeight, pixels));
    client.gumpFile = ByteSource::FromBytes(gump);
    for (uint32_t id = 0; id < kImageSlots; ++id) {
      // One in eight patched, so both line forms are made.
      client.gumpIndex[id] =
          ImageEntry{kMissingOffset, 0, 10, 10, static_cast<uint8_t>(id % 8 == 0 ? 1 : 0)};
    }
    client.gumpIndex[kPreselected] =
        ImageEntry{0, static_cast<uint32_t>(gump.size()), kGumpWidth, kGumpHeight, 0};
    return client;
  }();
  return data;
}

// Instead of running the dialog: paints the preview once, as the first
// paint after showing would, and cancels.
class FirstPaintRunner : public DialogRunner {
 public:
  int Exec(QDialog& dialog) override {
    auto* preview = dialog.findChild<QWidget*>(QString::number(kIdPickerPreview));
    if (preview == nullptr) {
      return QDialog::Rejected;
    }
    if (shot.size() != preview->size()) {
      shot = QImage(preview->size(), QImage::Format_RGB32);
    }
    preview->render(&shot);
    return QDialog::Rejected;
  }
  QImage shot;
};

void BM_OpenGumpPickerFullIndex(benchmark::State& state) {
  ClientData& data = Client();
  Document document;
  SetUpDocument(document);
  FakeViewHost host;
  ViewState view;
  CreateView(view, &host, &data);
  FirstPaintRunner runner;
  DialogContext context{data, document, view, runner};
  for (auto _ : state) {
    data.gumpImageCache[kPreselected].reset();
    context.pickerImageId = kPreselected;
    benchmark::DoNotOptimize(RunImagePicker(nullptr, PickerKind::Gump, context));
  }
  // The preview must have shown the gump, not the background alone.
  const uint32_t background = ColourFromColorRef(document.backgroundColour);
  if (runner.shot.isNull() || (runner.shot.pixel(1, 1) & 0xFFFFFFu) == background) {
    state.SkipWithError("the preview did not show the gump");
  }
}

void BM_BuildPickerLineTexts(benchmark::State& state) {
  const ImageIndex& index = Client().gumpIndex;
  for (auto _ : state) {
    const std::vector<uint32_t> ids = PickerIds(index);
    std::vector<std::string> lines;
    lines.reserve(ids.size());
    for (const uint32_t id : ids) {
      lines.push_back(PickerLineText(id, index[id]->patched != 0));
    }
    benchmark::DoNotOptimize(lines.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_OpenGumpPickerFullIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPickerLineTexts)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Nothing is shown; no display is needed.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
