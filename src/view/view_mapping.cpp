/*
 * Converts between client pixels and canvas pixels for the view's mode, zoom and scroll, and keeps
 * the scroll position inside the range the enlarged canvas needs. Every mapping combines the same
 * three terms: CanvasOrigin(mode), the scroll offset, and a factor of the clamped zoom.
 * ContentWidth/Height and MaxScroll are built from those same terms, so ScrollView, ClampScroll
 * and ZoomView all clamp to one range. ScrollView and ZoomView call PresentView only when
 * something changed. ClampScroll draws nothing, so it suits callers that redraw afterwards anyway.
 */
#include "view/view_mapping.h"

#include <algorithm>

#include "view/presentation.h"

namespace {

// Rounds toward negative infinity, where C++ division truncates toward zero: FloorDiv(-1, 2) is -1
// but -1 / 2 is 0. Because of this, a point one pixel left of the canvas maps to column -1 rather
// than 0. Every caller passes Zoom(), which is at least 1.
int64_t FloorDiv(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Clamped on every read, so a stored zoom of 0 can never divide by zero, and an out-of-range value
// written straight into the state acts as 1 or 8.
int64_t Zoom(const ViewState& view) {
  return std::clamp<int64_t>(view.zoom, kMinZoom, kMaxZoom);
}

// The right (bottom) margin beyond the canvas: the frame's sunken edge.
int64_t FarMargin(ViewMode mode) {
  return mode == ViewMode::RenderOnly ? 0 : kEdgeWidth;
}

// For example, in RenderOnly mode both margins are 0, so the content is just extent × zoom: 2 ×
// the extent at zoom 2.
int64_t Content(const ViewState& view, int64_t extent) {
  return CanvasOrigin(view.viewMode) + extent * Zoom(view) + FarMargin(view.viewMode);
}

}  // namespace

int CanvasOrigin(ViewMode mode) {
  switch (mode) {
    case ViewMode::Editing:
      return kRulerMargin;
    case ViewMode::Framed:
      return kFrameMargin;
    case ViewMode::RenderOnly:
      break;
  }
  // RenderOnly, and any value the switch does not list, puts the canvas at the client corner.
  return 0;
}

int64_t CanvasXFromClient(const ViewState& view, int64_t x) {
  // With origin 0, scroll 0 and zoom 2: x 5 gives column 2, and x -1 gives column -1.
  return FloorDiv(x - CanvasOrigin(view.viewMode) + view.scrollX, Zoom(view));
}

int64_t CanvasYFromClient(const ViewState& view, int64_t y) {
  return FloorDiv(y - CanvasOrigin(view.viewMode) + view.scrollY, Zoom(view));
}

int64_t ClientXFromCanvas(const ViewState& view, int64_t cx) {
  // This is the inverse of CanvasXFromClient: it gives the first of the zoom client pixels of
  // column cx, so mapping the result back returns cx.
  return cx * Zoom(view) - view.scrollX + CanvasOrigin(view.viewMode);
}

int64_t ClientYFromCanvas(const ViewState& view, int64_t cy) {
  return cy * Zoom(view) - view.scrollY + CanvasOrigin(view.viewMode);
}

int64_t ContentWidth(const ViewState& view) {
  return Content(view, kCanvasWidth);
}

int64_t ContentHeight(const ViewState& view) {
  return Content(view, kCanvasHeight);
}

ScrollRange MaxScroll(const ViewState& view) {
  // When the content is smaller than the client area, the range is 0 rather than negative.
  return {std::max<int64_t>(0, ContentWidth(view) - view.clientWidth),
          std::max<int64_t>(0, ContentHeight(view) - view.clientHeight)};
}

void ClampScroll(ViewState& view) {
  const ScrollRange range = MaxScroll(view);
  view.scrollX = static_cast<int32_t>(std::clamp<int64_t>(view.scrollX, 0, range.x));
  view.scrollY = static_cast<int32_t>(std::clamp<int64_t>(view.scrollY, 0, range.y));
}

bool ScrollView(ViewState& view, int64_t x, int64_t y) {
  const ScrollRange range = MaxScroll(view);
  const auto newX = static_cast<int32_t>(std::clamp<int64_t>(x, 0, range.x));
  const auto newY = static_cast<int32_t>(std::clamp<int64_t>(y, 0, range.y));
  // At the edge of the range, repeated requests clamp to the current position and return without
  // presenting again.
  if (newX == view.scrollX && newY == view.scrollY) {
    return false;
  }
  view.scrollX = newX;
  view.scrollY = newY;
  PresentView(view);
  return true;
}

bool ZoomView(ViewState& view, uint32_t zoom, int x, int y) {
  const int64_t from = Zoom(view);
  // Clamped as unsigned values before widening, so a requested zoom of 0 becomes 1.
  const int64_t to = std::clamp<uint32_t>(zoom, kMinZoom, kMaxZoom);
  if (to == from) {
    return false;
  }
  // The anchor keeps its canvas pixel and its place within that pixel, so
  // zooming in and out again about one point comes back to where it began.
  const int origin = CanvasOrigin(view.viewMode);
  // Worked example, with origin 0, zoom 2 to 3, client 10 and scroll 5: along = 15, pixel = 7,
  // within = 1. The new scroll is 21 + 1 × 3 / 2 - 10 = 12. Mapping back, 12 + 10 = 22 lies in
  // canvas pixel 7 at zoom 3.
  auto scrollFor = [&](int64_t client, int64_t scroll) {
    const int64_t along = client - origin + scroll;
    const int64_t pixel = FloorDiv(along, from);
    const int64_t within = along - pixel * from;
    return pixel * to + within * to / from - (client - origin);
  };
  const int64_t scrollX = scrollFor(x, view.scrollX);
  const int64_t scrollY = scrollFor(y, view.scrollY);
  // The zoom must be stored before MaxScroll, because the content size, and so the range, grows
  // with the new zoom.
  view.zoom = static_cast<uint32_t>(to);
  const ScrollRange range = MaxScroll(view);
  view.scrollX = static_cast<int32_t>(std::clamp<int64_t>(scrollX, 0, range.x));
  view.scrollY = static_cast<int32_t>(std::clamp<int64_t>(scrollY, 0, range.y));
  PresentView(view);
  return true;
}

ClientPoint ClientCentre(const ViewState& view) {
  const int origin = CanvasOrigin(view.viewMode);
  // This is the client column where the visible canvas ends: the lesser of the client width and
  // the content left after scrolling, less the far margin. Example in RenderOnly: client 100,
  // content 300, scroll 0 gives right = 100 and a centre of 50.
  const int64_t right = std::min<int64_t>(view.clientWidth, ContentWidth(view) - view.scrollX) -
                        FarMargin(view.viewMode);
  const int64_t bottom = std::min<int64_t>(view.clientHeight, ContentHeight(view) - view.scrollY) -
                         FarMargin(view.viewMode);
  // Taking max with the origin keeps the centre at or after the origin when the client area is
  // narrower than the margins.
  return {static_cast<int>((origin + std::max<int64_t>(origin, right)) / 2),
          static_cast<int>((origin + std::max<int64_t>(origin, bottom)) / 2)};
}
