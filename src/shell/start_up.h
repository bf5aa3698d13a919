#pragma once

#include <filesystem>
#include <memory>

#include "shell/main_window.h"

class DialogRunner;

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
