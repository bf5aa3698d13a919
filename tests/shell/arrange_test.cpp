/*
 * Drives the designer window through a Designer fixture to test the arrange commands, grid
 * snapping and the element list that mirrors the current page. Helpers at the top place sample
 * gumps, set selections, send synthetic mouse events to the canvas view, and click or drop rows in
 * the list's tree view. They call ProcessQueuedEvents wherever the code under test works through
 * queued events. The list's rows run from the top layer down, so with n items, row r shows page
 * index n - 1 - r. Both test classes forget the remembered View menu choices before and after
 * every test, so a choice saved by one test cannot reach the next.
 */
#include <map>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>
#include <QTreeView>

#include "resources/menus.h"
#include "shell/element_list.h"
#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "support/item_builders.h"
#include "test_registry.h"

namespace {

// The View menu's choices are remembered between runs; every test here
// starts and ends without them.
void ForgetViewChoices() {
  // Removes the whole view group of the application settings, which holds the snap choices the
  // tests below read back.
  QSettings().remove(QStringLiteral("view"));
}

// Sample gumps in a row; item i lies at canvas x 100 + 100 i.
std::vector<QPoint> Row(int count, const std::vector<int>& ys = {}) {
  std::vector<QPoint> row;
  for (int i = 0; i < count; ++i) {
    // When ys is given it must have at least count entries; Row(3, {100, 150, 130}) gives (100,
    // 100), (200, 150), (300, 130).
    row.push_back({100 + 100 * i, ys.empty() ? 100 : ys[static_cast<std::size_t>(i)]});
  }
  return row;
}

// The y of every item on the page, in page order.
std::vector<int> Ys(Designer& designer) {
  std::vector<int> ys;
  for (const GumpItem& item : designer.page()) {
    ys.push_back(item.y);
  }
  return ys;
}

void SelectInOrder(Designer& designer, const std::vector<uint32_t>& indexes) {
  // Clearing first makes the given order the whole selection order; the arrange tests rely on the
  // item selected first staying put.
  ClearSelection(designer.page());
  for (const uint32_t i : indexes) {
    AddToSelection(designer.page(), i);
  }
  // Sends the view GVM_REFRESH once the selection has been changed on the page directly.
  designer.view().Send({GVM_REFRESH, nullptr, 0, 0});
}

// A mouse event of the view at a canvas point, with the keys held.
void SendMouse(ViewWidget& view, QEvent::Type type, QPoint canvas, Qt::KeyboardModifiers keys) {
  const QPointF at = Designer::Client(canvas.x(), canvas.y());
  // Press and release name the left button as the one that changed, and a move names none; the
  // left button counts as held for press and move, and nothing is held after the release.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  // The position is in view coordinates from Designer::Client, and the global position is derived
  // from it; sendEvent delivers the event at once.
  QMouseEvent event(type, at, view.mapToGlobal(at), button, held, keys);
  QApplication::sendEvent(&view, &event);
}

// Drags the item under `from` by `by`, the keys held throughout.
void Drag(ViewWidget& view, QPoint from, QPoint by, Qt::KeyboardModifiers keys) {
  // A single move between press and release, so the item goes straight to from + by.
  SendMouse(view, QEvent::MouseButtonPress, from, keys);
  SendMouse(view, QEvent::MouseMove, from + by, keys);
  SendMouse(view, QEvent::MouseButtonRelease, from + by, keys);
}

ElementList& ShowList(Designer& designer) {
  designer.window().RunCommand(kCmdElementList);
  ElementList* list = designer.window().elementList();
  // qFatal ends the run, since no list test can go on without the list.
  if (list == nullptr || list->isHidden()) {
    qFatal("the element list did not show");
  }
  // Lets queued events run before the caller reads the list.
  ProcessQueuedEvents();
  return *list;
}

// The rows of the list, each as "kind|id|text".
QStringList Rows(ElementList& list) {
  QStringList rows;
  const ElementListModel& model = list.model();
  // Reads the display text of every column of each row and joins them with a bar, so an empty cell
  // leaves two bars side by side.
  for (int row = 0; row < model.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column) {
      cells << model.data(model.index(row, column), Qt::DisplayRole).toString();
    }
    rows << cells.join(QLatin1Char('|'));
  }
  return rows;
}

