// The File menu's design commands, the recent files, the unsaved-changes
// prompt and the recovery copies of the main window.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStringList>

#include "dialogs/dialog_runner.h"
#include "dialogs/rules/text_rules.h"
#include "persist/script_import.h"
#include "resources/menus.h"
#include "shell/export_dialog.h"
#include "shell/main_window.h"
#include "shell/view_widget.h"
#include "view/guides.h"
#include "view/image_sizes.h"

namespace {

// 60 * 1000 ms: one minute between recovery writes, which SetRecoveryInterval can change.
constexpr int kRecoveryInterval = 60 * 1000;
const QString kRecentFilesKey = QStringLiteral("recentFiles");
const QString kDesignFilter = QStringLiteral("Morvane Designs (*.mgump)");

QString Shown(const QString& path) {
  return QDir::toNativeSeparators(path);
}

// The loaders and savers take a std::string, so the path is passed in the bytes the file system
// expects rather than as UTF-16.
std::string FileSystemName(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// Only the suffix decides, in any letter case, so "A.INI" is read as a script.
bool IsScript(const QString& path) {
  return QFileInfo(path).suffix().compare(QStringLiteral("ini"), Qt::CaseInsensitive) == 0;
}

QString DescribeProblem(const QString& path, const LoadProblem& problem) {
  QString text = QStringLiteral("Cannot load %1\n").arg(Shown(path));
  if (problem.line > 0) {
    text += QStringLiteral("Line %1: ").arg(problem.line);
  }
  return text + QString::fromStdString(problem.cause);
}

QStringList RecentFiles() {
  return QSettings().value(kRecentFilesKey).toStringList();
}

void SetRecentFiles(const QStringList& files) {
  QSettings().setValue(kRecentFilesKey, files);
}

}  // namespace

// Finds the recent-files menu by its caption among the menu bar's menus; if several match, the
// last one found wins. The recovery timer only gets its interval and slot here and is not started.
void MainWindow::SetUpFileCommands() {
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
    if (menu->title() == QLatin1String(kRecentFilesCaption)) {
      recentMenu_ = menu;
    }
  }
  UpdateRecentMenu();

  recoveryTimer_.setInterval(kRecoveryInterval);
  connect(&recoveryTimer_, &QTimer::timeout, this, [this] { WriteRecovery(); });
  UpdateTitle();
}

QString MainWindow::DesignName() const {
  return designFile_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(designFile_).fileName();
}

void MainWindow::UpdateTitle() {
  setWindowFilePath(designFile_);
  // "[*]" is where Qt puts the modified mark that UpdateModifiedMark sets through
  // setWindowModified.
  setWindowTitle(QStringLiteral("%1[*] - Morvane").arg(DesignName()));
}

// Runs after every load, save or clear. Once the history counts as saved, the recovery copy has
// nothing to keep and is removed.
void MainWindow::SavedStateChanged() {
  UpdateTitle();
  UpdateModifiedMark();
  if (!history_.IsModified()) {
    recovery_.Remove();
  }
}

void MainWindow::SetRecoveryInterval(int milliseconds) {
  recoveryTimer_.setInterval(milliseconds);
}

// True means the caller may replace the design. A Save answer returns SaveFile's result, so a
// cancelled Save As or a failed write keeps the current design.
bool MainWindow::MaySetDesignAside() {
  if (!history_.IsModified()) {
    return true;
  }
  QMessageBox box(QMessageBox::Question, QStringLiteral("Morvane"),
                  QStringLiteral("Save changes to %1?").arg(DesignName()),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Save);
  switch (runner_.Exec(box)) {
    case QMessageBox::Save:
      return SaveFile();
    case QMessageBox::Discard:
      return true;
    default:
      return false;  // Cancel, Escape, or the box closed
  }
}

void MainWindow::NewDesign() {
  if (!MaySetDesignAside()) {
    return;
  }
  // The design is shown before the name and history are cleared, so SavedStateChanged sees the new
  // design as unmodified.
  Design design;
  SetUpDocument(design.document);
  ShowDesign(std::move(design));
  designFile_.clear();
  history_.Clear();
  SavedStateChanged();
}

void MainWindow::LoadFile() {
  if (!MaySetDesignAside()) {
    return;
  }
  QFileDialog dialog(this);
  // The platform's dialog is used only when the runner allows it.
  if (!runner_.NativeDialogs()) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
  }
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("Designs and Gump Scripts (*.mgump *.ini)"), kDesignFilter,
                         QStringLiteral("Gump Scripts (*.ini)"), AllFilesFilter()});
  if (runner_.Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return;
  }
  OpenFile(dialog.selectedFiles().front());
}

