#pragma once

#include <cstdint>

class QWidget;
struct DialogContext;

enum class PickerKind { Gump, Tile };

// The image picker over the gump or the art index, modal over `owner`:
// preselects context.pickerImageId and stores the chosen id, or -1 on Cancel
// or OK without a selection, back into it. Gives the same value.
int32_t RunImagePicker(QWidget* owner, PickerKind kind, DialogContext& context);
