/*
 * Checks the tooltip field of every item dialog against an item that already holds tooltip 77. The
 * field must open showing 77. A value one past 2147483647 must be refused with one message titled
 * after the dialog, and the typed text must stay in the field. A valid value typed afterwards must
 * be saved. An emptied field must save 0 with no message. Rows carry only an index into
 * TooltipDialogs, and each test body rebuilds the list to find its entry, so the comparisons after
 * RunItemDialog read what the pushed step captured while the dialog ran.
 */
#include <QTest>

#include "dialog_fixture.h"
#include "dialogs/item_dialog.h"
#include "resources/dialog_templates.h"
#include "support/item_builders.h"
#include "test_registry.h"

namespace {

// Every item dialog over an item it accepts as it stands, holding tooltip 77.
struct TooltipDialog {
  // Becomes the QTest row name shown in failures.
  const char* name;
  // The title the single refusal message must carry; it is compared with what the runner records.
  const char* title;
  GumpItem item;
};

// Builds a fresh list on each call, so the order here must stay stable: rows store only positions
// in it.
std::vector<TooltipDialog> TooltipDialogs() {
  return {
      {"text", "Text Properties", Item(ItemText).Text("Hi").Tooltip(77)},
      {"gump image", "Gump Image Properties", Item(ItemGumpPic).Image(60).Tooltip(77)},
      {"tile image", "Tile Image Properties", Item(ItemTilePic).Image(16411).Tooltip(77)},
      {"resize image", "Resize Image Properties", Item(ItemResizePic).Image(100).Tooltip(77)},
      {"page button", "Button Properties",
       Item(ItemPageButton).Image(60).Down(60).Param(2).Tooltip(77)},
      {"tiled image", "Tiled Image Properties",
       Item(ItemTiledPic).Image(60).Size(10, 10).Tooltip(77)},
      {"alpha region", "Alpha Region Properties", Item(ItemAlphaRegion).Size(5, 5).Tooltip(77)},
      {"check box", "Check Box Properties", Item(ItemCheckbox).Image(60).Down(60).Tooltip(77)},
      {"radio button", "Radio Button Properties", Item(ItemRadio).Image(60).Down(60).Tooltip(77)},
      {"text entry", "Text Entry Properties", Item(ItemTextEntry).Size(10, 10).Tooltip(77)},
      {"html", "HTML Properties", Item(ItemHtml).Text("x").Size(10, 10).Tooltip(77)},
      {"localized html", "Localized HTML Properties",
       Item(ItemLocalizedHtml).Cliloc(5).Size(10, 10).Tooltip(77)},
  };
}

// Gives the fixture image sizes: gump 60 at 40 x 30, gumps 100 to 108 at 10 x 10, and art 16411 at
// 36 x 52. The image ids used in TooltipDialogs then resolve.
void AddImages(DialogFixture& fixture) {
  fixture.AddGump(60, 40, 30);
  for (uint32_t id = 100; id <= 108; ++id) {
    fixture.AddGump(id, 10, 10);
  }
  fixture.AddArt(16411, 36, 52);
}

}  // namespace

class TooltipFieldTest : public QObject {
  Q_OBJECT

 private:
  // Adds one int column and one row per dialog kind. A row holds the dialog's position in
  // TooltipDialogs.
  static void AddDialogRows() {
    QTest::addColumn<int>("index");
    const std::vector<TooltipDialog> all = TooltipDialogs();
    for (std::size_t i = 0; i < all.size(); ++i) {
      QTest::newRow(all[i].name) << static_cast<int>(i);
    }
  }

 private slots:
  void tooltipOpensFromTheItemAndATooLargeOneIsRefused_data() { AddDialogRows(); }
  // Both OK presses happen inside one step. The first, with 2147483648, must return 0 and leave
  // the typed text, so the dialog stays open. The second press with 1020000 then closes it and is
  // the value saved, and only the first press may have produced a message.
  void tooltipOpensFromTheItemAndATooLargeOneIsRefused() {
    QFETCH(int, index);
    const TooltipDialog kind = TooltipDialogs()[static_cast<std::size_t>(index)];
    DialogFixture fixture;
    AddImages(fixture);
    fixture.document.editItem = kind.item;
    QString opened;
    // Starts at -1 so a step that never ran cannot pass for a refusal, which PressOk reports as 0.
    int refusedResult = -1;
    QString afterRefusal;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      opened = Text(dialog, kIdTooltip);
      Retype(dialog, kIdTooltip, "2147483648");
      refusedResult = PressOk(dialog);
      afterRefusal = Text(dialog, kIdTooltip);
      Retype(dialog, kIdTooltip, "1020000");
      return PressOk(dialog);
    });
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    QCOMPARE(opened, QStringLiteral("77"));
    QCOMPARE(refusedResult, 0);
    QCOMPARE(afterRefusal, QStringLiteral("2147483648"));
    QCOMPARE(fixture.runner.messages.size(), std::size_t{1});
    QCOMPARE(fixture.runner.messages[0].title, QString::fromUtf8(kind.title));
    QCOMPARE(fixture.runner.messages[0].text,
             QStringLiteral("Tooltip must be a cliloc number up to 2147483647 (0 for none) !"));
    QCOMPARE(fixture.document.editItem.tooltip, 1020000);
  }

  void emptiedTooltipIsNone_data() { AddDialogRows(); }
  // Clearing the field counts as no tooltip: the item must end with 0 and no message may be
  // recorded.
  void emptiedTooltipIsNone() {
    QFETCH(int, index);
    const TooltipDialog kind = TooltipDialogs()[static_cast<std::size_t>(index)];
    DialogFixture fixture;
    AddImages(fixture);
    fixture.document.editItem = kind.item;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Retype(dialog, kIdTooltip, "");
      return PressOk(dialog);
    });
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    QCOMPARE(fixture.document.editItem.tooltip, 0);
    QVERIFY(fixture.runner.messages.empty());
  }
};

// A static object, so it is built at start-up. The .moc include below is needed because Q_OBJECT
// is declared in this .cpp file.
static const RegisterTest<TooltipFieldTest> registered("TooltipFieldTest");

#include "tooltip_field_test.moc"
