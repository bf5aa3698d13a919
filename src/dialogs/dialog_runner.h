#pragma once

#include <QMessageBox>
#include <QString>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QWidget;

// Every modal dialog, message box and popup menu of the program is run
// through one of these. The program's own runs them for real; GUI tests
// substitute one that inspects the configured dialog, plays the user's part
// and returns, so no test needs a nested event loop of its own.
class DialogRunner {
 public:
  virtual ~DialogRunner() = default;
  // Runs the dialog modally and gives its result (QDialog::Accepted, ...).
  virtual int Exec(QDialog& dialog);
  // Shows the menu at a global point; the chosen action, or nullptr.
  virtual QAction* ExecMenu(QMenu& menu, const QPoint& globalPosition);
  // Whether file and colour dialogs may be the platform's own.
  virtual bool NativeDialogs() const { return true; }
};

// A message box with one OK button; `owner` may be nullptr.
void ShowMessage(DialogRunner& runner, QWidget* owner, const QString& title, const QString& text,
                 QMessageBox::Icon icon = QMessageBox::NoIcon);
