#pragma once

#include <deque>
#include <functional>
#include <vector>

#include <QMessageBox>
#include <QPoint>
#include <QString>

#include "dialogs/dialog_runner.h"

class QAction;
class QDialog;
class QMenu;

// Plays the user's part in every dialog, message box and menu the program
// runs. Each dialog takes the next scripted step and is cancelled when no
// step is left; each message box is recorded and closed with the next
// scripted answer, or its OK when none is left; each menu is recorded and takes the next menu step,
// or is dismissed.
class ScriptedRunner : public DialogRunner {
 public:
  using DialogStep = std::function<int(QDialog&)>;
  using MenuStep = std::function<QAction*(QMenu&)>;

  struct Message {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    const QWidget* owner = nullptr;  // compared, never followed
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
  // Called with each message box while it is shown, before its OK.
  std::function<void(QMessageBox&)> onMessage;
  // The buttons the next message boxes are answered with, in turn.
  std::deque<QMessageBox::StandardButton> answers;

  std::vector<Message> messages;
  std::vector<ShownMenu> menus;
  int dialogsRun = 0;  // dialogs and message boxes
  int unscripted = 0;  // dialogs cancelled for want of a step
};

// Accepts a dialog as its OK button would.
int Accept(QDialog& dialog);
// Picks the entry of a command from a menu or one of its submenus.
ScriptedRunner::MenuStep Choose(int id);
