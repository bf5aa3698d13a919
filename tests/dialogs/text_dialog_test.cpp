/*
 * Checks the text dialog: refusing empty text, measuring the text as it is typed, and the Specify
 * size box. It also checks how a stored item opens, the hue spin and field with their swatch, the
 * text's byte encoding, and cancelling after a refused OK. Each test sets a text item as the
 * edited one and queues a step that works the dialog and records what it showed. It then runs the
 * dialog and compares the result, the recordings, the stored item and the messages.
 */
#include <QCheckBox>
#include <QTest>

#include "data/font_atlas.h"
#include "dialog_fixture.h"
#include "dialogs/colour_choice.h"
#include "dialogs/item_dialog.h"
#include "dialogs/text_dialog.h"
#include "resources/dialog_templates.h"
#include "resources/template_builder.h"
#include "support/item_builders.h"
#include "test_registry.h"
#include "widget_helpers.h"

namespace {

// A text item whose hue is kept in param.
ItemBuilder TextItem(const std::string& text, int32_t hue = 0) {
  return Item(ItemText).Text(text).Param(hue);
}

// Returns the two size fields as one string, such as 16x9.
QString Size(QDialog& dialog) {
  return Text(dialog, kIdWidth) + "x" + Text(dialog, kIdHeight);
}

// Paints the swatch into an image and reads its middle pixel, which is the colour the swatch shows
// for the current hue.
QRgb SwatchColour(QDialog& dialog) {
  auto& swatch = Control<OwnerDrawnArea>(dialog, kIdHueSwatch);
  const QImage painted = swatch.grab().toImage();
  return painted.pixel(painted.width() / 2, painted.height() / 2);
}

// The colour the swatch should show for a hue, looked up in textHues; hue must be a valid index
// into that table.
QRgb HueColour(int hue) {
  return QColorFromColorRef(textHues[static_cast<std::size_t>(hue)]).rgb();
}

}  // namespace

class TextDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void emptyTextIsRefusedAndTheDialogStaysAsItWas() {
    DialogFixture fixture;
    fixture.document.editItem = Item(ItemText);
    int firstResult = -1;
    QString xAfterRefusal;
    const QDialog* dialogShown = nullptr;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      dialogShown = &dialog;
      Retype(dialog, kIdX, "12");
      // A new text item has no text, so this OK is refused. It returns 0 and leaves the dialog
      // open with X still 12.
      firstResult = PressOk(dialog);
      xAfterRefusal = Text(dialog, kIdX);
      Type(Control<QLineEdit>(dialog, kIdText), "Hi");
      return PressOk(dialog);
    });
    QCOMPARE(RunTextDialog(nullptr, fixture.context), kItemDialogOk);

    QCOMPARE(firstResult, 0);
    QCOMPARE(xAfterRefusal, QStringLiteral("12"));
    QCOMPARE(fixture.runner.messages.size(), std::size_t{1});
    const ScriptedRunner::Message& message = fixture.runner.messages[0];
    QCOMPARE(message.title, QStringLiteral("Text Properties"));
    QCOMPARE(message.text, QStringLiteral("Text field is empty !"));
    // The refusal is a plain message with only an Ok button, owned by the dialog itself.
    QCOMPARE(message.icon, QMessageBox::NoIcon);
    QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(message.owner == dialogShown);
    QCOMPARE(fixture.document.editItem.text, std::string("Hi"));
    // The second OK stores both the typed text and the X typed before the refusal.
    QCOMPARE(fixture.document.editItem.x, 12);
  }

  void typedTextIsMeasuredAtOnceAndKeptAsItsSize() {
    DialogFixture fixture;
    fixture.document.editItem = Item(ItemText);
    std::vector<QString> sizes;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      auto& text = Control<QLineEdit>(dialog, kIdText);
      sizes.push_back(Size(dialog));
      Type(text, "A");
      sizes.push_back(Size(dialog));
      Type(text, "\u00e9");
      sizes.push_back(Size(dialog));
      QTest::keyClick(&text, Qt::Key_Backspace);
      sizes.push_back(Size(dialog));
      Type(text, " ");
      sizes.push_back(Size(dialog));
      return PressOk(dialog);
    });
    QCOMPARE(RunTextDialog(nullptr, fixture.context), kItemDialogOk);
    // Each keystroke remeasures at once: empty is 0x0, A is 8x9 and Aé is 19x12. Backspace returns
    // to 8x9, and a space after A gives 12x9.
    QCOMPARE(sizes, (std::vector<QString>{"0x0", "8x9", "19x12", "8x9", "12x9"}));
    const GumpItem& item = fixture.document.editItem;
    QCOMPARE(item.type, ItemText);
    QCOMPARE(item.width, 12);
    // An unsized text is stored as ItemText with its last measured size.
    QCOMPARE(item.height, 9);
  }

  void specifySizeKeepsTheMeasuredSizeAndUncheckingMeasuresAgain() {
    DialogFixture fixture;
    fixture.document.editItem = TextItem("AB");
    std::vector<QString> sizes;
    std::vector<bool> enabled;
    auto look = [&](QDialog& dialog) {
      sizes.push_back(Size(dialog));
      enabled.push_back(Enabled(dialog, kIdWidth) && Enabled(dialog, kIdHeight) &&
                        Enabled(dialog, kIdWidthSpin) && Enabled(dialog, kIdHeightSpin));
    };
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      look(dialog);
      Click(dialog, kIdSpecifySize);
      look(dialog);
      Retype(dialog, kIdWidth, "100");
      Type(Control<QLineEdit>(dialog, kIdText), "A");  // a sized text keeps its size
      look(dialog);
      Click(dialog, kIdSpecifySize);
      look(dialog);
      Click(dialog, kIdSpecifySize);
      Retype(dialog, kIdHeight, "70");
      return PressOk(dialog);
    });
    QCOMPARE(RunTextDialog(nullptr, fixture.context), kItemDialogOk);
    // AB measures 16x9, and checking the box keeps that size. The typed width 100 survives the
    // added A, and unchecking remeasures ABA as 24x9.
    QCOMPARE(sizes, (std::vector<QString>{"16x9", "16x9", "100x9", "24x9"}));
    // The size fields and their spins are enabled only while the box is checked.
    QCOMPARE(enabled, (std::vector<bool>{false, true, true, false}));
    const GumpItem& item = fixture.document.editItem;
    QCOMPARE(item.type, ItemSizedText);
    // Checking the box again and typing a height gives a sized text with the remeasured width 24
    // and the typed height 70.
    QCOMPARE(item.width, 24);
    QCOMPARE(item.height, 70);
  }

  void storedItemOpensAsItWasSaved_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("size");
    QTest::newRow("sized text") << int{ItemSizedText} << true << "300x40";
    // A plain text shows its measured size, not what it stored.
    QTest::newRow("plain text") << int{ItemText} << false << "16x9";
  }

  void storedItemOpensAsItWasSaved() {
    QFETCH(int, type);
    QFETCH(bool, checked);
    QFETCH(QString, size);
    DialogFixture fixture;
    const GumpItem item =
        Item(static_cast<ItemType>(type)).Text("AB").Param(42).At(-5, 700).Size(300, 40);
    fixture.document.editItem = item;
    // These start opposite to the expected values, so a step that never ran fails the checks.
    bool shownChecked = !checked;
    bool sizeEnabled = !checked;
    QStringList shown;
    bool focusAtX = false;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      shownChecked = Control<QCheckBox>(dialog, kIdSpecifySize).isChecked();
      sizeEnabled = Enabled(dialog, kIdWidth);
      shown = {Size(dialog), Text(dialog, kIdX), Text(dialog, kIdY), Text(dialog, kIdHue),
               Text(dialog, kIdText)};
      // Focus must start in X for stored items as well.
      focusAtX = dialog.focusWidget() == &Control<QLineEdit>(dialog, kIdX);
      return PressOk(dialog);
    });
    QCOMPARE(RunTextDialog(nullptr, fixture.context), kItemDialogOk);
    QCOMPARE(shownChecked, checked);
    QCOMPARE(sizeEnabled, checked);
    QCOMPARE(shown, (QStringList{size, "-5", "700", "42", "AB"}));
    QVERIFY(focusAtX);
    GumpItem expected = item;
    if (!checked) {
      // The unsized row is stored with its measured size, not the 300 by 40 it held.
      expected.width = 16;
      expected.height = 9;
    }
    QCOMPARE(fixture.document.editItem, expected);
  }

  void hueSpinWrapsAndTheSwatchShowsTheHueItLeadsTo_data() {
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("after");
    // The spin wraps between 100 and 0 in both directions; 41 shows an ordinary step.
    QTest::newRow("up from 100") << 100 << 1 << 0;
    QTest::newRow("down from 0") << 0 << -1 << 100;
    QTest::newRow("up from 41") << 41 << 1 << 42;
  }

  void hueSpinWrapsAndTheSwatchShowsTheHueItLeadsTo() {
    QFETCH(int, hue);
    QFETCH(int, direction);
    QFETCH(int, after);
    DialogFixture fixture;
    fixture.document.editItem = TextItem("A", hue);
    QRgb before = 0;
    QRgb stepped = 0;
    QString field;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      // The swatch is read before and after the step, so it must show the opening hue and then the
      // stepped one.
      before = SwatchColour(dialog);
      ClickSpin(dialog, kIdImageSpin, direction);
      stepped = SwatchColour(dialog);
      field = Text(dialog, kIdHue);
      return PressOk(dialog);
    });
    QCOMPARE(RunTextDialog(nullptr, fixture.context), kItemDialogOk);
    QCOMPARE(before, HueColour(hue));
    QCOMPARE(stepped, HueColour(after));
    QCOMPARE(field, QString::number(after));
    QCOMPARE(fixture.document.editItem.param, after);
  }

  // The hue is the number in the field when it is 0 to 100, else the hue
  // from before the typing: typing passes through other numbers on its way
  // (150 through 15) and none of them counts. Leaving the field, like a
  // spin step, settles what it holds.
  void hueIsTheFieldsNumberOrTheOneFromBeforeTheTyping_data() {
    QTest::addColumn<QStringList>("script");  // "type N", "paste N", "leave", "up"
    QTest::addColumn<int>("swatch");
    QTest::addColumn<int>("stored");
    // 150 is out of range, so the hue stays 7, the value the item opened with.
    QTest::newRow("typed above 100") << QStringList{"type 150"} << 7 << 7;
    QTest::newRow("pasted above 100") << QStringList{"paste 150"} << 7 << 7;
    QTest::newRow("typed within the range") << QStringList{"type 42"} << 42 << 42;
    QTest::newRow("emptied") << QStringList{"type "} << 7 << 7;
    // Stepping starts from 7, the hue before the typing, not from 230, so it gives 8.
    QTest::newRow("stepped after typing above 100") << QStringList{"type 230", "up"} << 8 << 8;
    QTest::newRow("left, then typed above 100")
        << QStringList{"type 15", "leave", "type 150"} << 15 << 15;
    QTest::newRow("left above 100") << QStringList{"type 150", "leave"} << 7 << 7;
  }
  void hueIsTheFieldsNumberOrTheOneFromBeforeTheTyping() {
    QFETCH(QStringList, script);
    QFETCH(int, swatch);
    QFETCH(int, stored);
    DialogFixture fixture;
    fixture.document.editItem = TextItem("A", 7);
    QRgb shown = 0;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      // Typing needs an active window; if the dialog cannot be shown active, the step cancels and
      // the comparisons fail.
      if (!ShowActive(dialog)) {
        return PressCancel(dialog);
      }
      // The hue field takes focus first. A leave step moves focus away with Tab and then gives it
      // back for the next step.
      Control<QLineEdit>(dialog, kIdHue).setFocus();
      for (const QString& step : script) {
        // The word after the first space is the number to type or paste; it is empty for a bare
        // type step.
        const QString value = step.section(' ', 1);
        if (step.startsWith("type")) {
          Retype(dialog, kIdHue, value);
        } else if (step.startsWith("paste")) {
          Paste(dialog, kIdHue, value);
        } else if (step == "leave") {
          QTest::keyClick(&Control<QLineEdit>(dialog, kIdHue), Qt::Key_Tab);
          Control<QLineEdit>(dialog, kIdHue).setFocus();
        } else if (step == "up") {
          ClickSpin(dialog, kIdImageSpin, 1);
        }
      }
      shown = SwatchColour(dialog);
      return PressOk(dialog);
    });
    QCOMPARE(RunTextDialog(nullptr, fixture.context), kItemDialogOk);
    QCOMPARE(shown, HueColour(swatch));
    QCOMPARE(fixture.document.editItem.param, stored);
  }

  void typedTextIsStoredInWindows1252AndShownBack() {
    DialogFixture fixture;
    // These stored bytes must open as été in the text field.
    fixture.document.editItem = TextItem("\xE9t\xE9");
    QString shown;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      shown = Text(dialog, kIdText);
      Retype(dialog, kIdText, QString::fromUtf8("é€ł"));
      return PressOk(dialog);
    });
    QCOMPARE(RunTextDialog(nullptr, fixture.context), kItemDialogOk);
    QCOMPARE(shown, QString::fromUtf8("été"));
    const GumpItem& item = fixture.document.editItem;
    // On OK the text is stored as Windows-1252 bytes, and the last character is stored as '?'.
    QCOMPARE(item.text, std::string("\xE9\x80?"));
    QCOMPARE(item.width, static_cast<int32_t>(11 + 3 + kLetterWidth));
    QCOMPARE(item.height, 12);
  }

  void cancelAfterARefusedOkLeavesTheItemAsItWas() {
    DialogFixture fixture;
    const GumpItem item = TextItem("Old", 3).At(10, 0);
    fixture.document.editItem = item;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Retype(dialog, kIdText, "");
      Retype(dialog, kIdX, "99");
      PressOk(dialog);
      Retype(dialog, kIdText, "New");
      return PressCancel(dialog);
    });
    // The refused OK raised the one message. Cancel then leaves the item exactly as it opened,
    // dropping the emptied text, the X of 99 and New.
    QCOMPARE(RunTextDialog(nullptr, fixture.context), kItemDialogCancel);
    QCOMPARE(fixture.runner.messages.size(), std::size_t{1});
    QCOMPARE(fixture.document.editItem, item);
  }
};

static const RegisterTest<TextDialogTest> registered("TextDialogTest");

#include "text_dialog_test.moc"
