/*
 * Drives the shell's export commands end to end and checks what reaches the disk. Each test queues
 * dialog steps on the designer's runner before it triggers a command. The steps stand in for the
 * user at the save dialog: they record how the dialog was set up, then accept or reject it.
 * Written files are read back byte for byte and compared with the formatter's own output. The
 * runner's recorded messages show whether anything was said to the user, and to which window.
 */
#include <fstream>
#include <iterator>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "export/export_formats.h"
#include "export/script_export.h"
#include "resources/menus.h"
#include "shell_fixture.h"
#include "support/item_builders.h"
#include "test_registry.h"

namespace {

// Reads in binary mode so CRLF line ends survive the comparison with formatter output. A file that
// cannot be opened yields an empty string rather than an error, so tests that care whether a file
// exists check that separately.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The user types `name` into the save dialog and presses Save; the dialog's
// set-up is recorded on the way.
struct SaveAs {
  explicit SaveAs(std::filesystem::path typed) : name(std::move(typed)) {}

  // The name may lack a suffix, in which case the dialog's default suffix is applied: typed layout
  // becomes layout.ini.
  std::filesystem::path name;
  // Stays false when the step meets a dialog that is not a QFileDialog, so a test can tell a
  // missing save dialog from a wrongly configured one.
  bool sawSaveDialog = false;
  QStringList filters;
  QString defaultSuffix;
  bool confirmsOverwrite = false;

  // The returned step captures this by pointer, so the SaveAs must outlive the command the step is
  // queued for; each test keeps it on the stack across the trigger.
  ScriptedRunner::DialogStep Step() {
    return [this](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      if (files == nullptr) {
        // Any other dialog is refused, so an unexpected dialog writes no file instead of letting
        // the test pass silently.
        return int{QDialog::Rejected};
      }
      sawSaveDialog = files->acceptMode() == QFileDialog::AcceptSave;
      filters = files->nameFilters();
      defaultSuffix = files->defaultSuffix();
      // With DontConfirmOverwrite off, Qt asks before replacing an existing file; storing the
      // negation lets tests assert that this prompt is enabled.
      confirmsOverwrite = !files->testOption(QFileDialog::DontConfirmOverwrite);
      // Fills the name in as the user would type it, before accepting, so the dialog's own suffix
      // handling and name checks still apply.
      files->selectFile(QString::fromStdString(name.string()));
      return Accept(dialog);
    };
  }
};

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the next line runs.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Qt's own replace prompt runs a loop of its own; should one open, answer No,
// so that a test reaching it fails instead of waiting for a user.
void AnswerAnyPromptWithNo() {
  // A zero-delay single shot runs from inside the event loop of whatever modal box has opened by
  // then, where that box is the active modal widget; if no message box is active it does nothing.
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      box->done(QMessageBox::No);
    }
  });
}

// The names the dialog's file list shows, once it has loaded them.
QStringList ListedNames(QFileDialog& dialog, int expected) {
  // If no list view with this object name exists, the placeholder entry makes the caller's
  // comparison fail with a readable value.
  auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
  if (list == nullptr) {
    return {QStringLiteral("<no file list>")};
  }
  const auto names = [list] {
    QStringList shown;
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row) {
      const QModelIndex index = list->model()->index(row, 0, root);
      // Only enabled rows count, because Qt's file dialog can show files that the current name
      // filter excludes as disabled rows instead of hiding them.
      if ((list->model()->flags(index) & Qt::ItemIsEnabled) != 0) {
        shown << index.data().toString();
      }
    }
    // Sorted so the result does not depend on load order; the sort is case-sensitive, so README
    // comes before layout.ini and notes.txt.
    shown.sort();
    return shown;
  };
  // On a timeout the caller's comparison shows what was listed.
  static_cast<void>(QTest::qWaitFor([&] { return names().size() >= expected; }, 5000));
  return names();
}

}  // namespace

// Each slot builds its own Designer and temporary directory, so the tests share no state and can
// run in any order.
class ExportTest : public QObject {
  Q_OBJECT

