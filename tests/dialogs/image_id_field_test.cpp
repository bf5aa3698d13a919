/*
 * Pins down how the gump image id field behaves under keystrokes, pastes, spin arrows, the Browse
 * picker and OK. The field only takes edits whose digits form an id below the gump index's size,
 * and a hidden copy holds the last valid id, which spin steps start from when the field is
 * emptied. Width and Height change only when a spin step or a picked image moves the id, never
 * from typing, while OK reads the field as it stands and stores that id's size. Each test captures
 * Shown snapshots of the four controls inside a scripted step and compares them after the dialog
 * returns.
 */
#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include "dialog_fixture.h"
#include "dialogs/button_dialog.h"
#include "dialogs/image_dialogs.h"
#include "dialogs/item_dialog.h"
#include "resources/dialog_templates.h"
#include "support/item_builders.h"
#include "test_registry.h"

// Registers GumpItem with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(GumpItem)

namespace {

// Gump 60 is 40 x 30 and gump 61 5 x 6; 0 and 65535 exist, 1 and 62 do not.
void AddGumps(DialogFixture& fixture) {
  fixture.AddGump(0, 10, 11);
  fixture.AddGump(60, 40, 30);
  fixture.AddGump(61, 5, 6);
  fixture.AddGump(65535, 12, 13);
}

ItemBuilder GumpImage(uint32_t id) {
  return Item(ItemGumpPic).Image(id);
}

// hiddenCopy is the text of kIdGumpImageCopy; comparing it with id shows whether the last valid id
// survived an emptied field.
struct Shown {
  QString id;
  QString hiddenCopy;
  QString width;
  QString height;

  // The defaulted comparison matches all four strings member by member, which QCOMPARE needs.
  bool operator==(const Shown&) const = default;
};

Shown GumpEntry(QDialog& dialog) {
  return {Text(dialog, kIdGumpImage), Text(dialog, kIdGumpImageCopy), Text(dialog, kIdWidth),
          Text(dialog, kIdHeight)};
}

// QCOMPARE prints mismatched Shown values through this overload, found by argument-dependent
// lookup.
char* toString(const Shown& shown) {
  return QTest::toString(QStringLiteral("id %1, hidden %2, size %3 x %4")
                             .arg(shown.id, shown.hiddenCopy, shown.width, shown.height));
}

}  // namespace

class ImageIdFieldTest : public QObject {
  Q_OBJECT

