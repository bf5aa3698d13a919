#pragma once

#include "view/compositing.h"

// The hatched frame and the eight handles of every selected item of the
// page, in array order. Handles of resizable items enter the hit map (when
// one is given) as item index OR the edges they move.
void DrawSelectionMarks(const DrawTarget& target, const GumpPage& page, int originX, int originY,
                        HitMap* hitMap);

bool IsResizable(int32_t type);
