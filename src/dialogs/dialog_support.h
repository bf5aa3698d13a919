#pragma once

#include <string>
#include <utility>

#include <QString>

#include "dialogs/dialog_context.h"
#include "dialogs/rules/dialog_message.h"
#include "resources/template_builder.h"

class DialogRunner;
class QDialog;
class QLineEdit;
class QWidget;

// What the dialogs share beyond their fields.

// The results an item dialog ends with.
inline constexpr int kItemDialogOk = 1;
inline constexpr int kItemDialogCancel = 2;

// The template with that id, or nullptr. The templates are the program's
// own data, so a missing one is a fault of the program: it is named in an
// internal-error message over `owner`, and the caller opens nothing. Every
// dialog finds its template here.
const DialogTemplate* FindTemplateOrReport(DialogRunner& runner, QWidget* owner, int templateId);

// Runs a built item dialog modally: kItemDialogOk when OK was accepted,
// kItemDialogCancel otherwise.
int ExecItemDialog(DialogRunner& runner, QDialog& dialog);

// Builds a `Dialog(owner, context, its template, extra...)` and runs it
// modally; kItemDialogCancel, with nothing opened, when the template is
// missing.
template <typename Dialog, typename... Extra>
int RunItemDialogOf(int templateId, QWidget* owner, DialogContext& context, Extra&&... extra) {
  const DialogTemplate* layout = FindTemplateOrReport(context.runner, owner, templateId);
  if (layout == nullptr) {
    return kItemDialogCancel;
  }
  Dialog dialog(owner, context, *layout, std::forward<Extra>(extra)...);
  return ExecItemDialog(context.runner, dialog);
}

// A refused OK: the message in a box titled with the dialog's title, one OK
// button and no icon, over the dialog, which stays open.
void ShowRefusal(DialogRunner& runner, QDialog& dialog, const DialogMessage& message);

// A control the template is known to have: one missing is a fault of the
// program, found by the template tests.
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
