#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// The fixed geometry of the design view: the canvas, the client area around
// it in the framed and the editing mode, the rulers, the guide markers and
// the selection marks. Client coordinates unless a name says canvas.

// The canvas: its pixel (0, 0) is the gump's origin.
inline constexpr int kCanvasWidth = 1024;
inline constexpr int kCanvasHeight = 768;

// Where canvas pixel (0, 0) shows: (20, 20) in the editing mode, between the
// rulers, and (2, 2) in the framed mode, inside a sunken edge.
inline constexpr int kRulerMargin = 20;
inline constexpr int kFrameMargin = 2;

// The sunken edge: 2 pixels wide. In the editing mode it runs from (18, 18)
// to the client's right and bottom, just outside the canvas.
inline constexpr int kEdgeWidth = 2;
inline constexpr int kCanvasEdge = kRulerMargin - kEdgeWidth;

// The rulers. A ruler takes client rows (the left one columns) 0..15: its
// sunken edge spans 2..15 across, its face 4..13.
inline constexpr int kRulerDepth = 16;
inline constexpr int kRulerEdgeFirst = 2;
inline constexpr int kRulerFaceFirst = 4;
inline constexpr int kRulerFaceEnd = 14;
// Ticks every 7 canvas pixels across rows 10..12, long ones every 28 across
// rows 8..12.
inline constexpr int kTickStep = 7;
inline constexpr int kLongTickStep = 28;
inline constexpr int kTickFirst = 10;
inline constexpr int kLongTickFirst = 8;
inline constexpr int kTickEnd = 13;
// A guide's marker: an L-shaped flag 8 pixels wide along the ruler (rows
// 10..12) and 3 wide for rows 5..12, starting at the guide's column.
inline constexpr int kMarkerWidth = 8;
inline constexpr int kMarkerStemWidth = 3;
inline constexpr int kMarkerStemFirst = 5;
// A guide drag keeps the guide while the pointer is over its ruler, across
// rows (columns) 1..15.
inline constexpr int kGuideStripFirst = 1;
inline constexpr int kGuideStripLast = 15;
// A guide attracts canvas columns (rows) from 5 before it to 4 after it.
inline constexpr int kSnapReach = 5;

// The selection marks: a hatched band 7 wide around the item, with square
// handles of the same size on it; the middle handles are centred 3 pixels
// before the item's middle.
inline constexpr int kMarkWidth = 7;
inline constexpr int kHandleCentring = 3;

// The smallest width and height a resize with the mouse or a stretching
// guide leaves a resizable item.
inline constexpr int32_t kMinimumSize = 20;

// An item's position or size computed in 64 bits, brought back into the
// 32-bit field it is stored in: a value beyond the range stops at its end.
inline int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
