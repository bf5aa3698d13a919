#pragma once

#include <filesystem>
#include <memory>

#include <QStringList>

#include "shell/main_window.h"

class DialogRunner;
class QCommandLineParser;

// The main window after start-up, not yet shown; or none, and the status the
// program ends with.
struct DesignerStart {
  std::unique_ptr<MainWindow> window;
  int exitStatus = 0;
};

DesignerStart StartDesigner(const std::filesystem::path& directory, DialogRunner& runner,
                            const ViewFactory& makeView = MakeViewWidget);

// The whole run in `directory`: start-up, the window shown, the cache timer,
// the event loop until the window closes. Gives the program's exit status.
// Needs a QApplication.
int RunDesigner(const std::filesystem::path& directory, DialogRunner& runner);

// `morvane [CLIENT_FOLDER]`, with --help and --version.
void SetUpCommandLine(QCommandLineParser& parser);

// The client folder a run starts in: the one given on the command line,
// else the one the last run read its client from while it is still a
// folder, else the working directory.
std::filesystem::path StartFolder(const QStringList& positionalArguments);
