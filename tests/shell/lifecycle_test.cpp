/*
 * Tests the main window over its lifetime: the cache ageing timer, rebuilding after a display
 * change, drawing in palette colours, the background colour dialog and the About box. Dialogs are
 * driven through the runner's dialogSteps. Each queued function receives the opened dialog, may
 * change and close it, and returns its result, while dialogsRun counts the dialogs run. kIdleGump
 * is put straight into the gump image cache, so only the window's cache handling can change its
 * entry.
 */
#include <QColorDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include "dialogs/colour_choice.h"
#include "resources/menus.h"
#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "support/image_fixtures.h"
#include "test_registry.h"

namespace {

// A cached gump no item uses, so only ageing or freeing can touch it.
constexpr uint32_t kIdleGump = 1234;

}  // namespace

class LifecycleTest : public QObject {
  Q_OBJECT

 private slots:
  // The idle image starts at age 255. The test waits up to 5000 ms after the timer starts for its
  // age to fall below 254.
  void cacheTimerAgesTheCaches() {
    Designer designer;
    ClientData& data = designer.window().clientData();
    PutGumpImage(data, kIdleGump, {"#"});
    data.gumpImageCache[kIdleGump]->age = 255;

    designer.window().StartCacheTimer();

    QTRY_VERIFY_WITH_TIMEOUT(data.gumpImageCache[kIdleGump]->age < 254, 5000);
  }

