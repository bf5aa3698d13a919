#pragma once

#include "dialogs/image_id_field.h"

class QWidget;
struct DialogContext;

// "Button Properties" over context.document.editItem: the position, the
// up-state and down-state gump ids, and either a push button's identifier
// (a name and a code unique among the push buttons of every page, the held
// identity in editButtonName and editButtonCode not counting) with its
// "Closes gump" flag, or a page button's page to open. kItemDialogOk when OK
// was accepted and editItem rebuilt, kItemDialogCancel with editItem
// untouched. ">>" opens the picker through `pick`.
int RunButtonDialog(QWidget* owner, DialogContext& context, const PickImage& pick);
