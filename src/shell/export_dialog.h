#pragma once

#include <QFileDialog>

class DialogRunner;

// The file dialogs' "All Files" filter: every file on this platform.
QString AllFilesFilter();

// The save dialog of the script export and of designs. Qt's file dialog
// returns any name;
// this one refuses a name whose folder does not exist and a read-only file
// with a message and stays open, so the user can correct the name. It is
// always Qt's own dialog, never the platform's: a platform dialog has closed
// before its name reaches accept(), too late to stay open.
class ExportDialog : public QFileDialog {
  Q_OBJECT

 public:
  // The script export's: .ini files.
  ExportDialog(QWidget* owner, DialogRunner& runner);
  // Files of one kind, `filter` as "Kind (*.ext)", shown first and before
  // "All Files"; `suffix` (no dot) is added to a name typed without one.
  ExportDialog(QWidget* owner, DialogRunner& runner, const QString& filter, const QString& suffix);

 protected:
  void accept() override;

 private:
  DialogRunner& runner_;
};
