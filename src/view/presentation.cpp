#include "view/presentation.h"

#include <algorithm>

#include "raster/raster_ops.h"
#include "view/compositing.h"

namespace {

int Width(const ViewState& view) {
  return static_cast<int>(view.clientWidth);
}
int Height(const ViewState& view) {
  return static_cast<int>(view.clientHeight);
}

void VerticalMarker(Surface& buffer, Coord g, uint32_t ink) {
  const Coord x = g + kRulerMargin;
  FillRect(buffer, x, kTickFirst, x + kMarkerWidth, kTickEnd, ink);
  FillRect(buffer, x, kMarkerStemFirst, x + kMarkerStemWidth, kTickEnd, ink);
}

void HorizontalMarker(Surface& buffer, Coord g, uint32_t ink) {
  const Coord y = g + kRulerMargin;
  FillRect(buffer, kTickFirst, y, kTickEnd, y + kMarkerWidth, ink);
  FillRect(buffer, kMarkerStemFirst, y, kTickEnd, y + kMarkerStemWidth, ink);
}

void PresentFramed(ViewState& view) {
  Surface& buffer = view.windowBuffer;
  const int w = Width(view);
  const int h = Height(view);
  DrawSunkenEdge(buffer, 0, 0, w, h, view.colours);
  BlitRect(buffer, kFrameMargin, kFrameMargin, view.canvas, 0, 0,
           std::min(w - 2 * kFrameMargin, kCanvasWidth),
           std::min(h - 2 * kFrameMargin, kCanvasHeight));
}

void PresentEditing(ViewState& view) {
  Surface& buffer = view.windowBuffer;
  const int w = Width(view);
  const int h = Height(view);
  FillRect(buffer, 0, 0, w, h, view.colours.buttonFace);
  DrawSunkenEdge(buffer, kCanvasEdge, kCanvasEdge, w, h, view.colours);
  BlitRect(buffer, kRulerMargin, kRulerMargin, view.canvas, 0, 0,
           std::min(w - kRulerMargin - kEdgeWidth, kCanvasWidth),
           std::min(h - kRulerMargin - kEdgeWidth, kCanvasHeight));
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
  const uint32_t ink = guideDrag ? colours.grayText : colours.windowText;
  // The rulers' faces and ticks end where the frame's right (bottom) edge
  // begins.
  const int rightEnd = w - kEdgeWidth;
  const int bottomEnd = h - kEdgeWidth;

  DrawSunkenEdge(buffer, kCanvasEdge, kRulerEdgeFirst, w, kRulerDepth, colours);
  FillRect(buffer, kRulerMargin, kRulerFaceFirst, rightEnd, kRulerFaceEnd, colours.window);
  for (int t = kRulerMargin; t < rightEnd; t += kTickStep) {
    FillRect(buffer, t, kTickFirst, t + 1, kTickEnd, ink);
  }
  for (int t = kRulerMargin; t < rightEnd; t += kLongTickStep) {
    FillRect(buffer, t, kLongTickFirst, t + 1, kTickEnd, ink);
  }
  for (const int32_t g : view.vGuides) {
    if (g >= 0) {
      VerticalMarker(buffer, g, ink);
      DottedVLine(buffer, Coord{g} + kRulerMargin, kRulerMargin, bottomEnd, kGuideLineColour);
    }
  }

  DrawSunkenEdge(buffer, kRulerEdgeFirst, kCanvasEdge, kRulerDepth, h, colours);
  FillRect(buffer, kRulerFaceFirst, kRulerMargin, kRulerFaceEnd, bottomEnd, colours.window);
  for (int t = kRulerMargin; t < bottomEnd; t += kTickStep) {
    FillRect(buffer, kTickFirst, t, kTickEnd, t + 1, ink);
  }
  for (int t = kRulerMargin; t < bottomEnd; t += kLongTickStep) {
    FillRect(buffer, kLongTickFirst, t, kTickEnd, t + 1, ink);
  }
  for (const int32_t g : view.hGuides) {
    if (g >= 0) {
      HorizontalMarker(buffer, g, ink);
      DottedHLine(buffer, Coord{g} + kRulerMargin, kRulerMargin, rightEnd, kGuideLineColour);
    }
  }
}

void DrawDragOverlay(ViewState& view) {
  Surface& buffer = view.windowBuffer;
  const int w = Width(view);
  const int h = Height(view);
  auto drawAttachments = [&] {
    for (const GuideAttachment& a : view.attachments) {
      const Coord left = Coord{a.x} + kRulerMargin;
      const Coord top = Coord{a.y} + kRulerMargin;
      DottedRect(buffer, left, left + a.width, top, top + a.height, kAttachmentColour);
    }
  };
  auto activeGuide = [](const std::vector<int32_t>& guides, int32_t active) -> int32_t {
    if (active < 0 || static_cast<std::size_t>(active) >= guides.size()) {
      return -1;
    }
    return guides[static_cast<std::size_t>(active)];
  };

  if (view.dragState == DragState::VerticalGuide) {
    const int32_t g = activeGuide(view.vGuides, view.activeVGuide);
    if (g >= 0) {
      VerticalMarker(buffer, g, view.colours.windowText);
      DottedVLine(buffer, Coord{g} + kRulerMargin, kRulerMargin, h - kEdgeWidth,
                  kActiveGuideColour);
      drawAttachments();
    }
  } else if (view.dragState == DragState::HorizontalGuide) {
    const int32_t g = activeGuide(view.hGuides, view.activeHGuide);
    if (g >= 0) {
      HorizontalMarker(buffer, g, view.colours.windowText);
      DottedHLine(buffer, Coord{g} + kRulerMargin, kRulerMargin, w - kEdgeWidth,
                  kActiveGuideColour);
      drawAttachments();
    }
  } else if (view.dragState == DragState::Band) {
    const int mx = view.mouseX;
    const int my = view.mouseY;
    if (MouseInCanvasArea(view)) {
      const int ax = view.anchorX + kRulerMargin;
      const int ay = view.anchorY + kRulerMargin;
      DottedHLine(buffer, ay, std::min(ax, mx), std::max(ax, mx), 0);
      DottedHLine(buffer, my, std::min(ax, mx), std::max(ax, mx), 0);
      DottedVLine(buffer, ax, std::min(ay, my), std::max(ay, my), 0);
      DottedVLine(buffer, mx, std::min(ay, my), std::max(ay, my), 0);
    }
  }
}
