/*
 * Tests the image picker dialog by running it through a scripted runner and checking what the user
 * would see and get back. Each test builds a Session holding client image data, a document and a
 * view in a known background colour, and fills the gump or art index. It then calls RunImagePicker
 * with a step that works the shown dialog through the Picker helper and closes it with a button.
 * The id the picker yields is checked both as the return value and in the context's pickerImageId.
 * Checks cover list text and order, preselection, OK versus Cancel, pixel-exact preview drawing,
 * repaint timing and the background colour button.
 */
#include "dialogs/image_picker.h"

#include <QColorDialog>
#include <QDialog>
#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/image_caches.h"
#include "dialogs/dialog_context.h"
#include "document/document.h"
#include "raster/colour.h"
#include "resources/dialog_templates.h"
#include "resources/template_builder.h"
#include "scripted_runner.h"
#include "support/fake_view_host.h"
#include "support/image_fixtures.h"
#include "test_registry.h"
#include "view/view_window.h"
#include "widget_helpers.h"

// Lets QTest data columns hold PickerKind values.
Q_DECLARE_METATYPE(PickerKind)

namespace {

constexpr uint32_t kBackgroundRef = 0x00302010;  // COLORREF
// kBackgroundRef is the document's colour in COLORREF byte order; kBackground is the same colour
// after ColourFromColorRef, the form in which preview and canvas pixels are compared once Rgb
// drops the alpha byte.
constexpr uint32_t kBackground = ColourFromColorRef(kBackgroundRef);

// The picker's controls, found by id as the user sees them.
struct Picker {
  // Holds a reference only, so a Picker must not outlive the dialog it was built over.
  explicit Picker(QDialog& shown) : dialog(shown) {}
  // Controls are looked up by an objectName equal to their decimal id, so this depends on the
  // dialog naming its widgets that way.
  QListView& list() const { return *dialog.findChild<QListView*>(QString::number(kIdPickerList)); }
  QWidget& preview() const {
    return *dialog.findChild<QWidget*>(QString::number(kIdPickerPreview));
  }
  QPushButton& button(int id) const { return *dialog.findChild<QPushButton*>(QString::number(id)); }
  // Reads the display text of column 0 for every row in model order, which is the order the list
  // shows.
  std::vector<QString> Lines() const {
    std::vector<QString> lines;
    const QAbstractItemModel* model = list().model();
    for (int row = 0; row < model->rowCount(); ++row) {
      lines.push_back(model->index(row, 0).data().toString());
    }
    return lines;
  }
  // Reads the id stored on each row under Qt::UserRole; tests compare it with the number printed
  // in the same line.
  std::vector<uint32_t> AttachedIds() const {
    std::vector<uint32_t> ids;
    const QAbstractItemModel* model = list().model();
    for (int row = 0; row < model->rowCount(); ++row) {
      ids.push_back(model->index(row, 0).data(Qt::UserRole).toUInt());
    }
    return ids;
  }
  // Returns -1 when nothing is selected, and otherwise the first selected row.
  int SelectedRow() const {
    const QModelIndexList rows = list().selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
  }
  QModelIndex Row(int row) const { return list().model()->index(row, 0); }
  // Scrolls first because visualRect of a row outside the viewport gives a point the click would
  // miss.
  void ClickRow(int row) const {
    list().scrollTo(Row(row));
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualRect(Row(row)).center());
  }
  // The preview as the screen shows it, one image pixel per device pixel.
  QImage Shot() const { return preview().grab().toImage(); }
  bool Show() const { return ShowActive(dialog); }
  // The result read after the click is what the step returns, so the runner sees the dialog end as
  // the button would end it.
  int Click(int id) const {
    button(id).click();
    return dialog.result();
  }

  QDialog& dialog;
};

uint32_t Rgb(const QImage& image, int x, int y) {
  // Masks off the alpha byte so only the 24-bit colour is compared, e.g. 0xFF123456 becomes
  // 0x123456.
  return image.pixel(x, y) & 0x00FFFFFFu;
}

// Scans row by row and stops at the first match; an empty image gives false.
bool Contains(const QImage& image, uint32_t colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Rgb(image, x, y) == colour) {
        return true;
      }
    }
  }
  return false;
}

