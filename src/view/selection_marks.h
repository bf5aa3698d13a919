#pragma once

#include <cstdint>

#include "raster/raster_ops.h"
#include "raster/surface.h"
#include "raster/system_colours.h"
#include "view/hit_map.h"

class GumpPage;

// The mark colour of the selection frame and outlined handles: COLORREF 14,
// red 14, nearly black.
inline constexpr uint32_t kMarkColour = 0x0E0000;

// The hatched frame and the eight handles of every selected item of the
// page, in array order. Handles of resizable items enter the hit map (when
// one is given) as item index OR the edges they move.
void DrawSelectionMarks(Surface& canvas, const SystemColours& colours, const GumpPage& page,
                        Coord originX, Coord originY, HitMap* hitMap);