  // Each row names one display signal: the window moving to a screen, or the screen's geometry or
  // logical DPI changing.
  void displayChangeFreesTheCachesAndRebuildsTheView_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("moved to another screen") << "screen";
    QTest::newRow("the screen's mode changed") << "geometry";
    QTest::newRow("the screen's scale changed") << "dpi";
  }

  // The signals are emitted by hand with unchanged values. Handling them must still free the
  // caches and compose the view again.
  void displayChangeFreesTheCachesAndRebuildsTheView() {
    QFETCH(QString, change);
    Designer designer;
    ClientData& data = designer.window().clientData();
    ViewWidget& view = designer.view();
    PutGumpImage(data, kIdleGump, {"#"});
    view.state().canvas.Fill(0x123456);  // stale, as a canvas of the old screen

    QWindow* window = designer.window().windowHandle();
    QVERIFY(window != nullptr);
    QScreen* screen = window->screen();
    if (change == "screen") {
      emit window->screenChanged(screen);
    } else if (change == "geometry") {
      emit screen->geometryChanged(screen->geometry());
    } else {
      emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
    }

    // The idle gump's cached image is freed. The sample gump is drawn blue again, which needs its
    // image decoded afresh.
    QVERIFY(data.gumpImageCache[kIdleGump] == nullptr);
    QCOMPARE(view.state().canvas.at(900, 700), 0x000000u);  // composed again
    QCOMPARE(view.state().canvas.at(60, 285), 0x0000FFu);   // its images decoded again
    QCOMPARE(QSize(view.state().windowBuffer.width(), view.state().windowBuffer.height()),
             view.DeviceSize());
  }

  // The view draws its rulers and frame in the palette's colours, and the
  // widget shows the window buffer as it stands.
  void viewShowsItsBufferInThePaletteColours() {
    Designer designer;
    ViewWidget& view = designer.view();
    const ViewState& state = view.state();
    QCOMPARE(state.colours, ColoursFromPalette(view.palette()));
    // Pixel (1, 1), outside the canvas, is drawn in the palette's Button colour. Masking to the
    // low 24 bits leaves the alpha byte out of the comparison.
    QCOMPARE(state.windowBuffer.at(1, 1) & 0xFFFFFFu,
             static_cast<uint32_t>(view.palette().color(QPalette::Button).rgb()) & 0xFFFFFFu);

    // A grab of the widget must match the window buffer at each sample point.
    const QImage shot = view.grab().toImage();
    for (const QPoint point : {QPoint(1, 1), QPoint(30, 8), QPoint(8, 30), QPoint(80, 305),
                               QPoint(500, 500), QPoint(1060, 400)}) {
      QCOMPARE(shot.pixel(point) & 0xFFFFFFu,
               state.windowBuffer.at(point.x(), point.y()) & 0xFFFFFFu);
    }
  }

  void backgroundColourIsChosenWithTheCustomColoursKept() {
    Designer designer;
    Document& document = designer.document();
    ViewState& view = designer.view().state();
    document.backgroundColour = 0x00402010;  // COLORREF: red 0x10, green 0x20, blue 0x40
    QColor opened;
    designer.runner.dialogSteps.push_back([&opened](QDialog& dialog) {
      auto& chooser = static_cast<QColorDialog&>(dialog);
      opened = chooser.currentColor();
      chooser.setCurrentColor(QColor(0x11, 0x22, 0x33));
      QColorDialog::setCustomColor(3, QColor(0xAA, 0xBB, 0xCC));  // the user keeps one
      return Accept(dialog);
    });

    designer.window().Command(kCmdBackgroundColour)->trigger();

    QCOMPARE(opened, QColor(0x10, 0x20, 0x40));
    // Choosing red 0x11, green 0x22, blue 0x33 stores 0x00332211, with red in the low byte. The
    // view gets the same value and recomposes in it.
    QCOMPARE(document.backgroundColour, 0x00332211u);
    QCOMPARE(view.backgroundColour, 0x00332211u);
    QCOMPARE(view.canvas.at(900, 700), 0x112233u);  // recomposed in the new colour
    // Custom slot 3, set while the dialog was open, is kept in the document after accepting, in
    // the same byte order.
    QCOMPARE(document.customColours[3], 0x00CCBBAAu);

    // The next opening starts from the document's custom colours, and a cancel
    // changes no colour.
    QColorDialog::setCustomColor(3, Qt::white);
    // Slot 3 is overwritten with white beforehand. Reading 0xAA, 0xBB, 0xCC inside the second
    // dialog shows the window restored it from the document.
    QColor customThree;
    designer.runner.dialogSteps.push_back([&customThree](QDialog& dialog) {
      customThree = QColorDialog::customColor(3);
      static_cast<QColorDialog&>(dialog).setCurrentColor(Qt::red);
      // Rejecting after picking red must leave both stored colours at 0x00332211.
      dialog.reject();
      return dialog.result();
    });
    designer.window().Command(kCmdBackgroundColour)->trigger();

    QCOMPARE(customThree, QColor(0xAA, 0xBB, 0xCC));
    QCOMPARE(document.backgroundColour, 0x00332211u);
    QCOMPARE(view.backgroundColour, 0x00332211u);
    QCOMPARE(designer.runner.dialogsRun, 2);
  }

  // The dialog's widgets are found by object name: the text edit 1061 holds the credits, and the
  // button 1 is OK, whose click closes the dialog.
  void aboutBoxNamesTheProgramAndItsVersion() {
    Designer designer;
    QStringList labels;
    QString credits;
    bool creditsReadOnly = false;
    QString okCaption;
    QString title;
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      title = dialog.windowTitle();
      for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        labels << label->text();
      }
      if (const auto* box = dialog.findChild<QTextEdit*>("1061")) {
        credits = box->toPlainText();
        creditsReadOnly = box->isReadOnly();
      }
      if (auto* ok = dialog.findChild<QPushButton*>("1")) {
        okCaption = ok->text();
        ok->click();
      }
      return dialog.result();
    });

    designer.window().Command(kCmdAbout)->trigger();

    QCOMPARE(title, QString("About"));
    // Exactly one label must carry the program's name; the joined labels are printed if not.
    QVERIFY2(labels.filter("Morvane").size() == 1, qPrintable(labels.join('|')));
    QVERIFY(labels.contains("v 0.2"));
    QVERIFY(creditsReadOnly);
    QVERIFY(credits.contains("Thanks"));
    QVERIFY(credits.contains(".ini"));
    QVERIFY2(credits.contains(".mgump") && !credits.contains("cannot"), qPrintable(credits));
    QCOMPARE(okCaption, QString("OK"));
    QCOMPARE(designer.runner.dialogsRun, 1);
  }
};

static RegisterTest<LifecycleTest> registration("LifecycleTest");

#include "lifecycle_test.moc"