// Counts the paints of a widget, to see whether a change repainted it at
// once or only asked for a later paint.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
    }
    // Passes every event on unchanged, so counting never stops the widget from painting.
    return QObject::eventFilter(watched, event);
  }
};

// One picker session: a client, a document in a known colour and a view
// that shows it.
struct Session {
  // The document colour is set and the view is then sent GVM_SETBKCOLOR with the same value, so
  // document, view and preview all start from kBackgroundRef.
  Session() {
    SetUpDocument(document);
    document.backgroundColour = kBackgroundRef;
    CreateView(view, &host, data.get());
    SendViewRequest(view, {GVM_SETBKCOLOR, nullptr, kBackgroundRef, 0});
  }

  // The preselected id goes into the context before the run, and the step is queued on the runner
  // that the context refers to.
  int32_t Run(PickerKind kind, int32_t preselect, ScriptedRunner::DialogStep step) {
    context.pickerImageId = preselect;
    runner.dialogSteps.push_back(std::move(step));
    return RunImagePicker(&owner, kind, context);
  }

  // Declared before context, which binds references to *data, document, view and runner; member
  // order guarantees they exist when context is built.
  std::unique_ptr<ClientData> data = std::make_unique<ClientData>();
  Document document;
  FakeViewHost host;
  ViewState view;
  ScriptedRunner runner;
  DialogContext context{*data, document, view, runner};
  // Passed as the picker's owner; the first test checks the dialog's parent widget against it.
  QWidget owner;
};

}  // namespace

class ImagePickerTest : public QObject {
  Q_OBJECT

 private slots:
  void listsEveryIdOfItsIndexInIdOrder_data() {
    QTest::addColumn<PickerKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<uint32_t>("previewColour");
    // Each line is the id in hex padded to four digits, a tab, the decimal id and " (p)" when the
    // entry is patched; ids above 0xFFFF simply take more hex digits.
    QTest::newRow("gump") << PickerKind::Gump << "Select Gump Image"
                          << QStringList{"0x0005\t5",     "0x000A\t10",    "0x012C\t300 (p)",
                                         "0x0A3C\t2620",  "0xFFFF\t65535", "0x11153\t69971",
                                         "0x1116F\t69999"}
                          << PictureColour('r');
    QTest::newRow("tile") << PickerKind::Tile << "Select Tile Image"
                          << QStringList{"0x000A\t10", "0x401B\t16411 (p)"} << PictureColour('g');
  }
  void listsEveryIdOfItsIndexInIdOrder() {
    QFETCH(PickerKind, kind);
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    QFETCH(uint32_t, previewColour);
    Session session;
    ClientData& data = *session.data;
    // A newer client's gump index, larger than the first clients' 65,536.
    data.gumpIndex.resize(70000);
    data.gumpImageCache.resize(70000);
    // Inserted in descending order, so the ascending order expected in the lines must come from
    // the picker.
    for (const uint32_t id : {69999u, 69971u, 65535u, 2620u, 300u, 5u}) {
      PutGumpImage(data, id, {"b"});
    }
    data.gumpIndex[300]->patched = 1;
    // The same id in both indexes: each picker previews from its own.
    PutGumpImage(data, 10, {"r"});
    PutArtImage(data, 10, {"g"});
    PutArtImage(data, 16411, {"b"});
    data.artIndex[16411]->patched = 1;

    QString shownTitle;
    std::vector<QString> shownLines;
    std::vector<uint32_t> ids;
    QString focus;
    QImage shot;
    const QWidget* owner = nullptr;
    // Id 10 is preselected and exists in both indexes, so the first preview pixel is red for the
    // gump picker and green for the tile picker.
    session.Run(kind, 10, [&](QDialog& dialog) {
      const Picker picker(dialog);
      owner = dialog.parentWidget();
      shownTitle = dialog.windowTitle();
      shownLines = picker.Lines();
      ids = picker.AttachedIds();
      focus = dialog.focusWidget() != nullptr ? dialog.focusWidget()->objectName() : QString();
      shot = picker.Shot();
      return picker.Click(kIdCancel);
    });

    QCOMPARE(shownTitle, title);
    QCOMPARE(shownLines, std::vector<QString>(lines.begin(), lines.end()));
    // Each line carries the id it shows.
    QCOMPARE(ids.size(), shownLines.size());
    for (std::size_t row = 0; row < ids.size(); ++row) {
      // Extracts the decimal id from a line, e.g. "0x012C\t300 (p)" gives "300 (p)" after the tab,
      // then "300".
      QCOMPARE(ids[row], shownLines[row].section('\t', 1).section(' ', 0, 0).toUInt());
    }
    QCOMPARE(focus, QString::number(kIdOk));
    QCOMPARE(Rgb(shot, 0, 0), previewColour);
    QCOMPARE(owner, &session.owner);
  }

