#pragma once

#include "dialogs/image_id_field.h"

class QWidget;
struct DialogContext;

// The dialogs of the single-image items and of the frame, over
// context.document.editItem. Each gives kItemDialogOk when OK was accepted
// and editItem rewritten, kItemDialogCancel with editItem untouched. ">>"
// opens the picker through `pick`.

// "Gump Image Properties": position and gump id; the size is the image's own.
int RunGumpImageDialog(QWidget* owner, DialogContext& context, const PickImage& pick);

// "Tile Image Properties": position and art id; the size is the image's own.
int RunTileImageDialog(QWidget* owner, DialogContext& context, const PickImage& pick);

// "Resize Image Properties": position, size and the first of the frame's
// nine gump ids, typed or taken from the frame style list.
int RunResizeImageDialog(QWidget* owner, DialogContext& context, const PickImage& pick);