 private slots:
  void numberAboveTheLastIdTurnsBackAtOnce() {
    DialogFixture fixture;
    AddGumps(fixture);
    fixture.document.editItem = GumpImage(60);
    std::vector<Shown> seen;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      // Pasted as one edit, 70000 exceeds the last id 65535, so the whole paste is refused and the
      // field keeps 60.
      Paste(dialog, kIdGumpImage, "70000");
      seen.push_back(GumpEntry(dialog));
      // Typed key by key, the last valid id is the one typed on the way.
      Retype(dialog, kIdGumpImage, "70000");
      seen.push_back(GumpEntry(dialog));
      return PressCancel(dialog);
    });
    RunGumpImageDialog(nullptr, fixture.context, fixture.picker.Hook());
    QCOMPARE(seen.size(), std::size_t{2});
    QCOMPARE(seen[0], (Shown{"60", "60", "40", "30"}));
    // 7000 stays because typing the final 0 would exceed 65535; Width and Height still show gump
    // 60's size.
    QCOMPARE(seen[1], (Shown{"7000", "7000", "40", "30"}));
  }

  // A newer client's index holds ids above 65535: the field takes every id
  // below its size, the arrows reach them, the picker's choice and OK keep
  // them.
  void idsUpToTheSizeOfALargerIndex() {
    DialogFixture fixture;
    AddGumps(fixture);
    // Growing the index to 70000 entries raises the last id to 69999.
    fixture.data.gumpIndex.resize(70000);
    fixture.AddGump(69971, 11, 12);
    fixture.document.editItem = GumpImage(60);
    fixture.picker.answers = {69971};
    std::vector<Shown> seen;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Paste(dialog, kIdGumpImage, "69999");
      seen.push_back(GumpEntry(dialog));
      // 70000 equals the index size, one past the last id, so it is refused.
      Paste(dialog, kIdGumpImage, "70000");
      seen.push_back(GumpEntry(dialog));
      // Stepping up from 69999 wraps to 0 and takes gump 0's size; stepping back wraps to 69999,
      // which has no image and shows 0x0.
      ClickSpin(dialog, kIdImageSpin, 1);
      seen.push_back(GumpEntry(dialog));
      ClickSpin(dialog, kIdImageSpin, -1);
      seen.push_back(GumpEntry(dialog));
      // 69999 has no image, so the picker opens with -1 for no preselection, and its answer 69971
      // sets both id and size.
      Click(dialog, kIdBrowse);
      seen.push_back(GumpEntry(dialog));
      return PressOk(dialog);
    });
    QCOMPARE(RunGumpImageDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    QCOMPARE(seen.size(), std::size_t{5});
    QCOMPARE(seen[0], (Shown{"69999", "69999", "40", "30"}));
    QCOMPARE(seen[1], (Shown{"69999", "69999", "40", "30"}));
    QCOMPARE(seen[2], (Shown{"0", "0", "10", "11"}));
    QCOMPARE(seen[3], (Shown{"69999", "69999", "0", "0"}));
    QCOMPARE(seen[4], (Shown{"69971", "69971", "11", "12"}));
    QCOMPARE(fixture.picker.openings.size(), std::size_t{1});
    QCOMPARE(fixture.picker.openings[0].preselected, -1);
    QCOMPARE(fixture.document.editItem.imageId, 69971u);
    QCOMPARE(QSize(fixture.document.editItem.width, fixture.document.editItem.height),
             QSize(11, 12));
  }

  void typingNeitherChecksTheImageNorChangesTheSize() {
    DialogFixture fixture;
    AddGumps(fixture);
    fixture.document.editItem = GumpImage(60);
    Shown seen;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Retype(dialog, kIdGumpImage, "62");
      seen = GumpEntry(dialog);
      return PressCancel(dialog);
    });
    RunGumpImageDialog(nullptr, fixture.context, fixture.picker.Hook());
    // Gump 62 has no image, yet no message appears and the size stays gump 60's; the check waits
    // for OK.
    QCOMPARE(seen, (Shown{"62", "62", "40", "30"}));
    QVERIFY(fixture.runner.messages.empty());
  }

  void emptiedFieldKeepsTheLastValidIdForTheNextStep() {
    DialogFixture fixture;
    AddGumps(fixture);
    fixture.document.editItem = GumpImage(60);
    std::vector<Shown> seen;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Retype(dialog, kIdGumpImage, "");
      seen.push_back(GumpEntry(dialog));
      // The spin steps from the hidden copy 60, not from the empty text, and lands on 61 with its
      // 5x6 size.
      ClickSpin(dialog, kIdImageSpin, 1);
      seen.push_back(GumpEntry(dialog));
      return PressCancel(dialog);
    });
    RunGumpImageDialog(nullptr, fixture.context, fixture.picker.Hook());
    QCOMPARE(seen.size(), std::size_t{2});
    QCOMPARE(seen[0], (Shown{"", "60", "40", "30"}));
    QCOMPARE(seen[1], (Shown{"61", "61", "5", "6"}));
  }

  // OK reads the field: emptied, it reads as 0. Text from an input method
  // is held to digits like the keys' ("x-" would also read as 0, an id the
  // user never entered).
  void okReadsTheFieldAsItStands_data() {
    QTest::addColumn<QString>("commit");  // from an input method; empty: the field is emptied
    QTest::addColumn<uint32_t>("id");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Emptied reads as 0 and stores gump 0's size; the commit string has no digits and is refused,
    // so the selected 60 stays.
    QTest::newRow("emptied") << "" << 0u << 10 << 11;
    QTest::newRow("letters and a sign from an input method") << "x-" << 60u << 40 << 30;
  }
  void okReadsTheFieldAsItStands() {
    QFETCH(QString, commit);
    QFETCH(uint32_t, id);
    QFETCH(int, width);
    QFETCH(int, height);
    DialogFixture fixture;
    AddGumps(fixture);
    fixture.document.editItem = GumpImage(60);
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      if (commit.isEmpty()) {
        Retype(dialog, kIdGumpImage, "");
      } else {
        auto& field = Control<QLineEdit>(dialog, kIdGumpImage);
        // Selecting all first means an accepted commit would replace the whole id.
        field.selectAll();
        QInputMethodEvent event;
        event.setCommitString(commit);
        QApplication::sendEvent(&field, &event);
      }
      return PressOk(dialog);
    });
    QCOMPARE(RunGumpImageDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    QCOMPARE(fixture.document.editItem.imageId, id);
    QCOMPARE(fixture.document.editItem.width, width);
    QCOMPARE(fixture.document.editItem.height, height);
  }

  void spinStepsModuloTheIdRangeOntoAnyId_data() {
    QTest::addColumn<uint32_t>("start");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    // The index here holds ids 0 to 65535, so stepping down from 0 wraps to 65535 and up from
    // 65535 wraps to 0; landing on 1, which has no image, shows 0x0, and leaving 62 steps as usual
    // to 61.
    QTest::newRow("down from 0") << 0u << -1 << "65535"
                                 << "12"
                                 << "13";
    QTest::newRow("up from 65535") << 65535u << 1 << "0"
                                   << "10"
                                   << "11";
    QTest::newRow("onto an id without an image") << 0u << 1 << "1"
                                                 << "0"
                                                 << "0";
    QTest::newRow("from an id without an image") << 62u << -1 << "61"
                                                 << "5"
                                                 << "6";
  }

  void spinStepsModuloTheIdRangeOntoAnyId() {
    QFETCH(uint32_t, start);
    QFETCH(int, direction);
    QFETCH(QString, id);
    QFETCH(QString, width);
    QFETCH(QString, height);
    DialogFixture fixture;
    AddGumps(fixture);
    fixture.document.editItem = GumpImage(start);
    Shown seen;
    bool sizeEnabled = true;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      ClickSpin(dialog, kIdImageSpin, direction);
      seen = GumpEntry(dialog);
      // The size fields stay disabled, since the size always comes from the image.
      sizeEnabled = Enabled(dialog, kIdWidth) || Enabled(dialog, kIdHeight);
      return PressCancel(dialog);
    });
    RunGumpImageDialog(nullptr, fixture.context, fixture.picker.Hook());
    QCOMPARE(seen, (Shown{id, id, width, height}));
    QVERIFY(!sizeEnabled);
  }

  void browsePreselectsAnExistingIdAndTakesThePickedOne_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int32_t>("answer");
    QTest::addColumn<int32_t>("preselected");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::newRow("existing id, picked another") << "61" << 0 << 61 << "0"
                                                 << "10"
                                                 << "11";
    QTest::newRow("id without an image, picked") << "62" << 65535 << -1 << "65535"
                                                 << "12"
                                                 << "13";
    // An emptied field reads as 0 for the preselection, unlike the spin, which starts from the
    // hidden copy.
    QTest::newRow("emptied field reads as 0") << "" << 61 << 0 << "61"
                                              << "5"
                                              << "6";
    // Typing alone never moves Width and Height.
    QTest::newRow("cancelled") << "61" << -1 << 61 << "61"
                               << "40"
                               << "30";
  }

  void browsePreselectsAnExistingIdAndTakesThePickedOne() {
    QFETCH(QString, typed);
    QFETCH(int32_t, answer);
    QFETCH(int32_t, preselected);
    QFETCH(QString, id);
    QFETCH(QString, width);
    QFETCH(QString, height);
    DialogFixture fixture;
    AddGumps(fixture);
    fixture.document.editItem = GumpImage(60);
    fixture.picker.answers.push_back(answer);
    Shown seen;
    QDialog* shownOver = nullptr;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Retype(dialog, kIdGumpImage, typed);
      Click(dialog, kIdBrowse);
      seen = GumpEntry(dialog);
      shownOver = &dialog;
      return PressCancel(dialog);
    });
    RunGumpImageDialog(nullptr, fixture.context, fixture.picker.Hook());
    QCOMPARE(fixture.picker.openings.size(), std::size_t{1});
    QVERIFY(fixture.picker.openings[0].kind == PickerKind::Gump);
    QCOMPARE(fixture.picker.openings[0].preselected, preselected);
    // The picker must open over this image dialog.
    QVERIFY(fixture.picker.openings[0].owner == shownOver);
    // The picker's answer, -1 for a cancel included, is left in context.pickerImageId.
    QCOMPARE(fixture.context.pickerImageId, answer);
    QCOMPARE(seen, (Shown{id, id, width, height}));
  }

  void buttonSizeFollowsTheUpStateOnly() {
    DialogFixture fixture;
    AddGumps(fixture);
    // Up and down states both start on gump 60, and each of the two browses answers 0.
    fixture.document.editItem = Item(ItemPushButton).Image(60).Down(60);
    fixture.picker.answers = {0, 0};
    std::vector<QString> sizes;
    auto size = [&](QDialog& dialog) {
      sizes.push_back(Text(dialog, kIdWidth) + "x" + Text(dialog, kIdHeight));
    };
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      size(dialog);
      // Stepping and browsing the down state move only its id; the size follows the up state
      // alone.
      ClickSpin(dialog, kIdDownSpin, 1);
      Click(dialog, kIdDownBrowse);
      size(dialog);
      ClickSpin(dialog, kIdUpSpin, 1);
      size(dialog);
      Click(dialog, kIdUpBrowse);
      size(dialog);
      return PressCancel(dialog);
    });
    RunButtonDialog(nullptr, fixture.context, fixture.picker.Hook());
    // 40x30 at the start and after the down changes, 5x6 once up steps to 61, 10x11 once the up
    // browse picks 0.
    QCOMPARE(sizes, (std::vector<QString>{"40x30", "40x30", "5x6", "10x11"}));
    QCOMPARE(fixture.picker.openings.size(), std::size_t{2});
    QCOMPARE(fixture.picker.openings[0].preselected, 61);  // the down state after its step
    // The up browse preselects 61, the up id after its own step.
    QCOMPARE(fixture.picker.openings[1].preselected, 61);
  }
};

// A static object, so the class is added to the test registry under this name when the program
// starts.
static const RegisterTest<ImageIdFieldTest> registered("ImageIdFieldTest");

#include "image_id_field_test.moc"
