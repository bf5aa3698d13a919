/*
 * Turns the composed canvas into the window image. RenderPage composes the page and then presents
 * it, while PresentView alone redraws from the existing canvas, as the band overlay needs.
 * Presenting sizes the window buffer to the client area and draws by view mode: nothing in
 * RenderOnly; a sunken frame with the zoomed canvas and grid in Framed; and in Editing the two
 * rulers with guide markers and the current drag overlay as well. The finished buffer goes to the
 * host. Canvas and client points convert through the view mapping, so zoom and scroll apply
 * throughout.
 */
#include "view/presentation.h"

#include <algorithm>

#include "raster/colour.h"
#include "raster/raster_ops.h"
#include "view/compositing.h"
#include "view/view_mapping.h"

namespace {

int Width(const ViewState& view) {
  return static_cast<int>(view.clientWidth);
}
int Height(const ViewState& view) {
  return static_cast<int>(view.clientHeight);
}

// A marker keeps its size at every zoom; the part scrolled left of (above)
// the ruler's face is cut off rather than drawn into the corner.
void VerticalMarker(Surface& buffer, Coord x, uint32_t ink) {
  // Only the left end is clamped, so a marker scrolled partly behind the corner shows just its
  // part right of kRulerMargin.
  const Coord left = std::max<Coord>(x, kRulerMargin);
  FillRect(buffer, left, kTickFirst, x + kMarkerWidth, kTickEnd, ink);
  FillRect(buffer, left, kMarkerStemFirst, x + kMarkerStemWidth, kTickEnd, ink);
}

void HorizontalMarker(Surface& buffer, Coord y, uint32_t ink) {
  const Coord top = std::max<Coord>(y, kRulerMargin);
  FillRect(buffer, kTickFirst, top, kTickEnd, y + kMarkerWidth, ink);
  FillRect(buffer, kMarkerStemFirst, top, kTickEnd, y + kMarkerStemWidth, ink);
}

// The enlarged canvas, from the scroll position on, into the client area
// from `origin` to `margin` before the right and bottom ends.
void ShowCanvas(ViewState& view, int origin, int margin) {
  // The zoom is clamped into kMinZoom..kMaxZoom before it is cast to int.
  BlitZoomed(view.windowBuffer, origin, origin, Width(view) - origin - margin,
             Height(view) - origin - margin, view.canvas, view.scrollX, view.scrollY,
             static_cast<int>(std::clamp(view.zoom, kMinZoom, kMaxZoom)));
}

// Grid lines one screen pixel wide over the shown part of the canvas, so
// they stay thin at every zoom.
void DrawGrid(ViewState& view, int origin, int margin) {
  if (!view.grid.shown || view.grid.spacing <= 0) {
    return;
  }
  const uint32_t ink = ColourFromColorRef(view.grid.colour);
  const Coord spacing = view.grid.spacing;
  // Lines end at the nearer of the area's far margin and the canvas's far edge on screen, so no
  // grid is drawn past the canvas.
  const Coord right = std::min<Coord>(Width(view) - margin, ClientXFromCanvas(view, kCanvasWidth));
  const Coord bottom =
      std::min<Coord>(Height(view) - margin, ClientYFromCanvas(view, kCanvasHeight));
  const Coord firstColumn = std::max<Coord>(0, CanvasXFromClient(view, origin));
  // Starts at the first multiple of the spacing at or after the first visible canvas column; e.g.
  // column 13 with spacing 5 gives 15.
  for (Coord c = (firstColumn + spacing - 1) / spacing * spacing; c < kCanvasWidth; c += spacing) {
    const Coord x = ClientXFromCanvas(view, c);
    if (x >= right) {
      break;
    }
    FillRect(view.windowBuffer, x, origin, x + 1, bottom, ink);
  }
  const Coord firstRow = std::max<Coord>(0, CanvasYFromClient(view, origin));
  for (Coord c = (firstRow + spacing - 1) / spacing * spacing; c < kCanvasHeight; c += spacing) {
    const Coord y = ClientYFromCanvas(view, c);
    if (y >= bottom) {
      break;
    }
    FillRect(view.windowBuffer, origin, y, right, y + 1, ink);
  }
}

void PresentFramed(ViewState& view) {
  Surface& buffer = view.windowBuffer;
  const int w = Width(view);
  const int h = Height(view);
  DrawSunkenEdge(buffer, 0, 0, w, h, view.colours);
  ShowCanvas(view, kFrameMargin, kFrameMargin);
  DrawGrid(view, kFrameMargin, kFrameMargin);
}

void PresentEditing(ViewState& view) {
  Surface& buffer = view.windowBuffer;
  const int w = Width(view);
  const int h = Height(view);
  // The drawing order decides what lies on top: face, frame edge, canvas, grid, rulers, and the
  // drag overlay last.
  FillRect(buffer, 0, 0, w, h, view.colours.buttonFace);
  DrawSunkenEdge(buffer, kCanvasEdge, kCanvasEdge, w, h, view.colours);
  ShowCanvas(view, kRulerMargin, kEdgeWidth);
  DrawGrid(view, kRulerMargin, kEdgeWidth);
  DrawRulers(view);
  DrawDragOverlay(view);
}

}  // namespace

