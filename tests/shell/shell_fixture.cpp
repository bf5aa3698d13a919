/*
 * Builds the shell test fixture. WriteSmallClient writes a tiny set of client files into a
 * directory. Designer starts the real designer on such files through StartDesigner with a
 * ScriptedRunner, shows it, and gives tests helpers to replace the page, read positions, hit-test
 * and right-click. The constructor finishes the whole start before returning. The destructor
 * destroys the window, then drains its events while the runner and directory still exist.
 */
#include "shell_fixture.h"

#include <QCoreApplication>
#include <QTest>

#include "sample_client/font_writer.h"
#include "sample_client/image_writer.h"
#include "sample_client/index_writer.h"
#include "shell/start_up.h"
#include "shell/view_widget.h"
#include "support/item_builders.h"

void WriteSmallClient(const std::filesystem::path& directory,
                      std::optional<uint16_t> sampleGumpColour) {
  Bytes gumps;
  std::vector<std::pair<uint32_t, IndexRecord>> gumpRecords;
  // Each gump is encoded and appended to one shared buffer. Its index record holds its offset in
  // that buffer, its length, its height and its width.
  auto addGump = [&](uint32_t id, uint16_t width, uint16_t height, uint16_t colour) {
    const Bytes data =
        GumpData(width, height,
                 GumpRunsFromPixels(width, height,
                                    std::vector<uint16_t>(std::size_t{width} * height, colour)));
    gumpRecords.push_back(
        {id,
         {static_cast<uint32_t>(gumps.size()), static_cast<uint32_t>(data.size()), height, width}});
    gumps.insert(gumps.end(), data.begin(), data.end());
  };
  // The frame pieces 5100 to 5108 are 8 x 8, and 5104 has a colour of its own.
  for (uint32_t id = 5100; id <= 5108; ++id) {
    addGump(id, 8, 8, id == 5104 ? 0x4210 : 0x6318);
  }
  // Without a colour, gump 60970 is left out of the files entirely.
  if (sampleGumpColour) {
    addGump(60970, kSampleGumpWidth, kSampleGumpHeight, *sampleGumpColour);
  }

  Bytes art;
  const Bytes tile = LandTileData(std::vector<uint16_t>(1012, 0x03E0));
  const IndexRecord tileRecord{static_cast<uint32_t>(art.size()),
                               static_cast<uint32_t>(tile.size()), 0, 0};
  art.insert(art.end(), tile.begin(), tile.end());
  const uint16_t staticWidth = 36;
  const uint16_t staticHeight = 52;
  const std::size_t staticPixels = std::size_t{staticWidth} * staticHeight;
  const Bytes item = StaticItemData(
      staticWidth, staticHeight,
      StaticRowsFromPixels(staticWidth, staticHeight, std::vector<uint16_t>(staticPixels, 0x7C00),
                           std::vector<bool>(staticPixels, true)));
  const IndexRecord itemRecord{static_cast<uint32_t>(art.size()),
                               static_cast<uint32_t>(item.size()), 0, 0};
  art.insert(art.end(), item.begin(), item.end());

  // The writes are chained with &&, so the first failure skips the rest and qFatal ends the run.
  // The art index has 16412 slots so that id 16411 fits as the last one.
  const bool written =
      WriteBytes(directory / "gumpart.mul", gumps) &&
      WriteBytes(directory / "gumpidx.mul", IndexFileBytes(kImageSlots, gumpRecords)) &&
      WriteBytes(directory / "art.mul", art) &&
      WriteBytes(directory / "artidx.mul",
                 IndexFileBytes(16412, {{27, tileRecord}, {16411, itemRecord}})) &&
      WriteBytes(directory / "fonts.mul", FontFileWithTextFont(ReadableFont())) &&
      WriteBytes(directory / "verdata.mul", PatchFileBytes({}));
  if (!written) {
    qFatal("cannot write the client files of a test");
  }
}

Designer::Designer() {
  WriteSmallClient(directory.path());
  DesignerStart started = StartDesigner(directory.path(), runner);
  if (!started.window) {
    qFatal("the designer did not start on the test's client files");
  }
  start = std::move(started.window);
  start->resize(1100, 850);
  start->show();
  // A window that is never exposed only warns, and the constructor carries on.
  if (!QTest::qWaitForWindowExposed(start.get())) {
    qWarning("the designer's window was not exposed");
  }
  // Drains the events posted during start and show, so each test begins from a settled window.
  ProcessQueuedEvents();
}

Designer::~Designer() {
  // Resetting here destroys the window before the runner and directory it uses, which are declared
  // before it and so outlive this body.
  start.reset();
  ProcessQueuedEvents();
}

ViewWidget& Designer::view() {
  return *start->view();
}

void Designer::ReplacePage(const std::vector<GumpItem>& items) {
  GumpPage& current = page();
  // The page is emptied and reinitialised before the items go in, and GVM_REFRESH then makes the
  // view recompose from it.
  current = GumpPage{};
  InitPage(current);
  for (const GumpItem& item : items) {
    AppendItem(current, item);
  }
  view().Send({GVM_REFRESH, nullptr, 0, 0});
}

void Designer::PlaceGumps(const std::vector<QPoint>& positions) {
  std::vector<GumpItem> gumps;
  for (const QPoint& position : positions) {
    gumps.push_back(Item(ItemGumpPic)
                        .At(position.x(), position.y())
                        .Size(kSampleGumpWidth, kSampleGumpHeight)
                        .Image(60970));
  }
  ReplacePage(gumps);
}

std::vector<int> SelectedIndexes(const GumpPage& page) {
  std::vector<int> selected;
  for (uint32_t i = 0; i < page.size(); ++i) {
    if (page[i].selected != 0) {
      selected.push_back(static_cast<int>(i));
    }
  }
  return selected;
}

std::vector<int> Designer::Xs() {
  std::vector<int> xs;
  for (uint32_t i = 0; i < page().size(); ++i) {
    xs.push_back(page()[i].x);
  }
  return xs;
}

int64_t Designer::HitTest(int canvasX, int canvasY) {
  // The canvas point is packed into the message's last argument. The tests expect an item index,
  // or -1 where no item lies.
  return view().Send({GVM_HITTEST, nullptr, 0, PackPoint(canvasX, canvasY)});
}

void Designer::RightClick(const QPoint& client) {
  QTest::mouseClick(&view(), Qt::RightButton, Qt::NoModifier, client);
  ProcessQueuedEvents();
}

void ProcessQueuedEvents() {
  // Posted events are delivered first, then anything else pending is handled, such as a queued
  // right-click report.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}
