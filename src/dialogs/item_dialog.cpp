#include "dialogs/item_dialog.h"

#include <QDialog>
#include <QLineEdit>

#include "dialogs/button_dialog.h"
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/image_dialogs.h"
#include "dialogs/rules/text_encoding.h"
#include "dialogs/text_dialog.h"
#include "document/document.h"
#include "resources/dialog_templates.h"

int RunItemDialog(QWidget* owner, DialogContext& context, const PickImage& pick) {
  switch (context.document.editItem.type) {
    case ItemText:
    case ItemSizedText:
      return RunTextDialog(owner, context);
    case ItemGumpPic:
      return RunGumpImageDialog(owner, context, pick);
    case ItemTilePic:
      return RunTileImageDialog(owner, context, pick);
    case ItemResizePic:
      return RunResizeImageDialog(owner, context, pick);
    case ItemPushButton:
    case ItemPageButton:
      return RunButtonDialog(owner, context, pick);
    default:
      return 0;
  }
}

int ExecItemDialog(DialogRunner& runner, QDialog& dialog) {
  return runner.Exec(dialog) == QDialog::Accepted ? kItemDialogOk : kItemDialogCancel;
}

void ShowRefusal(DialogRunner& runner, QDialog& dialog, const DialogMessage& message) {
  ShowMessage(runner, &dialog, QString::fromStdString(message.caption),
              QString::fromStdString(message.text));
}

DialogControls BuildItemDialog(QDialog& dialog, int templateId) {
  const DialogTemplate* found = FindDialogTemplate(templateId);
  if (found == nullptr) {
    qFatal("dialog template %d is missing", templateId);
  }
  return BuildDialog(dialog, *found);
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
