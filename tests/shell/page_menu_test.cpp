/*
 * Tests the Page menu and ids that name no command. The document's current page, the Show
 * background toggle, the page checks and the view's edited and background pages must change
 * together. The first test runs a fixed list of steps on one designer. The second compares the
 * exported gump script before and after, so any change shows as a text difference.
 */
#include <QAction>
#include <QTest>

#include "export/script_export.h"
#include "resources/menus.h"
#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "support/item_builders.h"
#include "test_registry.h"

class PageMenuTest : public QObject {
  Q_OBJECT

 private slots:
  // Each step is a command followed by the state the menu, the document and
  // the view must show; the steps run in order on one designer.
  void pageSwitchesAndTheBackgroundToggleKeepMenuAndViewInStep() {
    Designer designer;
    MainWindow& window = designer.window();
    Document& document = designer.document();
    ViewState& view = designer.view().state();
    // Page 3 gets one selected gump, so leaving the page can be checked to keep its selection.
    AppendItem(document.pages[3], Item(ItemGumpPic).Image(60970).Selected());

    struct Step {
      const char* what;
      int command;
      int page;
      bool checked;
      bool enabled;
      bool backgroundShown;  // the view draws page 0 under the edited page
    };
    // On page 0 the toggle is greyed and no background is drawn beneath, yet the toggle keeps its
    // check for the pages after it.
    const Step steps[] = {
        {"to page 3", kCmdPage0 + 3, 3, true, true, true},
        {"to page 0 greys the toggle and keeps its check", kCmdPage0, 0, true, false, false},
        {"back to page 3 shows page 0 again", kCmdPage0 + 3, 3, true, true, true},
        {"toggle off", kCmdShowBackground, 3, false, true, false},
        {"to page 0 with the background off", kCmdPage0, 0, false, false, false},
        {"to page 5 with the background off", kCmdPage0 + 5, 5, false, true, false},
        {"toggle on", kCmdShowBackground, 5, true, true, true},
        {"to page 9", kCmdPage0 + 9, 9, true, true, true},
        {"to page 1", kCmdPage0 + 1, 1, true, true, true},
    };
    for (const Step& step : steps) {
      window.Command(step.command)->trigger();
      const QByteArray what = step.what;
      QVERIFY2(document.currentPageNumber == step.page, what);
      QVERIFY2(&document.currentPage() == &document.pages[static_cast<std::size_t>(step.page)],
               what);
      QVERIFY2((document.showBackground != 0) == step.checked, what);
      QAction* toggle = window.Command(kCmdShowBackground);
      QVERIFY2(toggle->isChecked() == step.checked, what);
      QVERIFY2(toggle->isEnabled() == step.enabled, what);
      // Exactly one page command is checked: the current page's.
      for (int number = 0; number < kPageCount; ++number) {
        QVERIFY2(window.Command(kCmdPage0 + number)->isChecked() == (number == step.page), what);
      }
      QVERIFY2(view.editedPage == &document.pages[static_cast<std::size_t>(step.page)], what);
      // Page 0 is set as background only when shown; otherwise the view holds no background page.
      QVERIFY2(view.backgroundPage == (step.backgroundShown ? &document.pages[0] : nullptr), what);
    }
    QCOMPARE(document.pages[3][0].selected, uint8_t{1});  // the page left keeps its selection
    QCOMPARE(designer.runner.dialogsRun, 0);
  }

  void idsOfNoCommandDoNothing_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("an id of no command") << 40001;
    QTest::newRow("an id between two commands") << 40036;
  }

  void idsOfNoCommandDoNothing() {
    QFETCH(int, command);
    Designer designer;
    designer.page()[1].selected = 1;
    // The exported script stands for the whole document, so any change to items or pages alters
    // it.
    const std::string before = FormatGumpScript(designer.document());

    designer.window().RunCommand(command);
    // Queued events are run as well, so a command that acts later is still caught.
    ProcessQueuedEvents();

    QCOMPARE(FormatGumpScript(designer.document()), before);
    QCOMPARE(designer.document().currentPageNumber, 1);
    QCOMPARE(designer.page()[1].selected, uint8_t{1});
    QCOMPARE(designer.runner.dialogsRun, 0);
    QVERIFY(designer.window().isVisible());
  }
};

static RegisterTest<PageMenuTest> registration("PageMenuTest");

#include "page_menu_test.moc"
