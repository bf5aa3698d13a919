/*
 * Tests that each gump item kind's properties dialog inserts and edits items as expected. Each
 * test builds a Designer fixture, queues steps on designer.runner.dialogSteps, then triggers a
 * window command. Each queued step is a callback that receives the dialog opened next, drives its
 * fields with Retype, Text, PressOk and PressCancel, and returns. The tests then check the page,
 * runner.messages, runner.dialogsRun and the undo history. When a dialog opens another, such as
 * the image picker, the next queued step handles the inner dialog.
 */
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include "dialog_driving.h"
#include "resources/dialog_templates.h"
#include "resources/menus.h"
#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "support/item_builders.h"
#include "test_registry.h"

// Lets GumpItem be a QTest data column and be read back with QFETCH in the data-driven tests.
Q_DECLARE_METATYPE(GumpItem)

namespace {

// An item of the kind, selected, whose images the small client has.
ItemBuilder Sample(ItemType type) {
  // The shared base: every sample sits at (200, 150) and is selected, so Properties acts on it.
  // Each case below starts from a builder made from this base and adds the fields its kind needs.
  const ItemBuilder item = Item(type).At(200, 150).Selected();
  switch (type) {
    case ItemText:
    case ItemSizedText:
      return ItemBuilder(item).Text("AB").Param(12).Size(16, 9);
    case ItemTilePic:
      return ItemBuilder(item).Image(16411).Size(36, 52);
    case ItemResizePic:
      return ItemBuilder(item).Image(5100).Size(60, 40);
    // The only sample with a name and a closing flag; the round-trip and identifier tests rely on
    // its "ID_OK" and code 3.
    case ItemPushButton:
      return ItemBuilder(item)
          .Image(60970)
          .Down(60970)
          .Size(kSampleGumpWidth, kSampleGumpHeight)
          .Name("ID_OK")
          .Param(3)
          .Closes();
    case ItemPageButton:
      return ItemBuilder(item)
          .Image(60970)
          .Down(60970)
          .Size(kSampleGumpWidth, kSampleGumpHeight)
          .Param(3);
    case ItemTiledPic:
      return ItemBuilder(item).Image(60970).Size(90, 60).Tooltip(1011036);
    case ItemAlphaRegion:
      return ItemBuilder(item).Size(80, 50);
    case ItemCheckbox:
      return ItemBuilder(item)
          .Image(60970)
          .Down(5100)
          .Size(kSampleGumpWidth, kSampleGumpHeight)
          .Ident(4)
          .Checked();
    case ItemRadio:
      return ItemBuilder(item)
          .Image(60970)
          .Down(5100)
          .Size(kSampleGumpWidth, kSampleGumpHeight)
          .Ident(5)
          .Group(2);
    case ItemTextEntry:
      return ItemBuilder(item).Size(100, 20).Param(33).Ident(6).Text("Name").Limit(20);
    case ItemHtml:
      return ItemBuilder(item).Text("a<br>b").Size(120, 60).Background().Scrollbar(2);
    case ItemLocalizedHtml:
      return ItemBuilder(item).Cliloc(1062248).Size(120, 60).Colour(0x7C00).Scrollbar(1);
    // ItemGumpPic, and any kind not listed above, gets a plain gump image of the sample size.
    default:
      return ItemBuilder(item).Image(60970).Size(kSampleGumpWidth, kSampleGumpHeight);
  }
}

// "1010=5" retypes a field, "text=..." replaces the HTML text.
void Play(QDialog& dialog, const QStringList& actions) {
  // Each action is either "text=<html>", which sets the HTML text edit, or "<field id>=<value>",
  // which is typed into that field. For example "1010=205" retypes field 1010 with "205".
  for (const QString& action : actions) {
    if (action.startsWith(QLatin1String("text="))) {
      // mid(5) drops the five characters of "text=", so "text=Hi" sets the text to "Hi".
      dialog.findChild<QTextEdit*>(QString::number(kIdHtmlText))->setPlainText(action.mid(5));
      continue;
    }
    const qsizetype equals = action.indexOf(QLatin1Char('='));
    Retype(dialog, action.left(equals).toInt(), action.mid(equals + 1));
  }
}

}  // namespace

