/*
 * Drives the button properties dialog through DialogFixture, whose runner calls each pushed step
 * with the open dialog and takes the step's return as the dialog's result. Arrange adds two gump
 * images and two buttons on other pages. Look reads the identifier controls into an Identifier,
 * which QCOMPARE compares whole and prints through toString. The tests check the identifier a new
 * button is offered, the order in which OK's checks refuse, and the item OK rebuilds. A refused OK
 * must show one message and leave document.editItem untouched, and the step then closes the dialog
 * with Cancel.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include "dialog_fixture.h"
#include "dialogs/button_dialog.h"
#include "dialogs/item_dialog.h"
#include "resources/dialog_templates.h"
#include "support/item_builders.h"
#include "test_registry.h"

namespace {

constexpr uint32_t kUp = 60;    // 40 x 30
constexpr uint32_t kDown = 61;  // 5 x 6
// Never given an index entry, so an image field naming it fails the dialog's existence check.
constexpr uint32_t kMissing = 62;

// The builder sets no size. Expected items add Size(40, 30), the up image's size, because OK fills
// it in.
ItemBuilder PushButton(const std::string& name, int32_t code, int32_t closesGump = 0) {
  return Item(ItemPushButton).Image(kUp).Down(kDown).Name(name).Param(code).Closes(closesGump);
}

ItemBuilder PageButton(int32_t page) {
  return Item(ItemPageButton).Image(kUp).Down(kDown).Param(page);
}

// A push button "ID_TAKEN" with code 7 on page 3 and a page button opening
// page 9 on page 2.
void Arrange(DialogFixture& fixture) {
  fixture.AddGump(kUp, 40, 30);
  fixture.AddGump(kDown, 5, 6);
  // Code 7 is the largest code placed, so tests that run after Arrange expect a new identifier to
  // be offered code 8.
  fixture.Place(3, PushButton("ID_TAKEN", 7));
  fixture.Place(2, PageButton(9));
}

// The identifier part of the dialog as shown.
struct Identifier {
  // Name and code are read as the fields show them, so an empty field stays an empty string.
  QString name;
  QString code;
  bool push = false;
  bool page = false;
  bool identifierEnabled = false;
  // The page list's current index; -1 means no line is chosen.
  int pageLine = -1;
  bool pageListEnabled = false;
  // Whether the "Closes gump" check box is ticked, which is separate from whether it is enabled.
  bool closesGump = false;

  // Defaulted so QCOMPARE can compare everything shown in one step.
  bool operator==(const Identifier&) const = default;
};

// Text for each side when a QCOMPARE of two Identifiers fails, listing every field so the mismatch
// is visible.
char* toString(const Identifier& shown) {
  return QTest::toString(QStringLiteral("name %1, code %2, push %3, page %4, identifier %5, "
                                        "line %6, list %7, closes %8")
                             .arg(shown.name, shown.code)
                             .arg(shown.push)
                             .arg(shown.page)
                             .arg(shown.identifierEnabled)
                             .arg(shown.pageLine)
                             .arg(shown.pageListEnabled)
                             .arg(shown.closesGump));
}

Identifier Look(QDialog& dialog) {
  Identifier shown;
  shown.name = Text(dialog, kIdButtonName);
  shown.code = Text(dialog, kIdButtonCode);
  shown.push = Control<QRadioButton>(dialog, kIdPushButton).isChecked();
  shown.page = Control<QRadioButton>(dialog, kIdPageButton).isChecked();
  // If the four controls disagree, the name gets a marker so the comparison fails with a readable
  // cause, and identifierEnabled stays false.
  const bool name = Enabled(dialog, kIdButtonName);
  // The name, the code with its spin and "Closes gump" go together.
  if (name == Enabled(dialog, kIdButtonCode) && name == Enabled(dialog, kIdButtonCodeSpin) &&
      name == Enabled(dialog, kIdClosesGump)) {
    shown.identifierEnabled = name;
  } else {
    shown.name += " (enabled apart)";
  }
  shown.pageLine = Control<QComboBox>(dialog, kIdPageToOpen).currentIndex();
  shown.pageListEnabled = Enabled(dialog, kIdPageToOpen);
  shown.closesGump = Control<QCheckBox>(dialog, kIdClosesGump).isChecked();
  return shown;
}

int Run(DialogFixture& fixture) {
  // No parent widget. The picker hook answers image requests from the fixture's script. The result
  // is kItemDialogOk or kItemDialogCancel.
  return RunButtonDialog(nullptr, fixture.context, fixture.picker.Hook());
}

struct Case {
  const char* name;
  GumpItem item;
  std::function<void(QDialog&)> act;
  QString message;  // empty: accepted
};

}  // namespace

class ButtonDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // In the second row, codes 4 and 2 are taken, and the expected code is 5, one above the largest.
  // With nothing placed, the expected code is 1.
  void newPushButtonIsOfferedAFreeIdentifier_data() {
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::newRow("empty document") << false << "ID_BUTTON"
                                    << "1";
    QTest::newRow("ID_BUTTON and ID_BUTTON1 taken") << true << "ID_BUTTON2"
                                                    << "5";
  }

  void newPushButtonIsOfferedAFreeIdentifier() {
    QFETCH(bool, numbered);
    QFETCH(QString, name);
    QFETCH(QString, code);
    DialogFixture fixture;
    if (numbered) {
      fixture.Place(1, PushButton("ID_BUTTON", 4));
      fixture.Place(5, PushButton("ID_BUTTON1", 2));
    }
    // Only the type is set, so the name and code shown are what the dialog offers.
    fixture.document.editItem = Item(ItemPushButton);
    Identifier shown;
    QStringList pages;
    // The step only reads the dialog and cancels, so Run's result is not checked.
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      shown = Look(dialog);
      auto& list = Control<QComboBox>(dialog, kIdPageToOpen);
      for (int i = 0; i < list.count(); ++i) {
        pages << list.itemText(i);
      }
      return PressCancel(dialog);
    });
    Run(fixture);
    QCOMPARE(shown, (Identifier{name, code, true, false, true, 0, false, false}));
    // The page list has ten lines on the fixture's document, numbered from 0.
    QCOMPARE(pages, (QStringList{"Page 0", "Page 1", "Page 2", "Page 3", "Page 4", "Page 5",
                                 "Page 6", "Page 7", "Page 8", "Page 9"}));
  }

  // Each case breaks more than one field, so the single message shows which check runs first. The
  // up image is checked before the down image, the page, the name length, an empty name, a taken
  // name and a taken code.
  void okIsRefusedInTheOrderOfItsChecks() {
    const auto setName = [](const QString& name) {
      return [name](QDialog& dialog) { Retype(dialog, kIdButtonName, name); };
    };
    const std::vector<Case> cases = {
        {"up-state checked first", PushButton("", 0),
         [](QDialog& dialog) {
           Retype(dialog, kIdUpImage, QString::number(kMissing));
           Retype(dialog, kIdDownImage, QString::number(kMissing));
           Retype(dialog, kIdButtonName, "");
         },
         "Gump image (up-state) doesn't exist !"},
        {"down-state", PushButton("", 0),
         [](QDialog& dialog) {
           Retype(dialog, kIdDownImage, QString::number(kMissing));
           Retype(dialog, kIdButtonName, "");
         },
         "Gump image (down-state) doesn't exist !"},
        {"page button without a page", PageButton(12), [](QDialog&) {},
         "Please select a page to open when button is pressed !"},
        {"name of 16 characters", PushButton("", 0), setName("ID_SIXTEEN_CHARS"),
         "Button identifier name is too long (max 15 chars allowed) !"},
        {"empty name", PushButton("", 0), setName(""), "Button identifier name field is empty !"},
        {"name of a push button on another page", PushButton("", 0),
         [](QDialog& dialog) {
           Retype(dialog, kIdButtonName, "ID_TAKEN");
           Retype(dialog, kIdButtonCode, "7");
         },
         "Button identifier name exists !"},
        {"code of a push button on another page", PushButton("", 0),
         [](QDialog& dialog) {
           Retype(dialog, kIdButtonName, "ID_NEW");
           Retype(dialog, kIdButtonCode, "7");
         },
         "Button identifier code exists !"},
    };
    for (const Case& c : cases) {
      DialogFixture fixture;
      Arrange(fixture);
      fixture.document.editItem = c.item;
      int okResult = -1;
      fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
        c.act(dialog);
        // A refused OK returns 0 with the dialog still open; Cancel then closes it, so Run returns
        // the cancel result.
        okResult = PressOk(dialog);
        return PressCancel(dialog);
      });
      QCOMPARE(Run(fixture), kItemDialogCancel);
      QVERIFY2(okResult == 0, c.name);
      QVERIFY2(fixture.runner.messages.size() == 1, c.name);
      QCOMPARE(fixture.runner.messages[0].title, QStringLiteral("Button Properties"));
      QCOMPARE(fixture.runner.messages[0].text, c.message);
      // A refused OK must write nothing into the edited item.
      QVERIFY2(fixture.document.editItem == c.item, c.name);
    }
  }

  void okRebuildsTheButton() {
    // The button being edited: it already holds ID_TAKEN and code 7, sits at x -3 and is selected.
    const GumpItem own = PushButton("ID_TAKEN", 7, 1).Selected().At(-3, 0);
    const std::vector<Case> cases = {
        {"name of exactly 15 characters", PushButton("", 0),
         [](QDialog& dialog) {
           Retype(dialog, kIdButtonName, "ID_FIFTEEN_CHAR");
           Retype(dialog, kIdButtonCode, "12");
           Click(dialog, kIdClosesGump);
         },
         ""},
        {"page buttons' pages are no codes", PushButton("", 0),
         [](QDialog& dialog) { Retype(dialog, kIdButtonCode, "9"); }, ""},
        {"code 0 on a new button", PushButton("", 0),
         [](QDialog& dialog) { Retype(dialog, kIdButtonCode, ""); }, ""},
        {"own identifier unchanged", own, [](QDialog&) {}, ""},
        {"typed name in Windows-1252", PushButton("", 0),
         [](QDialog& dialog) { Retype(dialog, kIdButtonName, QString::fromUtf8("ID_Ä")); }, ""},
    };
    // Expected items line up by index with the cases.
    std::vector<GumpItem> expected(cases.size());
    const auto push = [](const std::string& name, int32_t code, int32_t closes, int32_t x = 0) {
      return PushButton(name, code, closes).At(x, 0).Size(40, 30).Build();
    };
    // A name of exactly 15 characters passes where 16 fails, and the click ticks "Closes gump",
    // stored as 1.
    expected[0] = push("ID_FIFTEEN_CHAR", 12, 1);
    // Code 9 is accepted although Arrange's page button opens page 9. The name stays the offered
    // ID_BUTTON.
    expected[1] = push("ID_BUTTON", 9, 0);
    // An emptied code field reads 0 and is accepted, even though ZERO on page 4 already uses code
    // 0.
    expected[2] = push("ID_BUTTON", 0, 0);
    // Its own name and code do not count as taken, and OK drops the selected flag.
    expected[3] = push("ID_TAKEN", 7, 1, -3);  // no longer selected
    // Ä is stored as the single Windows-1252 byte 0xC4. Code 8 is the one offered after Arrange's
    // 7.
    expected[4] = push("ID_\xC4", 8, 0);

    for (std::size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      DialogFixture fixture;
      Arrange(fixture);
      // Places a second push button whose code is 0, for the case that reuses code 0.
      fixture.Place(4, PushButton("ZERO", 0));
      fixture.document.editItem = c.item;
      // Only in the own-identifier case does the document learn which name and code the edited
      // button already holds.
      if (c.item.name == "ID_TAKEN") {
        fixture.document.editButtonName = "ID_TAKEN";
        fixture.document.editButtonCode = 7;
      }
      fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
        c.act(dialog);
        return PressOk(dialog);
      });
      QVERIFY2(Run(fixture) == kItemDialogOk, c.name);
      QVERIFY2(fixture.runner.messages.empty(), c.name);
      QVERIFY2(fixture.document.editItem == expected[i], c.name);
    }
  }

  // Switching kinds only enables and disables controls. The name, the code and the "Closes gump"
  // tick survive a round trip from push to page and back.
  void switchingKindEnablesItsControlsAndChangesNoField() {
    DialogFixture fixture;
    Arrange(fixture);
    fixture.document.editItem = PushButton("ID_MINE", 3, 1);
    std::vector<Identifier> shown;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Click(dialog, kIdPageButton);
      shown.push_back(Look(dialog));
      Click(dialog, kIdPushButton);
      shown.push_back(Look(dialog));
      return PressCancel(dialog);
    });
    Run(fixture);
    QCOMPARE(shown.size(), std::size_t{2});
    QCOMPARE(shown[0], (Identifier{"ID_MINE", "3", false, true, false, 0, true, true}));
    QCOMPARE(shown[1], (Identifier{"ID_MINE", "3", true, false, true, 0, false, true}));
  }

  void pushButtonSwitchedToPageLosesItsIdentifier() {
    DialogFixture fixture;
    Arrange(fixture);
    fixture.document.editItem = PushButton("ID_MINE", 3, 1).Selected();
    fixture.document.editButtonName = "ID_MINE";
    fixture.document.editButtonCode = 3;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Click(dialog, kIdPageButton);
      ChooseLine(dialog, kIdPageToOpen, 4);
      return PressOk(dialog);
    });
    QCOMPARE(Run(fixture), kItemDialogOk);
    // The rebuilt page button has no name, code or "Closes gump" from its push button days, and is
    // no longer selected.
    QCOMPARE(fixture.document.editItem, PageButton(4).Size(40, 30).Build());
  }

  // A page button is still offered a free identifier, ID_BUTTON and code 8, which it keeps when
  // switched to a push button before OK.
  void pageButtonIsOfferedAFreeIdentifierItKeepsAsPushButton() {
    DialogFixture fixture;
    Arrange(fixture);
    fixture.document.editItem = PageButton(2);
    Identifier shown;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      shown = Look(dialog);
      Click(dialog, kIdPushButton);
      return PressOk(dialog);
    });
    QCOMPARE(Run(fixture), kItemDialogOk);
    QCOMPARE(shown, (Identifier{"ID_BUTTON", "8", false, true, false, 2, true, false}));
    QCOMPARE(fixture.document.editItem, PushButton("ID_BUTTON", 8).Size(40, 30).Build());
  }
};

// Registers the class under this name with the test registry.
static const RegisterTest<ButtonDialogTest> registered("ButtonDialogTest");

#include "button_dialog_test.moc"
