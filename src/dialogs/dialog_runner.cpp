/*
 * Implements the default runner by running dialogs and menus for real. A message box is built on
 * the stack and run through whichever runner is passed in.
 */
#include "dialogs/dialog_runner.h"

#include <QDialog>
#include <QMenu>
#include <QPoint>

int DialogRunner::Exec(QDialog& dialog) {
  return dialog.exec();
}

QAction* DialogRunner::ExecMenu(QMenu& menu, const QPoint& globalPosition) {
  return menu.exec(globalPosition);
}

void ShowMessage(DialogRunner& runner, QWidget* owner, const QString& title, const QString& text,
                 QMessageBox::Icon icon) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
  runner.Exec(box);
}
