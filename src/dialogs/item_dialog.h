#pragma once

#include <string>

#include <QString>

#include "dialogs/image_id_field.h"
#include "dialogs/rules/dialog_message.h"
#include "resources/template_builder.h"

class DialogRunner;
class QDialog;
class QLineEdit;
class QWidget;
struct DialogContext;

// The results an item dialog ends with.
inline constexpr int kItemDialogOk = 1;
inline constexpr int kItemDialogCancel = 2;

// The property dialog of context.document.editItem's type, over `owner`:
// Text for ItemText and ItemSizedText, Gump Image, Tile Image, Resize Image,
// Button for both kinds of button. Its result, or 0 when the type has no
// dialog. ">>" opens the picker through `pick`.
int RunItemDialog(QWidget* owner, DialogContext& context, const PickImage& pick);

// What the item dialogs share beyond their fields.

// Runs a built item dialog modally: kItemDialogOk when OK was accepted,
// kItemDialogCancel otherwise.
int ExecItemDialog(DialogRunner& runner, QDialog& dialog);

// A refused OK: the message in a box titled with the dialog's title, one OK
// button and no icon, over the dialog, which stays open.
void ShowRefusal(DialogRunner& runner, QDialog& dialog, const DialogMessage& message);

// Builds the template into the dialog. The templates are the program's own
// data; a missing one, or a missing control, is a fault of the program.
DialogControls BuildItemDialog(QDialog& dialog, int templateId);

template <typename Widget>
Widget& RequiredControl(const DialogControls& controls, int id) {
  Widget* widget = ControlWidget<Widget>(controls, id);
  if (widget == nullptr) {
    qFatal("dialog control %d is missing", id);
  }
  return *widget;
}

// A field's text as the rules read it.
std::string FieldText(const QLineEdit& field);

// Texts and button names are kept in Windows-1252; widgets show and take Unicode.
QString ShownText(const std::string& stored);
std::string StoredText(const QString& typed);
