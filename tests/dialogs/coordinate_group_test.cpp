/*
 * Checks the spin controls beside an item dialog's position, size and button code fields. One step
 * of a spin writes the next value into its paired field, wrapping round at the ends of that
 * field's range. Text typed into a field is kept as typed. Each row starts RunItemDialog with one
 * scripted step that clicks the spin, reads the field and cancels.
 */
#include <QTest>

#include "dialog_fixture.h"
#include "dialogs/item_dialog.h"
#include "resources/dialog_templates.h"
#include "support/item_builders.h"
#include "test_registry.h"

// Lets GumpItem be a QTest data column.
Q_DECLARE_METATYPE(GumpItem)

class CoordinateGroupTest : public QObject {
  Q_OBJECT

 private slots:
  void spinStepWritesTheWrappedValueIntoItsField_data() {
    QTest::addColumn<GumpItem>("item");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("spin");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("shown");

    const GumpItem button = Item(ItemPushButton).Name("ID_OK").Param(32767);
    // Across the rows, X and Y wrap between -32767 and 32767. Sized text size wraps between 0 and
    // 32767, a frame's size between 20 and 32767, and the button code from 32767 to 0.
    QTest::newRow("X up from 32767")
        << Item(ItemGumpPic).At(32767, 0).Build() << kIdX << kIdXSpin << 1 << "-32767";
    QTest::newRow("X down from -32767")
        << Item(ItemGumpPic).At(-32767, 0).Build() << kIdX << kIdXSpin << -1 << "32767";
    QTest::newRow("X up from 5") << Item(ItemGumpPic).At(5, 0).Build() << kIdX << kIdXSpin << 1
                                 << "6";
    QTest::newRow("Y down from -32767")
        << Item(ItemTilePic).At(0, -32767).Build() << kIdY << kIdYSpin << -1 << "32767";
    // The button's Y starts at 0 and steps down to -1, so Y is not held at 0.
    QTest::newRow("Y down from 0") << button << kIdY << kIdYSpin << -1 << "-1";
    QTest::newRow("sized text width down from 0")
        << Item(ItemSizedText).Size(0, 9).Build() << kIdWidth << kIdWidthSpin << -1 << "32767";
    QTest::newRow("sized text height up from 32767")
        << Item(ItemSizedText).Size(8, 32767).Build() << kIdHeight << kIdHeightSpin << 1 << "0";
    QTest::newRow("frame width down from 20")
        << Item(ItemResizePic).Size(20, 20).Build() << kIdWidth << kIdWidthSpin << -1 << "32767";
    QTest::newRow("frame height up from 32767")
        << Item(ItemResizePic).Size(20, 32767).Build() << kIdHeight << kIdHeightSpin << 1 << "20";
    QTest::newRow("button code up from 32767")
        << button << kIdButtonCode << kIdButtonCodeSpin << 1 << "0";
  }

  void spinStepWritesTheWrappedValueIntoItsField() {
    QFETCH(GumpItem, item);
    QFETCH(int, field);
    QFETCH(int, spin);
    QFETCH(int, direction);
    QFETCH(QString, shown);
    DialogFixture fixture;
    fixture.document.editItem = item;
    QString after;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      // A direction of 1 steps up and -1 steps down.
      ClickSpin(dialog, spin, direction);
      after = Text(dialog, field);
      return PressCancel(dialog);
    });
    RunItemDialog(nullptr, fixture.context, fixture.picker.Hook());
    QCOMPARE(after, shown);
  }

  // Typing is never clamped and never moves the spin: a step after a number
  // out of range starts from what the spin last wrote. An emptied field reads 0.
  void typedNumbersAreKeptAsTyped() {
    DialogFixture fixture;
    // Gives gump 0 an entry so the image check passes when OK runs.
    fixture.AddGump(0, 10, 11);
    fixture.document.editItem = Item(ItemGumpPic).At(5, 7).Build();
    QStringList stepped;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Retype(dialog, kIdX, "40000");
      ClickSpin(dialog, kIdXSpin, 1);
      stepped << Text(dialog, kIdX);
      Retype(dialog, kIdX, "");
      ClickSpin(dialog, kIdXSpin, 1);
      stepped << Text(dialog, kIdX);
      Retype(dialog, kIdX, "40000");
      Retype(dialog, kIdY, "");
      return PressOk(dialog);
    });
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    // The spin starts at 5, so the first step writes 6 although 40000 was typed. The second step
    // writes 7 although the field was empty.
    QCOMPARE(stepped, (QStringList{"6", "7"}));
    // The retyped 40000 is stored even though it lies outside the spin's range.
    QCOMPARE(fixture.document.editItem.x, 40000);
    QCOMPARE(fixture.document.editItem.y, 0);
  }
};

// Registers the class under this name with the test registry.
static const RegisterTest<CoordinateGroupTest> registered("CoordinateGroupTest");

#include "coordinate_group_test.moc"
