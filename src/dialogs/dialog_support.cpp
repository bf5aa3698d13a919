/*
 * Holds helpers the dialogs share: template lookup with an error box, mapping of dialog results,
 * refusal boxes, and conversion between the widgets' Unicode and stored Windows-1252 text.
 */
#include "dialogs/dialog_support.h"

#include <QDialog>
#include <QLineEdit>

#include "dialogs/dialog_runner.h"
#include "document/text_encoding.h"

const DialogTemplate* FindTemplateOrReport(DialogRunner& runner, QWidget* owner, int templateId) {
  const DialogTemplate* found = FindDialogTemplate(templateId);
  if (found == nullptr) {
    ShowMessage(runner, owner, QStringLiteral("Internal error"),
                QStringLiteral("The dialog template %1 is missing.").arg(templateId),
                QMessageBox::Critical);
  }
  return found;
}

int ExecItemDialog(DialogRunner& runner, QDialog& dialog) {
  // Anything other than Accepted, including Escape or closing the window, maps to
  // kItemDialogCancel.
  return runner.Exec(dialog) == QDialog::Accepted ? kItemDialogOk : kItemDialogCancel;
}

void ShowRefusal(DialogRunner& runner, QDialog& dialog, const DialogMessage& message) {
  // A refusal carries no icon, unlike the template error's critical box.
  ShowMessage(runner, &dialog, QString::fromStdString(message.caption),
              QString::fromStdString(message.text));
}

std::string FieldText(const QLineEdit& field) {
  return field.text().toStdString();
}

QString ShownText(const std::string& stored) {
  return QString::fromStdString(DecodeWindows1252ToUtf8(stored));
}

std::string StoredText(const QString& typed) {
  return EncodeWindows1252FromUtf8(typed.toStdString());
}