 private slots:
  void exportWritesTheScriptUnderTheChosenName() {
    Designer designer;
    TemporaryDirectory target("shell-export");
    SaveAs save(target / "layout");
    // The step must be queued before the trigger, because the command runs the dialog and writes
    // the file before trigger() returns.
    designer.runner.dialogSteps.push_back(save.Step());

    designer.window().Command(kCmdExportIni)->trigger();

    QVERIFY(save.sawSaveDialog);
#if defined(Q_OS_WIN)
    // On Windows the catch-all filter is *.*; elsewhere it is *, because files without a dot would
    // not match *.* there.
    QCOMPARE(save.filters, (QStringList{"Ini Files (*.ini)", "All Files (*.*)"}));
#else
    QCOMPARE(save.filters, (QStringList{"Ini Files (*.ini)", "All Files (*)"}));
#endif
    QCOMPARE(save.defaultSuffix, QString("ini"));
    QVERIFY(save.confirmsOverwrite);
    // The typed name was layout; the default suffix ini turns it into layout.ini.
    QVERIFY2(std::filesystem::exists(target / "layout.ini"), "the default suffix was added");
    // The bytes must equal FormatGumpScript's output exactly, so the export adds no encoding or
    // line-end conversion of its own.
    QCOMPARE(FileBytes(target / "layout.ini"), FormatGumpScript(designer.document()));
    QVERIFY2(designer.runner.messages.empty(), "success says nothing");
  }

  void cancelWritesNothing() {
    Designer designer;
    TemporaryDirectory target("shell-export-cancel");
    designer.runner.dialogSteps.push_back([&target](QDialog& dialog) {
      // A name typed, then Cancel.
      if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        files->selectFile(QString::fromStdString((target / "layout").string()));
      }
      // reject() sets the result to Rejected, and the step returns that result as the dialog's
      // outcome.
      dialog.reject();
      return dialog.result();
    });

    designer.window().Command(kCmdExportIni)->trigger();

