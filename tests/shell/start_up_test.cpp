/*
 * Tests the start and end of a run. It covers the menu bar built from the menu resource, and the
 * page and view state after StartDesigner on the small client and on the bundled sample set. It
 * also covers the view filling the central area, the error paths for a missing client file and for
 * a view that cannot be made, and ending the run by Exit or the close box. Helpers flatten menus
 * into comparable lines, check that every cache is empty, and find the visible main window.
 * RunDesigner returns only when the run ends, so tests that call it act from a queued timer or a
 * message callback.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "resources/menus.h"
#include "sample_client/sample_client.h"
#include "shell/start_up.h"
#include "shell/view_pane.h"
#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "test_registry.h"
#include "view/image_sizes.h"

namespace {

// One line per entry: the popup path, then the caption and id, "-" for a separator.
void Describe(const QMenu& menu, const QString& path, QStringList& lines) {
  // A separator adds the path plus "-". A popup recurses with its text added to the path. A plain
  // action adds caption=objectName followed by its shortcuts in portable text, as in
  // &File/&New=40120 Ctrl+N.
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) {
      lines << path + "-";
    } else if (action->menu() != nullptr) {
      // An empty popup still gets one line ending in "/", which is how Recent Files appears while
      // it holds nothing.
      if (action->menu()->isEmpty()) {
        lines << path + action->text() + "/";
      }
      Describe(*action->menu(), path + action->text() + "/", lines);
    } else {
      QString line = path + action->text() + "=" + action->objectName();
      for (const QKeySequence& key : action->shortcuts()) {
        line += " " + key.toString(QKeySequence::PortableText);
      }
      lines << line;
      // An action whose data differs from its object name adds a line the expected list never
      // holds, so the comparison fails.
      if (action->data().toString() != action->objectName()) {
        lines << "data differs from objectName: " + action->text();
      }
    }
  }
}

// Returns true only when the gump image, art image and font atlas caches all hold no entry.
bool AllCachesEmpty(const ClientData& data) {
  for (const auto& image : data.gumpImageCache) {
    if (image) {
      return false;
    }
  }
  for (const auto& image : data.artImageCache) {
    if (image) {
      return false;
    }
  }
  for (const auto& atlas : data.fontAtlasCache) {
    if (atlas) {
      return false;
    }
  }
  return true;
}

// Returns the first visible MainWindow among the top-level widgets, or null when none is shown.
MainWindow* RunningDesigner() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<MainWindow*>(widget);
        window != nullptr && window->isVisible()) {
      return window;
    }
  }
  return nullptr;
}

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT

 private slots:
  // The whole menu bar is compared in order, so a missing, moved or extra entry, id or shortcut
  // fails the test.
  void menuBarHoldsEveryEntryOfMenu101() {
    ScriptedRunner runner;
    MainWindow window(runner);
    QStringList lines;
    for (QAction* top : window.menuBar()->actions()) {
      Describe(*top->menu(), top->text() + "/", lines);
    }
    // Redo and Zoom In each carry two shortcuts, listed in the order the action holds them.
    const QStringList expected = {
        "&File/&New=40120 Ctrl+N",
        "&File/&Load=40002 Ctrl+O",
        "&File/&Save=40003 Ctrl+S",
        "&File/Save &As=40004 Ctrl+Shift+S",
        "&File/-",
        "&File/Recent &Files/",
        "&File/-",
        "&File/Export to/.&ini File=40037",
        "&File/Export to/&RunUO / ServUO C#…=40131",
        "&File/Export to/&ModernUO C#…=40132",
        "&File/Export to/&Sphere Dialog…=40133",
        "&File/Export to/&POL eScript…=40134",
        "&File/Export to/Raw &Layout…=40135",
        "&File/-",
        "&File/Client &Folder…=40190",
        "&File/-",
        "&File/E&xit=40005",
        "&Edit/&Undo=40100 Ctrl+Z",
        "&Edit/&Redo=40101 Ctrl+Shift+Z Ctrl+Y",
        "&Edit/-",
        "&Edit/Cu&t=40102 Ctrl+X",
        "&Edit/&Copy=40103 Ctrl+C",
        "&Edit/&Paste=40104 Ctrl+V",
        "&Edit/Dupl&icate=40105 Ctrl+D",
        "&Edit/&Delete=40106 Del",
        "&Edit/-",
        "&Edit/Select &All=40107 Ctrl+A",
        "&View/Zoom &In=40170 Ctrl++ Ctrl+=",
        "&View/Zoom &Out=40171 Ctrl+-",
        "&View/&Actual Size=40172 Ctrl+Alt+1",
        "&View/-",
        "&View/Show &Grid=40173",
        "&View/Grid &Settings…=40174",
        "&View/-",
        "&View/Snap to G&rid=40200",
        "&View/Snap to &Elements=40201",
        "&View/-",
        "&View/Element &List=40202",
        "&View/-",
        "&View/Client &Text=40230",
        "&Insert/&Text=40013",
        "&Insert/&Gump Image=40022",
        "&Insert/Ti&le Image=40024",
        "&Insert/&Resize Image=40023",
        "&Insert/&Button=40038",
        "&Insert/-",
        "&Insert/T&iled Image=40220",
        "&Insert/&Alpha Region=40221",
        "&Insert/&Check Box=40222",
        "&Insert/Ra&dio Button=40223",
        "&Insert/Text &Entry=40224",
        "&Insert/&HTML=40225",
        "&Insert/Locali&zed HTML=40226",
        "&Arrange/Align &Left Edges=40210",
        "&Arrange/Align &Right Edges=40211",
        "&Arrange/Align &Top Edges=40212",
        "&Arrange/Align &Bottom Edges=40213",
        "&Arrange/Align Horizontal &Centres=40214",
        "&Arrange/Align &Vertical Centres=40215",
        "&Arrange/-",
        "&Arrange/Distribute &Horizontally=40216",
        "&Arrange/Distribute Verticall&y=40217",
        "&Arrange/-",
        "&Arrange/Same &Width=40218",
        "&Arrange/Same H&eight=40219",
        "&Page/Show &background=40009",
        "&Page/-",
        "&Page/Page &0 (background)=40025 Ctrl+0",
        "&Page/Page &1=40026 Ctrl+1",
        "&Page/Page &2=40027 Ctrl+2",
        "&Page/Page &3=40028 Ctrl+3",
        "&Page/Page &4=40029 Ctrl+4",
        "&Page/Page &5=40030 Ctrl+5",
        "&Page/Page &6=40031 Ctrl+6",
        "&Page/Page &7=40032 Ctrl+7",
        "&Page/Page &8=40033 Ctrl+8",
        "&Page/Page &9=40034 Ctrl+9",
        "&Options/&Background Color=40035",
        "&Help/&About=40040",
    };
    QCOMPARE(lines, expected);
  }

  // Start-up alone leaves the window hidden at 500 x 400, untitled and unmodified. Page 1 is
  // current and holds four unselected sample items in a fixed layer order.
  void startUpShowsPageOneWithTheSampleItemsOverPageZero() {
    TemporaryDirectory directory("shell-start");
    WriteSmallClient(directory.path());
    ScriptedRunner runner;
    DesignerStart start = StartDesigner(directory.path(), runner);
    QVERIFY(start.window);
    MainWindow& window = *start.window;
    QCOMPARE(runner.dialogsRun, 0);
    QCOMPARE(window.windowTitle(), QString("Untitled[*] - Morvane"));
    QVERIFY(!window.isWindowModified());
    QCOMPARE(window.size(), QSize(500, 400));
    QVERIFY2(!window.isVisible(), "start-up shows nothing; the run shows the window");

    const Document& document = window.document();
    QCOMPARE(document.currentPageNumber, 1);
    const GumpPage& page = document.pages[1];
    QCOMPARE(page.size(), 4u);
    struct Expected {
      ItemType type;
      uint32_t imageId;
      int x, y, width, height;
    };
    // Bottom first: the resize frame from 5100, static item 16411 at its 36 x 52 size, land tile
    // 27, and the sample gump.
    const Expected expected[] = {{ItemResizePic, 5100, 50, 100, 605, 400},
                                 {ItemTilePic, 16411, 50, 250, 36, 52},
                                 {ItemTilePic, 27, 0, 250, 44, 44},
                                 {ItemGumpPic, 60970, 50, 275, 40, 30}};
    for (uint32_t i = 0; i < 4; ++i) {
      const GumpItem& item = page[i];
      const Expected& e = expected[i];
      QCOMPARE(item.type, e.type);
      QCOMPARE(item.imageId, e.imageId);
      QCOMPARE(QRect(item.x, item.y, item.width, item.height), QRect(e.x, e.y, e.width, e.height));
      QCOMPARE(item.selected, uint8_t{0});
    }

    ViewState& view = window.view()->state();
    QVERIFY(view.viewMode == ViewMode::Editing);
    QCOMPARE(view.editedPage, &window.document().pages[1]);
    QCOMPARE(view.backgroundPage, &window.document().pages[0]);
    QCOMPARE(view.canvas.at(60, 285), 0x0000FFu);   // the gump, blue
    QCOMPARE(view.canvas.at(900, 700), 0x000000u);  // black background

    // Show background starts checked and enabled, and only page 1's command is checked.
    QAction* showBackground = window.Command(kCmdShowBackground);
    QVERIFY(showBackground->isChecked());
    QVERIFY(showBackground->isEnabled());
    for (int number = 0; number < kPageCount; ++number) {
      QCOMPARE(window.Command(kCmdPage0 + number)->isChecked(), number == 1);
    }
  }

  // What the run command opens when no client directory is given.
  void startsOnTheBundledSampleSet() {
    TemporaryDirectory directory("shell-sample-set");
    // nullopt means the sample set's files were written without error.
    QCOMPARE(WriteClientFiles(directory.path(), MakeSampleClient()), std::nullopt);
    ScriptedRunner runner;
    DesignerStart start = StartDesigner(directory.path(), runner);
    QVERIFY(start.window);
    QCOMPARE(runner.dialogsRun, 0);

    const ClientData& data = start.window->clientData();
    const GumpPage& page = start.window->document().pages[1];
    QCOMPARE(page.size(), 4u);
    // Index 0 is skipped. Each later item's size must equal the one its image's index records, the
    // gump index for gump images and the art index otherwise.
    for (uint32_t i = 1; i < 4; ++i) {
      const ImageIndex& index = page[i].type == ItemGumpPic ? data.gumpIndex : data.artIndex;
      const std::optional<ImageSize> size = IndexedImageSize(index, page[i].imageId);
      QVERIFY(size.has_value());
      QVERIFY(size->width > 0 && size->height > 0);
      QCOMPARE(QSize(page[i].width, page[i].height), QSize(size->width, size->height));
    }
    // Every sample item left a pixel of its own in the hit map.
    const ViewState& view = start.window->view()->state();
    std::vector<bool> hit(page.size(), false);
    // Masking a hit value with kItemIndexBits gives an item index, so each index marked means that
    // item shows at least one pixel.
    for (const uint32_t value : view.hitMap) {
      if (value != NoItem) {
        hit[value & kItemIndexBits] = true;
      }
    }
    QCOMPARE(hit, std::vector<bool>(page.size(), true));
  }

  // The view and its scroll bars take the whole central area; the view
  // keeps what the bars leave.
  void viewKeepsTheWholeClientArea() {
    // For each of three window sizes, the view's geometry must be the pane minus whichever scroll
    // bars are visible. The window buffer must match the view size.
    Designer designer;
    MainWindow& window = designer.window();
    ViewWidget& view = designer.view();
    ViewPane* pane = window.viewPane();
    QCOMPARE(window.centralWidget(), pane);
    for (const QSize size : {QSize(700, 600), QSize(300, 200), QSize(1300, 1000)}) {
      window.resize(size);
      ProcessQueuedEvents();
      const QScrollBar* across = pane->horizontalBar();
      const QScrollBar* down = pane->verticalBar();
      QCOMPARE(view.geometry(),
               QRect(0, 0, pane->width() - (down->isVisible() ? down->width() : 0),
                     pane->height() - (across->isVisible() ? across->height() : 0)));
      QCOMPARE(QSize(view.state().windowBuffer.width(), view.state().windowBuffer.height()),
               view.size());
    }
  }

  // With fonts.mul removed, the run shows one ownerless Error message before any main window is
  // visible, and still returns 0.
  void missingClientFileIsShownAndEndsWithStatusZero() {
    TemporaryDirectory directory("shell-missing");
    WriteSmallClient(directory.path());
    std::filesystem::remove(directory / "fonts.mul");
    ScriptedRunner runner;
    bool beforeAnyWindow = false;
    // Records, at the moment the message appears, whether no designer window is showing yet.
    runner.onMessage = [&beforeAnyWindow](QMessageBox&) {
      beforeAnyWindow = RunningDesigner() == nullptr;
    };

    QCOMPARE(RunDesigner(directory.path(), runner), 0);

    QCOMPARE(runner.messages.size(), std::size_t{1});
    QCOMPARE(runner.messages[0].title, QString("Error"));
    QCOMPARE(runner.messages[0].text, QString("Cannot open fonts.mul"));
    QVERIFY(runner.messages[0].owner == nullptr);
    QVERIFY(beforeAnyWindow);
    QCOMPARE(runner.unscripted, 0);
    QVERIFY(RunningDesigner() == nullptr);
  }

  // A view factory returning null makes StartDesigner return no window and status 1, after one
  // message owned by the main window.
  void viewThatCannotBeMadeEndsWithStatusOne() {
    TemporaryDirectory directory("shell-noview");
    WriteSmallClient(directory.path());
    ScriptedRunner runner;
    DesignerStart start =
        StartDesigner(directory.path(), runner, [](ClientData&, QWidget*) { return nullptr; });

    QVERIFY(!start.window);
    QCOMPARE(start.exitStatus, 1);
    QCOMPARE(runner.messages.size(), std::size_t{1});
    QCOMPARE(runner.messages[0].title, QString("Error!"));
    QCOMPARE(runner.messages[0].text, QString("Cannot create view window!"));
    QVERIFY2(runner.messages[0].owner != nullptr, "owned by the main window");
  }

  void exitAndCloseBoxEndTheRunAlike_data() {
    QTest::addColumn<bool>("byExitCommand");
    QTest::newRow("Exit command") << true;
    QTest::newRow("close box") << false;
  }

  // A zero-delay timer fires inside the run's event loop, finds the shown window, and ends the run
  // by the chosen path.
  void exitAndCloseBoxEndTheRunAlike() {
    QFETCH(bool, byExitCommand);
    TemporaryDirectory directory("shell-exit");
    WriteSmallClient(directory.path());
    ScriptedRunner runner;
    bool freedAtClose = false;
    bool closed = false;
    bool drawnBeforeClose = false;
    QTimer::singleShot(0, [&] {
      MainWindow* window = RunningDesigner();
      if (window == nullptr) {
        // Status 99 makes the comparison with 0 fail when no designer window was showing.
        QCoreApplication::exit(99);
        return;
      }
      // The Closed handler samples the caches at close, where they must be empty. Just before
      // closing they must still hold the images drawn.
      QObject::connect(window, &MainWindow::Closed, [&, window] {
        closed = true;
        freedAtClose = AllCachesEmpty(window->clientData());
      });
      drawnBeforeClose = !AllCachesEmpty(window->clientData());
      if (byExitCommand) {
        window->Command(kCmdExit)->trigger();
      } else {
        window->close();
      }
    });

    // Both paths must end the run with status 0 and no dialog shown.
    QCOMPARE(RunDesigner(directory.path(), runner), 0);
    QVERIFY(closed);
    QVERIFY2(drawnBeforeClose, "the sample items were drawn from the caches");
    QVERIFY(freedAtClose);
    QCOMPARE(runner.dialogsRun, 0);
  }
};

static RegisterTest<StartUpTest> registration("StartUpTest");

#include "start_up_test.moc"
#include "support/temporary_directory.h"
