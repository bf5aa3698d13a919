/*
 * Drives the hue picker and the image dialogs' hue entries through scripted steps. Each test
 * queues lambdas on a ScriptedRunner, which hands them the dialogs in the order they open; each
 * lambda reads controls, types or clicks, then returns the dialog result. Results go into locals
 * declared before the step and are compared only after RunHuePicker or RunItemDialog returns, so a
 * step that never ran leaves its sentinel (-2, true, "unset") and fails the comparison. The picker
 * is tested under both numberings: a gump hue equals its record index, while a tile hue is one
 * above it. A refused OK press returns 0 and leaves the dialog open for the next scripted action.
 */
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <set>

#include "data/hues.h"
#include "dialog_fixture.h"
#include "dialogs/hue_picker.h"
#include "dialogs/item_dialog.h"
#include "resources/dialog_templates.h"
#include "sample_client/hues_writer.h"
#include "support/item_builders.h"
#include "test_registry.h"
#include "widget_helpers.h"

namespace {

// 300 records, more than the grid shows at once, record R named "Hue R".
std::shared_ptr<const HueTable> ManyHues() {
  // Even records get the first ramp value and odd ones the second, so neighbouring swatches
  // differ; the colour test takes its expected colours from the table, not from these constants.
  std::vector<HueRecord> records;
  for (int record = 0; record < 300; ++record) {
    records.push_back(RampHue(record % 2 == 0 ? 0x7C00 : 0x03E0, "Hue " + std::to_string(record)));
  }
  // The table is shared as const, so a test can pass *hues to the picker and still look records up
  // afterwards, as aSwatchShowsEveryColourOfItsRecord does with Find.
  return std::make_shared<const HueTable>(std::move(records));
}

QListView& Grid(QDialog& dialog) {
  return Control<QListView>(dialog, kIdHueGrid);
}

// The selected swatch's record, or -1 with none selected.
int SelectedRecord(QDialog& dialog) {
  // A record counts as selected only when exactly one index is selected, so an empty selection and
  // a multiple one both give -1; the tests use -2 for a step that never ran.
  const QModelIndexList selected = Grid(dialog).selectionModel()->selectedIndexes();
  return selected.size() == 1 ? selected.front().row() : -1;
}

bool SwatchInView(QDialog& dialog, int record) {
  QListView& grid = Grid(dialog);
  const QRect swatch = grid.visualRect(grid.model()->index(record, 0));
  // QRect::contains with a rectangle needs the whole swatch inside the viewport, so a
  // half-scrolled swatch counts as out of view.
  return grid.viewport()->rect().contains(swatch);
}

QString HueName(QDialog& dialog) {
  return Control<QLabel>(dialog, kIdHueName).text();
}

}  // namespace

class HuePickerTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheCurrentHueAsTheItemNumbersIt_data() {
    QTest::addColumn<bool>("tile");
    QTest::addColumn<int>("record");
    // Both rows open on hue 120; tile numbering is one above the record index, so 120 selects
    // record 119 while the field and the returned hue stay 120.
    QTest::newRow("gump image: hue 120 is record 120") << false << 120;
    QTest::newRow("tile image: hue 120 is record 119") << true << 119;
  }
  void opensOnTheCurrentHueAsTheItemNumbersIt() {
    QFETCH(bool, tile);
    QFETCH(int, record);
    ScriptedRunner runner;
    const auto hues = ManyHues();
    // -2 marks a step that never ran, which differs from SelectedRecord's -1 for "nothing
    // selected".
    int selected = -2;
    QString field;
    QString name;
    runner.dialogSteps.push_back([&](QDialog& dialog) {
      selected = SelectedRecord(dialog);
      field = Text(dialog, kIdHueNumber);
      name = HueName(dialog);
      return PressOk(dialog);
    });
    // On OK the picker gives back the number in the field, not the record index;
    // cancelGivesNothing shows Cancel gives nullopt.
    const std::optional<uint32_t> picked =
        RunHuePicker(nullptr, runner, *hues, tile ? HueNumbering::Tile : HueNumbering::Gump, 120);
    QCOMPARE(selected, record);
    QCOMPARE(field, QStringLiteral("120"));
    QCOMPARE(name, QStringLiteral("Hue %1").arg(record));
    QCOMPARE(picked, std::optional<uint32_t>(120));
  }

  // A gump image of hue 0 or 1 stays unhued: its picker offers neither
  // record, and typing 1 selects nothing yet is taken as no hue. Tile images
  // reach record 0 through their hue 1.
  void recordsNoHueReachesAreNotOffered_data() {
    QTest::addColumn<bool>("tile");
    QTest::addColumn<bool>("firstTwoHidden");
    QTest::addColumn<int>("selectedForOne");
    // Typing 1 selects nothing in gump numbering (-1), while in tile numbering hue 1 is record 0.
    QTest::newRow("gump image") << false << true << -1;
    QTest::newRow("tile image") << true << false << 0;
  }
  void recordsNoHueReachesAreNotOffered() {
    QFETCH(bool, tile);
    QFETCH(bool, firstTwoHidden);
    QFETCH(int, selectedForOne);
    ScriptedRunner runner;
    const auto hues = ManyHues();
    // Rows 0 to 2 are read so the test also shows that the hiding stops after two rows.
    bool hidden[3] = {};
    int selected = -2;
    runner.dialogSteps.push_back([&](QDialog& dialog) {
      for (int row = 0; row < 3; ++row) {
        hidden[row] = Grid(dialog).isRowHidden(row);
      }
      // Retype replaces the field's text, and the grid selection follows the typed hue.
      Retype(dialog, kIdHueNumber, "1");
      selected = SelectedRecord(dialog);
      return PressOk(dialog);
    });
    const std::optional<uint32_t> picked =
        RunHuePicker(nullptr, runner, *hues, tile ? HueNumbering::Tile : HueNumbering::Gump, 5);
    QCOMPARE(hidden[0], firstTwoHidden);
    QCOMPARE(hidden[1], firstTwoHidden);
    QVERIFY(!hidden[2]);
    QCOMPARE(selected, selectedForOne);
    // OK still returns 1 in gump numbering, where no swatch matches, and raises no message, unlike
    // a hue beyond the table.
    QCOMPARE(picked, std::optional<uint32_t>(1));
    QVERIFY(runner.messages.empty());
  }

  void typingANumberSelectsAndScrollsToItsSwatch() {
    ScriptedRunner runner;
    const auto hues = ManyHues();
    // Starts true so that a skipped step fails the !farAwayAtFirst check.
    bool farAwayAtFirst = true;
    int selected = -2;
    bool inView = false;
    int selectedAfterUnknown = -2;
    int refusedResult = -1;
    runner.dialogSteps.push_back([&](QDialog& dialog) {
      // When ShowActive fails, the step cancels at once and the sentinels fail the test.
      if (!ShowActive(dialog)) {
        return PressCancel(dialog);
      }
      // Opened on tile hue 1, record 0 is selected, so record 290 starts out of view.
      farAwayAtFirst = SwatchInView(dialog, 290);
      Retype(dialog, kIdHueNumber, "291");  // tile numbering: record 290
      selected = SelectedRecord(dialog);
      inView = SwatchInView(dialog, 290);
      // Tile hue 301 would be record 300, one past the 300 records, so the selection clears and OK
      // is refused with a message, returning 0 while the dialog stays open.
      Retype(dialog, kIdHueNumber, "301");
      selectedAfterUnknown = SelectedRecord(dialog);
      refusedResult = PressOk(dialog);
      // Retyping a valid hue after the refusal lets the same dialog accept; the single recorded
      // message proves that this second OK raised none.
      Retype(dialog, kIdHueNumber, "291");
      return PressOk(dialog);
    });
    const std::optional<uint32_t> picked =
        RunHuePicker(nullptr, runner, *hues, HueNumbering::Tile, 1);
    QVERIFY(!farAwayAtFirst);
    QCOMPARE(selected, 290);
    QVERIFY(inView);
    QCOMPARE(selectedAfterUnknown, -1);
    QCOMPARE(refusedResult, 0);
    QCOMPARE(runner.messages.size(), std::size_t{1});
    QCOMPARE(runner.messages[0].title, QStringLiteral("Select Hue"));
    QCOMPARE(runner.messages[0].text, QStringLiteral("Hue doesn't exist !"));
    QCOMPARE(picked, std::optional<uint32_t>(291));
  }

  void clickingASwatchPutsItsNumberInTheField_data() {
    QTest::addColumn<bool>("tile");
    QTest::addColumn<QString>("number");
    // Record 7 reads back as 7 in gump numbering and 8 in tile numbering, and the tooltip starts
    // with the same number.
    QTest::newRow("gump image") << false << "7";
    QTest::newRow("tile image") << true << "8";
  }
  void clickingASwatchPutsItsNumberInTheField() {
    QFETCH(bool, tile);
    QFETCH(QString, number);
    ScriptedRunner runner;
    const auto hues = ManyHues();
    QString field;
    QString name;
    QString tip;
    runner.dialogSteps.push_back([&](QDialog& dialog) {
      if (!ShowActive(dialog)) {
        return PressCancel(dialog);
      }
      QListView& grid = Grid(dialog);
      const QModelIndex swatch = grid.model()->index(7, 0);
      grid.scrollTo(swatch);  // the picker opened far below it
      // One click on the swatch's centre must update the field and the name label together.
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                        grid.visualRect(swatch).center());
      field = Text(dialog, kIdHueNumber);
      name = HueName(dialog);
      tip = swatch.data(Qt::ToolTipRole).toString();
      return PressOk(dialog);
    });
    const std::optional<uint32_t> picked =
        RunHuePicker(nullptr, runner, *hues, tile ? HueNumbering::Tile : HueNumbering::Gump, 200);
    QCOMPARE(field, number);
    QCOMPARE(name, QStringLiteral("Hue 7"));
    QCOMPARE(tip, number + QStringLiteral(": Hue 7"));
    QCOMPARE(picked, std::optional<uint32_t>(number.toUInt()));
  }

  // Every one of a record's 32 colours shows in its swatch, as the client
  // would draw them (15-bit values widened to 24 bits).
  void aSwatchShowsEveryColourOfItsRecord() {
    ScriptedRunner runner;
    const auto hues = ManyHues();
    // A set, so each distinct painted colour is kept once however many pixels show it.
    std::set<QRgb> shown;
    runner.dialogSteps.push_back([&](QDialog& dialog) {
      if (!ShowActive(dialog)) {
        return PressCancel(dialog);
      }
      QListView& grid = Grid(dialog);
      const QRect swatch = grid.visualRect(grid.model()->index(2, 0));  // a red ramp
      const QImage painted = grid.viewport()->grab(swatch).toImage();
      for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
          // Masking to 24 bits drops the alpha byte, so pixels compare directly with WidenPixel's
          // values.
          shown.insert(painted.pixel(x, y) & 0xFFFFFFu);
        }
      }
      return PressCancel(dialog);
    });
    // The returned hue is ignored; only the pixels grabbed in the step matter.
    RunHuePicker(nullptr, runner, *hues, HueNumbering::Gump, 0);
    const HueRecord& record = *hues->Find(2);
    // Each of the record's colours must appear somewhere in the grab; other painted colours are
    // not checked.
    for (const uint16_t colour : record.colours) {
      QVERIFY2(shown.count(WidenPixel(colour)) == 1,
               qPrintable(QString::number(WidenPixel(colour), 16)));
    }
  }

  void cancelGivesNothing() {
    ScriptedRunner runner;
    const auto hues = ManyHues();
    runner.dialogSteps.push_back([&](QDialog& dialog) {
      // Cancel must give nullopt even after a valid hue was typed.
      Retype(dialog, kIdHueNumber, "5");
      return PressCancel(dialog);
    });
    QCOMPARE(RunHuePicker(nullptr, runner, *hues, HueNumbering::Gump, 9), std::nullopt);
  }

  // Through the image dialogs: "Hues..." opens the picker on the field's
  // number and puts what it gives back there; Cancel keeps the field.
  void huesButtonOpensThePickerOnTheFieldsHue_data() {
    QTest::addColumn<bool>("tile");
    QTest::addColumn<bool>("pickerOk");
    QTest::addColumn<int>("stored");
    QTest::newRow("gump image, OK") << false << true << 42;
    QTest::newRow("gump image, Cancel") << false << false << 120;
    // The tile item stores its hue with kPartialHueFlag; the field and the picker see the number
    // without it, and after the picker's OK or Cancel the stored hue keeps the flag.
    QTest::newRow("tile image, OK keeps the partial flag")
        << true << true << (42 | kPartialHueFlag);
    QTest::newRow("tile image, Cancel") << true << false << (120 | kPartialHueFlag);
  }
  void huesButtonOpensThePickerOnTheFieldsHue() {
    QFETCH(bool, tile);
    QFETCH(bool, pickerOk);
    QFETCH(int, stored);
    DialogFixture fixture;
    fixture.AddGump(60, 40, 30);
    fixture.AddArt(16411, 36, 52);
    fixture.data.hues = ManyHues();
    fixture.document.editItem =
        tile ? GumpItem(
                   Item(ItemTilePic).Image(16411).Hue(static_cast<int32_t>(120 | kPartialHueFlag)))
             : GumpItem(Item(ItemGumpPic).Image(60).Hue(120));
    QString openedOn;
    QString afterPicker;
    QString buttonTip = QStringLiteral("unset");
    // The first step drives the item dialog; clicking the Hues button opens the picker inside it,
    // which takes the second step before Click returns.
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      buttonTip = Control<QPushButton>(dialog, kIdHuePickerButton).toolTip();
      Click(dialog, kIdHuePickerButton);
      afterPicker = Text(dialog, kIdImageHue);
      return PressOk(dialog);
    });
    fixture.runner.dialogSteps.push_back([&](QDialog& picker) {
      openedOn = Text(picker, kIdHueNumber);
      Retype(picker, kIdHueNumber, "42");
      return pickerOk ? PressOk(picker) : PressCancel(picker);
    });
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    // With hues loaded the button has no tooltip; the greyed button in the next test carries one.
    QCOMPARE(buttonTip, QString());
    QCOMPARE(openedOn, QStringLiteral("120"));
    // The field shows the number without the partial flag, either 42 from the picker's OK or the
    // original 120.
    QCOMPARE(afterPicker, QString::number(stored & ~kPartialHueFlag));
    QCOMPARE(fixture.document.editItem.hue, stored);
  }

  void withoutHuesTheButtonIsGreyedAndTheFieldStillTakesAHue_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("gump image") << int{ItemGumpPic};
    QTest::newRow("tile image") << int{ItemTilePic};
  }
  void withoutHuesTheButtonIsGreyedAndTheFieldStillTakesAHue() {
    QFETCH(int, type);
    DialogFixture fixture;
    fixture.AddGump(60, 40, 30);
    fixture.AddArt(16411, 36, 52);
    // Image 60 suits the gump item, and the tile item's id is switched to 16411 because 60 is only
    // in the gump index.
    fixture.document.editItem = Item(static_cast<ItemType>(type)).Image(60).Hue(5);
    if (type == ItemTilePic) {
      fixture.document.editItem.imageId = 16411;
    }
    // fixture.data.hues is never set here, which greys the Hues button.
    bool enabled = true;
    QString tip;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      enabled = Enabled(dialog, kIdHuePickerButton);
      tip = Control<QPushButton>(dialog, kIdHuePickerButton).toolTip();
      Retype(dialog, kIdImageHue, "1153");
      return PressOk(dialog);
    });
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    QVERIFY(!enabled);
    QCOMPARE(tip, QStringLiteral("hues.mul is missing"));
    QCOMPARE(fixture.runner.dialogsRun, 1);  // no picker
    // The typed hue is still stored on OK, as a whole 1153 without the partial flag for either
    // type.
    QCOMPARE(fixture.document.editItem.hue, 1153);
  }

  // The image dialogs' OK over their hue entries.
  void hueEntriesAreCheckedOnOk_data() {
    QTest::addColumn<bool>("tile");
    QTest::addColumn<QString>("hue");
    QTest::addColumn<bool>("partial");
    QTest::addColumn<QString>("refusal");  // empty: accepted
    QTest::addColumn<int>("stored");
    // Gump hues go up to 65535 and tile hues up to 32767, with the partial flag ORed on when the
    // box is checked; an emptied field reads as 0 for no hue, and a partial hue of 0 is refused.
    QTest::newRow("gump, 16-bit hue") << false << "65535" << false << "" << 65535;
    QTest::newRow("gump, too large")
        << false << "65536" << false << "Hue must be a number up to 65535 (0 for none) !" << 0;
    QTest::newRow("gump, emptied is none") << false << "" << false << "" << 0;
    QTest::newRow("tile, partial") << true << "1153" << true << "" << (1153 | kPartialHueFlag);
    QTest::newRow("tile, whole") << true << "1153" << false << "" << 1153;
    QTest::newRow("tile, too large")
        << true << "32768" << false << "Hue must be a number up to 32767 (0 for none) !" << 0;
    QTest::newRow("tile, partial without a hue")
        << true << "0" << true << "Partial hue needs a hue !" << 0;
  }
  void hueEntriesAreCheckedOnOk() {
    QFETCH(bool, tile);
    QFETCH(QString, hue);
    QFETCH(bool, partial);
    QFETCH(QString, refusal);
    QFETCH(int, stored);
    DialogFixture fixture;
    fixture.AddGump(60, 40, 30);
    fixture.AddArt(16411, 36, 52);
    const GumpItem before = tile ? GumpItem(Item(ItemTilePic).Image(16411).Hue(9))
                                 : GumpItem(Item(ItemGumpPic).Image(60).Hue(9));
    fixture.document.editItem = before;
    bool partialOpened = true;
    int okResult = -1;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Retype(dialog, kIdImageHue, hue);
      if (tile) {
        // The item was stored with hue 9 and no flag, so the box must open unchecked.
        partialOpened = Control<QCheckBox>(dialog, kIdPartialHue).isChecked();
        Control<QCheckBox>(dialog, kIdPartialHue).setChecked(partial);
      }
      okResult = PressOk(dialog);
      // A refused OK returns 0 with the dialog still open; Cancel then closes it so the item can
      // be compared with before.
      return okResult == 0 ? PressCancel(dialog) : okResult;
    });
    RunItemDialog(nullptr, fixture.context, fixture.picker.Hook());
    if (tile) {
      QVERIFY(!partialOpened);
    }
    if (refusal.isEmpty()) {
      QCOMPARE(okResult, int{QDialog::Accepted});
      QCOMPARE(fixture.document.editItem.hue, stored);
    } else {
      QCOMPARE(okResult, 0);
      QCOMPARE(fixture.runner.messages.size(), std::size_t{1});
      QCOMPARE(fixture.runner.messages[0].text, refusal);
      // After a refusal the whole item must be left as it was before the dialog opened.
      QCOMPARE(fixture.document.editItem, before);
    }
  }
};

// A static object, so the class is added to the test registry under this name when the program
// starts.
static const RegisterTest<HuePickerTest> registered("HuePickerTest");

#include "hue_picker_test.moc"