  // With no images there is no line to select, so OK yields -1 and overwrites the preselected 5 in
  // the context.
  void emptyIndexGivesAnEmptyListAndOkGivesMinusOne() {
    Session session;
    int lines = -1;
    const int32_t result = session.Run(PickerKind::Gump, 5, [&](QDialog& dialog) {
      const Picker picker(dialog);
      lines = picker.list().model()->rowCount();
      return picker.Click(kIdOk);
    });
    QCOMPARE(lines, 0);
    QCOMPARE(result, -1);
    QCOMPARE(session.context.pickerImageId, -1);
  }

  void preselectsTheGivenIdOnly_data() {
    QTest::addColumn<int32_t>("preselect");
    QTest::addColumn<int>("row");
    // Ids 0 to 1999 fill rows 0 to 1999, so an id below 2000 sits at the row of the same number
    // and 65535 is row 2000.
    QTest::newRow("id with an image, far down") << 1500 << 1500;
    QTest::newRow("the last id") << 65535 << 2000;
    QTest::newRow("none") << -1 << -1;
    // Neither 5001 nor 70000 has an image, so no row is selected even though an id was given.
    QTest::newRow("id without an image") << 5001 << -1;
    QTest::newRow("id above 65535") << 70000 << -1;
  }
  void preselectsTheGivenIdOnly() {
    QFETCH(int32_t, preselect);
    QFETCH(int, row);
    Session session;
    for (uint32_t id = 0; id < 2000; ++id) {
      PutGumpImage(*session.data, id, {"r"});
    }
    PutGumpImage(*session.data, 65535, {"r"});

    // -2 stays only if the step never reached the selection check, which distinguishes that case
    // from -1 for no selection.
    int selected = -2;
    bool inView = false;
    bool previewShown = false;
    session.Run(PickerKind::Gump, preselect, [&](QDialog& dialog) {
      const Picker picker(dialog);
      if (!picker.Show()) {
        return int{QDialog::Rejected};
      }
      selected = picker.SelectedRow();
      const QModelIndex current = picker.list().currentIndex();
      const QRect line = picker.list().visualRect(current);
      // The preselected line must lie vertically inside the viewport, which shows the picker
      // scrolled it into view.
      inView = current.isValid() && line.top() >= 0 &&
               line.bottom() <= picker.list().viewport()->rect().bottom();
      // The one-pixel image leaves the rest of the preview in the background colour, so finding
      // kBackground shows a preview was drawn; with no selection none is expected.
      previewShown = Contains(picker.Shot(), kBackground);
      return picker.Click(kIdCancel);
    });
    QCOMPARE(selected, row);
    QCOMPARE(inView, row >= 0);
    QCOMPARE(previewShown, row >= 0);
  }

