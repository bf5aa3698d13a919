/*
 * Drives the item dialogs for tiled images, alpha regions, check boxes, radio buttons, text
 * entries and HTML through DialogFixture. Play turns short action strings into edits, Swatch
 * samples the centre of a painted swatch, and AddElementImages gives the fixture the image ids the
 * rows name. Data-driven slots check that OK refuses a bad field with one message under the
 * dialog's title, leaving the item unchanged. They also check that an accepted OK stores what the
 * controls show. Other slots cover sizes that follow the off image, the limit and colour controls
 * enabling with their check boxes, and HTML line breaks stored as <br>.
 */
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QTest>
#include <QTextEdit>

#include "dialog_fixture.h"
#include "dialogs/colour_choice.h"
#include "dialogs/item_dialog.h"
#include "dialogs/rules/html_rules.h"
#include "dialogs/rules/text_rules.h"
#include "resources/dialog_templates.h"
#include "resources/template_builder.h"
#include "support/item_builders.h"
#include "test_registry.h"

// Lets GumpItem be a QTest data column.
Q_DECLARE_METATYPE(GumpItem)

namespace {

// What a test does in a dialog: "1014=0" retypes a field, "click 1318"
// clicks a button or check box, "text=..." replaces the HTML text.
void Play(QDialog& dialog, const QStringList& actions) {
  // Actions run in list order, which matters where a click enables the field retyped next.
  for (const QString& action : actions) {
    if (action.startsWith(QLatin1String("click "))) {
      Click(dialog, action.mid(6).toInt());
    } else if (action.startsWith(QLatin1String("text="))) {
      Control<QTextEdit>(dialog, kIdHtmlText).setPlainText(action.mid(5));
    } else {
      const qsizetype equals = action.indexOf(QLatin1Char('='));
      // The text before the first '=' is the control id. Everything after it becomes the field's
      // text, empty when nothing follows.
      Retype(dialog, action.left(equals).toInt(), action.mid(equals + 1));
    }
  }
}

QRgb Swatch(QDialog& dialog, int id) {
  const QImage painted = Control<OwnerDrawnArea>(dialog, id).grab().toImage();
  // Takes the middle pixel of a fresh grab, which the tests expect to be the swatch colour.
  return painted.pixel(painted.width() / 2, painted.height() / 2);
}

// A fixture client with the switch images (19 x 20) and gump 500 (30 x 10).
void AddElementImages(DialogFixture& fixture) {
  // Each switch image is 19 x 20 and gump 500 is 30 x 10, the sizes the switch rows expect.
  for (uint32_t id = 208; id <= 211; ++id) {
    fixture.AddGump(id, 19, 20);
  }
  fixture.AddGump(500, 30, 10);
}

}  // namespace

class ElementDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void okRefusesBadValuesAndTheDialogStaysOpen_data() {
    QTest::addColumn<GumpItem>("item");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // The one message for a width or height below 1, shared by four rows.
    const QString size = QStringLiteral("Width and height must be at least 1 !");
    const GumpItem tiled = Item(ItemTiledPic).Image(500).Size(50, 50);
    const GumpItem checkbox = Item(ItemCheckbox).Image(210).Down(211).Ident(1);
    const GumpItem radio = Item(ItemRadio).Image(208).Down(209).Ident(1);
    const GumpItem entry = Item(ItemTextEntry).Size(100, 20).Ident(1);
    const GumpItem html = Item(ItemHtml).Text("x").Size(100, 20);
    const GumpItem localized = Item(ItemLocalizedHtml).Cliloc(1062248).Size(100, 20);
    // Gump 501 has no entry, so OK refuses it.
    QTest::newRow("tiled image id") << tiled << QStringList{"1300=501"} << "Tiled Image Properties"
                                    << "Gump image doesn't exist !";
    QTest::newRow("tiled image size")
        << tiled << QStringList{"1014=0"} << "Tiled Image Properties" << size;
    QTest::newRow("alpha region size") << GumpItem(Item(ItemAlphaRegion).Size(5, 5))
                                       << QStringList{"1017="} << "Alpha Region Properties" << size;
    // Gump 7 has no entry; the check box rows differ only in which of its two image fields names
    // it.
    QTest::newRow("check box off") << checkbox << QStringList{"1302=7"} << "Check Box Properties"
                                   << "Gump image (off) doesn't exist !";
    QTest::newRow("check box on") << checkbox << QStringList{"1306=7"} << "Check Box Properties"
                                  << "Gump image (on) doesn't exist !";
    // 2147483648 is one above the largest int32_t.
    QTest::newRow("check box switch id")
        << checkbox << QStringList{"1311=2147483648"} << "Check Box Properties"
        << "Switch ID must be a number from 0 to 2147483647 !";
    QTest::newRow("radio group") << radio << QStringList{"1313="} << "Radio Button Properties"
                                 << "Group must be a number from 0 to 2147483647 !";
    QTest::newRow("entry id") << entry << QStringList{"1315="} << "Text Entry Properties"
                              << "Entry ID must be a number from 0 to 2147483647 !";
    // The click must come first so the limit field can be edited; 240 is one above the largest
    // allowed limit.
    QTest::newRow("entry limit") << entry << QStringList{"click 1318", "1319=240"}
                                 << "Text Entry Properties"
                                 << "Length limit must be from 1 to 239 !";
    // "Hello" has 5 characters against a limit of 4.
    QTest::newRow("entry text over the limit")
        << entry << QStringList{"1317=Hello", "click 1318", "1319=4"} << "Text Entry Properties"
        << "Text is longer than the length limit !";
    QTest::newRow("html text") << html << QStringList{"text="} << "HTML Properties"
                               << "Text field is empty !";
    QTest::newRow("html size") << html << QStringList{"1014=0"} << "HTML Properties" << size;
    // 0 is below the smallest accepted cliloc number, 1.
    QTest::newRow("cliloc") << localized << QStringList{"1324=0"} << "Localized HTML Properties"
                            << "Cliloc number must be from 1 to 2147483647 !";
    QTest::newRow("tooltip") << GumpItem(Item(ItemAlphaRegion).Size(5, 5))
                             << QStringList{"1200=2147483648"} << "Alpha Region Properties"
                             << "Tooltip must be a cliloc number up to 2147483647 (0 for none) !";
    // 32768 is one above 32767, the largest 15-bit colour.
    QTest::newRow("colour") << localized << QStringList{"click 1325", "1326=32768"}
                            << "Localized HTML Properties"
                            << "Color must be a number from 0 to 32767 (15-bit RGB) !";
  }

  void okRefusesBadValuesAndTheDialogStaysOpen() {
    QFETCH(GumpItem, item);
    QFETCH(QStringList, actions);
    QFETCH(QString, title);
    QFETCH(QString, message);
    DialogFixture fixture;
    AddElementImages(fixture);
    fixture.document.editItem = item;
    QString shownTitle;
    int resultAfterOk = -1;
    // The step records the title and plays the actions. OK is refused and returns 0 with the
    // dialog still open, then Cancel closes it.
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      shownTitle = dialog.windowTitle();
      Play(dialog, actions);
      resultAfterOk = PressOk(dialog);
      return PressCancel(dialog);
    });
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogCancel);
    QCOMPARE(shownTitle, title);
    QCOMPARE(resultAfterOk, 0);
    QCOMPARE(fixture.runner.messages.size(), std::size_t{1});
    QCOMPARE(fixture.runner.messages[0].title, title);
    QCOMPARE(fixture.runner.messages[0].text, message);
    QCOMPARE(fixture.document.editItem, item);
  }

  void okTakesWhatTheDialogShows_data() {
    QTest::addColumn<GumpItem>("item");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<GumpItem>("expected");
    // A tiled image takes its size from the fields, unlike a switch, whose size follows its off
    // image.
    QTest::newRow("tiled image")
        << GumpItem(Item(ItemTiledPic).Image(500).Size(50, 50).Tooltip(9))
        << QStringList{"1010=4", "1012=6", "1014=300", "1017=20", "1300=208"}
        << GumpItem(Item(ItemTiledPic).At(4, 6).Size(300, 20).Image(208).Tooltip(9));
    QTest::newRow("alpha region")
        << GumpItem(Item(ItemAlphaRegion).Size(5, 5).Tooltip(3))
        << QStringList{"1010=3", "1017=70", "1200=1011036"}
        << GumpItem(Item(ItemAlphaRegion).At(3, 0).Size(5, 70).Tooltip(1011036));
    // The new off image 500 resizes the check box to 30 x 10, and the click turns the unchecked
    // box to checked.
    QTest::newRow("check box")
        << GumpItem(Item(ItemCheckbox).Image(210).Down(211).Ident(1).Size(19, 20))
        << QStringList{"1302=500", "1311=44", "click 1310"}
        << GumpItem(Item(ItemCheckbox).Image(500).Down(211).Ident(44).Checked().Size(30, 10));
    // Changing the radio's down image to 500 leaves its 19 x 20 size. The click unchecks the
    // radio, which was checked.
    QTest::newRow("radio button")
        << GumpItem(Item(ItemRadio).Image(208).Down(209).Ident(1).Checked().Size(19, 20))
        << QStringList{"1306=500", "1313=3", "click 1310"}
        << GumpItem(Item(ItemRadio).Image(208).Down(500).Ident(1).Group(3).Size(19, 20));
    QTest::newRow("text entry")
        << GumpItem(Item(ItemTextEntry).Size(100, 20).Ident(1).Param(1152))
        << QStringList{"1317=Name", "1315=12", "click 1318", "1319=16"}
        << GumpItem(Item(ItemTextEntry).Size(100, 20).Ident(12).Text("Name").Limit(16).Param(1152));
    // Unticking the limit check box clears the limit of 30 that the item had.
    QTest::newRow("text entry loses its limit")
        << GumpItem(Item(ItemTextEntry).Size(100, 20).Limit(30)) << QStringList{"click 1318"}
        << GumpItem(Item(ItemTextEntry).Size(100, 20));
    // The typed newline is stored as <br>, and the click turns on Background.
    QTest::newRow("html") << GumpItem(Item(ItemHtml).Text("a<br>b").Size(100, 20))
                          << QStringList{"text=one\ntwo", "click 1322"}
                          << GumpItem(Item(ItemHtml).Text("one<br>two").Size(100, 20).Background());
    // The item started with Colour(31) and the expected item has none, so the click clears the
    // colour.
    QTest::newRow("localized html")
        << GumpItem(Item(ItemLocalizedHtml).Cliloc(5).Size(100, 20).Colour(31))
        << QStringList{"1324=1062248", "click 1325"}
        << GumpItem(Item(ItemLocalizedHtml).Cliloc(1062248).Size(100, 20));
  }

  void okTakesWhatTheDialogShows() {
    QFETCH(GumpItem, item);
    QFETCH(QStringList, actions);
    QFETCH(GumpItem, expected);
    DialogFixture fixture;
    AddElementImages(fixture);
    fixture.document.editItem = item;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Play(dialog, actions);
      return PressOk(dialog);
    });
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    QVERIFY(fixture.runner.messages.empty());
    QCOMPARE(fixture.document.editItem, expected);
  }

  void switchSizeFollowsTheOffImageAndOnlyRadiosHaveAGroup_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("group");
    QTest::newRow("check box") << int{ItemCheckbox} << false;
    QTest::newRow("radio button") << int{ItemRadio} << true;
  }

  void switchSizeFollowsTheOffImageAndOnlyRadiosHaveAGroup() {
    QFETCH(int, type);
    QFETCH(bool, group);
    DialogFixture fixture;
    AddElementImages(fixture);
    // The off image is 209 (19 x 20) and the on image is 210. Group 6 is set whatever the type.
    fixture.document.editItem = Item(static_cast<ItemType>(type)).Image(209).Down(210).Group(6);
    QStringList sizes;
    bool sizeEnabled = true;
    bool hasGroup = !group;
    QString groupShown;
    // One scripted answer, for the single picker opening the off browse button makes.
    fixture.picker.answers = {500};
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      sizeEnabled = Enabled(dialog, kIdWidth);
      sizes << Text(dialog, kIdWidth) + "x" + Text(dialog, kIdHeight);
      // The picker opens on 209 and answers 500, and the size follows it to 30 x 10.
      Click(dialog, kIdOffBrowse);
      sizes << Text(dialog, kIdWidth) + "x" + Text(dialog, kIdHeight);
      ClickSpin(dialog, kIdOnSpin, 1);  // the on image leaves the size alone
      sizes << Text(dialog, kIdWidth) + "x" + Text(dialog, kIdHeight);
      // The group field is looked up by its id as object name, since only the radio dialog has
      // one.
      hasGroup = dialog.findChild<QLineEdit*>(QString::number(kIdGroup)) != nullptr;
      if (hasGroup) {
        groupShown = Text(dialog, kIdGroup);
      }
      return PressOk(dialog);
    });
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    // The size fields are disabled because a switch's size comes from its off image.
    QVERIFY(!sizeEnabled);
    QCOMPARE(sizes, (QStringList{"19x20", "30x10", "30x10"}));
    QCOMPARE(fixture.picker.openings.size(), std::size_t{1});
    QCOMPARE(fixture.picker.openings[0].preselected, 209);
    QCOMPARE(hasGroup, group);
    QCOMPARE(groupShown, group ? QStringLiteral("6") : QString());
    const GumpItem& item = fixture.document.editItem;
    QCOMPARE(item.imageId, 500u);
    // The on spin stepped 210 up to 211.
    QCOMPARE(item.downImageId, 211u);
    QCOMPARE(item.group, 6);  // a check box keeps whatever it had
  }

  void textEntryLimitFieldFollowsItsCheckBoxAndTheHueItsSpin() {
    DialogFixture fixture;
    // Param holds the hue, here 100; the item has no limit, so the limit check box starts
    // unticked.
    fixture.document.editItem = Item(ItemTextEntry).Size(100, 20).Param(100);
    QList<bool> limitEnabled;
    QString offeredLimit;
    QRgb swatch = 0;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      limitEnabled << Enabled(dialog, kIdLimit) << Enabled(dialog, kIdLimitSpin);
      offeredLimit = Text(dialog, kIdLimit);
      Click(dialog, kIdLimitLength);
      limitEnabled << Enabled(dialog, kIdLimit) << Enabled(dialog, kIdLimitSpin);
      ClickSpin(dialog, kIdLimitSpin, 1);  // 239 wraps round to 1
      ClickSpin(dialog, kIdImageSpin, 1);  // 100 wraps round to 0
      swatch = Swatch(dialog, kIdHueSwatch);
      return PressOk(dialog);
    });
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    QCOMPARE(limitEnabled, (QList<bool>{false, false, true, true}));
    // With no limit set, the field offers 239, the largest limit allowed.
    QCOMPARE(offeredLimit, QStringLiteral("239"));
    // The swatch repaints for hue 0 at once, before OK.
    QCOMPARE(swatch, QColorFromColorRef(HueSwatchColour(0)).rgb());
    QCOMPARE(fixture.document.editItem.limit, 1);
    // The hue stepped to 0 is stored back in param.
    QCOMPARE(fixture.document.editItem.param, 0);
  }

  void htmlShowsBrAsLineBreaksAndItsScrollBarLine_data() {
    QTest::addColumn<int>("scrollbar");
    QTest::addColumn<QString>("line");
    // Scroll bar values 0 to 2 map to these three lines of the list.
    QTest::newRow("none") << 0 << "None";
    QTest::newRow("scroll bar") << 1 << "Scroll bar";
    QTest::newRow("flag-style") << 2 << "Flag-style";
  }

  void htmlShowsBrAsLineBreaksAndItsScrollBarLine() {
    QFETCH(int, scrollbar);
    QFETCH(QString, line);
    DialogFixture fixture;
    fixture.document.editItem = Item(ItemHtml)
                                    .Text("<b>Hi</b><br>there<BR>")
                                    .Size(100, 20)
                                    .Scrollbar(static_cast<uint8_t>(scrollbar));
    QString shownText;
    QString shownLine;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      shownText = Control<QTextEdit>(dialog, kIdHtmlText).toPlainText();
      shownLine = Control<QComboBox>(dialog, kIdScrollbar).currentText();
      // Chooses the next line round the three, so OK has to store a changed value.
      ChooseLine(dialog, kIdScrollbar, (scrollbar + 1) % 3);
      return PressOk(dialog);
    });
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    // Both <br> and <BR> show as line breaks, while other tags such as <b> are kept as text.
    QCOMPARE(shownText, QStringLiteral("<b>Hi</b>\nthere\n"));
    QCOMPARE(shownLine, line);
    // Line breaks are written back as lowercase <br>, so the <BR> read in is not kept.
    QCOMPARE(fixture.document.editItem.text, std::string("<b>Hi</b><br>there<br>"));
    QCOMPARE(int{fixture.document.editItem.scrollbar}, (scrollbar + 1) % 3);
  }

  void typedLineBreaksAreStoredAsBr() {
    DialogFixture fixture;
    fixture.document.editItem = Item(ItemHtml).Size(100, 20);
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      auto& text = Control<QTextEdit>(dialog, kIdHtmlText);
      text.setFocus();
      QTest::keyClicks(&text, "one");
      QTest::keyClick(&text, Qt::Key_Return);  // a line break, not OK
      QTest::keyClicks(&text, "two");
      return PressOk(dialog);
    });
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    // Only this one dialog ran, and the stored text holds both words, so Return went into the text
    // and did not reach OK.
    QCOMPARE(fixture.runner.dialogsRun, 1);
    QCOMPARE(fixture.document.editItem.text, std::string("one<br>two"));
  }

  // The second step answers the platform colour dialog that the choose button opens. Any other
  // dialog there is cancelled.
  void colourButtonTakesThePlatformChoiceAsFifteenBits() {
    DialogFixture fixture;
    fixture.document.editItem = Item(ItemLocalizedHtml).Cliloc(5).Size(100, 20);
    QList<bool> colourEnabled;
    QString offered;
    QColor openedWith;
    QString taken;
    QRgb swatch = 0;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      colourEnabled << Enabled(dialog, kIdColour) << Enabled(dialog, kIdChooseColour);
      // With colouring off, the field offers 32767 and both colour controls are disabled.
      offered = Text(dialog, kIdColour);
      Click(dialog, kIdColoured);
      colourEnabled << Enabled(dialog, kIdColour) << Enabled(dialog, kIdChooseColour);
      Click(dialog, kIdChooseColour);
      taken = Text(dialog, kIdColour);
      swatch = Swatch(dialog, kIdColourSwatch);
      return PressOk(dialog);
    });
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      auto* chooser = qobject_cast<QColorDialog*>(&dialog);
      if (chooser == nullptr) {
        return PressCancel(dialog);
      }
      openedWith = chooser->currentColor();
      chooser->setCurrentColor(QColor(0x85, 0x00, 0xFF));
      chooser->accept();
      return chooser->result();
    });
    QCOMPARE(RunItemDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    QCOMPARE(colourEnabled, (QList<bool>{false, false, true, true}));
    QCOMPARE(offered, QStringLiteral("32767"));
    // 32767 has all three 5-bit channels at 31, so the chooser opens on white.
    QCOMPARE(openedWith, QColor(0xFF, 0xFF, 0xFF));
    const int32_t chosen = (16 << 10) | 31;  // red 0x85 is nearest 16, blue 0xFF is 31
    // (16 << 10) | 31 is 16384 + 31 = 16415, with green 0 adding nothing.
    QCOMPARE(taken, QString::number(chosen));
    // The swatch paints the stored red 16 back as 0x84, not the 0x85 chosen, so it shows the
    // 15-bit value.
    QCOMPARE(swatch, QColor(0x84, 0x00, 0xFF).rgb());
    QCOMPARE(fixture.document.editItem.colour, chosen);
    // Choosing a colour leaves the coloured flag set, as the earlier click turned it on.
    QCOMPARE(int{fixture.document.editItem.coloured}, 1);
  }
};

// Registers the class under this name with the test registry.
static const RegisterTest<ElementDialogsTest> registered("ElementDialogsTest");

#include "element_dialogs_test.moc"
