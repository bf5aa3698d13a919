#include <cstdio>

#include <QApplication>
#include <QCommandLineParser>

#include "dialogs/dialog_runner.h"
#include "shell/start_up.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The recent files, the client folder and the recovery copies are kept
  // under these names.
  QApplication::setOrganizationName(QStringLiteral("Morvane"));
  QApplication::setApplicationName(QStringLiteral("Morvane"));
  QApplication::setApplicationVersion(QStringLiteral("0.2"));
  QCommandLineParser parser;
  SetUpCommandLine(parser);
  parser.process(application);
  if (parser.positionalArguments().size() > 1) {
    std::fputs("morvane: give one client folder at most\n", stderr);
    return 1;
  }
  DialogRunner runner;
  return RunDesigner(StartFolder(parser.positionalArguments()), runner);
}