std::vector<int> SelectedRows(ElementList& list) {
  std::vector<int> rows;
  for (int row = 0; row < list.model().rowCount(); ++row) {
    // A row counts only when the selection model reports the whole row selected; the result is in
    // ascending row order.
    if (list.view().selectionModel()->isRowSelected(row)) {
      rows.push_back(row);
    }
  }
  return rows;
}

QPoint RowCentre(ElementList& list, int row) {
  // The centre of the row's first cell, in the coordinates of the view's viewport, which is where
  // ClickRow and the double click below aim.
  return list.view().visualRect(list.model().index(row, 0)).center();
}

void ClickRow(ElementList& list, int row, Qt::KeyboardModifiers keys = Qt::NoModifier) {
  QTest::mouseClick(list.view().viewport(), Qt::LeftButton, keys, RowCentre(list, row));
  // Queued events run before the caller checks either selection.
  ProcessQueuedEvents();
}

// Drags the rows onto the list at a point of its viewport: the entry and the
// drop a drag from the list itself ends with. Then lets the queued reorder
// run.
void DropRows(ElementList& list, const std::vector<int>& rows, QPoint at) {
  QModelIndexList indexes;
  for (const int row : rows) {
    indexes << list.model().index(row, 0);
  }
  // The mime data comes from the list's own model, as a drag from the list would carry it; the
  // unique_ptr keeps it alive through both events.
  std::unique_ptr<QMimeData> mime(list.model().mimeData(indexes));
  // An entry event at the same point comes before the drop, as in a real drag.
  QDragEnterEvent enter(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list.view().viewport(), &enter);
  QDropEvent drop(QPointF(at), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list.view().viewport(), &drop);
  ProcessQueuedEvents();
}

}  // namespace

class ArrangeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ForgetViewChoices(); }
  void cleanup() { ForgetViewChoices(); }

  void anArrangeCommandIsOneStepOfTheHistory() {
    Designer designer;
    designer.PlaceGumps(Row(3, {100, 150, 130}));
    // Item 1 is selected first, so its top of 150 is where the other selected item goes; item 2 is
    // unselected and keeps 130.
    SelectInOrder(designer, {1, 0});
    // Read before the command, so the check after the undo shows that the command took exactly one
    // step of the history.
    const bool couldUndo = designer.window().history().CanUndo();

    designer.window().Command(kCmdAlignTop)->trigger();

    QCOMPARE(Ys(designer), (std::vector<int>{150, 150, 130}));
    QCOMPARE(designer.window().Command(kCmdUndo)->text(), QStringLiteral("&Undo Align Top Edges"));
    // Item 0 now starts at y 150, so canvas point (110, 175) falls on it.
    QCOMPARE(designer.HitTest(110, 175), 0);  // recomposed where it now lies
    designer.window().RunCommand(kCmdUndo);
    QCOMPARE(Ys(designer), (std::vector<int>{100, 150, 130}));
    QCOMPARE(designer.window().history().CanUndo(), couldUndo);
    designer.window().RunCommand(kCmdRedo);
    QCOMPARE(Ys(designer), (std::vector<int>{150, 150, 130}));
  }

  void theMenusOfferWhatTheSelectionAllows() {
    Designer designer;
    designer.PlaceGumps(Row(4));
    SelectInOrder(designer, {3, 1});
    std::map<int, bool> offered;
    // Records whether each action of the context menu is enabled, keyed by the command id in its
    // data, then picks Align Left.
    designer.runner.menuSteps.push_back([&](QMenu& menu) {
      for (QAction* action : menu.findChildren<QAction*>()) {
        offered[action->data().toInt()] = action->isEnabled();
      }
      return Choose(kCmdAlignLeft)(menu);
    });

    // Canvas point (410, 110) lies on item 3, which starts at x 400.
    designer.RightClick(Designer::Client(410, 110));

    QVERIFY(offered.at(kCmdAlignLeft));
    QVERIFY(offered.at(kCmdSameHeight));
    QVERIFY2(!offered.at(kCmdDistributeHorizontally), "two items cannot be spread");
    // The item selected first stays; the other comes to its left edge.
    QCOMPARE(designer.Xs(), (std::vector<int>{100, 400, 300, 400}));
    QCOMPARE(designer.window().Command(kCmdUndo)->text(), QStringLiteral("&Undo Align Left Edges"));

    // The menu bar's Arrange menu is set as it opens.
    AddToSelection(designer.page(), 0);
    // With item 0 added, three items are selected, which is enough to distribute; the loop keeps
    // the last menu whose title matches.
    QMenu* bar = nullptr;
    for (QMenu* menu : designer.window().menuBar()->findChildren<QMenu*>()) {
      if (menu->title() == QString::fromLatin1(kArrangeCaption)) {
        bar = menu;
      }
    }
    QVERIFY(bar != nullptr);
    // Emitting aboutToShow by hand runs whatever updates the commands as the menu opens, without
    // showing the menu.
    emit bar->aboutToShow();
    QVERIFY(designer.window().Command(kCmdDistributeVertically)->isEnabled());
    ClearSelection(designer.page());
    emit bar->aboutToShow();
    // With nothing selected, the align commands are disabled.
    QVERIFY(!designer.window().Command(kCmdAlignRight)->isEnabled());
  }

  void snappingFollowsTheViewMenuAndAltTurnsItOff() {
    // Set before the Designer is made, so the check that follows shows the choice being read back
    // at start-up.
    QSettings().setValue(QStringLiteral("view/snapToElements"), true);
    Designer designer;
    ViewState& state = designer.view().state();
    QVERIFY2(state.grid.snapToElements, "remembered from before");
    QVERIFY(designer.window().Command(kCmdSnapToElements)->isChecked());
    QVERIFY(!state.grid.snapToGrid);

    designer.window().Command(kCmdSnapToGrid)->trigger();
    QVERIFY(state.grid.snapToGrid);
    QVERIFY(designer.window().Command(kCmdSnapToGrid)->isChecked());
    QVERIFY(QSettings().value(QStringLiteral("view/snapToGrid")).toBool());

    designer.PlaceGumps({{103, 107}});
    Drag(designer.view(), {110, 110}, {4, 2}, Qt::NoModifier);  // to 107, 109
    // The unsnapped position 107, 109 lands at 110, 110 with snapping on.
    QCOMPARE(designer.page()[0].x, 110);
    QCOMPARE(designer.page()[0].y, 110);
    // The start point lies on the item, which is now at 110, 110; with Alt held, the move of 4, 2
    // is applied as it is, giving 114, 112.
    Drag(designer.view(), {115, 115}, {4, 2}, Qt::AltModifier);
    QCOMPARE(designer.page()[0].x, 114);
    QCOMPARE(designer.page()[0].y, 112);

    // Turning the option off is written back to the settings too.
    designer.window().Command(kCmdSnapToGrid)->trigger();
    QVERIFY(!state.grid.snapToGrid);
    QVERIFY(!designer.window().Command(kCmdSnapToGrid)->isChecked());
    QVERIFY(!QSettings().value(QStringLiteral("view/snapToGrid")).toBool());
  }
};

class ElementListTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ForgetViewChoices(); }
  void cleanup() { ForgetViewChoices(); }

  void theListIsHiddenUntilChosen() {
    Designer designer;
    // The list starts hidden with its command unchecked, and running the command toggles both.
    QVERIFY(designer.window().elementList()->isHidden());
    QVERIFY(!designer.window().Command(kCmdElementList)->isChecked());
    ShowList(designer);
    QVERIFY(designer.window().Command(kCmdElementList)->isChecked());
    designer.window().RunCommand(kCmdElementList);
    QVERIFY(designer.window().elementList()->isHidden());
  }

  void rowsShowThePageFromTheTopLayerDown() {
    Designer designer;
    ElementList& list = ShowList(designer);
    // The text item holds the single byte 0xE9, which its row shows as U+00E9.
    designer.ReplacePage({
        Item(ItemGumpPic).At(10, 10).Size(40, 30).Image(60970),
        Item(ItemText).At(50, 60).Size(30, 10).Text("Caf\xE9"),
        Item(ItemPushButton).At(100, 100).Size(40, 30).Image(60970).Name("OK_BUTTON").Param(1),
        Item(ItemPageButton).At(150, 100).Size(40, 30).Image(60970).Param(2),
        Item(ItemResizePic).At(200, 200).Size(100, 60).Image(5100),
    });
    // The last item placed is the first row. The push button's row shows its name rather than its
    // Param, and the page button's row shows its page number.
    QCOMPARE(Rows(list), (QStringList{
                             QStringLiteral("Resize Image|5100|"),
                             QStringLiteral("Page Button|60970|page 2"),
                             QStringLiteral("Button|60970|OK_BUTTON"),
                             QString::fromUtf8("Text||Caf\u00E9"),
                             QStringLiteral("Gump Image|60970|"),
                         }));
  }

  void serverElementRowsTellThemApart() {
    Designer designer;
    ElementList& list = ShowList(designer);
    // Only the second tile image has kPartialHueFlag set; its row shows the hue without the flag
    // and marks it partial.
    designer.ReplacePage({
        Item(ItemGumpPic).At(10, 10).Size(40, 30).Image(60970).Hue(1153),
        Item(ItemTilePic).At(10, 10).Size(44, 44).Image(16411).Hue(kPartialHueFlag | 38),
        Item(ItemTilePic).At(10, 10).Size(44, 44).Image(16411).Hue(39),
        Item(ItemTiledPic).At(0, 0).Size(300, 20).Image(2624),
        Item(ItemAlphaRegion).At(0, 0).Size(300, 200),
        Item(ItemCheckbox).At(20, 20).Image(210).Down(211).Ident(4),
        Item(ItemRadio).At(20, 40).Image(208).Down(209).Group(2).Ident(5),
        Item(ItemTextEntry).At(40, 60).Size(200, 20).Ident(6).Text("Caf\xE9 %1"),
        Item(ItemHtml).At(40, 80).Size(200, 60).Text("<b>Hi</b><br>there"),
        Item(ItemLocalizedHtml).At(40, 150).Size(200, 40).Cliloc(1061000).Colour(0x7FFF),
    });
    QCOMPARE(Rows(list), (QStringList{
                             QStringLiteral("Localized HTML||cliloc 1061000"),
                             QStringLiteral("HTML||<b>Hi</b><br>there"),
                             QString::fromUtf8("Text Entry||entry 6: Caf\u00E9 %1"),
                             QStringLiteral("Radio Button|208|group 2, switch 5"),
                             QStringLiteral("Check Box|210|switch 4"),
                             QStringLiteral("Alpha Region||"),
                             QStringLiteral("Tiled Image|2624|"),
                             QStringLiteral("Tile Image|16411|hue 39"),
                             QStringLiteral("Tile Image|16411|hue 38, partial"),
                             QStringLiteral("Gump Image|60970|hue 1153"),
                         }));

    // A change of only what the rows tell apart shows when the page is shown
    // again.
    struct Change {
      uint32_t item;
      void (*apply)(GumpItem&);
      int row;
      QString shown;
    };
    // Item i shows on row 9 - i, so item 0 is row 9 and item 9 is row 0; each change alters only
    // the part of the text that its row names.
    const Change changes[] = {
        {0, [](GumpItem& item) { item.hue = 2; }, 9, QStringLiteral("Gump Image|60970|hue 2")},
        {6, [](GumpItem& item) { item.group = 3; }, 3,
         QStringLiteral("Radio Button|208|group 3, switch 5")},
        {5, [](GumpItem& item) { item.ident = 7; }, 4, QStringLiteral("Check Box|210|switch 7")},
        {9, [](GumpItem& item) { item.cliloc = 1061001; }, 0,
         QStringLiteral("Localized HTML||cliloc 1061001")},
    };
    for (const Change& change : changes) {
      // The item is changed on the page directly, not through a command, and then the page is
      // shown to the list again.
      change.apply(designer.page()[change.item]);
      list.ShowPage(&designer.page());
      QCOMPARE(Rows(list)[change.row], change.shown);
    }
  }

  void selectingOnTheCanvasSelectsRows() {
    Designer designer;
    ElementList& list = ShowList(designer);
    designer.PlaceGumps(Row(3));
    ViewWidget& view = designer.view();

    // Canvas point (210, 110) is on item 1, which is row 1 of three; the shift click adds item 0,
    // which is row 2.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, Designer::Client(210, 110));
    QCOMPARE(SelectedRows(list), (std::vector<int>{1}));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier, Designer::Client(110, 110));
    QCOMPARE(SelectedRows(list), (std::vector<int>{1, 2}));
    designer.window().RunCommand(kCmdSelectAll);
    QCOMPARE(SelectedRows(list), (std::vector<int>{0, 1, 2}));
    // A click on empty canvas clears the selection, and the list's with it.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, Designer::Client(700, 500));
    QCOMPARE(SelectedRows(list), (std::vector<int>{}));
  }

  void selectingRowsSelectsOnTheCanvas() {
    Designer designer;
    ElementList& list = ShowList(designer);
    designer.PlaceGumps(Row(3));

    // Row 0 is the top layer, item 2; the control click adds row 2, item 0, and item 2 stays the
    // earliest selected.
    ClickRow(list, 0);
    QCOMPARE(SelectedIndexes(designer.page()), (std::vector<int>{2}));
    ClickRow(list, 2, Qt::ControlModifier);
    QCOMPARE(SelectedIndexes(designer.page()), (std::vector<int>{0, 2}));
    QCOMPARE(EarliestSelected(designer.page()), 2);
    // What the canvas then does acts on that selection: a drag moves both.
    QTest::mousePress(&designer.view(), Qt::LeftButton, Qt::NoModifier, Designer::Client(110, 110));
    QTest::mouseMove(&designer.view(), Designer::Client(115, 110));
    QTest::mouseRelease(&designer.view(), Qt::LeftButton, Qt::NoModifier,
                        Designer::Client(115, 110));
    QCOMPARE(designer.Xs(), (std::vector<int>{105, 200, 305}));
    // A plain click replaces the whole selection.
    ClickRow(list, 1);
    QCOMPARE(SelectedIndexes(designer.page()), (std::vector<int>{1}));
  }

  void theListFollowsPagesAndTheHistory() {
    Designer designer;
    ElementList& list = ShowList(designer);
    designer.PlaceGumps(Row(3));
    const QStringList three = Rows(list);
    QCOMPARE(three.size(), 3);

    ClickRow(list, 1);
    // Deleting the selected item removes its row and leaves nothing selected; the undo brings back
    // both the rows and the selection.
    designer.window().RunCommand(kCmdDelete);
    QCOMPARE(Rows(list).size(), 2);
    QCOMPARE(SelectedRows(list), (std::vector<int>{}));
    designer.window().RunCommand(kCmdUndo);
    QCOMPARE(Rows(list), three);
    QCOMPARE(SelectedRows(list), (std::vector<int>{1}));

    // Page 2 has no items, so the list empties; the items placed above are on page 1, which the
    // later command returns to.
    designer.window().RunCommand(kCmdPage0 + 2);
    QCOMPARE(Rows(list), QStringList());
    designer.window().RunCommand(kCmdInsertText);  // cancelled: nothing changes
    designer.window().RunCommand(kCmdPage0 + 1);
    QCOMPARE(Rows(list), three);
  }

  void draggingRowsMovesItemsBetweenLayers() {
    Designer designer;
    ElementList& list = ShowList(designer);
    designer.PlaceGumps(Row(4));
    const bool couldUndo = designer.window().history().CanUndo();

    // Row 3 of four is page item 0, at x 100.
    ClickRow(list, 3);  // the bottom item
    const QRect top = list.view().visualRect(list.model().index(0, 0));
    // One pixel below the top row's upper edge counts as above it, so the item goes to the top
    // layer and becomes the page's last item.
    DropRows(list, {3}, top.topLeft() + QPoint(5, 1));  // above the top row

    QCOMPARE(designer.Xs(), (std::vector<int>{200, 300, 400, 100}));
    QCOMPARE(designer.HitTest(110, 110), 3);  // recomposed in the new order
    QCOMPARE(SelectedIndexes(designer.page()), (std::vector<int>{3}));
    // The selection follows the item to index 3, which is now row 0.
    QCOMPARE(SelectedRows(list), (std::vector<int>{0}));
    QCOMPARE(designer.window().Command(kCmdUndo)->text(), QStringLiteral("&Undo Layer Order"));

    // Two rows dropped on the lower half of the last row go to the bottom.
    ClickRow(list, 0);
    // Rows 0 and 1 are now the items at x 100 and 400.
    ClickRow(list, 1, Qt::ControlModifier);
    const QRect last = list.view().visualRect(list.model().index(3, 0));
    // One pixel above the last row's bottom edge is in its lower half. Both items go to the bottom
    // in row order, the x 100 item above the x 400 one, giving 400, 100, 200, 300.
    DropRows(list, {0, 1}, last.bottomLeft() + QPoint(5, -1));
    QCOMPARE(designer.Xs(), (std::vector<int>{400, 100, 200, 300}));

    // Each drop is one step, so two undos restore the first order and leave the history as it was.
    designer.window().RunCommand(kCmdUndo);
    designer.window().RunCommand(kCmdUndo);
    QCOMPARE(designer.Xs(), (std::vector<int>{100, 200, 300, 400}));
    QCOMPARE(designer.window().history().CanUndo(), couldUndo);
  }

  void doubleClickingARowOpensItsProperties() {
    Designer designer;
    ElementList& list = ShowList(designer);
    designer.ReplacePage({
        Item(ItemGumpPic).At(100, 100).Size(kSampleGumpWidth, kSampleGumpHeight).Image(60970),
        Item(ItemText).At(300, 100).Text("Hello"),
    });
    // Item 1 starts selected, so the last check shows the double click moving the selection to the
    // row's item.
    AddToSelection(designer.page(), 1);
    QString title;
    // Records the dialog's title and rejects the dialog, so nothing on the page changes.
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      title = dialog.windowTitle();
      return int{QDialog::Rejected};
    });

    // The press and release before the double click's second press.
    QTest::mouseClick(list.view().viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(list, 1));
    // Row 1 of two is page item 0, the gump image, whose properties dialog the title check
    // expects.
    QTest::mouseDClick(list.view().viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(list, 1));
    ProcessQueuedEvents();

    QCOMPARE(designer.runner.dialogsRun, 1);
    QCOMPARE(title, QStringLiteral("Gump Image Properties"));
    QCOMPARE(SelectedIndexes(designer.page()), (std::vector<int>{0}));
  }
};

// Namespace-scope statics, one per test class, constructed during static initialization.
static RegisterTest<ArrangeTest> arrangeRegistration("ArrangeTest");
static RegisterTest<ElementListTest> elementListRegistration("ElementListTest");

#include "arrange_test.moc"
