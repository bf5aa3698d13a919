#pragma once

#include <cstdint>

#include "view/view_state.h"

struct GumpPage;

// The left button in the editing mode: select, band-select, move and resize
// the items of the edited page. ViewMouseMove, ViewLeftButtonDown and
// ViewLeftButtonUp (view_window.h) are the entry points.

enum PressZone : uint8_t { ZoneNothing, ZoneTopRuler, ZoneLeftRuler, ZoneCanvas };

// Where a press at client (x, y) lands. For the canvas, (canvasX, canvasY)
// is the canvas point under it.
struct ZoneHit {
  PressZone zone = ZoneNothing;
  int canvasX = 0;
  int canvasY = 0;
};
ZoneHit ClassifyZone(const ViewState& view, int x, int y);

// Whether the last stored mouse position lies over the canvas area between
// the rulers and the frame.
bool MouseInCanvasArea(const ViewState& view);

// Selects every item lying wholly inside the rectangle, its border excluded.
// Other flags are left alone.
void SelectInRect(GumpPage& page, int left, int top, int right, int bottom);

// The resize cursor for a hit-map value's edge bits; the arrow for an item's
// body and for NoItem.
CursorShape CursorForHitValue(uint32_t value);

// Drag deltas and the anchor are 16-bit signed values: an int result is cut
// to 16 bits with two's-complement wrap, so a pointer far from the anchor
// gives a delta of the other sign.
inline int16_t Wrap16(int64_t value) {
  return static_cast<int16_t>(value);
}