  void endsWithTheSelectedIdOnOkOnly_data() {
    QTest::addColumn<int32_t>("preselect");
    QTest::addColumn<int>("clickedRow");  // -1: none
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("button");
    QTest::addColumn<int32_t>("result");
    // The rows are ids 5, 300 and 2620, so row 0 gives 5 and row 2 gives 2620.
    QTest::newRow("OK on the preselected line") << 300 << -1 << false << kIdOk << 300;
    QTest::newRow("OK on a clicked line") << 300 << 0 << false << kIdOk << 5;
    QTest::newRow("OK with nothing selected") << -1 << -1 << false << kIdOk << -1;
    QTest::newRow("Cancel on a selected line") << 300 << 2 << false << kIdCancel << -1;
    // A double-click must select without closing the dialog; the id is given only when OK follows.
    QTest::newRow("double-click, then OK") << -1 << 2 << true << kIdOk << 2620;
    QTest::newRow("double-click, then Cancel") << 300 << 2 << true << kIdCancel << -1;
  }
  void endsWithTheSelectedIdOnOkOnly() {
    QFETCH(int32_t, preselect);
    QFETCH(int, clickedRow);
    QFETCH(bool, doubleClick);
    QFETCH(int, button);
    QFETCH(int32_t, result);
    Session session;
    for (const uint32_t id : {5u, 300u, 2620u}) {
      PutGumpImage(*session.data, id, {"r"});
    }

    bool openAfterClicks = false;
    const int32_t given = session.Run(PickerKind::Gump, preselect, [&](QDialog& dialog) {
      const Picker picker(dialog);
      if (!picker.Show()) {
        return int{QDialog::Rejected};
      }
      if (clickedRow >= 0) {
        const QPoint at = picker.list().visualRect(picker.Row(clickedRow)).center();
        if (doubleClick) {
          QTest::mouseDClick(picker.list().viewport(), Qt::LeftButton, {}, at);
        } else {
          QTest::mouseClick(picker.list().viewport(), Qt::LeftButton, {}, at);
        }
      }
      openAfterClicks = dialog.isVisible() && picker.SelectedRow() == clickedRow;
      return picker.Click(button);
    });
    // Only checked when a row was clicked, since otherwise nothing was done to the selection.
    QVERIFY(clickedRow < 0 || openAfterClicks);
    QCOMPARE(given, result);
    QCOMPARE(session.context.pickerImageId, result);
  }

