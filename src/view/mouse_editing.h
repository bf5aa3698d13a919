#pragma once

#include <cstdint>

#include "view/view_state.h"

class GumpPage;

// The mouse in the editing mode: the left button selects, band-selects,
// moves and resizes the items of the edited page, and plants and drags
// guides on the rulers. Client coordinates.
void ViewMouseMove(ViewState& view, int x, int y);
void ViewLeftButtonDown(ViewState& view, int x, int y, bool shift);
void ViewLeftButtonUp(ViewState& view, int x, int y, bool shift);

enum class PressZone : uint8_t { Nothing, TopRuler, LeftRuler, Canvas };

// Where a press at client (x, y) lands. For the canvas, (canvasX, canvasY)
// is the canvas point under it.
struct ZoneHit {
  PressZone zone = PressZone::Nothing;
  int canvasX = 0;
  int canvasY = 0;
};
ZoneHit ClassifyZone(const ViewState& view, int x, int y);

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
