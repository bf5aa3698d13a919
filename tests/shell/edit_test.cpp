/*
 * Exercises the designer's editing commands against a page set with ReplacePage. These include
 * insert, properties, delete, layering, cut, copy, paste, duplicate, arrow nudges, drags, resizes
 * and guide moves. Each change must form exactly one undo step with the right caption. Shortcut
 * tests activate the main window first and send keys to it. The clipboard carries items in a
 * private MIME format plus layout text, so a second designer can paste them and foreign text is
 * ignored. Pages are compared item by item, with Unselected dropping the selection flag where undo
 * or redo may change it.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "dialog_driving.h"
#include "resources/dialog_templates.h"
#include "resources/menus.h"
#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "support/item_builders.h"
#include "test_registry.h"
#include "view/guides.h"

namespace {

// Two sample gumps and a text; item i of the row lies at canvas x 100 + 100 i.
std::vector<GumpItem> Row() {
  // The text's \xE9 bytes come back as é in the clipboard's layout text, as the copy test checks.
  return {Item(ItemGumpPic).At(100, 100).Size(kSampleGumpWidth, kSampleGumpHeight).Image(60970),
          Item(ItemGumpPic).At(200, 100).Size(kSampleGumpWidth, kSampleGumpHeight).Image(60970),
          Item(ItemText).At(300, 100).Param(33).Text("Hello \xE9t\xE9")};
}

// Copies the page into a vector, so whole pages compare with QCOMPARE.
std::vector<GumpItem> Items(const GumpPage& page) {
  return {page.begin(), page.end()};
}

// Clears every item's selected flag, so comparisons look only at content, position and the rest.
std::vector<GumpItem> Unselected(std::vector<GumpItem> items) {
  for (GumpItem& item : items) {
    item.selected = 0;
  }
  return items;
}

// Clears the selection first, so only the listed items end up selected.
void Select(Designer& designer, const std::vector<int>& indexes) {
  ClearSelection(designer.page());
  for (const int i : indexes) {
    designer.page()[static_cast<uint32_t>(i)].selected = 1;
  }
}

QString Caption(Designer& designer, int id) {
  return designer.window().Command(id)->text();
}

// Shortcuts act only in the active window, as they do for the user.
void Activate(MainWindow& window) {
  // qWaitFor keeps the event loop running until activation, up to its default timeout. On timeout
  // only a warning is printed, so a later key check fails instead.
  window.activateWindow();
  if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; })) {
    qWarning("the designer's window did not become active");
  }
}

// Only a KeyPress is sent, with no release, so autoRepeat can be set the way a held key's repeated
// presses carry it.
void Press(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           bool autoRepeat = false) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
  QApplication::sendEvent(&target, &press);
}

}  // namespace

using Change = std::function<void(Designer&)>;
// Registered so that a QTest data column can hold one Change per row.
Q_DECLARE_METATYPE(Change)

class EditTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row applies one change to the page built in the test, which is Row plus a resize-pic at
  // (300, 200) sized 100 by 60 as item 3. It also names the caption the single undo step must
  // show.
  void everyChangeIsOneStepThatUndoesAndRedoes_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("step");
    QTest::newRow("insert") << Change([](Designer& designer) {
      designer.runner.dialogSteps.push_back([](QDialog& dialog) {
        // Retype fills a dialog field by control id before OK is pressed.
        Retype(dialog, kIdGumpImage, "60970");
        Retype(dialog, kIdX, "205");
        return PressOk(dialog);
      });
      designer.window().RunCommand(kCmdInsertGumpImage);
    }) << "Insert Gump Image";
    QTest::newRow("properties") << Change([](Designer& designer) {
      Select(designer, {2});
      designer.runner.dialogSteps.push_back([](QDialog& dialog) {
        Retype(dialog, kIdText, "Bye");
        return PressOk(dialog);
      });
      designer.window().RunCommand(kCmdProperties);
    }) << "Properties";
    QTest::newRow("remove") << Change([](Designer& designer) {
      Select(designer, {0, 2});
      designer.window().RunCommand(kCmdRemove);
    }) << "Remove";
    QTest::newRow("layer to top") << Change([](Designer& designer) {
      Select(designer, {0});
      designer.window().RunCommand(kCmdLayerTop);
    }) << "Move to Topmost Layer";
    QTest::newRow("layer down") << Change([](Designer& designer) {
      Select(designer, {2});
      designer.window().RunCommand(kCmdLayerDown);
    }) << "One Layer Down";
    QTest::newRow("show background")
        << Change([](Designer& designer) { designer.window().RunCommand(kCmdShowBackground); })
        << "Show Background";
    // The press at (210, 110) lands on item 1. Four moves during one press, ending 20, 8 further,
    // must still record a single Move step.
    QTest::newRow("drag, press to release") << Change([](Designer& designer) {
      ViewWidget& view = designer.view();
      const QPoint from = Designer::Client(210, 110);
      QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
      for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(&view, from + QPoint(5 * step, 2 * step));
      }
      QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, from + QPoint(20, 8));
    }) << "Move";
    QTest::newRow("resize by the right handle") << Change([](Designer& designer) {
      Select(designer, {3});
      designer.view().Send({GVM_REFRESH, nullptr, 0, 0});
      ViewWidget& view = designer.view();
      // (403, 230) is just right of item 3's right edge at x 400, level with its middle at y 230.
      // The refresh first draws the new selection, so the press can land on its handle.
      const QPoint handle = Designer::Client(403, 230);
      QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, handle);
      QTest::mouseMove(&view, handle + QPoint(10, 0));
      QTest::mouseMove(&view, handle + QPoint(30, 0));
      QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, handle + QPoint(30, 0));
    }) << "Resize";
    QTest::newRow("guide drag carrying an item") << Change([](Designer& designer) {
      ViewWidget& view = designer.view();
      view.state().vGuides = {100};  // on item 0's left edge
      RebuildGuideTables(view.state());
      // The press is at the guide's x and client y 8, on the guide's marker rather than the
      // canvas.
      const QPoint marker(Designer::Client(100, 0).x(), 8);
      QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, marker);
      QTest::mouseMove(&view, marker + QPoint(15, 0));
      QTest::mouseMove(&view, marker + QPoint(30, 0));
      QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, marker + QPoint(30, 0));
    }) << "Move Guide";
  }

  void everyChangeIsOneStepThatUndoesAndRedoes() {
    QFETCH(Change, change);
    QFETCH(QString, step);
    Designer designer;
    std::vector<GumpItem> items = Row();
    items.push_back(Item(ItemResizePic).At(300, 200).Size(100, 60).Image(5100));
    designer.ReplacePage(items);
    // The whole document is copied, so both page items and showBackground can be compared after
    // undo and redo.
    const Document start = designer.document();
    QVERIFY(!designer.window().history().CanUndo());

    change(designer);
    const Document changed = designer.document();
    // A change may alter the items or only the background flag, as in the show background row.
    QVERIFY2(Items(changed.currentPage()) != Items(start.currentPage()) ||
                 changed.showBackground != start.showBackground,
             "the change changed nothing");
    QCOMPARE(Caption(designer, kCmdUndo), "&Undo " + step);
    QVERIFY(designer.window().Command(kCmdUndo)->isEnabled());
    QVERIFY(designer.window().isWindowModified());

    designer.window().RunCommand(kCmdUndo);
    // Unselected, because undo may leave a different selection than the page started with.
    QCOMPARE(Unselected(Items(designer.page())), Unselected(Items(start.currentPage())));
    QCOMPARE(designer.document().showBackground, start.showBackground);
    QVERIFY2(!designer.window().history().CanUndo(), "the change was more than one step");
    QCOMPARE(Caption(designer, kCmdUndo), QString("&Undo"));
    QVERIFY(!designer.window().Command(kCmdUndo)->isEnabled());
    QCOMPARE(Caption(designer, kCmdRedo), "&Redo " + step);
    QVERIFY(!designer.window().isWindowModified());
    // The view shows what the document holds again.
    QCOMPARE(designer.HitTest(205, 105), 1);

    designer.window().RunCommand(kCmdRedo);
    QCOMPARE(Unselected(Items(designer.page())), Unselected(Items(changed.currentPage())));
    QCOMPARE(designer.document().showBackground, changed.showBackground);
    // Nothing is left to redo, and the caption loses its step name.
    QVERIFY(!designer.window().Command(kCmdRedo)->isEnabled());
    QCOMPARE(Caption(designer, kCmdRedo), QString("&Redo"));
  }

  // A click, Select All and Escape touch only the selection, which never becomes an edit step.
  void clickWithoutMovingAndSelectionAloneMakeNoStep() {
    Designer designer;
    designer.ReplacePage(Row());
    const QPoint on = Designer::Client(110, 110);
    QTest::mouseClick(&designer.view(), Qt::LeftButton, Qt::NoModifier, on);
    designer.window().RunCommand(kCmdSelectAll);
    QTest::keyClick(&designer.window(), Qt::Key_Escape);
    QVERIFY(!designer.window().history().CanUndo());
    QVERIFY(!designer.window().isWindowModified());
  }

  // undoFirst undoes the Del before the key is pressed, so the redo keys have something to redo.
  void editShortcutsReachTheirCommands_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("undoFirst");
    QTest::addColumn<int>("itemsAfter");
    QTest::addColumn<QString>("undoCaption");
    // Each follows Del on item 1, which leaves 2 of the 3 items; item 0 is
    // then selected.
    QTest::newRow("Ctrl+Z") << int{Qt::Key_Z} << int{Qt::ControlModifier} << false << 3 << "&Undo";
    // Ctrl+Y and Ctrl+Shift+Z redo the Del: back to 2 items, with "Delete" on the undo caption
    // again. Ctrl+Z instead undoes the Del, giving 3 items and a bare "&Undo".
    QTest::newRow("Ctrl+Y") << int{Qt::Key_Y} << int{Qt::ControlModifier} << true << 2
                            << "&Undo Delete";
    QTest::newRow("Ctrl+Shift+Z") << int{Qt::Key_Z} << int{Qt::ControlModifier | Qt::ShiftModifier}
                                  << true << 2 << "&Undo Delete";
    // From 2 items: Ctrl+D duplicates item 0, giving 2 + 1 = 3. Ctrl+X and Del remove item 0,
    // giving 2 - 1 = 1.
    QTest::newRow("Ctrl+D") << int{Qt::Key_D} << int{Qt::ControlModifier} << false << 3
                            << "&Undo Duplicate";
    QTest::newRow("Ctrl+X") << int{Qt::Key_X} << int{Qt::ControlModifier} << false << 1
                            << "&Undo Cut";
    QTest::newRow("Del") << int{Qt::Key_Delete} << int{Qt::NoModifier} << false << 1
                         << "&Undo Delete";
  }

  void editShortcutsReachTheirCommands() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, undoFirst);
    QFETCH(int, itemsAfter);
    QFETCH(QString, undoCaption);
    Designer designer;
    designer.ReplacePage(Row());
    Activate(designer.window());
    Select(designer, {1});
    // The Del is itself a shortcut, so it needs the window active as well.
    QTest::keyClick(&designer.window(), Qt::Key_Delete);
    QCOMPARE(designer.page().size(), 2u);
    if (undoFirst) {
      designer.window().RunCommand(kCmdUndo);
    }
    Select(designer, {0});

    QTest::keyClick(&designer.window(), static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(modifiers));

    QCOMPARE(static_cast<int>(designer.page().size()), itemsAfter);
    QCOMPARE(Caption(designer, kCmdUndo), undoCaption);
  }

  void copyThenPasteAddsAnOffsetSelectedCopyOnTopInOneStep() {
    Designer designer;
    designer.ReplacePage(Row());
    Select(designer, {0, 2});
    designer.window().RunCommand(kCmdCopy);

    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime != nullptr);
    // The private format is what Paste reads; the text form is for other programs.
    QVERIFY(mime->hasFormat("application/x-morvane-items"));
    // A text editor gets the layout lines the export writes.
    QVERIFY2(mime->text().contains("gumppic 100 100 60970"), qPrintable(mime->text()));
    QVERIFY2(mime->text().contains("text 300 100 33 0"), qPrintable(mime->text()));
    QVERIFY2(mime->text().contains(QString::fromUtf8("Hello été")), qPrintable(mime->text()));
    // Item 1 at (200, 100) was not selected, so its coordinates must not appear.
    QVERIFY(!mime->text().contains("200 100"));

    designer.window().RunCommand(kCmdPaste);
    QCOMPARE(designer.page().size(), 5u);
    // Pasted items go at the end of the page, which draws on top, and they become the new
    // selection.
    QCOMPARE(SelectedIndexes(designer.page()), (std::vector<int>{3, 4}));
    std::vector<GumpItem> expected = Row();
    for (const int i : {0, 2}) {
      GumpItem copy = expected[static_cast<std::size_t>(i)];
      // Each copy is offset by 10 in both x and y. For example, item 0 at (100, 100) becomes (110,
      // 110).
      copy.x += 10;
      copy.y += 10;
      copy.selected = 1;
      expected.push_back(copy);
    }
    QCOMPARE(Items(designer.page()), expected);
    QCOMPARE(Caption(designer, kCmdUndo), QString("&Undo Paste"));
    QCOMPARE(designer.HitTest(145, 135), 3);  // drawn on top

    // Pasted again, the copies step on past the first paste.
    designer.window().RunCommand(kCmdPaste);
    // The second paste offsets by 20: item 5, the gump, is at x 100 + 20 = 120, and item 6, the
    // text, is at y 100 + 20 = 120.
    QCOMPARE(designer.page()[5].x, 120);
    QCOMPARE(designer.page()[6].y, 120);

    designer.window().RunCommand(kCmdUndo);
    // Two undos, one per paste, bring the page back to Row.
    designer.window().RunCommand(kCmdUndo);
    QCOMPARE(Unselected(Items(designer.page())), Row());
  }

  // Cutting item 1 leaves the items at x 100 and 300.
  void cutThenPasteOnAnotherPagePutsTheItemsBackWhereTheyWere() {
    Designer designer;
    designer.ReplacePage(Row());
    Select(designer, {1});
    designer.window().RunCommand(kCmdCut);
    QCOMPARE(designer.Xs(), (std::vector<int>{100, 300}));
    QCOMPARE(Caption(designer, kCmdUndo), QString("&Undo Cut"));

    // Page commands are numbered from kCmdPage0, so this selects page 4.
    designer.window().RunCommand(kCmdPage0 + 4);
    designer.window().RunCommand(kCmdPaste);
    QCOMPARE(designer.document().currentPageNumber, 4);
    // On a different page, the pasted item keeps its own place at (200, 100) instead of being
    // offset, and is selected.
    QCOMPARE(Items(designer.page()),
             (std::vector<GumpItem>{Item(ItemGumpPic)
                                        .At(200, 100)
                                        .Size(kSampleGumpWidth, kSampleGumpHeight)
                                        .Image(60970)
                                        .Selected()}));
  }

  // Both designers use the application clipboard, so the second reads what the first copied. Only
  // the paste makes an undo step, and only in the second designer.
  void pasteReachesAnotherRunningDesigner() {
    Designer first;
    first.ReplacePage(Row());
    Select(first, {2});
    first.window().RunCommand(kCmdCopy);

    Designer second;
    second.ReplacePage({});
    second.window().RunCommand(kCmdPaste);
    QCOMPARE(Unselected(Items(second.page())), (std::vector<GumpItem>{Row()[2]}));
    QVERIFY(second.window().history().CanUndo());
    QVERIFY(!first.window().history().CanUndo());
  }

  // Plain text without the private format is not pasted. Copy with nothing selected leaves the
  // clipboard alone, and Duplicate with nothing selected does nothing. So the page, the clipboard
  // and the history all stay unchanged.
  void pasteOfForeignOrEmptyClipboardDoesNothing() {
    Designer designer;
    designer.ReplacePage(Row());
    QGuiApplication::clipboard()->setText("line0=gumppic 1 2 3");
    designer.window().RunCommand(kCmdPaste);
    ClearSelection(designer.page());
    designer.window().RunCommand(kCmdCopy);  // nothing selected: the clipboard stays
    designer.window().RunCommand(kCmdDuplicate);
    QCOMPARE(Items(designer.page()), Row());
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("line0=gumppic 1 2 3"));
    QVERIFY(!designer.window().history().CanUndo());
  }

  // The copy of item 1, at x 200, is appended as item 3 at x 210 and becomes the selection. The
  // clipboard text is untouched.
  void duplicateCopiesTheSelectionBesideItWithoutTheClipboard() {
    Designer designer;
    designer.ReplacePage(Row());
    QGuiApplication::clipboard()->setText("kept");
    Select(designer, {1});
    designer.window().RunCommand(kCmdDuplicate);
    QCOMPARE(designer.Xs(), (std::vector<int>{100, 200, 300, 210}));
    QCOMPARE(SelectedIndexes(designer.page()), (std::vector<int>{3}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
  }

  // Plain arrows move the selection by 1 pixel, and with Shift by 10.
  void arrowsNudgeTheSelection_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("left") << int{Qt::Key_Left} << false << QPoint(-1, 0);
    QTest::newRow("right") << int{Qt::Key_Right} << false << QPoint(1, 0);
    QTest::newRow("up") << int{Qt::Key_Up} << false << QPoint(0, -1);
    QTest::newRow("down") << int{Qt::Key_Down} << false << QPoint(0, 1);
    QTest::newRow("shift left") << int{Qt::Key_Left} << true << QPoint(-10, 0);
    QTest::newRow("shift down") << int{Qt::Key_Down} << true << QPoint(0, 10);
  }

  void arrowsNudgeTheSelection() {
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QPoint, moved);
    Designer designer;
    designer.ReplacePage(Row());
    Select(designer, {0, 2});
    Activate(designer.window());

    QTest::keyClick(&designer.window(), static_cast<Qt::Key>(key),
                    shift ? Qt::ShiftModifier : Qt::NoModifier);

    std::vector<GumpItem> expected = Row();
    for (const int i : {0, 2}) {
      expected[static_cast<std::size_t>(i)].x += moved.x();
      expected[static_cast<std::size_t>(i)].y += moved.y();
      expected[static_cast<std::size_t>(i)].selected = 1;
    }
    QCOMPARE(Items(designer.page()), expected);
    QCOMPARE(Caption(designer, kCmdUndo), QString("&Undo Move"));
  }

  // Right is pressed once and then repeated four times, moving item 1 from 200 to 205 in one step.
  // A fresh Down press plus one repeat moves it by 2 in a second step.
  void heldArrowIsOneStepPerPress() {
    Designer designer;
    designer.ReplacePage(Row());
    Select(designer, {1});
    MainWindow& window = designer.window();

    Press(window, Qt::Key_Right);
    for (int repeat = 0; repeat < 4; ++repeat) {
      Press(window, Qt::Key_Right, Qt::NoModifier, true);
    }
    QCOMPARE(designer.page()[1].x, 205);
    Press(window, Qt::Key_Down);  // a new press: a new step
    Press(window, Qt::Key_Down, Qt::NoModifier, true);
    QCOMPARE(designer.page()[1].y, 102);

    // The first undo takes back only the Down step.
    window.RunCommand(kCmdUndo);
    QCOMPARE(designer.page()[1].x, 205);
    QCOMPARE(designer.page()[1].y, 100);
    window.RunCommand(kCmdUndo);
    QCOMPARE(designer.page()[1].x, 200);
    QVERIFY(!window.history().CanUndo());

    // A repeat after another step has come between starts a step of its own.
    Press(window, Qt::Key_Left);
    window.RunCommand(kCmdShowBackground);
    // This repeat comes after the Show Background step, so it starts its own step. Undo removes
    // only it: 200 - 1 = 199 from the first Left press remains.
    Press(window, Qt::Key_Left, Qt::NoModifier, true);
    window.RunCommand(kCmdUndo);
    QCOMPARE(designer.page()[1].x, 199);
    QCOMPARE(Caption(designer, kCmdUndo), QString("&Undo Show Background"));
  }

  // Ctrl+A selects all 3 items, Escape clears the selection, and Del with nothing selected removes
  // nothing.
  void deleteAndEscapeAndSelectAll() {
    Designer designer;
    designer.ReplacePage(Row());
    Activate(designer.window());
    QTest::keyClick(&designer.window(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(SelectedIndexes(designer.page()), (std::vector<int>{0, 1, 2}));
    QTest::keyClick(&designer.window(), Qt::Key_Escape);
    QVERIFY(SelectedIndexes(designer.page()).empty());
    QTest::keyClick(&designer.window(), Qt::Key_Delete);  // nothing selected
    QCOMPARE(designer.page().size(), 3u);

    Select(designer, {0, 1});
    QTest::keyClick(&designer.window(), Qt::Key_Delete);
    // Deleting items 0 and 1 leaves only the text at x 300, so nothing is hit at (110, 110).
    QCOMPARE(designer.Xs(), (std::vector<int>{300}));
    QCOMPARE(Caption(designer, kCmdUndo), QString("&Undo Delete"));
    QCOMPARE(designer.HitTest(110, 110), -1);
  }

  // Ctrl plus a digit switches to that page and checks that page's action.
  void ctrlDigitSwitchesPages() {
    Designer designer;
    Activate(designer.window());
    QTest::keyClick(&designer.window(), Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(designer.document().currentPageNumber, 3);
    QVERIFY(designer.window().Command(kCmdPage0 + 3)->isChecked());
    QTest::keyClick(&designer.window(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(designer.document().currentPageNumber, 0);
  }

  // The dialog's field takes its keys; the design behind it does not move.
  void keysInADialogsTextFieldStayThere() {
    Designer designer;
    designer.ReplacePage(Row());
    Select(designer, {2});
    designer.window().RunCommand(kCmdDelete);  // a step Ctrl+Z could take back
    Select(designer, {0});
    Activate(designer.window());
    QString typed;
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      // As exec() would show it: modal and the active window.
      dialog.setWindowModality(Qt::ApplicationModal);
      dialog.show();
      dialog.activateWindow();
      if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; })) {
        qWarning("the dialog did not become active");
      }
      auto& field = Control<QLineEdit>(dialog, kIdX);
      field.setFocus();
      // Trace: "123" is cleared by Ctrl+A and Delete, then "45" is typed. Left and Shift+Left
      // select the "4", and Delete leaves "5". Ctrl+D and Ctrl+3 must not reach the designer's
      // duplicate or page commands.
      field.setText("123");
      QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(&field, Qt::Key_Delete);
      QTest::keyClicks(&field, "45");
      QTest::keyClick(&field, Qt::Key_Left);
      QTest::keyClick(&field, Qt::Key_Left, Qt::ShiftModifier);
      QTest::keyClick(&field, Qt::Key_Delete);
      QTest::keyClick(&field, Qt::Key_D, Qt::ControlModifier);
      QTest::keyClick(&field, Qt::Key_3, Qt::ControlModifier);
      typed = field.text();
      // Ctrl+Z and Ctrl+Shift+Z must stay in the field rather than undo or redo the designer's
      // Delete.
      QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
      QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      return PressCancel(dialog);
    });
    designer.window().RunCommand(kCmdProperties);

    // "5" proves the field handled the keys. Page 1 staying current, the pages unchanged, and no
    // redo show that none of the shortcuts reached the designer.
    QCOMPARE(typed, QString("5"));
    QCOMPARE(designer.document().currentPageNumber, 1);
    std::vector<GumpItem> expected = Row();
    // The text, item 2, was deleted before the dialog opened, and item 0 remains selected.
    expected.pop_back();
    expected[0].selected = 1;
    QCOMPARE(Items(designer.page()), expected);
    QCOMPARE(Caption(designer, kCmdUndo), QString("&Undo Delete"));
    QVERIFY(!designer.window().history().CanRedo());
  }
};

static RegisterTest<EditTest> registration("EditTest");

#include "edit_test.moc"
