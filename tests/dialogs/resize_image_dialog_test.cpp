/*
 * Checks the resize image dialog: how a new frame opens, and how the frame style list and the
 * image id field keep each other in step. It also checks which images OK demands before it
 * accepts, and how the size is shown and stored. Each test registers the frame gumps it needs and
 * sets a resize image as the edited item. It then queues a step that works the dialog and reads it
 * through Look or the fields, runs the dialog and compares.
 */
#include <QComboBox>
#include <QTest>

#include "dialog_fixture.h"
#include "dialogs/image_dialogs.h"
#include "dialogs/item_dialog.h"
#include "resources/dialog_templates.h"
#include "support/item_builders.h"
#include "test_registry.h"

namespace {

// These are lines of the frame style list, in the order newFrameOpensCustomAtTheSmallestSize
// expects: Custom first, the marble frame last.
constexpr int kCustomLine = 0;
constexpr int kMarbleLine = 8;  // "Marble stone, rounded edge", 5100
constexpr int kPlainLine = 7;   // "Plain, small corners", 5054

// The nine pieces of the marble frame, 5100 to 5108, and of the plain one,
// 5054 to 5062, but for 5058.
void AddFrames(DialogFixture& fixture) {
  for (uint32_t id = 5100; id <= 5108; ++id) {
    fixture.AddGump(id, 8, 8);
  }
  for (uint32_t id = 5054; id <= 5062; ++id) {
    // Leaving 5058 out makes the plain frame incomplete, which OK must refuse.
    if (id != 5058) {
      fixture.AddGump(id, 8, 8);
    }
  }
}

// A resize image with the given id and size, 20 by 20 unless told otherwise.
ItemBuilder Frame(uint32_t id, int32_t width = 20, int32_t height = 20) {
  return Item(ItemResizePic).Image(id).Size(width, height);
}

// Holds what the dialog shows of its image: the id field text, the hidden copy field text and the
// chosen style line. The -1 stays if the step never ran.
struct Shown {
  QString id;
  QString hiddenCopy;
  int line = -1;

  bool operator==(const Shown&) const = default;
};

// Lets QCOMPARE print both Shown values when they differ.
char* toString(const Shown& shown) {
  return QTest::toString(
      QStringLiteral("id %1, hidden %2, line %3").arg(shown.id, shown.hiddenCopy).arg(shown.line));
}

Shown Look(QDialog& dialog) {
  return {Text(dialog, kIdGumpImage), Text(dialog, kIdGumpImageCopy),
          Control<QComboBox>(dialog, kIdFrameStyle).currentIndex()};
}

// What a styleListAndIdFollowEachOther row does before it looks: choose a list line, type or paste
// into the id field, step the spin, or press Browse.
enum class Action { ChooseLine, Type, Paste, Step, Browse };

}  // namespace

Q_DECLARE_METATYPE(Action)

class ResizeImageDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void newFrameOpensCustomAtTheSmallestSize() {
    DialogFixture fixture;
    fixture.document.editItem = Item(ItemResizePic);
    Shown shown;
    QStringList size;
    QStringList lines;
    bool sizeEnabled = false;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      shown = Look(dialog);
      size = {Text(dialog, kIdWidth), Text(dialog, kIdHeight)};
      sizeEnabled = Enabled(dialog, kIdWidth) && Enabled(dialog, kIdHeight);
      auto& styles = Control<QComboBox>(dialog, kIdFrameStyle);
      for (int i = 0; i < styles.count(); ++i) {
        lines << styles.itemText(i);
      }
      return PressCancel(dialog);
    });
    RunResizeImageDialog(nullptr, fixture.context, fixture.picker.Hook());
    // A new resize image opens with 0 in both id fields, Custom chosen, and 20 by 20 in enabled
    // size fields.
    QCOMPARE(shown, (Shown{"0", "0", kCustomLine}));
    QCOMPARE(size, (QStringList{"20", "20"}));
    QVERIFY(sizeEnabled);
    QCOMPARE(lines, (QStringList{"Custom", "Fancy, dark-grey backing", "Unrolling scroll style",
                                 "Gold-press, black backing", "Very thin edging",
                                 "Very thin edging with fancy inner border", "Raised edge (blocky)",
                                 "Plain, small corners", "Marble stone, rounded edge"}));
  }

  void styleListAndIdFollowEachOther_data() {
    QTest::addColumn<uint32_t>("opened");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("value");  // line, typed text, step or picked id
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("hiddenCopy");
    QTest::addColumn<int>("line");
    // A step of 0 clicks nothing, so this row checks how a style's id opens: 5054 selects the
    // plain line.
    QTest::newRow("opened on a style's id") << 5054u << Action::Step << "0"
                                            << "5054"
                                            << "5054" << kPlainLine;
    QTest::newRow("choosing a style") << 0u << Action::ChooseLine << "8"
                                      << "5100"
                                      << "5100" << kMarbleLine;
    QTest::newRow("choosing Custom keeps the id") << 5100u << Action::ChooseLine << "0"
                                                  << "5100"
                                                  << "5100" << kCustomLine;
    QTest::newRow("typing a style's id") << 0u << Action::Type << "5100"
                                         << "5100"
                                         << "5100" << kMarbleLine;
    QTest::newRow("typing another id") << 5100u << Action::Type << "5101"
                                       << "5101"
                                       << "5101" << kCustomLine;
    // Emptying the id field leaves it blank, yet the hidden copy keeps 5100 and the list stays on
    // the marble line.
    QTest::newRow("typing no number") << 5100u << Action::Type << ""
                                      << ""
                                      << "5100" << kMarbleLine;
    // The pasted 70000 is not taken: field and copy stay 5100, but the list moves to Custom.
    QTest::newRow("number above the last id") << 5100u << Action::Paste << "70000"
                                              << "5100"
                                              << "5100" << kCustomLine;
    // One step down from 5101 lands on 5100, which brings the marble line back.
    QTest::newRow("stepping onto a style") << 5101u << Action::Step << "-1"
                                           << "5100"
                                           << "5100" << kMarbleLine;
    QTest::newRow("picking a style's id") << 0u << Action::Browse << "5054"
                                          << "5054"
                                          << "5054" << kPlainLine;
  }

  void styleListAndIdFollowEachOther() {
    QFETCH(uint32_t, opened);
    QFETCH(Action, action);
    QFETCH(QString, value);
    QFETCH(QString, id);
    QFETCH(QString, hiddenCopy);
    QFETCH(int, line);
    DialogFixture fixture;
    AddFrames(fixture);
    fixture.document.editItem = Frame(opened);
    // Every row queues its value as the picker's answer; the Browse row expects that answer, 5054,
    // to reach the field and the list.
    fixture.picker.answers.push_back(value.toInt());
    Shown shown;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      switch (action) {
        case Action::ChooseLine:
          ChooseLine(dialog, kIdFrameStyle, value.toInt());
          break;
        case Action::Type:
          Retype(dialog, kIdGumpImage, value);
          break;
        case Action::Paste:
          Paste(dialog, kIdGumpImage, value);
          break;
        case Action::Step:
          // A step of 0 clicks nothing, leaving the dialog as it opened.
          if (value.toInt() != 0) {
            ClickSpin(dialog, kIdImageSpin, value.toInt());
          }
          break;
        case Action::Browse:
          Click(dialog, kIdBrowse);
          break;
      }
      shown = Look(dialog);
      return PressCancel(dialog);
    });
    RunResizeImageDialog(nullptr, fixture.context, fixture.picker.Hook());
    QCOMPARE(shown, (Shown{id, hiddenCopy, line}));
  }

  // Each row pairs a typed first id with the message OK must raise, or with an empty text when OK
  // must accept.
  void okChecksTheFirstIdThenTheNextEight_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("first id without an image") << "5099"
                                               << "Gump image doesn't exist !";
    QTest::newRow("one of the next eight missing") << "5054"
                                                   << "Gump image isn't proper for resize image !";
    QTest::newRow("next ids beyond the last id") << "65535"
                                                 << "Gump image isn't proper for resize image !";
    QTest::newRow("nine images") << "5100"
                                 << "";
  }

  void okChecksTheFirstIdThenTheNextEight() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    DialogFixture fixture;
    AddFrames(fixture);
    // 65535 exists, so the last row passes the first-id check and fails on the eight ids after it.
    fixture.AddGump(65535, 8, 8);
    const GumpItem item = Frame(5100, 30, 40);
    fixture.document.editItem = item;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Retype(dialog, kIdGumpImage, typed);
      Retype(dialog, kIdX, "7");
      const int result = PressOk(dialog);
      // A refused OK returns 0 and leaves the dialog open, so the step cancels to close it.
      return result == 0 ? PressCancel(dialog) : result;
    });
    const int result = RunResizeImageDialog(nullptr, fixture.context, fixture.picker.Hook());
    if (message.isEmpty()) {
      QCOMPARE(result, kItemDialogOk);
      QVERIFY(fixture.runner.messages.empty());
      // On acceptance only the retyped X changes, so the item is the opened frame placed at 7, 0.
      QCOMPARE(fixture.document.editItem, Frame(5100, 30, 40).At(7, 0).Build());
    } else {
      QCOMPARE(result, kItemDialogCancel);
      QCOMPARE(fixture.runner.messages.size(), std::size_t{1});
      QCOMPARE(fixture.runner.messages[0].title, QStringLiteral("Resize Image Properties"));
      QCOMPARE(fixture.runner.messages[0].text, message);
      // On refusal there is one message under the dialog's own title, and the cancel leaves the
      // item untouched although X was retyped.
      QCOMPARE(fixture.document.editItem, item);
    }
  }

  void sizeOpensAtLeast20AndIsStoredAsTyped_data() {
    QTest::addColumn<int32_t>("width");
    QTest::addColumn<QString>("typedHeight");
    QTest::addColumn<QString>("shownWidth");
    QTest::addColumn<int32_t>("storedWidth");
    QTest::addColumn<int32_t>("storedHeight");
    // The item opens with width 5 and height 3, and both fields show 20. An untouched width is
    // stored as shown, and an emptied height as 0.
    QTest::newRow("width 5 opens as 20") << 5 << ""
                                         << "20" << 20 << 0;
    QTest::newRow("typed height 5 stays 5") << 300 << "5"
                                            << "300" << 300 << 5;
    // 40000 is stored as typed, even though the spin cannot reach it.
    QTest::newRow("typed height above the spin") << 300 << "40000"
                                                 << "300" << 300 << 40000;
  }

  void sizeOpensAtLeast20AndIsStoredAsTyped() {
    QFETCH(int32_t, width);
    QFETCH(QString, typedHeight);
    QFETCH(QString, shownWidth);
    QFETCH(int32_t, storedWidth);
    QFETCH(int32_t, storedHeight);
    DialogFixture fixture;
    AddFrames(fixture);
    fixture.document.editItem = Frame(5100, width, 3);
    QStringList shown;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      shown = {Text(dialog, kIdWidth), Text(dialog, kIdHeight)};
      Retype(dialog, kIdHeight, typedHeight);
      return PressOk(dialog);
    });
    QCOMPARE(RunResizeImageDialog(nullptr, fixture.context, fixture.picker.Hook()), kItemDialogOk);
    // The height opens at 3 in every row, so it always shows 20.
    QCOMPARE(shown, (QStringList{shownWidth, "20"}));
    QCOMPARE(fixture.document.editItem.width, storedWidth);
    QCOMPARE(fixture.document.editItem.height, storedHeight);
  }
};

static const RegisterTest<ResizeImageDialogTest> registered("ResizeImageDialogTest");

#include "resize_image_dialog_test.moc"
