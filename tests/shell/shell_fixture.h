#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <QPoint>
#include <QPointer>
#include <QString>

#include "dialogs/dialog_runner.h"
#include "sample_client/le_bytes.h"
#include "shell/main_window.h"
#include "support/temporary_directory.h"

class QDialog;
class QMenu;
class QAction;
class ViewWidget;

// Plays the user's part in every dialog and menu the program runs: each
// opening takes the next scripted step, and every message box and menu is
// recorded. An opening with no step left is cancelled.
class ScriptedRunner : public DialogRunner {
 public:
  using DialogStep = std::function<int(QDialog&)>;
  using MenuStep = std::function<QAction*(QMenu&)>;

  struct Message {
    QString title;
    QString text;
    QPointer<QWidget> owner;
    bool hadOwner = false;
  };
  struct MenuEntry {
    int id = 0;  // 0 for a separator
    QString caption;
    bool enabled = false;
  };
  struct ShownMenu {
    QPoint position;
    std::vector<MenuEntry> entries;
  };

  int Exec(QDialog& dialog) override;
  QAction* ExecMenu(QMenu& menu, const QPoint& globalPosition) override;
  bool NativeDialogs() const override { return false; }

  std::deque<DialogStep> dialogSteps;
  std::deque<MenuStep> menuSteps;
  std::vector<Message> messages;
  std::vector<ShownMenu> menus;
  int dialogsRun = 0;
  int unscripted = 0;
};

// Accepts a dialog as its OK button would.
int Accept(QDialog& dialog);
// Picks the entry of a command from a menu.
ScriptedRunner::MenuStep Choose(int id);

// The six client files of a small client: the images of the four sample
// items (gump 60970 is 40 x 30, the frame pieces 5100 to 5108 are 8 x 8,
// land tile 27, static item 16411 of 36 x 52) and a readable font.
void WriteSmallClient(const std::filesystem::path& directory);
inline constexpr int kSampleGumpWidth = 40;
inline constexpr int kSampleGumpHeight = 30;

// A started designer on a fresh client directory, shown at a size that
// shows the whole canvas.
struct Designer {
  Designer();
  ~Designer();

  MainWindow& window() { return *start; }
  ViewWidget& view();
  Document& document() { return start->document(); }
  GumpPage& page() { return document().currentPage(); }

  // The client point (device pixels, the same as logical ones at scale 1)
  // of a canvas point.
  static QPoint Client(int canvasX, int canvasY) { return {canvasX + 20, canvasY + 20}; }
  // Replaces the current page with gump images of the sample gump at these
  // canvas positions, in layer order, and recomposes.
  void PlaceGumps(const std::vector<QPoint>& positions);
  // Item x positions of the current page in layer order.
  std::vector<int> Xs();
  int64_t HitTest(int canvasX, int canvasY);
  // Right-presses at a client point and lets the queued report arrive.
  void RightClick(const QPoint& client);

  TemporaryDirectory directory{"shell-client"};
  ScriptedRunner runner;
  std::unique_ptr<MainWindow> start;
};

void ProcessQueuedEvents();
