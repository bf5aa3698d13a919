/*
 * Exercises the gump and tile image dialogs through RunItemDialog, which here opens the dialog
 * matching the edited item's type. Each test fills a DialogFixture with known images and an edited
 * item, scripts one dialog step, and checks what was stored back into fixture.document.editItem.
 * ImageDialogKind lets one data-driven test apply the same rules to both dialogs, each checking
 * ids only against its own index: gump ids against the gump images, tile ids against the art
 * images.
 */
#include <QTest>

#include "dialog_fixture.h"
#include "dialogs/image_dialogs.h"
#include "dialogs/item_dialog.h"
#include "resources/dialog_templates.h"
#include "support/item_builders.h"
#include "test_registry.h"

namespace {

// The gump and the tile dialog: the same rules over their own index.
struct ImageDialogKind {
  // The item type that opens the dialog; field is the control id of its image entry, and title and
  // missing are the refusal message expected for an unknown id.
  ItemType type;
  int field;
  const char* title;
  const char* missing;
};

const ImageDialogKind kGump{ItemGumpPic, kIdGumpImage, "Gump Image Properties",
                            "Gump image doesn't exist !"};
const ImageDialogKind kTile{ItemTilePic, kIdTileImage, "Tile Image Properties",
                            "Tile image doesn't exist !"};

// Gump 0 is 10 x 11 and gump 60 40 x 30; land tile 27 is 44 x 44 and static
// item 16411 36 x 52. Neither index has the other's ids.
void AddImages(DialogFixture& fixture) {
  fixture.AddGump(0, 10, 11);
  fixture.AddGump(60, 40, 30);
  fixture.AddArt(27, 44, 44);
  fixture.AddArt(16411, 36, 52);
}

int Run(DialogFixture& fixture) {
  // The picker hook sends Browse to the fixture's picker, which answers from picker.answers and
  // records each opening.
  return RunItemDialog(nullptr, fixture.context, fixture.picker.Hook());
}

}  // namespace

class ImageDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void newGumpImageOpensOnIdZero_data() {
    QTest::addColumn<bool>("gumpZero");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("result");
    // A new gump item opens on id 0; when gump 0 is missing, the size shows 0x0 and OK is refused
    // with one message.
    QTest::newRow("gump 0 exists") << true << "10x11" << kItemDialogOk;
    QTest::newRow("gump 0 missing") << false << "0x0" << 0;
  }

  void newGumpImageOpensOnIdZero() {
    QFETCH(bool, gumpZero);
    QFETCH(QString, size);
    QFETCH(int, result);
    DialogFixture fixture;
    if (gumpZero) {
      fixture.AddGump(0, 10, 11);
    }
    fixture.document.editItem = Item(ItemGumpPic);
    QStringList shown;
    int okResult = -1;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      shown = {Text(dialog, kIdGumpImage), Text(dialog, kIdWidth) + "x" + Text(dialog, kIdHeight)};
      okResult = PressOk(dialog);
      // A refused OK returns 0 and leaves the dialog open, so the step cancels to end it.
      return okResult == 0 ? PressCancel(dialog) : okResult;
    });
    Run(fixture);
    QCOMPARE(shown, (QStringList{"0", size}));
    QCOMPARE(okResult, result);
    QCOMPARE(fixture.runner.messages.size(), std::size_t{gumpZero ? 0u : 1u});
  }

  void okTakesTheTypedIdWithItsOwnSize_data() {
    QTest::addColumn<bool>("tile");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("gump") << false << "0" << true << 10 << 11;
    // Each index is checked on its own, so an id present only in the other index is refused; an
    // emptied tile field reads as 0, which the art index lacks.
    QTest::newRow("gump id of the art index") << false << "27" << false << 0 << 0;
    QTest::newRow("land tile") << true << "27" << true << 44 << 44;
    QTest::newRow("static item") << true << "16411" << true << 36 << 52;
    QTest::newRow("art id of the gump index") << true << "60" << false << 0 << 0;
    QTest::newRow("emptied tile id reads as 0") << true << "" << false << 0 << 0;
  }

  void okTakesTheTypedIdWithItsOwnSize() {
    QFETCH(bool, tile);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(int, width);
    QFETCH(int, height);
    const ImageDialogKind& kind = tile ? kTile : kGump;
    DialogFixture fixture;
    AddImages(fixture);
    const GumpItem item =
        Item(kind.type).Image(tile ? 27 : 60).At(3, 0).Size(1, 2).Param(77).Selected();
    fixture.document.editItem = item;
    QString sizeBeforeOk;
    int okResult = -1;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Retype(dialog, kind.field, typed);
      Retype(dialog, kIdY, "-5");  // the minus key is refused
      Retype(dialog, kIdX, "40000");
      sizeBeforeOk = Text(dialog, kIdWidth) + "x" + Text(dialog, kIdHeight);
      okResult = PressOk(dialog);
      return okResult == 0 ? PressCancel(dialog) : okResult;
    });
    QCOMPARE(Run(fixture), accepted ? kItemDialogOk : kItemDialogCancel);
    // The fields keep showing the size of the id the dialog opened with.
    QCOMPARE(sizeBeforeOk, QString(tile ? "44x44" : "40x30"));
    GumpItem expected = item;
    if (accepted) {
      // An accepted OK stores the typed id with that id's own size, x as typed, y as 5 because the
      // minus was refused, and keeps Param and Selected.
      expected = Item(kind.type)
                     .Image(typed.toUInt())
                     .At(40000, 5)
                     .Size(width, height)
                     .Param(77)
                     .Selected();
      QVERIFY(fixture.runner.messages.empty());
    } else {
      QCOMPARE(okResult, 0);
      QCOMPARE(fixture.runner.messages.size(), std::size_t{1});
      QCOMPARE(fixture.runner.messages[0].title, QString(kind.title));
      QCOMPARE(fixture.runner.messages[0].text, QString(kind.missing));
    }
    // After a refusal the item must equal the one the dialog opened with.
    QCOMPARE(fixture.document.editItem, expected);
  }

  void tileBrowseOpensTheTilePicker() {
    DialogFixture fixture;
    AddImages(fixture);
    fixture.document.editItem = Item(ItemTilePic).Image(27);
    fixture.picker.answers.push_back(16411);
    QString size;
    fixture.runner.dialogSteps.push_back([&](QDialog& dialog) {
      Click(dialog, kIdBrowse);
      size = Text(dialog, kIdWidth) + "x" + Text(dialog, kIdHeight);
      return PressOk(dialog);
    });
    QCOMPARE(Run(fixture), kItemDialogOk);
    // Browse opens the tile picker preselected on the current id and, unlike typing, sets Width
    // and Height at once to the picked image's size.
    QCOMPARE(fixture.picker.openings.size(), std::size_t{1});
    QVERIFY(fixture.picker.openings[0].kind == PickerKind::Tile);
    QCOMPARE(fixture.picker.openings[0].preselected, 27);
    QCOMPARE(size, QStringLiteral("36x52"));
    QCOMPARE(fixture.document.editItem.imageId, 16411u);
  }
};

static const RegisterTest<ImageDialogsTest> registered("ImageDialogsTest");

#include "image_dialogs_test.moc"