bool MainWindow::OpenFile(const QString& path) {
  // Checked first because ShowDesign writes into the view's state.
  if (view_ == nullptr) {
    return false;
  }
  if (IsScript(path)) {
    return OpenScript(path);
  }
  DesignLoad load = LoadDesign(FileSystemName(path));
  if (!load.design) {
    ShowMessage(runner_, this, QStringLiteral("Error"), DescribeProblem(path, load.problem),
                QMessageBox::Warning);
    return false;
  }
  ShowDesign(std::move(*load.design));
  // Stored as an absolute path, so the recent list, which removes only exact duplicates, gets the
  // same string for the same file each time.
  designFile_ = QFileInfo(path).absoluteFilePath();
  history_.Clear();
  SavedStateChanged();
  RememberRecentFile(designFile_);
  return true;
}

// A script is not a design file: it comes into the design as a step that can
// be undone, and Save asks for a design file's name.
bool MainWindow::OpenScript(const QString& path) {
  // A plain text takes the size of its text in the client font, as when it
  // is placed through its dialog.
  const ScriptImport import = LoadGumpScript(
      FileSystemName(path), [this](uint32_t id) { return IndexedImageSize(data_.gumpIndex, id); },
      [this](uint32_t id) { return IndexedImageSize(data_.artIndex, id); },
      [this](const std::string& text) {
        // The measured text size is narrowed to the int32 fields of ImageSize.
        const TextSize measured = MeasureText(data_, text);
        return ImageSize{static_cast<int32_t>(measured.width),
                         static_cast<int32_t>(measured.height)};
      });
  if (!import.design) {
    ShowMessage(runner_, this, QStringLiteral("Error"), DescribeProblem(path, import.problem),
                QMessageBox::Warning);
    return false;
  }
  // Taken before ShowDesign so that undoing the "Load Script" step brings back the previous
  // document.
  const Document before = document_;
  ShowDesign(*import.design);
  history_.Record("Load Script", before, document_);
  designFile_.clear();
  SavedStateChanged();
  RememberRecentFile(QFileInfo(path).absoluteFilePath());
  if (!import.skippedLines.empty()) {
    QStringList lines;
    for (const std::string& line : import.skippedLines) {
      lines << QString::fromStdString(line);
    }
    // At most the listed lines are shown; with 25 skipped and 20 listed, "… and 5 more" is added.
    if (import.skippedLineCount > import.skippedLines.size()) {
      lines << QStringLiteral("… and %1 more")
                   .arg(import.skippedLineCount - import.skippedLines.size());
    }
    ShowMessage(runner_, this, QStringLiteral("Load"),
                QStringLiteral("These lines of %1 were skipped:\n%2")
                    .arg(Shown(path), lines.join(QLatin1Char('\n'))),
                QMessageBox::Information);
  }
  return true;
}

DesignGuides MainWindow::CurrentGuides() const {
  DesignGuides guides;
  // Without a view there are no guides to save, so both lists stay empty.
  if (view_ != nullptr) {
    guides.vertical = view_->state().vGuides;
    guides.horizontal = view_->state().hGuides;
  }
  return guides;
}

void MainWindow::ShowDesign(Design design) {
  // The dialogs' scratch values belong to the session, not to the design.
  design.document.editItem = document_.editItem;
  design.document.editButtonName = document_.editButtonName;
  design.document.editButtonCode = document_.editButtonCode;
  document_ = std::move(design.document);

  ViewState& state = view_->state();
  state.vGuides = std::move(design.guides.vertical);
  state.hGuides = std::move(design.guides.horizontal);
  // -1 leaves no guide active, since the old indexes would point into the replaced lists.
  state.activeVGuide = -1;
  state.activeHGuide = -1;
  state.attachments.clear();
  // Rebuilt after both guide lists are swapped in, and before ShowDocument sends the page to the
  // view.
  RebuildGuideTables(state);

  ShowDocument();
}

bool MainWindow::SaveFile() {
  if (designFile_.isEmpty()) {
    return SaveFileAs();
  }
  return WriteDesignFile(designFile_);
}

bool MainWindow::SaveFileAs() {
  // The dialog refuses a name that cannot be written before it closes, so a write failure here
  // comes from SaveDesign itself.
  ExportDialog dialog(this, runner_, kDesignFilter, QStringLiteral("mgump"));
  if (!designFile_.isEmpty()) {
    dialog.selectFile(designFile_);
  }
  if (runner_.Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return false;
  }
  return WriteDesignFile(dialog.selectedFiles().front());
}

