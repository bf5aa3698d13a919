/*
 * Tests mouse handling in the view. A left drag moves the pressed item and holds the mouse until
 * release, a right-click during a drag opens no menu, and Shift-clicks add items to or remove them
 * from the selection. Each test places two sample gumps, at canvas x 100 and 300.
 */
#include <QTest>

#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "test_registry.h"

class MouseTest : public QObject {
  Q_OBJECT

 private slots:
  void leftDragMovesTheItemUnderThePointer() {
    Designer designer;
    designer.PlaceGumps({{100, 100}, {300, 100}});
    ViewWidget& view = designer.view();
    const QPoint from = Designer::Client(110, 110);

    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
    QVERIFY(view.mouseCaptured());
    QCOMPARE(view.cursor().shape(), Qt::SizeAllCursor);
    // Five moves of (5, 3) add up to (25, 15), so the gump at (100, 100) ends at (125, 115), still
    // selected, and is hit there.
    for (int step = 1; step <= 5; ++step) {
      QTest::mouseMove(&view, from + QPoint(5 * step, 3 * step));
    }
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, from + QPoint(25, 15));

    QCOMPARE(designer.Xs(), (std::vector<int>{125, 300}));
    QCOMPARE(designer.page()[0].y, 115);
    QCOMPARE(designer.page()[0].selected, uint8_t{1});
    QVERIFY(!view.mouseCaptured());
    QCOMPARE(view.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(designer.HitTest(130, 120), 0);  // drawn where it now lies
  }

  // The item menu could reorder or remove items under the drag, whose item
  // is known by its index until the release: it does not open meanwhile.
  void rightClickDuringALeftDragOpensNoMenu() {
    Designer designer;
    designer.PlaceGumps({{100, 100}, {300, 100}});
    ViewWidget& view = designer.view();
    const QPoint from = Designer::Client(110, 110);

    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&view, from + QPoint(10, 0));
    // This right-click on the second gump comes while the drag holds the mouse, and no menu may
    // record it.
    designer.RightClick(Designer::Client(310, 110));
    QVERIFY(designer.runner.menus.empty());
    QTest::mouseMove(&view, from + QPoint(20, 5));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, from + QPoint(20, 5));

    // The drag still ends at the release point, x 100 + 20. The right-click selected nothing.
    QCOMPARE(designer.Xs(), (std::vector<int>{120, 300}));
    QCOMPARE(designer.page()[0].selected, uint8_t{1});
    QCOMPARE(designer.page()[1].selected, uint8_t{0});

    // Once the drag has ended, the same right-click opens a menu.
    designer.RightClick(Designer::Client(310, 110));
    QCOMPARE(designer.runner.menus.size(), std::size_t{1});
  }

  void shiftReachesTheView() {
    Designer designer;
    designer.PlaceGumps({{100, 100}, {300, 100}});
    ViewWidget& view = designer.view();

    // A plain click selects item 0, and Shift-click adds item 1. A second Shift-click on item 0
    // deselects it and keeps item 1.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, Designer::Client(110, 110));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier, Designer::Client(310, 110));
    QCOMPARE(CountSelected(designer.page()), 2u);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier, Designer::Client(110, 110));
    QCOMPARE(designer.page()[0].selected, uint8_t{0});
    QCOMPARE(designer.page()[1].selected, uint8_t{1});
  }
};

static RegisterTest<MouseTest> registration("MouseTest");

#include "mouse_test.moc"
