/*
 * Drives the designer's main window through its real input paths (shortcut keys, the zoom box,
 * wheel events, scroll bars, mouse clicks and drags) and checks the view's state, its rendered
 * window buffer and the status labels. The helpers in the anonymous namespace send wheel events,
 * read labels by object name and convert between client and canvas points with the view-mapping
 * functions, so that checks can be written in canvas pixels at any zoom or scroll. Each test
 * builds its own Designer. Settings go to a separate test store in initTestCase and are cleared
 * before every test. The grid test relies on a second Designer reading back what the first one
 * saved.
 */
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include "resources/menus.h"
#include "shell/view_pane.h"
#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "support/item_builders.h"
#include "test_registry.h"
#include "view/view_mapping.h"
#include "widget_helpers.h"

namespace {

// Shortcuts act only in the active window, as they do for the user.
void Activate(MainWindow& window) {
  // activateWindow only asks for activation, so qWaitFor runs the event loop until the window is
  // active or the wait times out. A failure only warns, and any key click that follows may then
  // miss the window's shortcuts.
  window.activateWindow();
  if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; })) {
    qWarning("the designer's window did not become active");
  }
}

// Builds a vertical wheel event of notches × 120 (120 is one wheel notch in Qt's eighths of a
// degree); positive turns are away from the user. sendEvent delivers it at once, so the view's
// state has already changed when this returns.
void Wheel(ViewWidget& view, const QPoint& client, int notches, Qt::KeyboardModifiers modifiers) {
  QWheelEvent event(QPointF(client), QPointF(view.mapToGlobal(client)), QPoint(),
                    QPoint(0, notches * 120), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&view, &event);
}

// A missing label yields a placeholder naming it instead of an empty string, so a check for a
// cleared status cannot pass just because the label is absent.
QString Text(MainWindow& window, const char* name) {
  const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
  return label != nullptr ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

// state() is used through a const_cast here; the mapped coordinates are truncated to int.
QPoint ClientOf(const ViewWidget& view, int canvasX, int canvasY) {
  const ViewState& state = const_cast<ViewWidget&>(view).state();
  return {static_cast<int>(ClientXFromCanvas(state, canvasX)),
          static_cast<int>(ClientYFromCanvas(state, canvasY))};
}

// The inverse of ClientOf; the canvas coordinates are truncated to int, so at zoom 4 each of the
// four client pixels of one canvas pixel maps back to that canvas pixel.
QPoint CanvasOf(ViewWidget& view, const QPoint& client) {
  return {static_cast<int>(CanvasXFromClient(view.state(), client.x())),
          static_cast<int>(CanvasYFromClient(view.state(), client.y()))};
}

}  // namespace

class ViewZoomTest : public QObject {
  Q_OBJECT

 private slots:
  // The grid is kept in the settings; these tests keep theirs apart.
  void initTestCase() { UseTestSettings(QStringLiteral("view-zoom")); }
  // Runs before every test, so a grid saved by one test cannot change another test's starting
  // state, such as Show Grid being unchecked.
  void init() { QSettings().clear(); }
  void cleanupTestCase() { LeaveTestSettings(); }