void RenderPage(ViewState& view) {
  ComposePage(view);
  PresentView(view);
}

void PresentView(ViewState& view) {
  if (view.viewMode == ViewMode::RenderOnly) {
    return;
  }
  // The buffer is made anew only when the client size has changed.
  if (view.windowBuffer.width() != Width(view) || view.windowBuffer.height() != Height(view)) {
    view.windowBuffer = Surface(Width(view), Height(view));
  }
  if (view.viewMode == ViewMode::Framed) {
    PresentFramed(view);
  } else {
    PresentEditing(view);
  }
  if (view.host != nullptr) {
    view.host->ShowWindowBuffer(view.windowBuffer);
  }
}

bool MouseInCanvasArea(const ViewState& view) {
  const int64_t width = view.clientWidth;
  const int64_t height = view.clientHeight;
  // Uses the stored mouse position rather than a passed point; the bounds are the ruler margin at
  // the top and left and the frame edge at the right and bottom.
  return view.mouseX >= kRulerMargin && view.mouseY >= kRulerMargin &&
         view.mouseX < width - kEdgeWidth && view.mouseY < height - kEdgeWidth;
}

void DrawRulers(ViewState& view) {
  Surface& buffer = view.windowBuffer;
  const SystemColours& colours = view.colours;
  const int w = Width(view);
  const int h = Height(view);
  const bool guideDrag =
      view.dragState == DragState::VerticalGuide || view.dragState == DragState::HorizontalGuide;
  // During a guide drag the rulers are drawn in grey, so the dragged guide, which DrawDragOverlay
  // redraws in window text, stands out.
  const uint32_t ink = guideDrag ? colours.grayText : colours.windowText;
  // The rulers' faces and ticks end where the frame's right (bottom) edge
  // begins.
  const int rightEnd = w - kEdgeWidth;
  const int bottomEnd = h - kEdgeWidth;

  // Ticks count canvas pixels: every 7th and 28th canvas column (row), where
  // it shows after the zoom and the scroll.
  auto ticks = [&view](int64_t (*client)(const ViewState&, int64_t),
                       int64_t (*canvas)(const ViewState&, int64_t), int end, auto&& draw) {
    // The first canvas column (row) at the ruler's start, at least 0. Each pass rounds it up to
    // its step, stops once a tick reaches the ruler's end and skips ticks before the margin; long
    // ticks start at kLongTickFirst and short ones at kTickFirst.
    const int64_t first = std::max<int64_t>(0, canvas(view, kRulerMargin));
    for (int64_t step : {kTickStep, kLongTickStep}) {
      for (int64_t c = (first + step - 1) / step * step;; c += step) {
        const int64_t at = client(view, c);
        if (at >= end) {
          break;
        }
        if (at >= kRulerMargin) {
          draw(at, step == kLongTickStep ? kLongTickFirst : kTickFirst);
        }
      }
    }
  };

  DrawSunkenEdge(buffer, kCanvasEdge, kRulerEdgeFirst, w, kRulerDepth, colours);
  FillRect(buffer, kRulerMargin, kRulerFaceFirst, rightEnd, kRulerFaceEnd, colours.window);
  ticks(ClientXFromCanvas, CanvasXFromClient, rightEnd,
        [&](Coord t, Coord from) { FillRect(buffer, t, from, t + 1, kTickEnd, ink); });
  for (const int32_t g : view.vGuides) {
    // Negative guide positions are not drawn. The marker is always drawn and clips itself at the
    // corner; the dotted line appears only when the guide lies at or past the ruler margin.
    if (g >= 0) {
      const Coord x = ClientXFromCanvas(view, g);
      VerticalMarker(buffer, x, ink);
      if (x >= kRulerMargin) {
        DottedVLine(buffer, x, kRulerMargin, bottomEnd, kGuideLineColour);
      }
    }
  }

  DrawSunkenEdge(buffer, kRulerEdgeFirst, kCanvasEdge, kRulerDepth, h, colours);
  FillRect(buffer, kRulerFaceFirst, kRulerMargin, kRulerFaceEnd, bottomEnd, colours.window);
  ticks(ClientYFromCanvas, CanvasYFromClient, bottomEnd,
        [&](Coord t, Coord from) { FillRect(buffer, from, t, kTickEnd, t + 1, ink); });
  for (const int32_t g : view.hGuides) {
    if (g >= 0) {
      const Coord y = ClientYFromCanvas(view, g);
      HorizontalMarker(buffer, y, ink);
      if (y >= kRulerMargin) {
        DottedHLine(buffer, y, kRulerMargin, rightEnd, kGuideLineColour);
      }
    }
  }
}

