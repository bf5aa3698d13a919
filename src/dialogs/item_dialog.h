#pragma once

#include "dialogs/dialog_support.h"
#include "dialogs/image_id_field.h"

class QWidget;
struct DialogContext;

// The property dialog of context.document.editItem's type, over `owner`:
// Text for ItemText and ItemSizedText, Gump Image, Tile Image, Resize Image,
// Button for both kinds of button, and the dialogs of element_dialogs.h for
// the server elements beyond those. Its result (kItemDialogOk or
// kItemDialogCancel), or 0 when the type has no dialog. ">>" opens the
// picker through `pick`.
int RunItemDialog(QWidget* owner, DialogContext& context, const PickImage& pick);
