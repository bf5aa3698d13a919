/*
 * Starts and runs the designer, and reads the command line. StartDesigner builds the main window
 * and runs its start-up. A start-up that asks to end leaves no window, only an exit status.
 * RunDesigner then shows the window, starts its cache timer and runs the event loop until the
 * window closes. StartFolder picks the client folder from the command line, the stored settings or
 * the working directory.
 */
#include "shell/start_up.h"

#include <system_error>

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QSettings>

DesignerStart StartDesigner(const std::filesystem::path& directory, DialogRunner& runner,
                            const ViewFactory& makeView) {
  DesignerStart start;
  start.window = std::make_unique<MainWindow>(runner);
  // A status from StartUp means the run ends before showing anything, so the window is destroyed
  // and only the status returned.
  if (const std::optional<int> status = start.window->StartUp(directory, makeView)) {
    start.window.reset();
    start.exitStatus = *status;
  }
  return start;
}

int RunDesigner(const std::filesystem::path& directory, DialogRunner& runner) {
  DesignerStart start = StartDesigner(directory, runner);
  if (!start.window) {
    return start.exitStatus;
  }
  MainWindow& window = *start.window;
  QObject::connect(
      &window, &MainWindow::Closed, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  window.show();
  window.StartCacheTimer();
  return QApplication::exec();
}

void SetUpCommandLine(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral("Designs gumps over the images of a client."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(
      QStringLiteral("CLIENT_FOLDER"),
      QStringLiteral("The folder holding the client files; by default the one of the last run, "
                     "else the working directory."),
      QStringLiteral("[CLIENT_FOLDER]"));
}

std::filesystem::path StartFolder(const QStringList& positionalArguments) {
  if (!positionalArguments.isEmpty()) {
    // Only the first positional argument is used; encodeName turns it into the local file-name
    // encoding.
    return QFile::encodeName(positionalArguments.front()).toStdString();
  }
  const QString last = QSettings().value(QLatin1String(kClientFolderKey)).toString();
  if (!last.isEmpty()) {
    const std::filesystem::path folder = QFile::encodeName(last).toStdString();
    std::error_code error;
    // The error_code overload makes an unreadable or vanished path fall through to the working
    // directory instead of throwing.
    if (std::filesystem::is_directory(folder, error)) {
      return folder;
    }
  }
  return ".";
}
