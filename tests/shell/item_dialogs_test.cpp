#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialog_driving.h"
#include "resources/dialog_templates.h"
#include "resources/menus.h"
#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "support/item_builders.h"
#include "test_registry.h"

Q_DECLARE_METATYPE(GumpItem)

namespace {

// An item of the kind, selected, whose images the small client has.
ItemBuilder Sample(ItemType type) {
  const ItemBuilder item = Item(type).At(200, 150).Selected();
  switch (type) {
    case ItemText:
    case ItemSizedText:
      return ItemBuilder(item).Text("AB").Param(12).Size(16, 9);
    case ItemTilePic:
      return ItemBuilder(item).Image(16411).Size(36, 52);
    case ItemResizePic:
      return ItemBuilder(item).Image(5100).Size(60, 40);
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
    default:
      return ItemBuilder(item).Image(60970).Size(kSampleGumpWidth, kSampleGumpHeight);
  }
}

}  // namespace

class ItemDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void insertOpensTheDialogOfTheKindOnAZeroedItem_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("title");
    QTest::newRow("text") << int{kCmdInsertText} << "Text Properties";
    QTest::newRow("gump image") << int{kCmdInsertGumpImage} << "Gump Image Properties";
    QTest::newRow("tile image") << int{kCmdInsertTileImage} << "Tile Image Properties";
    QTest::newRow("resize image") << int{kCmdInsertResizeImage} << "Resize Image Properties";
    QTest::newRow("button") << int{kCmdInsertButton} << "Button Properties";
  }

  // Cancelled, nothing is added, whatever the dialog was given.
  void insertOpensTheDialogOfTheKindOnAZeroedItem() {
    QFETCH(int, command);
    QFETCH(QString, title);
    Designer designer;
    const std::vector<int> before = designer.Xs();
    designer.document().editItem =
        Sample(ItemSizedText).Build();  // left over from an earlier dialog
    QString shownTitle;
    QStringList position;
    bool ownedByTheWindow = false;
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      shownTitle = dialog.windowTitle();
      position = {Text(dialog, kIdX), Text(dialog, kIdY)};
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

  void insertButtonForgetsTheIdentifierLastEdited() {
    Designer designer;
    designer.ReplacePage({Sample(ItemPushButton)});
    designer.document().editButtonName = "ID_OK";
    designer.document().editButtonCode = 3;
    QStringList offered;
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
    QCOMPARE(designer.document().editButtonName, std::string());
  }

  void browseTakesTheIdChosenInThePicker() {
    Designer designer;
    QString pickerTitle;
    int preselectedRows = -1;
    QStringList shown;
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
    QCOMPARE(preselectedRows, 0);  // a new frame's id 0 has no image here
    QCOMPARE(shown, (QStringList{"5100", "Marble stone, rounded edge"}));
    QCOMPARE(designer.page()[designer.page().size() - 1].imageId, 5100u);
  }

  void propertiesRoundTripsEveryKind_data() {
    QTest::addColumn<GumpItem>("item");
    for (const ItemType type : {ItemText, ItemSizedText, ItemGumpPic, ItemTilePic, ItemResizePic,
                                ItemPushButton, ItemPageButton}) {
      QTest::newRow(QByteArray::number(int{type}).constData()) << Sample(type).Build();
    }
  }

  // OK without a change gives the item back as it was (a button comes back
  // unselected); a moved X is taken; Cancel after a change leaves it.
  void propertiesRoundTripsEveryKind() {
    QFETCH(GumpItem, item);
    Designer designer;
    const GumpItem below = Sample(ItemGumpPic).Selected(0);
    designer.ReplacePage({below, item});
    designer.runner.dialogSteps.push_back([](QDialog& dialog) { return PressOk(dialog); });
    designer.runner.dialogSteps.push_back([](QDialog& dialog) {
      Retype(dialog, kIdX, "500");
      return PressOk(dialog);
    });
    designer.runner.dialogSteps.push_back([](QDialog& dialog) {
      Retype(dialog, kIdX, "9");
      return PressCancel(dialog);
    });
    const bool button = item.type == ItemPushButton || item.type == ItemPageButton;
    GumpItem expected = item;
    expected.selected = button ? 0 : 1;

    designer.window().RunCommand(kCmdProperties);
    QCOMPARE(designer.runner.dialogsRun, 1);
    QCOMPARE(designer.page()[1], expected);
    QCOMPARE(designer.page()[0], below);

    designer.page()[1].selected = 1;
    designer.window().RunCommand(kCmdProperties);
    expected.x = 500;
    QCOMPARE(designer.page()[1], expected);
    if (item.type != ItemText && item.type != ItemSizedText) {
      QCOMPARE(designer.HitTest(505, 155), 1);  // the view shows it moved
    }

    designer.page()[1].selected = 1;
    designer.window().RunCommand(kCmdProperties);
    expected.selected = 1;
    QCOMPARE(designer.page()[1], expected);
    QCOMPARE(designer.runner.dialogsRun, 3);
    QVERIFY(designer.runner.messages.empty());
  }

  void propertiesWithoutASelectionOpensNothing() {
    Designer designer;
    const GumpItem item = Sample(ItemGumpPic).Selected(0);
    designer.ReplacePage({item});
    designer.window().RunCommand(kCmdProperties);
    QCOMPARE(designer.runner.dialogsRun, 0);
  }

  void pageButtonEditedAfterAPushButtonDoesNotFreeItsIdentifier() {
    Designer designer;
    const GumpItem push = Sample(ItemPushButton);
    const GumpItem page = Sample(ItemPageButton).Selected(0);
    designer.ReplacePage({push, page});
    designer.runner.dialogSteps.push_back([](QDialog& dialog) { return PressOk(dialog); });
    designer.window().RunCommand(kCmdProperties);
    QCOMPARE(designer.document().editButtonName, std::string("ID_OK"));

    designer.page()[1].selected = 1;
    QStringList offered;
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
    QCOMPARE(offered, (QStringList{"ID_BUTTON", "4"}));
    QCOMPARE(designer.runner.messages.size(), std::size_t{2});
    QCOMPARE(designer.runner.messages[0].title, QStringLiteral("Button Properties"));
    QCOMPARE(designer.runner.messages[0].text, QStringLiteral("Button identifier name exists !"));
    QCOMPARE(designer.runner.messages[1].text, QStringLiteral("Button identifier code exists !"));
    QCOMPARE(designer.page()[1].type, ItemPageButton);
  }
};

static const RegisterTest<ItemDialogsTest> registered("ItemDialogsTest");

#include "item_dialogs_test.moc"
