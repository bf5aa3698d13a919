/*
 * Tests the item menu that a right-click on the view opens, using the Designer fixture. Its
 * ScriptedRunner records each menu it is asked to show and answers from the choices queued in
 * menuSteps. Each test lays out the four gumps of kRow and may preset a selection. It then
 * right-clicks a client point and checks the recorded menus, the selection, the layer order read
 * through Xs, and the rebuilt hit map.
 */
#include <QAction>
#include <QTest>

#include "resources/menus.h"
#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "test_registry.h"

namespace {

// Four sample gumps side by side; item i lies at canvas x 100 + 100 i, y 100.
const std::vector<QPoint> kRow = {{100, 100}, {200, 100}, {300, 100}, {400, 100}};

// Returns the client point 10 pixels inside the item's top-left corner. For example, index 2 gives
// canvas (310, 110), inside the 40 x 30 gump at (300, 100).
QPoint OnItem(int index) {
  return Designer::Client(110 + 100 * index, 110);
}

// Clears the page's selection first, so only the listed layer indexes end up selected; each index
// must exist on the page.
void Select(GumpPage& page, const std::vector<int>& indexes) {
  ClearSelection(page);
  for (const int i : indexes) {
    page[static_cast<uint32_t>(i)].selected = 1;
  }
}

}  // namespace

class ItemMenuTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row is a point that hits no item: a free canvas spot, the ruler above the canvas, the
  // ruler to its left, or the corner where they meet.
  void pressOutsideEveryItemShowsNoMenu_data() {
    QTest::addColumn<QPoint>("client");
    QTest::newRow("empty canvas") << Designer::Client(700, 500);
    QTest::newRow("top ruler") << QPoint(100, 8);
    QTest::newRow("left ruler") << QPoint(8, 130);
    QTest::newRow("corner between the rulers") << QPoint(5, 5);
  }

  // Such a press shows no menu and leaves the preset selection {0, 2} as it was.
  void pressOutsideEveryItemShowsNoMenu() {
    QFETCH(QPoint, client);
    Designer designer;
    designer.PlaceGumps(kRow);
    Select(designer.page(), {0, 2});

    designer.RightClick(client);

    QVERIFY(designer.runner.menus.empty());
    QCOMPARE(SelectedIndexes(designer.page()), (std::vector<int>{0, 2}));
  }

  // Press and release are sent one at a time. Right after the press no menu exists yet. After
  // both, exactly one menu was shown, at the global position of the pressed client point.
  void menuComesAfterThePressWasHandledAndShowsAtIt() {
    Designer designer;
    designer.PlaceGumps(kRow);

    QTest::mousePress(&designer.view(), Qt::RightButton, Qt::NoModifier, OnItem(1));
    QVERIFY2(designer.runner.menus.empty(), "the report is queued, not sent");
    ProcessQueuedEvents();
    QTest::mouseRelease(&designer.view(), Qt::RightButton, Qt::NoModifier, OnItem(1));
    ProcessQueuedEvents();

    QCOMPARE(designer.runner.menus.size(), std::size_t{1});
    QCOMPARE(designer.runner.menus[0].position, designer.view().mapToGlobal(OnItem(1)));
  }

  // Right-clicking an item outside the selection makes it the only selected item, and the menu
  // then offers each command entry enabled.
  void unselectedItemBecomesTheOnlySelectionAndEveryEntryIsOffered() {
    Designer designer;
    designer.PlaceGumps(kRow);
    Select(designer.page(), {0, 1});

    designer.RightClick(OnItem(2));

    QCOMPARE(SelectedIndexes(designer.page()), (std::vector<int>{2}));
    QCOMPARE(designer.runner.menus.size(), std::size_t{1});
    const std::vector<ScriptedRunner::MenuEntry>& entries = designer.runner.menus[0].entries;
    const std::vector<std::pair<int, QString>> expected = {
        {kCmdLayerUp, "One layer &up"},
        {kCmdLayerDown, "One layer &down"},
        {kCmdLayerTop, "Move to &topmost layer"},
        {kCmdLayerBottom, "Move to &bottommost layer"},
        {0, ""},
        {0, "&Arrange"},
        {0, ""},
        {kCmdCut, "Cu&t"},
        {kCmdCopy, "&Copy"},
        {kCmdDuplicate, "Dupl&icate"},
        {kCmdRemove, "&Remove"},
        {0, ""},
        {kCmdProperties, "&Properties"},
    };
    QCOMPARE(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      QCOMPARE(entries[i].id, expected[i].first);
      QCOMPARE(entries[i].caption, expected[i].second);
      // Id 0 marks separators and the Arrange popup, which carry no command, so only their
      // captions are compared.
      if (entries[i].id != 0) {
        QVERIFY(entries[i].enabled);
      }
    }
  }

  // With items 1 and 3 selected, right-clicking item 3 keeps both selected. Only Remove, Cut, Copy
  // and Duplicate stay enabled, and the scripted Remove choice runs.
  void oneOfTwoSelectedKeepsBothAndOffersOnlyWhatActsOnMany() {
    Designer designer;
    designer.PlaceGumps(kRow);
    Select(designer.page(), {1, 3});
    designer.runner.menuSteps.push_back(Choose(kCmdRemove));

    designer.RightClick(OnItem(3));

    QCOMPARE(designer.runner.menus.size(), std::size_t{1});
    for (const ScriptedRunner::MenuEntry& entry : designer.runner.menus[0].entries) {
      if (entry.id != 0) {
        const bool many = entry.id == kCmdRemove || entry.id == kCmdCut || entry.id == kCmdCopy ||
                          entry.id == kCmdDuplicate;
        QVERIFY2(entry.enabled == many, qPrintable(entry.caption));
      }
    }
    // Remove takes every selected item, not only the one under the mouse.
    QCOMPARE(designer.Xs(), (std::vector<int>{100, 300}));
    QCOMPARE(designer.HitTest(210, 110), -1);  // recomposed without them
    // The gump that was at x 300 is now index 1 of the two left, so canvas (310, 110) hits 1.
    QCOMPARE(designer.HitTest(310, 110), 1);
  }

  // With no menu step queued the menu closes unchosen. One menu was shown, no item moved, and the
  // clicked item 0 became the only selection.
  void closingTheMenuWithoutAChoiceChangesNothingMore() {
    Designer designer;
    designer.PlaceGumps(kRow);
    designer.RightClick(OnItem(0));
    QCOMPARE(designer.runner.menus.size(), std::size_t{1});
    QCOMPARE(designer.Xs(), (std::vector<int>{100, 200, 300, 400}));
    QCOMPARE(SelectedIndexes(designer.page()), (std::vector<int>{0}));
  }

  // Each row gives the command, the index right-clicked, and each item's expected x, bottom first.
  // The rows that start at the top or bottom end check that such a move changes nothing.
  void layerCommandsMoveTheItemUnderTheMouse_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("index");
    QTest::addColumn<std::vector<int>>("order");  // x of each item, bottom first
    // One layer up on index 1 swaps it with index 2, so x 200 and 300 trade places: 100, 300, 200,
    // 400.
    QTest::newRow("one layer up") << int{kCmdLayerUp} << 1 << std::vector<int>{100, 300, 200, 400};
    QTest::newRow("one layer up from the top")
        << int{kCmdLayerUp} << 3 << std::vector<int>{100, 200, 300, 400};
    QTest::newRow("one layer down")
        << int{kCmdLayerDown} << 2 << std::vector<int>{100, 300, 200, 400};
    QTest::newRow("one layer down from the bottom")
        << int{kCmdLayerDown} << 0 << std::vector<int>{100, 200, 300, 400};
    QTest::newRow("to the top") << int{kCmdLayerTop} << 0 << std::vector<int>{200, 300, 400, 100};
    QTest::newRow("to the bottom")
        << int{kCmdLayerBottom} << 3 << std::vector<int>{400, 100, 200, 300};
  }

  void layerCommandsMoveTheItemUnderTheMouse() {
    QFETCH(int, command);
    QFETCH(int, index);
    QFETCH(std::vector<int>, order);
    Designer designer;
    designer.PlaceGumps(kRow);
    designer.runner.menuSteps.push_back(Choose(command));

    designer.RightClick(OnItem(index));

    QCOMPARE(designer.Xs(), order);
    // The view was recomposed: the hit map names each item's new index.
    for (std::size_t i = 0; i < order.size(); ++i) {
      // Each item's x plus 10 must hit its new index. For example, after to the top, (110, 110)
      // hits 3.
      QCOMPARE(designer.HitTest(order[i] + 10, 110), static_cast<int64_t>(i));
    }
  }
};

// A static object registers the class under this name when the program starts.
static RegisterTest<ItemMenuTest> registration("ItemMenuTest");

#include "item_menu_test.moc"
