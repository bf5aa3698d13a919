#include "shell/start_up.h"

#include <QApplication>

DesignerStart StartDesigner(const std::filesystem::path& directory, DialogRunner& runner,
                            const ViewFactory& makeView) {
  DesignerStart start;
  start.window = std::make_unique<MainWindow>(runner);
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
