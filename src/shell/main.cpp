#include <QApplication>

#include "dialogs/dialog_runner.h"
#include "shell/start_up.h"

// The client files are read from the working directory; there are no
// arguments of our own.
int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The recent files and the recovery copies are kept under these names.
  QApplication::setOrganizationName(QStringLiteral("Morvane"));
  QApplication::setApplicationName(QStringLiteral("Morvane"));
  DialogRunner runner;
  return RunDesigner(".", runner);
}
