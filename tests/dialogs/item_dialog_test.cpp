/*
 * Runs the item property dialog once for each item type and checks the behaviour that every kind
 * of dialog shares. It then checks how a missing template and an item without a dialog are
 * handled. Each test sets the edited item in a DialogFixture document and queues lambdas that act
 * on the dialog the runner shows. It then runs the dialog and compares the result, the stored item
 * and the messages the runner recorded.
 */
#include <QApplication>
#include <QTest>

#include "dialog_fixture.h"
#include "dialogs/dialog_support.h"
#include "dialogs/item_dialog.h"
#include "resources/dialog_templates.h"
#include "support/item_builders.h"
#include "test_registry.h"
#include "widget_helpers.h"

Q_DECLARE_METATYPE(GumpItem)

namespace {

// An item every dialog accepts as it opens: its images exist, a text has text.
GumpItem Acceptable(ItemType type) {
  // Resize images take 5100 because AddImages adds 5100 to 5108 as gumps. Every other type takes
  // 60, which AddImages adds both as a gump and as art.
  ItemBuilder item = Item(type).At(4, 5).Image(type == ItemResizePic ? 5100 : 60).Down(60);
  if (type == ItemText || type == ItemSizedText) {
    item.Text("AB");
  }
  if (type == ItemPushButton) {
    item.Name("ID_OK").Param(3);
  }
  return item;
}

// Supplies every image id that Acceptable uses, so no dialog refuses an item for a missing image.
void AddImages(DialogFixture& fixture) {
  fixture.AddGump(60, 40, 30);
  fixture.AddArt(60, 44, 44);
  for (uint32_t id = 5100; id <= 5108; ++id) {
    fixture.AddGump(id, 8, 8);
  }
}

}  // namespace

class ItemDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs an acceptable item with the caption its dialog must show; both button types
  // share one caption.
  void everyDialogKeepsTheConventions_data() {
    QTest::addColumn<GumpItem>("item");
    QTest::addColumn<QString>("title");
    QTest::newRow("text") << Acceptable(ItemText) << "Text Properties";
    QTest::newRow("sized text") << Acceptable(ItemSizedText) << "Text Properties";
    QTest::newRow("gump image") << Acceptable(ItemGumpPic) << "Gump Image Properties";
    QTest::newRow("tile image") << Acceptable(ItemTilePic) << "Tile Image Properties";
    QTest::newRow("resize image") << Acceptable(ItemResizePic) << "Resize Image Properties";
    QTest::newRow("push button") << Acceptable(ItemPushButton) << "Button Properties";
    QTest::newRow("page button") << Acceptable(ItemPageButton) << "Button Properties";
  }

  // A small caption without a close box, the focus in X, Esc leaving the
  // item as it was whatever was typed, Enter in X pressing OK.
  void everyDialogKeepsTheConventions() {
    QFETCH(GumpItem, item);
    QFETCH(QString, title);
    DialogFixture fixture;
    AddImages(fixture);
    // The document's button name and code are filled from the item as well, so the button rows
    // open with matching values.
    fixture.document.editItem = item;
    fixture.document.editButtonName = item.name;
    fixture.document.editButtonCode = item.param;
    QString shownTitle;
    Qt::WindowFlags flags;
    bool focusAtX = false;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      shownTitle = dialog.windowTitle();
      flags = dialog.windowFlags();
      // If the dialog cannot be shown active, the step rejects at once, and the checks below then
      // fail on the empty title and the unset focus flag.
      if (!ShowActive(dialog)) {
        return int{QDialog::Rejected};
      }
      focusAtX = QApplication::focusWidget() == &Control<QLineEdit>(dialog, kIdX);
      Type(Control<QLineEdit>(dialog, kIdX), "9");
      QTest::keyClick(&dialog, Qt::Key_Escape);
      return dialog.result();
    });
    // In the first run, Esc throws away the typed 9, so the result is cancel and the edited item
    // still equals the one set above.
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogCancel);
    QCOMPARE(fixture.document.editItem, item);
    QCOMPARE(shownTitle, title);
    QVERIFY(flags.testFlag(Qt::Tool));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(focusAtX);

    // The second run uses the same fixture: Return in the X field must act as OK and store the
    // retyped 40.
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      if (!ShowActive(dialog)) {
        return int{QDialog::Rejected};
      }
      Retype(dialog, kIdX, "40");
      QTest::keyClick(&Control<QLineEdit>(dialog, kIdX), Qt::Key_Return);
      return dialog.result();
    });
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    QCOMPARE(fixture.document.editItem.x, 40);
    QVERIFY(fixture.runner.messages.empty());
  }

  // The templates are the program's own data: one missing is named in an
  // internal-error message over the owner, and nothing is built or opened.
  void missingTemplateIsReportedAndOpensNothing() {
    DialogFixture fixture;
    QWidget owner;
    bool built = false;
    // Records in made whether it was ever constructed, which lets the test show that nothing was
    // built.
    struct Built : QDialog {
      Built(QWidget* parent, DialogContext&, const DialogTemplate&, bool& made) : QDialog(parent) {
        made = true;
      }
    };
    // 106 names a template that the run cannot find, and the result must still be cancel.
    QCOMPARE(RunItemDialogOf<Built>(106, &owner, fixture.context, built), kItemDialogCancel);
    QVERIFY(!built);
    // The runner counts exactly one run, and the single message must carry the missing number, a
    // critical icon and the given owner.
    QCOMPARE(fixture.runner.dialogsRun, 1);
    QCOMPARE(fixture.runner.messages.size(), std::size_t{1});
    const ScriptedRunner::Message& message = fixture.runner.messages[0];
    QCOMPARE(message.title, QStringLiteral("Internal error"));
    QVERIFY2(message.text.contains(QStringLiteral("template 106")), qPrintable(message.text));
    QCOMPARE(message.icon, QMessageBox::Critical);
    QVERIFY(message.owner == &owner);

    // A template that is there is found without a word.
    QCOMPARE(FindTemplateOrReport(fixture.runner, &owner, DialogText),
             FindDialogTemplate(DialogText));
    QVERIFY(FindDialogTemplate(DialogText) != nullptr);
    // Finding a template that exists adds nothing to the one message already recorded.
    QCOMPARE(fixture.runner.messages.size(), std::size_t{1});
  }

  void itemWithoutADialogOpensNothing() {
    DialogFixture fixture;
    fixture.document.editItem = Item(ItemNone);
    // ItemNone has no dialog: the call returns 0, and no run asks for a step, since none was
    // queued.
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), 0);
    QCOMPARE(fixture.runner.unscripted, 0);
  }
};

static const RegisterTest<ItemDialogTest> registered("ItemDialogTest");

#include "item_dialog_test.moc"
