/*
 * Records each dialog, message box and menu the program runs and answers it from the front of the
 * matching queue, so steps and answers are used in the order a test pushed them.
 */
#include "scripted_runner.h"

#include <QAction>
#include <QDialog>
#include <QMenu>

int ScriptedRunner::Exec(QDialog& dialog) {
  ++dialogsRun;
  // Message boxes are recognised first and never use up a dialog step.
  if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
    messages.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                        box->parentWidget()});
    if (onMessage) {
      onMessage(*box);
    }
    if (!answers.empty()) {
      const QMessageBox::StandardButton answer = answers.front();
      answers.pop_front();
      return answer;
    }
    return QMessageBox::Ok;
  }
  if (dialogSteps.empty()) {
    ++unscripted;
    return QDialog::Rejected;
  }
  // The step leaves the queue before it runs, so a dialog it opens in turn gets the next step.
  const DialogStep step = std::move(dialogSteps.front());
  dialogSteps.pop_front();
  return step(dialog);
}

QAction* ScriptedRunner::ExecMenu(QMenu& menu, const QPoint& globalPosition) {
  ShownMenu shown;
  shown.position = globalPosition;
  for (QAction* action : menu.actions()) {
    shown.entries.push_back(
        {action->isSeparator() ? 0 : action->data().toInt(), action->text(), action->isEnabled()});
  }
  menus.push_back(shown);
  if (menuSteps.empty()) {
    return nullptr;
  }
  const MenuStep step = std::move(menuSteps.front());
  menuSteps.pop_front();
  return step(menu);
}

int Accept(QDialog& dialog) {
  dialog.accept();
  return dialog.result();
}

namespace {

// Searches depth first through submenus and returns the first enabled action that is not a
// separator and whose data equals id, or null, which ExecMenu hands back as the menu's result.
QAction* EnabledCommand(const QMenu& menu, int id) {
  for (QAction* action : menu.actions()) {
    if (const QMenu* submenu = action->menu()) {
      if (QAction* found = EnabledCommand(*submenu, id)) {
        return found;
      }
    } else if (!action->isSeparator() && action->data().toInt() == id && action->isEnabled()) {
      return action;
    }
  }
  return nullptr;
}

}  // namespace

ScriptedRunner::MenuStep Choose(int id) {
  return [id](QMenu& menu) { return EnabledCommand(menu, id); };
}