void DrawDragOverlay(ViewState& view) {
  Surface& buffer = view.windowBuffer;
  const int w = Width(view);
  const int h = Height(view);
  auto drawAttachments = [&] {
    for (const GuideAttachment& a : view.attachments) {
      const Coord left = ClientXFromCanvas(view, a.x);
      const Coord top = ClientYFromCanvas(view, a.y);
      DottedRect(buffer, left, ClientXFromCanvas(view, int64_t{a.x} + a.width), top,
                 ClientYFromCanvas(view, int64_t{a.y} + a.height), kAttachmentColour);
    }
  };
  // A guide index outside the list gives -1, which the callers take as no guide to draw.
  auto activeGuide = [](const std::vector<int32_t>& guides, int32_t active) -> int32_t {
    if (active < 0 || static_cast<std::size_t>(active) >= guides.size()) {
      return -1;
    }
    return guides[static_cast<std::size_t>(active)];
  };

  if (view.dragState == DragState::VerticalGuide) {
    const int32_t g = activeGuide(view.vGuides, view.activeVGuide);
    if (g >= 0) {
      const Coord x = ClientXFromCanvas(view, g);
      VerticalMarker(buffer, x, view.colours.windowText);
      if (x >= kRulerMargin) {
        DottedVLine(buffer, x, kRulerMargin, h - kEdgeWidth, kActiveGuideColour);
      }
      // Attachment rectangles show only while an existing guide is being dragged.
      drawAttachments();
    }
  } else if (view.dragState == DragState::HorizontalGuide) {
    const int32_t g = activeGuide(view.hGuides, view.activeHGuide);
    if (g >= 0) {
      const Coord y = ClientYFromCanvas(view, g);
      HorizontalMarker(buffer, y, view.colours.windowText);
      if (y >= kRulerMargin) {
        DottedHLine(buffer, y, kRulerMargin, w - kEdgeWidth, kActiveGuideColour);
      }
      drawAttachments();
    }
  } else if (view.dragState == DragState::Band) {
    const int mx = view.mouseX;
    const int my = view.mouseY;
    // The band is drawn only while the pointer is in the canvas area, from the anchor, converted
    // from canvas to client, to the current client pointer.
    if (MouseInCanvasArea(view)) {
      const auto ax = static_cast<int>(ClientXFromCanvas(view, view.anchorX));
      const auto ay = static_cast<int>(ClientYFromCanvas(view, view.anchorY));
      DottedHLine(buffer, ay, std::min(ax, mx), std::max(ax, mx), 0);
      DottedHLine(buffer, my, std::min(ax, mx), std::max(ax, mx), 0);
      DottedVLine(buffer, ax, std::min(ay, my), std::max(ay, my), 0);
      DottedVLine(buffer, mx, std::min(ay, my), std::max(ay, my), 0);
    }
  }
}
