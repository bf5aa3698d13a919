#include <fstream>
#include <iterator>

#include <QFileDialog>
#include <QTest>

#include "document/script_export.h"
#include "resources/menus.h"
#include "shell_fixture.h"
#include "test_registry.h"

namespace {

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The user types `name` into the save dialog and presses Save; the dialog's
// set-up is recorded on the way.
struct SaveAs {
  explicit SaveAs(std::filesystem::path typed) : name(std::move(typed)) {}

  std::filesystem::path name;
  bool sawSaveDialog = false;
  QStringList filters;
  QString defaultSuffix;
  bool confirmsOverwrite = false;

  ScriptedRunner::DialogStep Step() {
    return [this](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      if (files == nullptr) {
        return int{QDialog::Rejected};
      }
      sawSaveDialog = files->acceptMode() == QFileDialog::AcceptSave;
      filters = files->nameFilters();
      defaultSuffix = files->defaultSuffix();
      confirmsOverwrite = !files->testOption(QFileDialog::DontConfirmOverwrite);
      files->selectFile(QString::fromStdString(name.string()));
      return Accept(dialog);
    };
  }
};

}  // namespace

class ExportTest : public QObject {
  Q_OBJECT

 private slots:
  void exportWritesTheScriptUnderTheChosenName() {
    Designer designer;
    TemporaryDirectory target("shell-export");
    SaveAs save(target / "layout");
    designer.runner.dialogSteps.push_back(save.Step());

    designer.window().Command(kCmdExportIni)->trigger();

    QVERIFY(save.sawSaveDialog);
    QCOMPARE(save.filters, (QStringList{"Ini Files (*.ini)", "All Files (*.*)"}));
    QCOMPARE(save.defaultSuffix, QString("ini"));
    QVERIFY(save.confirmsOverwrite);
    QVERIFY2(std::filesystem::exists(target / "layout.ini"), "the default suffix was added");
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
      dialog.reject();
      return dialog.result();
    });

    designer.window().Command(kCmdExportIni)->trigger();

    QCOMPARE(designer.runner.dialogsRun, 1);
    QVERIFY(designer.runner.messages.empty());
    QVERIFY(std::filesystem::is_empty(target.path()));
  }

  void failedExportNamesTheFile() {
    Designer designer;
    TemporaryDirectory target("shell-export-fail");
    SaveAs save(target / "missing" / "layout.ini");
    designer.runner.dialogSteps.push_back(save.Step());

    designer.window().Command(kCmdExportIni)->trigger();

    QCOMPARE(designer.runner.messages.size(), std::size_t{1});
    QCOMPARE(designer.runner.messages[0].title, QString("Error"));
    QVERIFY2(designer.runner.messages[0].text.contains(
                 QString::fromStdString((target / "missing" / "layout.ini").string())),
             qPrintable(designer.runner.messages[0].text));
    QVERIFY(designer.runner.messages[0].owner == &designer.window());
    QVERIFY(!std::filesystem::exists(target / "missing"));
  }
};

static RegisterTest<ExportTest> registration("ExportTest");

#include "export_test.moc"
#include "support/temporary_directory.h"
