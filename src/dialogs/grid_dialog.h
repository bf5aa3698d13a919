#pragma once

#include "view/view_state.h"

class DialogRunner;
class QWidget;

inline constexpr int kMinGridSpacing = 2;
inline constexpr int kMaxGridSpacing = 100;

// The grid's spacing and colour: a spin box, a colour button opening the
// colour chooser, OK and Cancel. On OK `grid` takes them; gives whether it
// did.
bool EditGridSettings(QWidget* owner, GridSettings& grid, DialogRunner& runner);
