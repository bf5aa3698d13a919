/*
 * Builds the save dialog for designs and gump scripts, always as Qt's own dialog, and checks the
 * chosen name in accept(). A refused name shows a warning and the dialog stays open; any other
 * name, or no name at all, closes it as usual.
 */
#include "shell/export_dialog.h"

#include <QDir>
#include <QFile>

#include "dialogs/dialog_runner.h"
#include "dialogs/rules/save_name_rules.h"

QString AllFilesFilter() {
#if defined(Q_OS_WIN)
  return QStringLiteral("All Files (*.*)");
#else
  // "*.*" needs a dot, which most files here do not have.
  return QStringLiteral("All Files (*)");
#endif
}

// The two-argument form delegates to the general one with the ini filter and the suffix "ini".
ExportDialog::ExportDialog(QWidget* owner, DialogRunner& runner)
    : ExportDialog(owner, runner, QStringLiteral("Ini Files (*.ini)"), QStringLiteral("ini")) {}

ExportDialog::ExportDialog(QWidget* owner, DialogRunner& runner, const QString& filter,
                           const QString& suffix)
    : QFileDialog(owner), runner_(runner) {
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  setNameFilters({filter, AllFilesFilter()});
  setDefaultSuffix(suffix);
}

void ExportDialog::accept() {
  // selectedFiles() already carries the default suffix.
  const QStringList files = selectedFiles();
  if (!files.isEmpty()) {
    const QString& file = files.front();
    // The name is checked in the file system's encoding; kNone lets it through.
    const FileWriteError refusal = SaveNameRefusal(QFile::encodeName(file).toStdString());
    if (refusal != FileWriteError::kNone) {
      const std::string text =
          SaveNameRefusalText(QDir::toNativeSeparators(file).toStdString(), refusal);
      ShowMessage(runner_, this, windowTitle(), QString::fromStdString(text), QMessageBox::Warning);
      // Returning without calling the base accept() keeps the dialog open with the name still
      // typed.
      return;
    }
  }
  QFileDialog::accept();
}
