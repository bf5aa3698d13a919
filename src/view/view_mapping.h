#pragma once

#include <cstdint>

#include "view/view_state.h"

// The one mapping between the client area (screen pixels, what the mouse
// reports) and the canvas (what the items are placed in), and the scrolling
// and zooming that change it. Every path that turns a pointer into a canvas
// point, or a canvas point into something drawn over the window, goes
// through these.

inline constexpr uint32_t kMinZoom = 1;
inline constexpr uint32_t kMaxZoom = 8;

// Where canvas pixel (0, 0) shows when the view is not scrolled: between the
// rulers in the editing mode, inside the sunken edge in the framed one.
int CanvasOrigin(ViewMode mode);

// The canvas column (row) the client column x (row y) shows, rounding down:
// at zoom z a canvas pixel covers z client pixels, the first of them where
// ClientXFromCanvas puts it. Points left of (above) the canvas give negative
// columns (rows).
int64_t CanvasXFromClient(const ViewState& view, int64_t x);
int64_t CanvasYFromClient(const ViewState& view, int64_t y);
// The first client column (row) showing canvas column cx (row cy).
int64_t ClientXFromCanvas(const ViewState& view, int64_t cx);
int64_t ClientYFromCanvas(const ViewState& view, int64_t cy);

// The client size that shows the whole enlarged canvas with the rulers (or
// the frame) around it.
int64_t ContentWidth(const ViewState& view);
int64_t ContentHeight(const ViewState& view);

// How far the view can scroll: what the content needs beyond the client
// area, or 0.
struct ScrollRange {
  int64_t x = 0;
  int64_t y = 0;
};
ScrollRange MaxScroll(const ViewState& view);

// Scrolls to (x, y) screen pixels, each brought into its range, and shows
// the result. Gives whether the position changed.
bool ScrollView(ViewState& view, int64_t x, int64_t y);
// Brings the scroll position back into range after the client area, the
// mode or the zoom changed; draws nothing.
void ClampScroll(ViewState& view);

// Sets the zoom (brought into 1..8), keeping the canvas point under client
// (x, y) under it as far as the scroll range allows, and shows the result.
// Gives whether the zoom changed.
bool ZoomView(ViewState& view, uint32_t zoom, int x, int y);
struct ClientPoint {
  int x = 0;
  int y = 0;
};
// The middle of the part of the client area the canvas can show: where the
// keyboard and the zoom box zoom about.
ClientPoint ClientCentre(const ViewState& view);