  void zoomKeysAndTheZoomBoxZoomAboutTheMiddle() {
    Designer designer;
    Activate(designer.window());
    ViewWidget& view = designer.view();
    auto* box = designer.window().findChild<QComboBox*>(QStringLiteral("zoomBox"));
    QVERIFY(box != nullptr);
    QCOMPARE(box->currentText(), QString("100 %"));
    // Each zoom keeps the canvas point in the middle of the shown canvas
    // where it was.
    auto middleStays = [&view](const std::function<void()>& zoom) {
      const ClientPoint middle = ClientCentre(view.state());
      const QPoint centre(middle.x, middle.y);
      const QPoint under = CanvasOf(view, centre);
      // The zoom runs between two readings of the canvas point under a fixed client centre; equal
      // readings mean that the zoom kept the middle in place.
      zoom();
      return CanvasOf(view, centre) == under;
    };
    QVERIFY(middleStays(
        [&] { QTest::keyClick(&designer.window(), Qt::Key_Plus, Qt::ControlModifier); }));
    QCOMPARE(view.state().zoom, 2u);
    QVERIFY(middleStays(
        [&] { QTest::keyClick(&designer.window(), Qt::Key_Equal, Qt::ControlModifier); }));
    QCOMPARE(view.state().zoom, 3u);
    QCOMPARE(box->currentText(), QString("300 %"));
    QCOMPARE(Text(designer.window(), "zoomStatus"), QString("300 %"));
    QVERIFY(middleStays(
        [&] { QTest::keyClick(&designer.window(), Qt::Key_Minus, Qt::ControlModifier); }));
    QCOMPARE(view.state().zoom, 2u);
    // Ctrl+Alt+1 returns to 100 % from any zoom. At 1 the Zoom Out command is disabled and the
    // scroll is expected back at 0.
    QTest::keyClick(&designer.window(), Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(view.state().zoom, 1u);
    QVERIFY(!designer.window().Command(kCmdZoomOut)->isEnabled());
    QCOMPARE(view.state().scrollX, 0);
    // Ctrl+1 still chooses page 1.
    designer.window().RunCommand(kCmdPage0 + 3);
    // Switching to another page first means that reaching page 1 proves plain Ctrl+1 chose it,
    // while the unchanged zoom proves it did not act as Ctrl+Alt+1.
    QTest::keyClick(&designer.window(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(designer.document().currentPageNumber, 1);
    QCOMPARE(view.state().zoom, 1u);

    // The box: the user's choice zooms; 800 % is as far as it goes.
    QVERIFY(middleStays([&] {
      // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
      // the test emits it itself. Index 3 gives 400 % and index 7 gives 800 %.
      box->setCurrentIndex(3);
      emit box->activated(3);
    }));
    QCOMPARE(view.state().zoom, 4u);
    box->setCurrentIndex(7);
    emit box->activated(7);
    QCOMPARE(view.state().zoom, 8u);
    QVERIFY(!designer.window().Command(kCmdZoomIn)->isEnabled());
    // The command run directly while disabled still leaves the zoom at 8, so the handler enforces
    // the limit and not just the disabled action.
    designer.window().RunCommand(kCmdZoomIn);
    QCOMPARE(view.state().zoom, 8u);
  }

  void ctrlWheelZoomsAboutThePointerAndTheWheelScrolls() {
    Designer designer;
    ViewWidget& view = designer.view();
    const QPoint pointer = Designer::Client(300, 200);
    // Each notch is one zoom step: one notch takes 1 to 2 and two notches take 2 to 4, while the
    // pointer stays over canvas point 300, 200.
    Wheel(view, pointer, 1, Qt::ControlModifier);
    QCOMPARE(view.state().zoom, 2u);
    QCOMPARE(CanvasOf(view, pointer), QPoint(300, 200));
    Wheel(view, pointer, 2, Qt::ControlModifier);
    QCOMPARE(view.state().zoom, 4u);
    QCOMPARE(CanvasOf(view, pointer), QPoint(300, 200));
    auto* box = designer.window().findChild<QComboBox*>(QStringLiteral("zoomBox"));
    QCOMPARE(box->currentText(), QString("400 %"));

    // The wheel alone scrolls down (a turn towards the user), Shift+wheel
    // sideways; neither zooms.
    const int x = view.state().scrollX;
    const int y = view.state().scrollY;
    // A negative delta is a turn towards the user, so scrollY must grow while scrollX stays put.
    Wheel(view, pointer, -1, Qt::NoModifier);
    QVERIFY(view.state().scrollY > y);
    QCOMPARE(view.state().scrollX, x);
    Wheel(view, pointer, -1, Qt::ShiftModifier);
    QVERIFY(view.state().scrollX > x);
    QCOMPARE(view.state().zoom, 4u);
    ViewPane* pane = designer.window().viewPane();
    // The pane's scroll bars must track the scroll values the wheel changed in the view.
    QCOMPARE(pane->horizontalBar()->value(), view.state().scrollX);
    QCOMPARE(pane->verticalBar()->value(), view.state().scrollY);

    // Three notches back take 4 down to 1, and a further notch stays clamped at 1.
    Wheel(view, pointer, -3, Qt::ControlModifier);
    QCOMPARE(view.state().zoom, 1u);
    Wheel(view, pointer, -1, Qt::ControlModifier);
    QCOMPARE(view.state().zoom, 1u);
  }

  void scrollBarsAppearWhenNeededAndTheRulersFollow() {
    Designer designer;
    ViewWidget& view = designer.view();
    ViewPane* pane = designer.window().viewPane();
    QScrollBar* across = pane->horizontalBar();
    QScrollBar* down = pane->verticalBar();
    designer.window().resize(1300, 1000);
    // QTRY_VERIFY is needed because resize and layout reach the widgets through the event loop.
    QTRY_VERIFY(!across->isVisible() && !down->isVisible());
    QCOMPARE(view.size(), pane->size());

    designer.window().resize(600, 500);
    QTRY_VERIFY(across->isVisible() && down->isVisible());
    // Only the vertical bar's width is taken from the view's width.
    QCOMPARE(view.width() + down->width(), pane->width());
    const ScrollRange range = MaxScroll(view.state());
    QCOMPARE(across->maximum(), static_cast<int>(range.x));
    QCOMPARE(down->maximum(), static_cast<int>(range.y));
    // The largest horizontal scroll plus the visible client width must equal the full content
    // width.
    QCOMPARE(static_cast<int64_t>(view.state().clientWidth) + range.x, ContentWidth(view.state()));

    // The bar moves the canvas; the top ruler's long tick of canvas column 56
    // moves with it, while the ruler itself stays.
    const uint32_t ink = view.state().colours.windowText;
    const auto longTick = [&](int x) {
      // Drops the top byte of the pixel at row 8 and compares it with the window-text colour.
      return (view.state().windowBuffer.at(x, 8) & 0x00FFFFFF) == ink;
    };
    QVERIFY(longTick(20 + 56));
    across->setValue(30);
    QCOMPARE(view.state().scrollX, 30);
    // With scrollX 30 the tick moves 30 client pixels to the left and is gone from its first
    // place.
    QVERIFY(longTick(20 + 56 - 30));
    QVERIFY(!longTick(20 + 56));
    down->setValue(down->maximum());
    QCOMPARE(view.state().scrollY, static_cast<int>(range.y));

    // A click lands on the canvas point shown under it.
    designer.PlaceGumps({{100, 600}});
    // The view is scrolled to the bottom here, so selecting the gump placed at 100, 600 shows that
    // clicks are mapped through the scroll offset.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, ClientOf(view, 105, 605));
    QCOMPARE(designer.page()[0].selected, uint8_t{1});

    // Growing the window brings the scroll back into range; a zoom that no
    // longer fits brings the bars back.
    designer.window().resize(1300, 1000);
    QTRY_VERIFY(!across->isVisible() && !down->isVisible());
    QCOMPARE(view.state().scrollX, 0);
    QCOMPARE(view.state().scrollY, 0);
    // At the large window size zoom 1 fits, so one step in must bring both bars back.
    designer.window().RunCommand(kCmdZoomIn);
    QTRY_VERIFY(across->isVisible() && down->isVisible());
    QCOMPARE(across->maximum(), static_cast<int>(MaxScroll(view.state()).x));
  }

  void editingAt400PercentLandsOnCanvasPixels() {
    Designer designer;
    designer.PlaceGumps({{100, 100}, {300, 100}});
    ViewWidget& view = designer.view();
    // The view zooms to 4 and is then scrolled through the pane's bars, so the drag below is
    // mapped through both zoom and scroll.
    view.ZoomAbout(4, 20, 20);
    ViewPane* pane = designer.window().viewPane();
    pane->horizontalBar()->setValue(250);
    pane->verticalBar()->setValue(310);
    QCOMPARE(view.state().scrollX, 250);

    // Twenty screen pixels are five canvas pixels.
    const QPoint from = ClientOf(view, 110, 110);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&view, from + QPoint(10, 6));
    // The drag of 20, 13 client pixels at zoom 4 becomes 5, 3 canvas pixels, moving the first gump
    // from 100, 100 to 105, 103 while the second stays at x 300. The intermediate move is only one
    // step along the way.
    QTest::mouseMove(&view, from + QPoint(20, 13));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, from + QPoint(20, 13));
    QCOMPARE(designer.Xs(), (std::vector<int>{105, 300}));
    QCOMPARE(designer.page()[0].y, 103);
    // The whole drag must be recorded as a single undo step named Move.
    QCOMPARE(designer.window().Command(kCmdUndo)->text(), QString("&Undo Move"));
    QCOMPARE(Text(designer.window(), "selectionStatus"), QString("Selection 105, 103  40 × 30"));

    // The pointer's canvas point in the status line.
    QTest::mouseMove(&view, ClientOf(view, 120, 121) + QPoint(3, 3));
    QCOMPARE(Text(designer.window(), "pointerStatus"), QString("120, 121"));
    QEvent leave(QEvent::Leave);
    // A Leave event must empty the pointer readout.
    QApplication::sendEvent(&view, &leave);
    QCOMPARE(Text(designer.window(), "pointerStatus"), QString());

    // The item menu opens at the item under the pointer, where it shows.
    const QPoint onSecond = ClientOf(view, 301, 101) + QPoint(2, 1);
    // The runner records menus instead of showing them. The menu must open at the client point of
    // canvas 301, 101, not at the raw pointer 2, 1 pixels further on, and only the second item
    // ends up selected.
    designer.RightClick(onSecond);
    QCOMPARE(designer.runner.menus.size(), std::size_t{1});
    QCOMPARE(SelectedIndexes(designer.page()), (std::vector<int>{1}));
    QCOMPARE(designer.runner.menus[0].position, view.mapToGlobal(ClientOf(view, 301, 101)));
  }

  void gridIsShownSetAndKept() {
    {
      Designer designer;
      ViewWidget& view = designer.view();
      QAction* show = designer.window().Command(kCmdShowGrid);
      QVERIFY(show->isCheckable());
      QVERIFY(!show->isChecked());
      QVERIFY(!view.state().grid.shown);
      show->trigger();
      QVERIFY(view.state().grid.shown);

      designer.runner.dialogSteps.push_back([](QDialog& dialog) {
        auto* spacing = dialog.findChild<QSpinBox*>(QStringLiteral("gridSpacing"));
        // A spin box with the wrong range or starting value makes the step reject the dialog, so
        // the failure shows as the spacing not becoming 25.
        if (spacing == nullptr || spacing->minimum() != 2 || spacing->maximum() != 100 ||
            spacing->value() != 10) {
          return int{QDialog::Rejected};
        }
        spacing->setValue(25);
        return Accept(dialog);
      });
      designer.window().RunCommand(kCmdGridSettings);
      QCOMPARE(view.state().grid.spacing, 25);
      // Canvas column 25 carries a line, one screen pixel wide.
      const uint32_t ink = 0x00C0C0C0;
      // At zoom 1, client x 20 + 25 shows canvas column 25. Its neighbour at column 26, checked
      // one row lower, must not carry the grid colour.
      QCOMPARE(view.state().windowBuffer.at(20 + 25, 400) & 0x00FFFFFF, ink);
      QVERIFY((view.state().windowBuffer.at(20 + 26, 401) & 0x00FFFFFF) != ink);

      // Cancelled, nothing changes.
      designer.runner.dialogSteps.push_back([](QDialog& dialog) {
        dialog.findChild<QSpinBox*>(QStringLiteral("gridSpacing"))->setValue(50);
        return int{QDialog::Rejected};
      });
      designer.window().RunCommand(kCmdGridSettings);
      // The rejected dialog's 50 must not reach the view.
      QCOMPARE(view.state().grid.spacing, 25);
    }
    // The first Designer is gone by now, so this one can only get its grid from the saved
    // settings, which init cleared only before the test began.
    Designer again;
    QVERIFY(again.view().state().grid.shown);
    QVERIFY(again.window().Command(kCmdShowGrid)->isChecked());
    QCOMPARE(again.view().state().grid.spacing, 25);
  }
};

// The static object registers the test class under its name with the test registry when the
// program starts.
static RegisterTest<ViewZoomTest> registration("ViewZoomTest");

#include "view_zoom_test.moc"