    // Exactly one dialog ran, so cancelling led to no second dialog, and the empty message list
    // shows that nothing was reported.
    QCOMPARE(designer.runner.dialogsRun, 1);
    QVERIFY(designer.runner.messages.empty());
    QVERIFY(std::filesystem::is_empty(target.path()));
  }

  // The rows after the gump script's come from the table of formats; one of
  // them writes its own format under the chosen name, the class named after
  // the file.
  void exportToAServerFormatThroughTheMenu() {
    Designer designer;
    // A closing push button named OK with code 3 should appear as OK = 3 in the generated class,
    // which is checked at the end.
    AppendItem(designer.page(),
               Item(ItemPushButton).At(5, 5).Image(247).Down(248).Name("OK").Param(3).Closes());
    TemporaryDirectory target("shell-export-runuo");
    SaveAs save(target / "shop_gump");
    designer.runner.dialogSteps.push_back(save.Step());

    QMenu* exports = nullptr;
    // Matches menus by title rather than position; if several menus have the caption, the last one
    // wins.
    for (QMenu* menu : designer.window().menuBar()->findChildren<QMenu*>()) {
      if (menu->title() == QLatin1String(kExportMenuCaption)) {
        exports = menu;
      }
    }
    QVERIFY(exports != nullptr);
    QStringList captions;
    QAction* runUo = nullptr;
    for (QAction* action : exports->actions()) {
      captions << action->text();
      // Finds the action by its exact caption, which ends in the Unicode ellipsis character
      // U+2026.
      if (action->text() == QString::fromUtf8("&RunUO / ServUO C#\u2026")) {
        runUo = action;
      }
    }
    QStringList fromTable;
    // The menu's captions must match the format table one for one and in order. menuText is
    // converted with its explicit length rather than relying on a terminator.
    for (const ExportFormat& format : ExportFormats()) {
      fromTable << QString::fromUtf8(format.menuText.data(),
                                     static_cast<qsizetype>(format.menuText.size()));
    }
    QCOMPARE(captions, fromTable);
    QVERIFY(runUo != nullptr);

    runUo->trigger();

    QVERIFY(save.sawSaveDialog);
    // The format's own filter comes first; a count of two means exactly one catch-all filter
    // follows it.
    QCOMPARE(save.filters.value(0), QString("C# Files (*.cs)"));
    QCOMPARE(save.filters.size(), 2);
    QCOMPARE(save.defaultSuffix, QString("cs"));
    QVERIFY(save.confirmsOverwrite);
    const std::string written = FileBytes(target / "shop_gump.cs");
    // The class name given to the formatter is the file's stem: shop_gump, taken from
    // shop_gump.cs.
    QCOMPARE(written, FindExportFormat("runuo")->format(designer.document(), {"shop_gump"}));
    QVERIFY2(written.find("public class shop_gump : Gump") != std::string::npos, written.c_str());
    QVERIFY2(written.find("OK = 3,") != std::string::npos, written.c_str());
    QVERIFY2(designer.runner.messages.empty(), "success says nothing");
  }

  // What stops a format is said before any file is chosen, and nothing is
  // written; the gump script, which nothing stops, goes on as always.
  void problemsAreShownBeforeTheFileDialog() {
    Designer designer;
    // Both items are built to be refused by the chosen format: a push button with code 0, and a
    // text containing //; the message must list each with its position and page.
    AppendItem(designer.page(),
               Item(ItemPushButton).At(5, 6).Image(247).Down(248).Name("ZERO").Param(0));
    AppendItem(designer.page(), Item(ItemText).At(7, 8).Text("see // here"));
    TemporaryDirectory target("shell-export-problems");

    // Format rows start at kCmdExportFormat0, so + 3 is the fourth row of the table.
    designer.window().Command(kCmdExportFormat0 + 3)->trigger();  // Sphere

    QCOMPARE(designer.runner.dialogsRun, 1);
    QCOMPARE(designer.runner.messages.size(), std::size_t{1});
    const ScriptedRunner::Message& message = designer.runner.messages[0];
    QVERIFY2(message.text.startsWith("The design cannot be exported as Sphere Dialog:\n"),
             qPrintable(message.text));
    QVERIFY2(message.text.contains("push button \"ZERO\" (code 0) at 5, 6 on page 1"),
             qPrintable(message.text));
    QVERIFY2(message.text.contains("text \"see // here\" at 7, 8 on page 1"),
             qPrintable(message.text));
    QCOMPARE(message.icon, QMessageBox::Warning);
    // The warning is owned by the main window, because no file dialog is open when it is shown.
    QVERIFY(message.owner == &designer.window());
    QVERIFY(std::filesystem::is_empty(target.path()));

    // After the refusal the plain script export still works, and the message count stays at one,
    // so a successful export adds no message.
    SaveAs save(target / "layout");
    designer.runner.dialogSteps.push_back(save.Step());
    designer.window().Command(kCmdExportIni)->trigger();
    QVERIFY(save.sawSaveDialog);
    QCOMPARE(FileBytes(target / "layout.ini"), FormatGumpScript(designer.document()));
    QCOMPARE(designer.runner.messages.size(), std::size_t{1});
  }

  // A name the dialog cannot refuse, whose folder is gone by the time the
  // script is written.
  void failedExportNamesTheFileAndTheCause() {
    Designer designer;
    TemporaryDirectory target("shell-export-fail");
    // The folder exists while the dialog checks the name and is deleted only after the dialog
    // accepts, so it is the write that fails, not the dialog.
    std::filesystem::create_directory(target / "gone");
    SaveAs save(target / "gone" / "layout.ini");
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      // Runs the ordinary SaveAs step first, then deletes the folder before the command goes on to
      // write the file.
      const int result = save.Step()(dialog);
      std::filesystem::remove(target / "gone");
      return result;
    });

    designer.window().Command(kCmdExportIni)->trigger();

    QCOMPARE(designer.runner.messages.size(), std::size_t{1});
    const ScriptedRunner::Message& message = designer.runner.messages[0];
    QCOMPARE(message.title, QString("Error"));
    QVERIFY2(
        message.text.contains(QString::fromStdString((target / "gone" / "layout.ini").string())),
        qPrintable(message.text));
    QVERIFY2(message.text.contains("The folder does not exist."), qPrintable(message.text));
    QVERIFY(message.owner == &designer.window());
    // The failed write must not have recreated the deleted folder.
    QVERIFY(!std::filesystem::exists(target / "gone"));
  }

  // The dialog refuses these names itself and stays open with a message; the
  // user then picks a good name in the same dialog.
  void refusedNameKeepsTheDialogOpen_data() {
    // shown is the path the message must mention; in the third row the dialog adds .ini, so a
    // typed locked is reported as locked.ini.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("cause");
    QTest::newRow("folder missing") << "missing/layout.ini" << false << "missing/layout.ini"
                                    << "The folder does not exist.";
    QTest::newRow("read-only file") << "locked.ini" << true << "locked.ini"
                                    << "The file is read-only.";
    QTest::newRow("read-only file, suffix added") << "locked" << true << "locked.ini"
                                                  << "The file is read-only.";
  }
  void refusedNameKeepsTheDialogOpen() {
    QFETCH(QString, name);
    QFETCH(bool, readOnly);
    QFETCH(QString, shown);
    QFETCH(QString, cause);
    Designer designer;
    TemporaryDirectory target("shell-export-refused");
    // The CRLF content lets the byte comparison at the end prove that the read-only file was not
    // rewritten.
    const std::string old = "a script written before\r\n";
    if (readOnly) {
      WriteText(target / "locked.ini", old);
      // Leaving only owner_read removes write permission, so the dialog finds the file read-only.
      std::filesystem::permissions(target / "locked.ini", std::filesystem::perms::owner_read);
    }
    const QString refused = QString::fromStdString((target / name.toStdString()).string());
    bool closedOnRefusal = true;
    bool messageOwnedByDialog = false;
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      if (files == nullptr) {
        return int{QDialog::Rejected};
      }
      bool finished = false;
      // finished is set if the dialog closes for any reason, which catches a close even when
      // result() would not show one.
      QObject::connect(files, &QDialog::finished, [&finished] { finished = true; });
      files->selectFile(refused);
      // Armed before accept(), so an unexpected replace prompt is answered No and accept() returns
      // instead of waiting for a user.
      AnswerAnyPromptWithNo();
      dialog.accept();
      // A finished signal or an Accepted result would both mean the refused name closed the
      // dialog; the test needs both to be false.
      closedOnRefusal = finished || files->result() == QDialog::Accepted;
      messageOwnedByDialog =
          !designer.runner.messages.empty() && designer.runner.messages.back().owner == files;
      // A second attempt in the same dialog with a valid name, which must then be written
      // normally.
      files->selectFile(QString::fromStdString((target / "good.ini").string()));
      return Accept(dialog);
    });

    designer.window().Command(kCmdExportIni)->trigger();

    QVERIFY2(!closedOnRefusal, "the dialog stays open");
    QCOMPARE(designer.runner.messages.size(), std::size_t{1});
    const ScriptedRunner::Message& message = designer.runner.messages[0];
    QVERIFY(messageOwnedByDialog);
    // The message shows the path with the platform's separators, so backslashes appear on Windows.
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(
                 QString::fromStdString((target / shown.toStdString()).string()))),
             qPrintable(message.text));
    QVERIFY2(message.text.contains(cause), qPrintable(message.text));
    QCOMPARE(FileBytes(target / "good.ini"), FormatGumpScript(designer.document()));
    // The refused missing folder must not have been created by the attempt.
    QVERIFY(!std::filesystem::exists(target / "missing"));
    if (readOnly) {
      QCOMPARE(FileBytes(target / "locked.ini"), old);
    }
  }

  // "All Files" must show files without an extension, which have no dot
  // outside Windows.
  void allFilesListsFilesWithoutAnExtension() {
    Designer designer;
    TemporaryDirectory target("shell-export-all-files");
    // Three empty files: one matching *.ini, one without any dot, and one with another extension.
    WriteText(target / "layout.ini", "");
    WriteText(target / "README", "");
    WriteText(target / "notes.txt", "");
    QStringList iniFiles;
    QStringList allFiles;
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      if (files == nullptr) {
        return int{QDialog::Rejected};
      }
      // Points the dialog at the folder that holds the three files.
      files->setDirectory(QString::fromStdString(target.path().string()));
      iniFiles = ListedNames(*files, 1);
      // The second name filter is the catch-all one, as the first test's filter list shows.
      files->selectNameFilter(files->nameFilters().value(1));
      // With the catch-all filter selected, all three files must be enabled, including README,
      // which has no dot.
      allFiles = ListedNames(*files, 3);
      dialog.reject();
      return dialog.result();
    });

    designer.window().Command(kCmdExportIni)->trigger();

    QCOMPARE(iniFiles, (QStringList{"layout.ini"}));
    QCOMPARE(allFiles, (QStringList{"README", "layout.ini", "notes.txt"}));
  }
};

// A static object built at start-up registers ExportTest under this name.
static RegisterTest<ExportTest> registration("ExportTest");

#include "export_test.moc"
#include "support/temporary_directory.h"
