#include <QImage>
#include <QPixmap>
#include <QTest>

#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "test_registry.h"

// Run with a scale factor above 1 (QT_SCALE_FACTOR=2): the canvas must stay
// 1:1 with the screen's pixels, and the mouse must land on the canvas pixel
// under it.
class HighDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void canvasIsShownPixelForPixel() {
    Designer designer;
    designer.PlaceGumps({{100, 100}});
    ViewWidget& view = designer.view();
    const qreal ratio = view.devicePixelRatioF();
    if (ratio < 1.5) {
      // A skip in initTestCase would also end the classes run after this one.
      QSKIP("needs a scale factor of 2, e.g. QT_SCALE_FACTOR=2");
    }
    QCOMPARE(view.DeviceSize(), view.size() * ratio);
    const ViewState& state = view.state();
    QCOMPARE(QSize(state.windowBuffer.width(), state.windowBuffer.height()), view.DeviceSize());

    const QImage shot = view.grab().toImage();
    QCOMPARE(shot.size(), view.DeviceSize());
    // The gump's left edge falls between two device pixels, unblurred.
    QCOMPARE(shot.pixel(20 + 99, 20 + 110) & 0xFFFFFF, 0x000000u);
    QCOMPARE(shot.pixel(20 + 100, 20 + 110) & 0xFFFFFF, 0x0000FFu);
    QCOMPARE(shot.pixel(20 + 139, 20 + 129) & 0xFFFFFF, 0x0000FFu);
    QCOMPARE(shot.pixel(20 + 140, 20 + 129) & 0xFFFFFF, 0x000000u);
  }

  void mouseWorksInDevicePixels() {
    Designer designer;
    designer.PlaceGumps({{100, 100}});
    ViewWidget& view = designer.view();
    const qreal ratio = view.devicePixelRatioF();
    if (ratio < 1.5) {
      // A skip in initTestCase would also end the classes run after this one.
      QSKIP("needs a scale factor of 2, e.g. QT_SCALE_FACTOR=2");
    }
    const QPoint onItem = (QPointF(Designer::Client(110, 110)) / ratio).toPoint();

    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, onItem);
    QTest::mouseMove(&view, onItem + QPoint(10, 5));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, onItem + QPoint(10, 5));
    QCOMPARE(QPoint(designer.page()[0].x, designer.page()[0].y),
             QPoint(100, 100) + (QPointF(10, 5) * ratio).toPoint());

    const QPoint moved = (QPointF(Designer::Client(130, 115)) / ratio).toPoint();
    designer.RightClick(moved);
    QCOMPARE(designer.runner.menus.size(), std::size_t{1});
    QCOMPARE(designer.runner.menus[0].position, view.mapToGlobal(moved));
  }
};

static RegisterTest<HighDpiTest> registration("HighDpiTest");

#include "high_dpi_test.moc"
