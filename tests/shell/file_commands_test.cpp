/*
 * Exercises the main window's file commands through scripted dialogs and queued answers to message
 * boxes: save and save as, load, script import, the unsaved-changes prompt, keyboard shortcuts,
 * the recent files menu and recovery copies. Each test queues its steps on the designer's runner
 * before it triggers a command. It then reads the result from disk, from the window's title, file
 * path and modified mark, from its undo history and from the runner's messages. DesignText gives
 * the expected file content, and AddText makes a change the way the editing commands do, so the
 * history and modified mark behave as in real use. Settings and the recovery folder are reset
 * before each test.
 */
#include <fstream>
#include <iterator>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "dialogs/rules/text_rules.h"
#include "export/script_export.h"
#include "persist/design_file.h"
#include "resources/menus.h"
#include "shell/recovery.h"
#include "shell/start_up.h"
#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "support/item_builders.h"
#include "test_registry.h"
#include "widget_helpers.h"

namespace {

// Reads in binary mode so line ends compare exactly; a file that cannot be opened gives an empty
// string.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Gives the Qt form of a path, for comparisons with the window's file path and with message texts.
QString Q(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// The user picks `name` in the next file dialog; what the dialog offered is
// recorded.
struct FileChoice {
  explicit FileChoice(std::filesystem::path chosen) : name(std::move(chosen)) {}

  std::filesystem::path name;
  // shown records whether a file dialog reached this step at all; saving separates a save dialog
  // from an open dialog.
  bool shown = false;
  bool saving = false;
  QStringList filters;
  QString defaultSuffix;

  // The step captures this, so the FileChoice must live until the command that uses the step has
  // run.
  ScriptedRunner::DialogStep Step() {
    return [this](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      if (files == nullptr) {
        return int{QDialog::Rejected};
      }
      shown = true;
      saving = files->acceptMode() == QFileDialog::AcceptSave;
      filters = files->nameFilters();
      defaultSuffix = files->defaultSuffix();
      files->selectFile(Q(name));
      return Accept(dialog);
    };
  }
};

// A step that cancels the next dialog and returns Rejected as its result.
ScriptedRunner::DialogStep CancelDialog() {
  return [](QDialog& dialog) {
    dialog.reject();
    return dialog.result();
  };
}

// The whole design as its file would hold it.
std::string DesignText(MainWindow& window) {
  // The saved file holds the view's guides as well as the document, so the expected text is
  // formatted with the vertical and horizontal guides.
  const ViewState& state = window.view()->state();
  return FormatDesign(window.document(), {state.vGuides, state.hGuides});
}

// A change made as the editing commands make theirs: one step of the history.
void AddText(MainWindow& window, int x) {
  // The copy taken before the change lets the history record both states as one undo step named
  // Insert Text.
  const Document before = window.document();
  AppendItem(window.document().currentPage(), Item(ItemText).At(x, 40).Text("Hello"));
  window.history().Record("Insert Text", before, window.document());
  // The modified mark is set from the history's IsModified, which the tests expect to be true
  // after this step.
  window.setWindowModified(window.history().IsModified());
}

// Collects the action texts of every menu titled as the recent files menu, in menu order.
QStringList RecentCaptions(MainWindow& window) {
  QStringList captions;
  for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
    if (menu->title() == QLatin1String(kRecentFilesCaption)) {
      for (const QAction* action : menu->actions()) {
        captions << action->text();
      }
    }
  }
  return captions;
}

// The leading &number makes the digit the entry's keyboard accelerator, and the path is shown with
// native separators, for example &1 followed by the newest file's path.
QString RecentCaption(int number, const std::filesystem::path& path) {
  return QStringLiteral("&%1 %2").arg(number).arg(QDir::toNativeSeparators(Q(path)));
}

}  // namespace

class FileCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // The recent files and recovery copies of these tests stay apart from any
  // other program's.
  void initTestCase() { UseTestSettings(QStringLiteral("file-commands")); }
  // Runs before each test: clearing the settings empties the recent list, and deleting the
  // recovery folder keeps an earlier test's copy from being offered.
  void init() {
    QSettings().clear();
    QDir(Recovery::DefaultFolder()).removeRecursively();
  }
  void cleanupTestCase() {
    QDir(Recovery::DefaultFolder()).removeRecursively();
    LeaveTestSettings();
  }

  void saveAndLoadRoundTrip() {
    TemporaryDirectory target("shell-design-save");
    std::string saved;
    {
      Designer designer;
      MainWindow& window = designer.window();
      QVERIFY(!window.isWindowModified());
      QVERIFY(window.windowTitle().contains("Untitled"));
      AddText(window, 30);
      // Guides set directly on the view state add no undo step; the modified mark comes from the
      // AddText call above.
      window.view()->state().vGuides = {120, 300};
      window.view()->state().hGuides = {75};
      QVERIFY(window.isWindowModified());

      // An untitled design asks for a name, as Save As does.
      FileChoice save{target / "layout"};
      designer.runner.dialogSteps.push_back(save.Step());
      window.Command(kCmdSave)->trigger();

      // Saving an untitled design opened a save dialog with the design filter first and mgump as
      // the default suffix, so typed layout became layout.mgump.
      QVERIFY(save.saving);
      QCOMPARE(save.filters.value(0), QString("Morvane Designs (*.mgump)"));
      QVERIFY(save.filters.value(1).startsWith("All Files"));
      QCOMPARE(save.defaultSuffix, QString("mgump"));
      QVERIFY(designer.runner.messages.empty());
      saved = DesignText(window);
      QCOMPARE(FileBytes(target / "layout.mgump"), saved);
      QCOMPARE(window.windowFilePath(), Q(target / "layout.mgump"));
      QVERIFY(window.windowTitle().contains("layout.mgump"));
      QVERIFY(window.windowTitle().contains("Morvane"));
      QVERIFY(!window.isWindowModified());

      // A design with a file saves there without asking.
      AddText(window, 90);
      // dialogsRun stays at 1: the second Save wrote to the known file without asking again.
      QVERIFY(window.isWindowModified());
      window.Command(kCmdSave)->trigger();
      QCOMPARE(designer.runner.dialogsRun, 1);
      saved = DesignText(window);
      QCOMPARE(FileBytes(target / "layout.mgump"), saved);
      QVERIFY(!window.isWindowModified());
    }

    // A fresh designer loads the file, so nothing of the first window's state carries over.
    Designer designer;
    MainWindow& window = designer.window();
    FileChoice load{target / "layout.mgump"};
    designer.runner.dialogSteps.push_back(load.Step());
    window.Command(kCmdLoad)->trigger();

    QVERIFY(load.shown && !load.saving);
    QVERIFY(designer.runner.messages.empty());
    QCOMPARE(DesignText(window), saved);
    QCOMPARE(window.view()->state().vGuides, (std::vector<int32_t>{120, 300}));
    QCOMPARE(window.view()->state().vRulerTable[120], uint8_t{0});  // the tables follow
    QCOMPARE(window.windowFilePath(), Q(target / "layout.mgump"));
    QVERIFY(!window.isWindowModified());
    // A loaded design has no undo steps, and editing starts on the document's current page.
    QVERIFY(!window.history().CanUndo());
    QCOMPARE(window.view()->state().editedPage, &window.document().currentPage());
  }

  void failedSaveSaysWhyAndKeepsTheMark() {
    Designer designer;
    MainWindow& window = designer.window();
    TemporaryDirectory target("shell-design-save-fail");
    // The folder is deleted only after the dialog accepts the name, so the save itself fails.
    std::filesystem::create_directory(target / "gone");
    AddText(window, 30);
    FileChoice save{target / "gone" / "layout.mgump"};
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      const int result = save.Step()(dialog);
      std::filesystem::remove(target / "gone");
      return result;
    });

    window.Command(kCmdSaveAs)->trigger();

    QCOMPARE(designer.runner.messages.size(), std::size_t{1});
    const QString& text = designer.runner.messages[0].text;
    QVERIFY2(text.contains(Q(target / "gone" / "layout.mgump")), qPrintable(text));
    // After the failure the mark stays and no file path is set, so the design is still treated as
    // untitled and unsaved.
    QVERIFY(window.isWindowModified());
    QVERIFY(window.windowFilePath().isEmpty());
  }

  void failedLoadKeepsTheDesign_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");  // none: the file does not exist
    QTest::addColumn<QString>("line");
    QTest::newRow("cut short") << "short.mgump"
                               << "{\n  \"format\": \"morvane-design\",\n  \"ve"
                               << "Line 3";
    QTest::newRow("not JSON") << "words.mgump"
                              << "just some words\n"
                              << "Line 1";
    // A null content means no file is written; a null line is contained in any text, so this row
    // requires no line number.
    QTest::newRow("missing") << "missing.mgump" << QString() << QString();
  }
  void failedLoadKeepsTheDesign() {
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(QString, line);
    Designer designer;
    MainWindow& window = designer.window();
    TemporaryDirectory target("shell-design-load-fail");
    const std::filesystem::path file = target / name.toStdString();
    // isNull, not isEmpty, separates the missing row from a file with empty content.
    if (!content.isNull()) {
      WriteText(file, content.toStdString());
    }
    AddText(window, 30);
    const std::string before = DesignText(window);
    const QString title = window.windowTitle();

    // OpenFile reports failure by returning false and showing a single message.
    QVERIFY(!window.OpenFile(Q(file)));

    QCOMPARE(designer.runner.messages.size(), std::size_t{1});
    const QString& text = designer.runner.messages[0].text;
    QVERIFY2(text.contains(Q(file)), qPrintable(text));
    QVERIFY2(text.contains(line), qPrintable(text));
    // The failed load leaves the document, title, modified mark and undo history as they were.
    QCOMPARE(DesignText(window), before);
    QCOMPARE(window.windowTitle(), title);
    QVERIFY(window.isWindowModified());
    QVERIFY(window.history().CanUndo());
  }

  // A script comes in as one step that can be undone, and leaves the design
  // without a file of its own.
  void scriptLoadsAsAStepAndListsItsSkippedLines() {
    Designer designer;
    MainWindow& window = designer.window();
    TemporaryDirectory target("shell-script-load");
    // Starts from the window's sample document; its script is kept in samples for comparison after
    // the undo.
    Document other = window.document();
    const std::string samples = FormatGumpScript(other);
    // Page 1 is replaced with a fresh page that holds two items, a picture sized to the sample
    // gump and a text.
    other.pages[1] = GumpPage{};
    InitPage(other.pages[1]);
    AppendItem(other.pages[1],
               Item(ItemGumpPic).At(7, 9).Size(kSampleGumpWidth, kSampleGumpHeight).Image(60970));
    AppendItem(other.pages[1], Item(ItemText).At(3, 4).Text("Hi"));
    std::string script = FormatGumpScript(other);
    // An unknown command after the last one.
    const std::size_t data = script.find("\r\n[Data]");
    const std::size_t last = script.rfind("\r\nline", data);
    QVERIFY(data != std::string::npos && last != std::string::npos);
    const int number = std::stoi(script.substr(last + 6));
    script.insert(data, "line" + std::to_string(number + 1) + "=frobnicate 1 2\r\n");
    WriteText(target / "layout.ini", script);

    QVERIFY(window.OpenFile(Q(target / "layout.ini")));

    // Page 1 holds exactly the two items from the script; the unknown command adds none.
    QCOMPARE(window.document().pages[1].size(), 2u);
    QCOMPARE(window.document().pages[1][0].x, 7);
    QCOMPARE(window.document().pages[1][0].width, kSampleGumpWidth);
    // A plain text is as large as its text in the client font.
    const TextSize measured = MeasureText(window.clientData(), "Hi");
    QVERIFY(measured.width > 0 && measured.height > 0);
    QCOMPARE(window.document().pages[1][1].width, static_cast<int32_t>(measured.width));
    QCOMPARE(window.document().pages[1][1].height, static_cast<int32_t>(measured.height));
    // A single message lists the skipped line and names the script file.
    QCOMPARE(designer.runner.messages.size(), std::size_t{1});
    const QString& text = designer.runner.messages[0].text;
    QVERIFY2(text.contains("frobnicate 1 2"), qPrintable(text));
    QVERIFY2(text.contains(Q(target / "layout.ini")), qPrintable(text));
    QVERIFY(window.isWindowModified());
    // The script does not become the design's file, so Save will still ask for a name.
    QVERIFY(window.windowFilePath().isEmpty());
    QCOMPARE(window.history().UndoName(), std::string("Load Script"));
    QVERIFY(window.history().Undo(window.document()));
    // Undoing the single Load Script step restores the sample document exactly.
    QCOMPARE(FormatGumpScript(window.document()), samples);

    // Save asks for a design file's name.
    QVERIFY(window.history().Redo(window.document()));
    FileChoice save{target / "layout"};
    designer.runner.dialogSteps.push_back(save.Step());
    window.Command(kCmdSave)->trigger();
    QCOMPARE(save.defaultSuffix, QString("mgump"));
    // The mgump suffix goes on the typed name and not onto layout.ini, and the script file itself
    // is left unchanged.
    QVERIFY(std::filesystem::exists(target / "layout.mgump"));
    QVERIFY(!std::filesystem::exists(target / "layout.ini.mgump"));
    QCOMPARE(FileBytes(target / "layout.ini"), script);
  }

  void unsavedChangesPrompt_data() {
    QTest::addColumn<int>("command");  // 0: the window's close box
    QTest::addColumn<int>("answer");
    // saveCancelled means the user picks Save in the prompt and then cancels the save dialog,
    // which must stop the command just as Cancel does.
    QTest::addColumn<bool>("saveCancelled");
    QTest::addColumn<bool>("goesOn");
    // Each command gets four rows: Save, Save then cancel, Discard and Cancel; goesOn is true only
    // for a completed save or Discard.
    const struct {
      const char* name;
      int command;
    } commands[] = {{"New", kCmdNew}, {"Load", kCmdLoad}, {"Exit", kCmdExit}, {"close box", 0}};
    for (const auto& c : commands) {
      QTest::addRow("%s, Save", c.name) << c.command << int{QMessageBox::Save} << false << true;
      QTest::addRow("%s, Save cancelled", c.name)
          << c.command << int{QMessageBox::Save} << true << false;
      QTest::addRow("%s, Discard", c.name)
          << c.command << int{QMessageBox::Discard} << false << true;
      QTest::addRow("%s, Cancel", c.name)
          << c.command << int{QMessageBox::Cancel} << false << false;
    }
  }
  void unsavedChangesPrompt() {
    QFETCH(int, command);
    QFETCH(int, answer);
    QFETCH(bool, saveCancelled);
    QFETCH(bool, goesOn);
    Designer designer;
    MainWindow& window = designer.window();
    TemporaryDirectory target("shell-prompt");
    // The design Load opens when the command goes on.
    Document loadedDocument;
    SetUpDocument(loadedDocument);
    // other.mgump is written before the window changes, so Load has a file to open once it goes
    // on.
    QVERIFY(SaveDesign((target / "other.mgump").string(), loadedDocument, {}, nullptr));
    AddText(window, 30);
    const std::string changed = DesignText(window);
    QSignalSpy closed(&window, &MainWindow::Closed);

    // The prompt answer is queued first. The save dialog step is queued before the load dialog
    // step, the order in which the command raises them.
    designer.runner.answers.push_back(static_cast<QMessageBox::StandardButton>(answer));
    FileChoice save{target / "mine"};
    if (answer == QMessageBox::Save) {
      designer.runner.dialogSteps.push_back(saveCancelled ? CancelDialog() : save.Step());
    }
    FileChoice load{target / "other.mgump"};
    if (command == kCmdLoad) {
      designer.runner.dialogSteps.push_back(load.Step());
    }
    if (command == 0) {
      window.close();
    } else {
      window.Command(command)->trigger();
    }
    // Lets queued events run before the checks, so any work the command posted to the event loop
    // has happened.
    ProcessQueuedEvents();

    QCOMPARE(designer.runner.messages.size(), std::size_t{1});
    const ScriptedRunner::Message& prompt = designer.runner.messages[0];
    // The prompt calls the design Untitled because it has no file yet.
    QCOMPARE(prompt.text, QString("Save changes to Untitled?"));
    QCOMPARE(prompt.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QCOMPARE(prompt.owner, &window);
    // mine.mgump exists only after a completed save.
    QCOMPARE(std::filesystem::exists(target / "mine.mgump"),
             answer == QMessageBox::Save && !saveCancelled);
    if (answer == QMessageBox::Save && !saveCancelled) {
      QCOMPARE(FileBytes(target / "mine.mgump"), changed);
    }
    // The load dialog appears only for Load, and only when the prompt lets the command go on.
    QCOMPARE(load.shown, command == kCmdLoad && goesOn);
    const bool closing = command == kCmdExit || command == 0;
    // Closed fires once only for Exit or the close box, and only when the command goes on.
    QCOMPARE(closed.count(), closing && goesOn ? 1 : 0);
    if (!goesOn) {
      QCOMPARE(DesignText(window), changed);
      QVERIFY(window.isWindowModified());
      QVERIFY(window.isVisible());
    } else if (!closing) {
      // New and Load give a design with nothing to save.
      QCOMPARE(window.document().pages[1].size(), 0u);
      QVERIFY(!window.isWindowModified());
      QVERIFY(!window.history().CanUndo());
    }
  }

  void standardKeysReachTheFileCommands_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("reached");
    QTest::newRow("Ctrl+N") << QKeySequence(Qt::CTRL | Qt::Key_N) << "new design";
    QTest::newRow("Ctrl+O") << QKeySequence(Qt::CTRL | Qt::Key_O) << "open dialog";
    QTest::newRow("Ctrl+S") << QKeySequence(Qt::CTRL | Qt::Key_S) << "save dialog";
    QTest::newRow("Ctrl+Shift+S") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)
                                  << "save dialog";
  }
  void standardKeysReachTheFileCommands() {
    QFETCH(QKeySequence, keys);
    QFETCH(QString, reached);
    Designer designer;
    MainWindow& window = designer.window();
    // The window must be active for the shortcuts to reach its actions.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    AddText(window, 30);
    // Discard answers the unsaved-changes prompt that New and Open raise because AddText made a
    // change.
    designer.runner.answers.push_back(QMessageBox::Discard);
    QString shown;
    designer.runner.dialogSteps.push_back([&shown](QDialog& dialog) {
      if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        shown = files->acceptMode() == QFileDialog::AcceptSave ? "save dialog" : "open dialog";
      }
      dialog.reject();
      return dialog.result();
    });

    QTest::keySequence(&window, keys);

    // New shows no dialog, so it is recognised by the page having been emptied of the text that
    // AddText added.
    if (shown.isEmpty() && designer.page().size() == 0) {
      shown = "new design";
    }
    QCOMPARE(shown, reached);
  }

  void recentFilesListAndOpen() {
    TemporaryDirectory target("shell-recent");
    std::vector<std::filesystem::path> files;
    {
      Designer designer;
      // Saves nine designs, one more than the list holds. Each save follows one more AddText on
      // the same document, so design i holds i + 1 texts.
      for (int i = 0; i < 9; ++i) {
        files.push_back(target / ("design" + std::to_string(i) + ".mgump"));
        AddText(designer.window(), 10 * i);
        FileChoice save{files.back()};
        designer.runner.dialogSteps.push_back(save.Step());
        designer.window().Command(kCmdSaveAs)->trigger();
      }
      // The list is capped at kRecentFileCount entries however many files were saved.
      QCOMPARE(RecentCaptions(designer.window()).size(), kRecentFileCount);
    }

    // A later run lists the last eight, newest first, and opens them.
    Designer designer;
    // Entry i + 1 is files[8 - i], so &1 is design8, the newest, and design0 has dropped out.
    QStringList expected;
    for (int i = 0; i < kRecentFileCount; ++i) {
      expected << RecentCaption(i + 1, files[static_cast<std::size_t>(8 - i)]);
    }
    QCOMPARE(RecentCaptions(designer.window()), expected);
    // The third entry is design6, whose page holds the 4 items of a new design plus the 7 texts
    // added before it was saved.
    designer.window().Command(kCmdRecentFile0 + 2)->trigger();
    QCOMPARE(designer.window().windowFilePath(), Q(files[6]));
    QCOMPARE(designer.document().pages[1].size(), 4u + 7u);
    // Opening a file moves it to the top of the list.
    QCOMPARE(RecentCaptions(designer.window()).value(0), RecentCaption(1, files[6]));

    // A file that has gone says so and leaves the list.
    std::filesystem::remove(files[8]);
    // After design6 moved up, the second entry is design8, which was deleted from disk just
    // before.
    designer.window().Command(kCmdRecentFile0 + 1)->trigger();
    QCOMPARE(designer.runner.messages.size(), std::size_t{1});
    QVERIFY(!RecentCaptions(designer.window()).join('|').contains("design8"));
    // The failed open keeps design6 as the window's file.
    QCOMPARE(designer.window().windowFilePath(), Q(files[6]));
  }

  void recoveryCopyFollowsTheUnsavedChanges() {
    Designer designer;
    MainWindow& window = designer.window();
    const std::filesystem::path copy = window.RecoveryPath().toStdString();
    // A short interval, so the copy is written within the waits below; the qWait lets the timer
    // run while there is still nothing to save.
    window.SetRecoveryInterval(5);
    QTest::qWait(50);
    QVERIFY2(!std::filesystem::exists(copy), "nothing to recover yet");

    AddText(window, 30);
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(copy), 5000);
    // The copy must not only appear but match the current design text exactly.
    QTRY_COMPARE_WITH_TIMEOUT(FileBytes(copy), DesignText(window), 5000);

    // Discard answers the close prompt.
    designer.runner.answers.push_back(QMessageBox::Discard);
    window.close();
    QVERIFY2(!std::filesystem::exists(copy), "a clean exit removes it");
  }

  void recoveryIsOfferedAtTheNextStart_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("restored") << true;
    QTest::newRow("declined") << false;
  }
  void recoveryIsOfferedAtTheNextStart() {
    QFETCH(bool, restore);
    TemporaryDirectory target("shell-recovery");
    std::string lost;
    std::filesystem::path copy;
    {
      // This window is destroyed without close(), so its recovery copy stays behind as it would
      // after a crash.
      Designer crashed;
      MainWindow& window = crashed.window();
      FileChoice save{target / "layout.mgump"};
      crashed.runner.dialogSteps.push_back(save.Step());
      window.Command(kCmdSaveAs)->trigger();
      AddText(window, 30);
      copy = window.RecoveryPath().toStdString();
      window.SetRecoveryInterval(5);
      QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(copy), 5000);
      lost = DesignText(window);

      // A designer running now keeps its copy to itself.
      Designer other;
      // The second designer shows no recovery offer while the first one is still running.
      QVERIFY(other.runner.messages.empty());
      // The first designer ends without closing: no clean exit.
    }
    QVERIFY(std::filesystem::exists(copy));

    TemporaryDirectory client("shell-recovery-client");
    // Start-up needs client files, so a small client is written to its own folder; StartDesigner
    // then uses a separate runner, which answers the recovery offer.
    WriteSmallClient(client.path());
    ScriptedRunner runner;
    // Yes restores the copy and No declines it; start-up asks exactly one question.
    runner.answers.push_back(restore ? QMessageBox::Yes : QMessageBox::No);
    DesignerStart start = StartDesigner(client.path(), runner);
    QVERIFY(start.window);
    MainWindow& window = *start.window;

    QCOMPARE(runner.messages.size(), std::size_t{1});
    const QString& offer = runner.messages[0].text;
    QVERIFY2(offer.startsWith("Restore the unsaved design from "), qPrintable(offer));
    QVERIFY2(offer.contains(Q(target / "layout.mgump")), qPrintable(offer));
    QVERIFY2(!std::filesystem::exists(copy), "the old copy is gone either way");
    if (restore) {
      QCOMPARE(DesignText(window), lost);
      QCOMPARE(window.windowFilePath(), Q(target / "layout.mgump"));
      // A restored design keeps the saved file's path, stays marked modified, and gets a new
      // recovery copy of its own.
      QVERIFY(window.isWindowModified());
      QVERIFY(std::filesystem::exists(window.RecoveryPath().toStdString()));
    } else {
      // Declining gives a new design of four items with nothing to save.
      QCOMPARE(window.document().pages[1].size(), 4u);
      QVERIFY(!window.isWindowModified());
    }
  }
};

// A static object built at start-up registers FileCommandsTest under this name.
static RegisterTest<FileCommandsTest> registration("FileCommandsTest");

#include "file_commands_test.moc"