// Drives the Insert and Properties commands through their dialogs.
class ItemDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // One row per Insert command, with the window title its dialog must show.
  void insertOpensTheDialogOfTheKindOnAZeroedItem_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("title");
    QTest::newRow("text") << int{kCmdInsertText} << "Text Properties";
    QTest::newRow("gump image") << int{kCmdInsertGumpImage} << "Gump Image Properties";
    QTest::newRow("tile image") << int{kCmdInsertTileImage} << "Tile Image Properties";
    QTest::newRow("resize image") << int{kCmdInsertResizeImage} << "Resize Image Properties";
    QTest::newRow("button") << int{kCmdInsertButton} << "Button Properties";
    QTest::newRow("tiled image") << int{kCmdInsertTiledImage} << "Tiled Image Properties";
    QTest::newRow("alpha region") << int{kCmdInsertAlphaRegion} << "Alpha Region Properties";
    QTest::newRow("check box") << int{kCmdInsertCheckbox} << "Check Box Properties";
    QTest::newRow("radio button") << int{kCmdInsertRadio} << "Radio Button Properties";
    QTest::newRow("text entry") << int{kCmdInsertTextEntry} << "Text Entry Properties";
    QTest::newRow("html") << int{kCmdInsertHtml} << "HTML Properties";
    QTest::newRow("localized html") << int{kCmdInsertLocalizedHtml} << "Localized HTML Properties";
  }

  // Cancelled, nothing is added, whatever the dialog was given.
  void insertOpensTheDialogOfTheKindOnAZeroedItem() {
    QFETCH(int, command);
    QFETCH(QString, title);
    Designer designer;
    const std::vector<int> before = designer.Xs();
    // A leftover editItem with a non-zero position, set before the command runs. The test expects
    // the dialog to show X and Y as 0, so insert must begin from a zeroed item rather than reuse
    // this one.
    designer.document().editItem =
        Sample(ItemSizedText).Build();  // left over from an earlier dialog
    QString shownTitle;
    QStringList position;
    bool ownedByTheWindow = false;
    // Records what the dialog shows, changes X to 77 and then cancels; the changed X must not
    // reach the page.
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      shownTitle = dialog.windowTitle();
      position = {Text(dialog, kIdX), Text(dialog, kIdY)};
      // The dialog must be parented to the designer's main window.
      ownedByTheWindow = dialog.parentWidget() == &designer.window();
      Retype(dialog, kIdX, "77");
      return PressCancel(dialog);
    });
    designer.window().Command(command)->trigger();
    QCOMPARE(shownTitle, title);
    QCOMPARE(position, (QStringList{"0", "0"}));
    QVERIFY(ownedByTheWindow);
    QCOMPARE(designer.Xs(), before);
  }

  // The new gump image at (205, 160) overlaps the existing sample at (200, 150), so the hit test
  // below tells which one is drawn on top.
  void insertAppendsOnTopAndShowsTheItem() {
    Designer designer;
    designer.ReplacePage({Sample(ItemGumpPic)});
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Retype(dialog, kIdGumpImage, "60970");
      Retype(dialog, kIdX, "205");
      Retype(dialog, kIdY, "160");
      return PressOk(dialog);
    });
    designer.window().Command(kCmdInsertGumpImage)->trigger();
    QCOMPARE(designer.page().size(), 2u);
    QCOMPARE(designer.page()[1], Item(ItemGumpPic)
                                     .At(205, 160)
                                     .Size(kSampleGumpWidth, kSampleGumpHeight)
                                     .Image(60970)
                                     .Build());
    // On top of the first item, which it overlaps, as soon as the dialog is done.
    QCOMPARE(designer.HitTest(210, 165), 1);
  }

  // Columns: the Insert command; the "id=value" pairs the dialog must show on opening; the actions
  // Play applies; the item expected on the page; and the undo step name the insert must record.
  void insertPlacesTheNewElementWithTheDialogsValues_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<GumpItem>("expected");
    QTest::addColumn<QString>("step");
    QTest::newRow("tiled image") << int{kCmdInsertTiledImage} << QStringList{"1014=100", "1017=100"}
                                 << QStringList{"1300=60970", "1010=205"}
                                 << GumpItem(
                                        Item(ItemTiledPic).At(205, 0).Size(100, 100).Image(60970))
                                 << "Insert Tiled Image";
    QTest::newRow("alpha region") << int{kCmdInsertAlphaRegion} << QStringList{"1014=100"}
                                  << QStringList{"1010=10", "1012=20"}
                                  << GumpItem(Item(ItemAlphaRegion).At(10, 20).Size(100, 100))
                                  << "Insert Alpha Region";
    // The client's own images are offered; this small client lacks them.
    QTest::newRow("check box") << int{kCmdInsertCheckbox}
                               << QStringList{"1302=210", "1306=211", "1311=7"}
                               << QStringList{"1302=60970", "1306=5100"}
                               << GumpItem(Item(ItemCheckbox)
                                               .Image(60970)
                                               .Down(5100)
                                               .Size(kSampleGumpWidth, kSampleGumpHeight)
                                               .Ident(7))
                               << "Insert Check Box";
    // For a radio button the group field is offered as 0 and retyped to 2, which the expected
    // item's Group(2) confirms.
    QTest::newRow("radio button") << int{kCmdInsertRadio}
                                  << QStringList{"1302=208", "1306=209", "1311=7", "1313=0"}
                                  << QStringList{"1302=60970", "1306=5100", "1313=2"}
                                  << GumpItem(Item(ItemRadio)
                                                  .Image(60970)
                                                  .Down(5100)
                                                  .Size(kSampleGumpWidth, kSampleGumpHeight)
                                                  .Ident(7)
                                                  .Group(2))
                                  << "Insert Radio Button";
    QTest::newRow("text entry") << int{kCmdInsertTextEntry}
                                << QStringList{"1315=7", "1014=100", "1017=20"}
                                << QStringList{"1317=Name"}
                                << GumpItem(Item(ItemTextEntry).Size(100, 20).Ident(7).Text("Name"))
                                << "Insert Text Entry";
    QTest::newRow("html") << int{kCmdInsertHtml} << QStringList{"1014=200", "1017=100"}
                          << QStringList{"text=Hi"}
                          << GumpItem(Item(ItemHtml).Size(200, 100).Text("Hi")) << "Insert HTML";
    // The localized HTML row gets Size(200, 100) without typing it, so those are the dialog's own
    // defaults for this kind.
    QTest::newRow("localized html")
        << int{kCmdInsertLocalizedHtml} << QStringList{"1324=0"} << QStringList{"1324=1062248"}
        << GumpItem(Item(ItemLocalizedHtml).Size(200, 100).Cliloc(1062248))
        << "Insert Localized HTML";
  }

  // Ids are offered above the largest the design uses (the push button's 6).
  void insertPlacesTheNewElementWithTheDialogsValues() {
    QFETCH(int, command);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, actions);
    QFETCH(GumpItem, expected);
    QFETCH(QString, step);
    Designer designer;
    // The push button is unselected, so only the inserted item's dialog opens, and its code 6 is
    // the largest identifier in the design.
    designer.ReplacePage({Sample(ItemPushButton).Param(6).Selected(0)});
    QStringList shown;
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      // Reads each offered field's current text into the same "id=value" form, so that shown
      // equals offered only if every field was prefilled with the listed value.
      for (const QString& field : offered) {
        const int id = field.left(field.indexOf(QLatin1Char('='))).toInt();
        shown << QStringLiteral("%1=%2").arg(id).arg(Text(dialog, id));
      }
      Play(dialog, actions);
      return PressOk(dialog);
    });
    designer.window().Command(command)->trigger();
    QCOMPARE(shown, offered);
    // No messages means OK was accepted on the first press.
    QVERIFY(designer.runner.messages.empty());
    QCOMPARE(designer.page().size(), 2u);
    QCOMPARE(designer.page()[1], expected);
    // The insert must be recorded as one undoable step with the row's name.
    QCOMPARE(QString::fromStdString(designer.window().history().UndoName()), step);
  }

  // The page already holds a push button named ID_OK with code 3, and the document's last-edited
  // button name and code are preset to the same values.
  void insertButtonForgetsTheIdentifierLastEdited() {
    Designer designer;
    designer.ReplacePage({Sample(ItemPushButton)});
    designer.document().editButtonName = "ID_OK";
    designer.document().editButtonCode = 3;
    QStringList offered;
    // Each rejected OK leaves the dialog open and adds one message. A duplicate name is rejected
    // first, then a duplicate code 3, and the third OK with code 0 is accepted.
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Retype(dialog, kIdUpImage, "60970");
      Retype(dialog, kIdDownImage, "60970");
      Retype(dialog, kIdButtonName, "ID_OK");
      PressOk(dialog);
      Retype(dialog, kIdButtonName, "ID_NEXT");
      Retype(dialog, kIdButtonCode, "3");
      PressOk(dialog);
      Retype(dialog, kIdButtonCode, "0");
      return PressOk(dialog);
    });
    designer.window().Command(kCmdInsertButton)->trigger();
    QCOMPARE(designer.runner.messages.size(), std::size_t{2});
    QCOMPARE(designer.runner.messages[0].text, QStringLiteral("Button identifier name exists !"));
    QCOMPARE(designer.runner.messages[1].text, QStringLiteral("Button identifier code exists !"));
    QCOMPARE(designer.page().size(), 2u);
    QCOMPARE(designer.page()[1].name, std::string("ID_NEXT"));
    // After the insert the last-edited button name is empty.
    QCOMPARE(designer.document().editButtonName, std::string());
  }

  void browseTakesTheIdChosenInThePicker() {
    Designer designer;
    QString pickerTitle;
    int preselectedRows = -1;
    QStringList shown;
    // The first step handles the Resize Image dialog. Clicking Browse opens the picker, which the
    // second step handles before the click returns, so shown reads the fields after the pick.
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      dialog.findChild<QPushButton*>(QString::number(kIdBrowse))->click();
      shown = {Text(dialog, kIdGumpImage),
               dialog.findChild<QComboBox*>(QString::number(kIdFrameStyle))->currentText()};
      return PressOk(dialog);
    });
    designer.runner.dialogSteps.push_back([&](QDialog& picker) {
      pickerTitle = picker.windowTitle();
      auto* list = picker.findChild<QListView*>(QString::number(kIdPickerList));
      preselectedRows = static_cast<int>(list->selectionModel()->selectedRows().size());
      // Finds the first row whose UserRole data is exactly 5100. If the list has no such row, the
      // picker is cancelled and the checks below fail.
      const QModelIndexList marble = list->model()->match(list->model()->index(0, 0), Qt::UserRole,
                                                          5100u, 1, Qt::MatchExactly);
      if (marble.isEmpty()) {
        return PressCancel(picker);
      }
      list->selectionModel()->setCurrentIndex(marble.front(), QItemSelectionModel::ClearAndSelect);
      return PressOk(picker);
    });
    designer.window().Command(kCmdInsertResizeImage)->trigger();
    QCOMPARE(pickerTitle, QStringLiteral("Select Gump Image"));
    // A new frame starts at image id 0, which no row matches, so nothing is preselected.
    QCOMPARE(preselectedRows, 0);  // a new frame's id 0 has no image here
    QCOMPARE(shown, (QStringList{"5100", "Marble stone, rounded edge"}));
    QCOMPARE(designer.page()[designer.page().size() - 1].imageId, 5100u);
  }

  // One row per item kind, named by the kind's numeric value.
  void propertiesRoundTripsEveryKind_data() {
    QTest::addColumn<GumpItem>("item");
    for (const ItemType type :
         {ItemText, ItemSizedText, ItemGumpPic, ItemTilePic, ItemResizePic, ItemPushButton,
          ItemPageButton, ItemTiledPic, ItemAlphaRegion, ItemCheckbox, ItemRadio, ItemTextEntry,
          ItemHtml, ItemLocalizedHtml}) {
      QTest::newRow(QByteArray::number(int{type}).constData()) << Sample(type).Build();
    }
  }

  // OK without a change gives the item back as it was (a button comes back
  // unselected); a moved X is taken; Cancel after a change leaves it.
  void propertiesRoundTripsEveryKind() {
    QFETCH(GumpItem, item);
    Designer designer;
    // An unselected item below the edited one must come through all three runs unchanged.
    const GumpItem below = Sample(ItemGumpPic).Selected(0);
    designer.ReplacePage({below, item});
    // Three steps for three Properties runs, in order: OK with no change, X set to 500 and OK,
    // then X set to 9 and Cancel.
    designer.runner.dialogSteps.push_back([](QDialog& dialog) { return PressOk(dialog); });
    designer.runner.dialogSteps.push_back([](QDialog& dialog) {
      Retype(dialog, kIdX, "500");
      return PressOk(dialog);
    });
    designer.runner.dialogSteps.push_back([](QDialog& dialog) {
      Retype(dialog, kIdX, "9");
      return PressCancel(dialog);
    });
    // Buttons come back unselected after OK, and every other kind stays selected.
    const bool button = item.type == ItemPushButton || item.type == ItemPageButton;
    GumpItem expected = item;
    expected.selected = button ? 0 : 1;

    designer.window().RunCommand(kCmdProperties);
    QCOMPARE(designer.runner.dialogsRun, 1);
    QCOMPARE(designer.page()[1], expected);
    QCOMPARE(designer.page()[0], below);

    // Reselects the item, because a button loses its selection after OK and would otherwise get no
    // dialog.
    designer.page()[1].selected = 1;
    designer.window().RunCommand(kCmdProperties);
    expected.x = 500;
    QCOMPARE(designer.page()[1], expected);
    // The hit-test check skips both text kinds and every kind from ItemTiledPic on in the enum's
    // order. It probes a point 5 pixels in from the new corner at (500, 150).
    if (item.type != ItemText && item.type != ItemSizedText && item.type < ItemTiledPic) {
      QCOMPARE(designer.HitTest(505, 155), 1);  // the view shows it moved
    }

    designer.page()[1].selected = 1;
    designer.window().RunCommand(kCmdProperties);
    // Cancel keeps the item as the previous OK left it and does not clear its selection, so even a
    // button stays selected.
    expected.selected = 1;
    QCOMPARE(designer.page()[1], expected);
    QCOMPARE(designer.runner.dialogsRun, 3);
    QVERIFY(designer.runner.messages.empty());
  }

  // The only item is unselected, so Properties opens no dialog at all.
  void propertiesWithoutASelectionOpensNothing() {
    Designer designer;
    const GumpItem item = Sample(ItemGumpPic).Selected(0);
    designer.ReplacePage({item});
    designer.window().RunCommand(kCmdProperties);
    QCOMPARE(designer.runner.dialogsRun, 0);
  }

  // The push button is selected and the page button is not, so the first Properties run edits only
  // the push button. OK with no change records "ID_OK" as the last-edited button name.
  void pageButtonEditedAfterAPushButtonDoesNotFreeItsIdentifier() {
    Designer designer;
    const GumpItem push = Sample(ItemPushButton);
    const GumpItem page = Sample(ItemPageButton).Selected(0);
    designer.ReplacePage({push, page});
    designer.runner.dialogSteps.push_back([](QDialog& dialog) { return PressOk(dialog); });
    designer.window().RunCommand(kCmdProperties);
    QCOMPARE(designer.document().editButtonName, std::string("ID_OK"));

    // The push button came back unselected, so now only the page button is selected.
    designer.page()[1].selected = 1;
    QStringList offered;
    // Reads the name and code the page button's dialog offers, switches the button to a push
    // button, then tries "ID_OK" and then code 3. Both are taken by the first button and are
    // rejected with messages. The step then cancels.
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      offered = {Text(dialog, kIdButtonName), Text(dialog, kIdButtonCode)};
      dialog.findChild<QRadioButton*>(QString::number(kIdPushButton))->click();
      Retype(dialog, kIdButtonName, "ID_OK");
      PressOk(dialog);
      Retype(dialog, kIdButtonName, "ID_OTHER");
      Retype(dialog, kIdButtonCode, "3");
      PressOk(dialog);
      return PressCancel(dialog);
    });
    designer.window().RunCommand(kCmdProperties);
    // The page button is offered "ID_BUTTON" and code 4, not the push button's "ID_OK" and 3.
    QCOMPARE(offered, (QStringList{"ID_BUTTON", "4"}));
    QCOMPARE(designer.runner.messages.size(), std::size_t{2});
    QCOMPARE(designer.runner.messages[0].title, QStringLiteral("Button Properties"));
    QCOMPARE(designer.runner.messages[0].text, QStringLiteral("Button identifier name exists !"));
    QCOMPARE(designer.runner.messages[1].text, QStringLiteral("Button identifier code exists !"));
    // The cancel leaves the item a page button despite the radio click.
    QCOMPARE(designer.page()[1].type, ItemPageButton);
  }
};

// Registers the class under this name with the test registry when the static object is
// constructed.
static const RegisterTest<ItemDialogsTest> registered("ItemDialogsTest");

#include "item_dialogs_test.moc"
