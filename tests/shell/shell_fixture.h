#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <QPoint>

#include "sample_client/le_bytes.h"
#include "scripted_runner.h"
#include "shell/main_window.h"
#include "support/temporary_directory.h"

class ViewWidget;

// The six client files of a small client: the images of the four sample
// items (gump 60970 is 40 x 30, the frame pieces 5100 to 5108 are 8 x 8,
// land tile 27, static item 16411 of 36 x 52) and a readable font. Gump
// 60970 is all of `sampleGumpColour` (15-bit), blue unless told; without a
// colour the client lacks it.
void WriteSmallClient(const std::filesystem::path& directory,
                      std::optional<uint16_t> sampleGumpColour = 0x001F);
inline constexpr int kSampleGumpWidth = 40;
inline constexpr int kSampleGumpHeight = 30;

// A started designer on a fresh client directory, shown at a size that
// shows the whole canvas.
struct Designer {
  Designer();
  ~Designer();

  MainWindow& window() { return *start; }
  ViewWidget& view();
  Document& document() { return start->document(); }
  GumpPage& page() { return document().currentPage(); }

  // The client point (device pixels, the same as logical ones at scale 1)
  // of a canvas point.
  static QPoint Client(int canvasX, int canvasY) { return {canvasX + 20, canvasY + 20}; }
  // Replaces the current page with these items, in layer order, and
  // recomposes.
  void ReplacePage(const std::vector<GumpItem>& items);
  // Replaces the current page with gump images of the sample gump at these
  // canvas positions, in layer order, and recomposes.
  void PlaceGumps(const std::vector<QPoint>& positions);
  // Item x positions of the current page in layer order.
  std::vector<int> Xs();
  int64_t HitTest(int canvasX, int canvasY);
  // Right-presses at a client point and lets the queued report arrive.
  void RightClick(const QPoint& client);

  TemporaryDirectory directory{"shell-client"};
  ScriptedRunner runner;
  std::unique_ptr<MainWindow> start;
};

// The layer indexes of a page's selected items, bottom first.
std::vector<int> SelectedIndexes(const GumpPage& page);

void ProcessQueuedEvents();
