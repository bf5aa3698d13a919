// The client folder of the main window: the choice offered when start-up
// finds a file missing, File > Client Folder, the folder kept for the next
// run, and the About box's line on the client read.
#include <memory>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include "dialogs/dialog_runner.h"
#include "shell/main_window.h"

namespace {

QString Shown(const std::filesystem::path& folder) {
  return QDir::toNativeSeparators(QFile::decodeName(folder.c_str()));
}

std::filesystem::path Absolute(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  return error ? folder : absolute.lexically_normal();
}

}  // namespace

std::optional<std::filesystem::path> MainWindow::OfferOtherClientFolder(
    const std::string& failure, const std::filesystem::path& tried) {
  // A standard button, so the answer is the box's result like any other.
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Error"), QString::fromStdString(failure),
                  QMessageBox::Ok | QMessageBox::Open, nullptr);
  box.button(QMessageBox::Open)->setText(QString::fromUtf8(kChooseClientFolderCaption));
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  if (runner_.Exec(box) != QMessageBox::Open) {
    return std::nullopt;
  }
  return AskClientFolder(nullptr, tried);
}

std::optional<std::filesystem::path> MainWindow::AskClientFolder(
    QWidget* owner, const std::filesystem::path& from) {
  QFileDialog dialog(owner, QStringLiteral("Choose Client Folder"));
  if (!runner_.NativeDialogs()) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
  }
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setDirectory(QFile::decodeName(Absolute(from).c_str()));
  if (runner_.Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

void MainWindow::SwitchClientFolder() {
  const std::optional<std::filesystem::path> folder = AskClientFolder(this, clientFolder_);
  if (!folder) {
    return;
  }
  // Read beside the client in use, which stays when the new one fails.
  auto fresh = std::make_unique<ClientData>();
  if (const std::optional<std::string> failure = LoadClientData(*fresh, *folder)) {
    ShowMessage(runner_, this, QStringLiteral("Error"),
                QStringLiteral("%1\nin %2").arg(QString::fromStdString(*failure), Shown(*folder)),
                QMessageBox::Warning);
    return;
  }
  // The view and the dialogs hold the client by reference: it is replaced
  // in place, and the old caches go with the old client.
  data_ = std::move(*fresh);
  fresh.reset();
  RememberClientFolder(*folder);
  UpdateClientTextCommand();
  Refresh();
}

void MainWindow::RememberClientFolder(const std::filesystem::path& folder) {
  clientFolder_ = Absolute(folder);
  QSettings().setValue(QLatin1String(kClientFolderKey), QFile::decodeName(clientFolder_.c_str()));
}

QString MainWindow::ClientDescription() {
  const ClientSummary summary = SummarizeClient(data_);
  return QStringLiteral("Client: %1, %2 gump and %3 art images")
      .arg(QString::fromStdString(DescribeClientKind(summary)), QString::number(summary.gumpImages),
           QString::number(summary.artImages));
}
