#include <QApplication>

#include "dialogs/dialog_runner.h"
#include "shell/start_up.h"

// The client files are read from the working directory; there are no
// arguments of our own.
int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  DialogRunner runner;
  return RunDesigner(".", runner);
}
