#pragma once

#include <QFileDialog>

class DialogRunner;

// The save dialog of the script export. Qt's file dialog returns any name;
// this one refuses a name whose folder does not exist and a read-only file
// with a message and stays open, so the user can correct the name. It is
// always Qt's own dialog, never the platform's: a platform dialog has closed
// before its name reaches accept(), too late to stay open.
class ExportDialog : public QFileDialog {
  Q_OBJECT

 public:
  ExportDialog(QWidget* owner, DialogRunner& runner);

 protected:
  void accept() override;

 private:
  DialogRunner& runner_;
};