bool MainWindow::WriteDesignFile(const QString& path) {
  std::string error;
  // On failure nothing changes: the design keeps its old name and its unsaved state.
  if (!SaveDesign(FileSystemName(path), document_, CurrentGuides(), &error)) {
    ShowMessage(runner_, this, QStringLiteral("Error"),
                QStringLiteral("Cannot save the design to %1\n%2")
                    .arg(Shown(path), QString::fromStdString(error)),
                QMessageBox::Warning);
    return false;
  }
  // On success, the written file becomes the design's file, so Save As moves later saves to the
  // new name.
  designFile_ = QFileInfo(path).absoluteFilePath();
  history_.MarkSaved();
  SavedStateChanged();
  RememberRecentFile(designFile_);
  return true;
}

// The list puts the most recent file first, keeps each path once and is trimmed to
// kRecentFileCount entries.
void MainWindow::RememberRecentFile(const QString& path) {
  QStringList files = RecentFiles();
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentFileCount) {
    files.removeLast();
  }
  SetRecentFiles(files);
  UpdateRecentMenu();
}

void MainWindow::UpdateRecentMenu() {
  if (recentMenu_ == nullptr) {
    return;
  }
  recentMenu_->clear();
  const QStringList files = RecentFiles();
  for (int i = 0; i < files.size() && i < kRecentFileCount; ++i) {
    // "&&" keeps an ampersand of the name from becoming a mnemonic.
    QString name = Shown(files[i]);
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The leading "&" makes the entry's number its mnemonic: the first file is "&1".
    QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
    // Menu ids run on from kCmdRecentFile0 in list order, and RunCommand maps each id back to its
    // entry.
    const int id = kCmdRecentFile0 + i;
    action->setObjectName(QString::number(id));
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  }
  recentMenu_->setEnabled(!files.isEmpty());
}

void MainWindow::OpenRecentFile(int index) {
  QStringList files = RecentFiles();
  // The prompt about unsaved changes comes before opening, since OpenFile does not ask.
  if (index < 0 || index >= files.size() || !MaySetDesignAside()) {
    return;
  }
  const QString path = files[index];
  // A file that still exists but fails to load stays in the list; only a missing file is dropped.
  if (!OpenFile(path) && !QFileInfo::exists(path)) {
    // A file that is gone stays gone; the list keeps only what can open.
    files.removeAll(path);
    SetRecentFiles(files);
    UpdateRecentMenu();
  }
}

// Runs on each timer tick: a modified design is written out with its guides and file name, and an
// unmodified one has its copy removed.
void MainWindow::WriteRecovery() {
  if (view_ == nullptr) {
    return;
  }
  if (history_.IsModified()) {
    recovery_.Write(document_, CurrentGuides(), designFile_);
  } else {
    recovery_.Remove();
  }
}

void MainWindow::OfferRecovery() {
  // Each copy left behind is offered in turn. Answering No discards it, and the loop ends at the
  // first copy restored, so the copies after it are not offered in this call.
  for (const Recovery::Left& left : recovery_.LeftBehind()) {
    const QString when = QLocale().toString(left.written, QLocale::ShortFormat);
    // Without an original file, only the time of writing names the copy.
    const QString from = left.originalFile.isEmpty()
                             ? when
                             : QStringLiteral("%1 (%2)").arg(Shown(left.originalFile), when);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Morvane"),
                    QStringLiteral("Restore the unsaved design from %1?").arg(from),
                    QMessageBox::Yes | QMessageBox::No, this);
    if (runner_.Exec(box) != QMessageBox::Yes) {
      Recovery::Discard(left);
      continue;
    }
    DesignLoad load = Recovery::Restore(left);
    if (!load.design) {
      ShowMessage(runner_, this, QStringLiteral("Error"), DescribeProblem(left.path, load.problem),
                  QMessageBox::Warning);
      Recovery::Discard(left);
      continue;
    }
    ShowDesign(std::move(*load.design));
    designFile_ = left.originalFile;
    history_.Clear();
    // MarkUnsaved after Clear makes the restored design count as modified, so it shows the mark,
    // prompts before being set aside and gets a recovery copy at once.
    history_.MarkUnsaved();
    SavedStateChanged();
    // This run's own copy takes over from the one restored.
    Recovery::Discard(left);
    WriteRecovery();
    return;
  }
  // When nothing is restored, this still sets the title and the modified mark and removes a stale
  // copy of this run.
  SavedStateChanged();
}