  // A list box never lets its selection go empty: the gestures that would
  // deselect the line leave it selected, and OK still gives its id.
  void selectedLineCannotBeDeselected_data() {
    QTest::addColumn<QString>("gesture");
    QTest::newRow("Ctrl+click on the selected line") << "ctrl-click";
    QTest::newRow("Ctrl+Space on the selected line") << "ctrl-space";
    QTest::newRow("click below the last line") << "click-below";
  }
  void selectedLineCannotBeDeselected() {
    QFETCH(QString, gesture);
    Session session;
    for (const uint32_t id : {5u, 300u, 2620u}) {
      PutGumpImage(*session.data, id, {"r"});
    }
    int selectedAfter = -2;
    bool previewShown = false;
    const int32_t given = session.Run(PickerKind::Gump, 300, [&](QDialog& dialog) {
      const Picker picker(dialog);
      if (!picker.Show()) {
        return int{QDialog::Rejected};
      }
      // Focus is set so the Ctrl+Space key press reaches the list.
      QListView& list = picker.list();
      list.setFocus();
      if (gesture == "ctrl-click") {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list.visualRect(picker.Row(1)).center());
      } else if (gesture == "ctrl-space") {
        QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
      } else {
        // Aims one line height below the last line's bottom, in empty viewport space beneath the
        // three lines.
        const QRect last = list.visualRect(picker.Row(2));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          QPoint(last.center().x(), last.bottom() + last.height()));
      }
      selectedAfter = picker.SelectedRow();
      previewShown = Contains(picker.Shot(), PictureColour('r'));
      return picker.Click(kIdOk);
    });
    // Row 1 is id 300, the preselected line, which must still be selected after the gesture.
    QCOMPARE(selectedAfter, 1);
    QVERIFY(previewShown);
    QCOMPARE(given, 300);
  }

  void previewDrawsTheImageInTheTopLeftCornerOnTheBackground() {
    Session session;
    ClientData& data = *session.data;
    PutGumpImage(data, 1, {"r.", ".g"});
    // Larger than any preview area, with a marker 1:1 placement must keep.
    Picture large(800, std::string(1000, 'b'));
    // The image has 800 rows of 1000 pixels, and the marker in row 50, column 100 is pixel (100,
    // 50) in device coordinates.
    large[50][100] = 'y';
    PutGumpImage(data, 2, large);
    // Gump 3 is registered at 40 by 40 but cannot be decoded.
    PutUndecodableGump(data, 3, 40, 40);

    struct Expected {
      int row;
      int x, y;  // device pixels; negative counts from the far edge
      uint32_t colour;
    };
    // A "." pixel is transparent, so the background shows through it, and (-1, -1) is the
    // bottom-right device pixel of the shot.
    const std::vector<Expected> cases = {
        {0, 0, 0, PictureColour('r')},   {0, 1, 0, kBackground},  // transparent
        {0, 0, 1, kBackground},          {0, 1, 1, PictureColour('g')},
        {0, 2, 2, kBackground},          {0, -1, -1, kBackground},
        {1, 0, 0, PictureColour('b')},   {1, 100, 50, PictureColour('y')},
        {1, -1, -1, PictureColour('b')},  // clipped, not shrunk
        {2, 0, 0, kBackground},          {2, -1, -1, kBackground},
    };
    std::vector<QImage> shots;
    session.Run(PickerKind::Gump, 1, [&](QDialog& dialog) {
      const Picker picker(dialog);
      if (!picker.Show()) {
        return int{QDialog::Rejected};
      }
      for (int row = 0; row < 3; ++row) {
        picker.ClickRow(row);
        shots.push_back(picker.Shot());
      }
      return picker.Click(kIdCancel);
    });
    QCOMPARE(shots.size(), std::size_t{3});
    // A shot smaller than the 1000 by 800 image, with blue still in its far corner, shows the
    // image was clipped rather than scaled.
    QVERIFY(shots[1].width() < 1000 && shots[1].height() < 800);
    for (const Expected& c : cases) {
      const QImage& shot = shots[static_cast<std::size_t>(c.row)];
      // A negative offset counts back from the far edge, e.g. x = -1 on a shot 300 wide gives 299.
      const int x = c.x < 0 ? shot.width() + c.x : c.x;
      const int y = c.y < 0 ? shot.height() + c.y : c.y;
      QVERIFY2(Rgb(shot, x, y) == c.colour,
               qPrintable(QString("line %1, pixel (%2, %3): %4")
                              .arg(c.row)
                              .arg(x)
                              .arg(y)
                              .arg(Rgb(shot, x, y), 6, 16, QChar('0'))));
    }
    // The undecodable image leaves nothing but the background.
    QVERIFY(!Contains(shots[2], PictureColour('b')));
  }

  // Checks that the preview fetches the image at each paint rather than keeping the decoded copy
  // from the first.
  void previewLooksTheImageUpAgainAtEveryPaint() {
    Session session;
    PutGumpImage(*session.data, 7, {"r"});
    uint32_t before = 0;
    uint32_t after = 0;
    session.Run(PickerKind::Gump, 7, [&](QDialog& dialog) {
      const Picker picker(dialog);
      before = Rgb(picker.Shot(), 0, 0);
      // The caches age out and free the image; it comes back decoded anew.
      FreeImageCaches(*session.data);
      PutGumpImage(*session.data, 7, {"g"});
      after = Rgb(picker.Shot(), 0, 0);
      return picker.Click(kIdCancel);
    });
    QCOMPARE(before, PictureColour('r'));
    QCOMPARE(after, PictureColour('g'));
  }

  void selectionChangeRepaintsThePreviewAtOnce() {
    Session session;
    PutGumpImage(*session.data, 1, {"r"});
    PutGumpImage(*session.data, 2, {"g"});
    int paintsOnKey = 0;
    uint32_t shown = 0;
    session.Run(PickerKind::Gump, 1, [&](QDialog& dialog) {
      const Picker picker(dialog);
      if (!picker.Show()) {
        return int{QDialog::Rejected};
      }
      // Flushes the paints pending from showing the dialog, so the counter sees only what the key
      // press causes.
      QCoreApplication::processEvents();
      PaintCounter counter(picker.preview());
      picker.list().setFocus();
      QTest::keyClick(&picker.list(), Qt::Key_Down);
      paintsOnKey = counter.paints;  // no event loop has run since
      shown = Rgb(picker.Shot(), 0, 0);
      return picker.Click(kIdCancel);
    });
    QVERIFY(paintsOnKey > 0);
    QCOMPARE(shown, PictureColour('g'));
  }

  void colourButtonRecoloursPreviewAndCanvas_data() {
    QTest::addColumn<bool>("accepted");
    QTest::newRow("colour chosen") << true;
    QTest::newRow("chooser cancelled") << false;
  }
  void colourButtonRecoloursPreviewAndCanvas() {
    QFETCH(bool, accepted);
    Session session;
    PutGumpImage(*session.data, 1, {"r."});
    const QColor chosen(0x12, 0x34, 0x56);
    // A cancelled chooser must leave preview, document and canvas in the original background.
    const uint32_t expected = accepted ? 0x123456u : kBackground;

    bool chooserOwnedByPicker = false;
    int paintsAfterChooser = 0;
    QImage shot;
    const int32_t result = session.Run(PickerKind::Gump, 1, [&](QDialog& dialog) {
      const Picker picker(dialog);
      if (!picker.Show()) {
        return int{QDialog::Rejected};
      }
      QCoreApplication::processEvents();
      PaintCounter counter(picker.preview());
      // Queued from inside the picker's step, so it is the step waiting when the colour button
      // opens its chooser.
      session.runner.dialogSteps.push_back([&](QDialog& chooser) {
        chooserOwnedByPicker = chooser.parentWidget() == &dialog;
        auto* colours = qobject_cast<QColorDialog*>(&chooser);
        // A chooser that is not a QColorDialog is rejected, so the colour checks then fail instead
        // of crashing.
        if (colours == nullptr || !accepted) {
          chooser.reject();
          return chooser.result();
        }
        colours->setCurrentColor(chosen);
        chooser.accept();
        return chooser.result();
      });
      picker.Click(kIdPickerColour);
      paintsAfterChooser = counter.paints;
      shot = picker.Shot();
      return picker.Click(kIdOk);
    });
    QVERIFY(chooserOwnedByPicker);
    QVERIFY(paintsAfterChooser > 0);
    QCOMPARE(Rgb(shot, 0, 0), PictureColour('r'));
    // Pixel (1, 0) of the image is transparent, so it shows whichever background is current.
    QCOMPARE(Rgb(shot, 1, 0), expected);
    QCOMPARE(ColourFromColorRef(session.document.backgroundColour), expected);
    // The document's colour and a canvas pixel of the view must change along with the preview.
    QCOMPARE(session.view.canvas.at(500, 400), expected);
    // OK on the preselected line still yields id 1 after the chooser has closed.
    QCOMPARE(result, 1);
  }

  // Also run with QT_SCALE_FACTOR=2: one image pixel must land on one device
  // pixel, not on a block of them.
  void previewIsShownPixelForPixel() {
    Session session;
    PutGumpImage(*session.data, 1, {"rg.", "bwy"});
    QImage shot;
    QSize deviceSize;
    qreal ratio = 0;
    session.Run(PickerKind::Gump, 1, [&](QDialog& dialog) {
      const Picker picker(dialog);
      if (!picker.Show()) {
        return int{QDialog::Rejected};
      }
      ratio = picker.preview().devicePixelRatioF();
      // The grab has device pixels, so its size must be the logical size times the ratio for one
      // image pixel to map to one device pixel.
      deviceSize = picker.preview().size() * ratio;
      shot = picker.Shot();
      return picker.Click(kIdCancel);
    });
    QCOMPARE(shot.size(), deviceSize);
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
      // A ratio below 1.5 means the environment's scale factor had no effect, so the test would
      // not show anything about scaling.
      QVERIFY2(ratio >= 1.5, "the scale factor did not take");
    }
    // The 3 by 2 image placed in the top-left corner, with one more column and row that must be
    // background.
    const std::vector<std::string> expected = {"rg..", "bwy.", "...."};
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        const char c = expected[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        QCOMPARE(Rgb(shot, x, y), c == '.' ? kBackground : PictureColour(c));
      }
    }
  }
};

// Registers the suite under this name for the test runner.
static const RegisterTest<ImagePickerTest> registered("ImagePickerTest");

#include "image_picker_test.moc"
