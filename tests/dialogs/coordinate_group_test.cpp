#include <QTest>

#include "dialog_fixture.h"
#include "dialogs/item_dialog.h"
#include "resources/dialog_templates.h"
#include "test_registry.h"

Q_DECLARE_METATYPE(GumpItem)

namespace {

GumpItem Item(ItemType type, int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0) {
  GumpItem item;
  item.type = type;
  item.x = x;
  item.y = y;
  item.width = width;
  item.height = height;
  return item;
}

}  // namespace

class CoordinateGroupTest : public QObject {
  Q_OBJECT

 private slots:
  void spinStepWritesTheWrappedValueIntoItsField_data() {
    QTest::addColumn<GumpItem>("item");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("spin");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("shown");

    GumpItem button = Item(ItemPushButton);
    button.name = "ID_OK";
    button.param = 32767;
    QTest::newRow("X up from 32767")
        << Item(ItemGumpPic, 32767) << kIdX << kIdXSpin << 1 << "-32767";
    QTest::newRow("X down from -32767")
        << Item(ItemGumpPic, -32767) << kIdX << kIdXSpin << -1 << "32767";
    QTest::newRow("X up from 5") << Item(ItemGumpPic, 5) << kIdX << kIdXSpin << 1 << "6";
    QTest::newRow("Y down from -32767")
        << Item(ItemTilePic, 0, -32767) << kIdY << kIdYSpin << -1 << "32767";
    QTest::newRow("Y down from 0") << button << kIdY << kIdYSpin << -1 << "-1";
    QTest::newRow("sized text width down from 0")
        << Item(ItemSizedText, 0, 0, 0, 9) << kIdWidth << kIdWidthSpin << -1 << "32767";
    QTest::newRow("sized text height up from 32767")
        << Item(ItemSizedText, 0, 0, 8, 32767) << kIdHeight << kIdHeightSpin << 1 << "0";
    QTest::newRow("frame width down from 20")
        << Item(ItemResizePic, 0, 0, 20, 20) << kIdWidth << kIdWidthSpin << -1 << "32767";
    QTest::newRow("frame height up from 32767")
        << Item(ItemResizePic, 0, 0, 20, 32767) << kIdHeight << kIdHeightSpin << 1 << "20";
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
    fixture.AddGump(0, 10, 11);
    fixture.document.editItem = Item(ItemGumpPic, 5, 7);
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
    QCOMPARE(stepped, (QStringList{"6", "7"}));
    QCOMPARE(fixture.document.editItem.x, 40000);
    QCOMPARE(fixture.document.editItem.y, 0);
  }
};

static const RegisterTest<CoordinateGroupTest> registered("CoordinateGroupTest");

#include "coordinate_group_test.moc"
