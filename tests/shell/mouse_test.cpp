#include <QTest>

#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "support/item_builders.h"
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
  void rightClickDuringALeftDragOpensNoMenu_data() {
    QTest::addColumn<QPoint>("press");  // client points
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QRect>("expectedFirst");  // the items' geometry afterwards
    QTest::addColumn<QRect>("expectedFrame");
    QTest::addColumn<int>("guides");
    const QRect gump(100, 100, kSampleGumpWidth, kSampleGumpHeight);
    const QRect frame(300, 200, 100, 60);
    QTest::newRow("move") << Designer::Client(110, 110) << Designer::Client(130, 115)
                          << gump.translated(20, 5) << frame << 0;
    // The selected frame's right-middle handle.
    QTest::newRow("resize") << Designer::Client(403, 230) << Designer::Client(423, 230) << gump
                            << frame.adjusted(0, 0, 20, 0) << 0;
    QTest::newRow("guide drag") << QPoint(520, 8) << QPoint(540, 8) << gump << frame << 1;
  }

  void rightClickDuringALeftDragOpensNoMenu() {
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(QRect, expectedFirst);
    QFETCH(QRect, expectedFrame);
    QFETCH(int, guides);
    Designer designer;
    designer.PlaceGumps({{100, 100}});
    AppendItem(designer.page(), Item(ItemResizePic).At(300, 200).Size(100, 60).Image(5100));
    designer.page()[1].selected = 1;
    designer.view().Send({GVM_REFRESH, nullptr, 0, 0});
    ViewWidget& view = designer.view();

    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(&view, (press + release) / 2);
    designer.RightClick(Designer::Client(110, 110));
    QVERIFY(designer.runner.menus.empty());
    QTest::mouseMove(&view, release);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, release);

    auto geometry = [&](uint32_t index) {
      const GumpItem& item = designer.page()[index];
      return QRect(item.x, item.y, item.width, item.height);
    };
    QCOMPARE(designer.page().size(), 2u);
    QCOMPARE(geometry(0), expectedFirst);
    QCOMPARE(geometry(1), expectedFrame);
    QCOMPARE(static_cast<int>(view.state().vGuides.size()), guides);

    designer.RightClick(Designer::Client(130, 120));  // on the image, moved or not
    QCOMPARE(designer.runner.menus.size(), std::size_t{1});
  }

  void shiftReachesTheView() {
    Designer designer;
    designer.PlaceGumps({{100, 100}, {300, 100}});
    ViewWidget& view = designer.view();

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
