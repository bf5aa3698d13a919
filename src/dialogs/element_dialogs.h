#pragma once

#include "dialogs/image_id_field.h"

class QWidget;
struct DialogContext;

// The dialogs of the server elements beyond the first set, over
// context.document.editItem. Each gives kItemDialogOk when OK was accepted
// and editItem rewritten, kItemDialogCancel with editItem untouched. ">>"
// opens the picker through `pick`.

// "Tiled Image Properties": position, size and the gump id repeated over it.
int RunTiledImageDialog(QWidget* owner, DialogContext& context, const PickImage& pick);

// "Alpha Region Properties": position and size.
int RunAlphaRegionDialog(QWidget* owner, DialogContext& context);

// "Check Box Properties" or, for an ItemRadio, "Radio Button Properties":
// position, off and on gump ids (the size is the off image's), the switch
// id, whether it starts checked and, for a radio button, its group.
int RunSwitchDialog(QWidget* owner, DialogContext& context, const PickImage& pick);

// "Text Entry Properties": position, size, initial text, hue, entry id and
// an optional length limit.
int RunTextEntryDialog(QWidget* owner, DialogContext& context);

// "HTML Properties": position, size, the text (typed line breaks kept as
// "<br>"), background and scroll bar.
int RunHtmlDialog(QWidget* owner, DialogContext& context);

// "Localized HTML Properties": position, size, cliloc number, background,
// scroll bar and an optional 15-bit colour.
int RunLocalizedHtmlDialog(QWidget* owner, DialogContext& context);
