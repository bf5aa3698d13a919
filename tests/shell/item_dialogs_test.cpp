#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "resources/dialog_templates.h"
#include "resources/menus.h"
#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "test_registry.h"

Q_DECLARE_METATYPE(GumpItem)

namespace {

QLineEdit& Field(QDialog& dialog, int id) {
  auto* field = dialog.findChild<QLineEdit*>(QString::number(id));
  if (field == nullptr) {
    qFatal("the dialog has no field %d", id);
  }
  return *field;
}

void Retype(QDialog& dialog, int id, const QString& text) {
  QLineEdit& field = Field(dialog, id);
  field.selectAll();
  field.del();
  QTest::keyClicks(&field, text);
}

int PressOk(QDialog& dialog) {
  dialog.findChild<QPushButton*>(QString::number(kIdOk))->click();
  return dialog.result();
}

int PressCancel(QDialog& dialog) {
  dialog.findChild<QPushButton*>(QString::number(kIdCancel))->click();
  return dialog.result();
}

GumpItem Item(ItemType type) {
  GumpItem item;
  item.type = type;
  item.x = 200;
  item.y = 150;
  item.selected = 1;
  switch (type) {
    case ItemText:
    case ItemSizedText:
      item.text = "AB";
      item.param = 12;
      item.width = 16;
      item.height = 9;
      break;
    case ItemTilePic:
      item.imageId = 16411;
      item.width = 36;
      item.height = 52;
      break;
    case ItemResizePic:
      item.imageId = 5100;
      item.width = 60;
      item.height = 40;
      break;
    case ItemPushButton:
    case ItemPageButton:
      item.imageId = 60970;
      item.downImageId = 60970;
      item.width = kSampleGumpWidth;
      item.height = kSampleGumpHeight;
      item.name = type == ItemPushButton ? "ID_OK" : "";
      item.param = 3;
      item.closesGump = type == ItemPushButton ? 1 : 0;
      break;
    default:
      item.imageId = 60970;
      item.width = kSampleGumpWidth;
      item.height = kSampleGumpHeight;
      break;
  }
  return item;
}

void ReplacePage(Designer& designer, const std::vector<GumpItem>& items) {
  GumpPage& page = designer.page();
  page = GumpPage{};
  InitPage(page);
  for (const GumpItem& item : items) {
    AppendItem(page, item);
  }
  designer.view().Send({GVM_REFRESH, nullptr, 0, 0});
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
    designer.document().editItem = Item(ItemSizedText);  // left over from an earlier dialog
    QString shownTitle;
    QStringList position;
    bool ownedByTheWindow = false;
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      shownTitle = dialog.windowTitle();
      position = {Field(dialog, kIdX).text(), Field(dialog, kIdY).text()};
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
    ReplacePage(designer, {Item(ItemGumpPic)});
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Retype(dialog, kIdGumpImage, "60970");
      Retype(dialog, kIdX, "205");
      Retype(dialog, kIdY, "160");
      return PressOk(dialog);
    });
    designer.window().Command(kCmdInsertGumpImage)->trigger();
    QCOMPARE(designer.page().size(), 2u);
    GumpItem expected;
    expected.type = ItemGumpPic;
    expected.imageId = 60970;
    expected.x = 205;
    expected.y = 160;
    expected.width = kSampleGumpWidth;
    expected.height = kSampleGumpHeight;
    QCOMPARE(designer.page()[1], expected);
    // On top of the first item, which it overlaps, as soon as the dialog is done.
    QCOMPARE(designer.HitTest(210, 165), 1);
  }

  void insertButtonForgetsTheIdentifierLastEdited() {
    Designer designer;
    ReplacePage(designer, {Item(ItemPushButton)});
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
      shown = {Field(dialog, kIdGumpImage).text(),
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
      QTest::newRow(QByteArray::number(int{type}).constData()) << Item(type);
    }
  }

  // OK without a change gives the item back as it was (a button comes back
  // unselected); a moved X is taken; Cancel after a change leaves it.
  void propertiesRoundTripsEveryKind() {
    QFETCH(GumpItem, item);
    Designer designer;
    GumpItem below = Item(ItemGumpPic);
    below.selected = 0;
    ReplacePage(designer, {below, item});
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
    GumpItem item = Item(ItemGumpPic);
    item.selected = 0;
    ReplacePage(designer, {item});
    designer.window().RunCommand(kCmdProperties);
    QCOMPARE(designer.runner.dialogsRun, 0);
  }

  void pageButtonEditedAfterAPushButtonDoesNotFreeItsIdentifier() {
    Designer designer;
    GumpItem push = Item(ItemPushButton);
    GumpItem page = Item(ItemPageButton);
    page.selected = 0;
    ReplacePage(designer, {push, page});
    designer.runner.dialogSteps.push_back([](QDialog& dialog) { return PressOk(dialog); });
    designer.window().RunCommand(kCmdProperties);
    QCOMPARE(designer.document().editButtonName, std::string("ID_OK"));

    designer.page()[1].selected = 1;
    QStringList offered;
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      offered = {Field(dialog, kIdButtonName).text(), Field(dialog, kIdButtonCode).text()};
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
