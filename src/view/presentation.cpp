#include "view/presentation.h"

#include <algorithm>

#include "raster/raster_ops.h"
#include "view/view_window.h"

namespace {

constexpr int kTickStep = 7;
constexpr int kLongTickStep = 28;

int Width(const ViewState& view) {
  return static_cast<int>(view.clientWidth);
}
int Height(const ViewState& view) {
  return static_cast<int>(view.clientHeight);
}

void VerticalMarker(Surface& buffer, int g, uint32_t ink) {
  FillRect(buffer, g + kRulerMargin, 10, g + kRulerMargin + 8, 13, ink);
  FillRect(buffer, g + kRulerMargin, 5, g + kRulerMargin + 3, 13, ink);
}

void HorizontalMarker(Surface& buffer, int g, uint32_t ink) {
  FillRect(buffer, 10, g + kRulerMargin, 13, g + kRulerMargin + 8, ink);
  FillRect(buffer, 5, g + kRulerMargin, 13, g + kRulerMargin + 3, ink);
}

void PresentFramed(ViewState& view) {
  Surface& buffer = view.windowBuffer;
  const int w = Width(view);
  const int h = Height(view);
  DrawSunkenEdge(buffer, 0, 0, w, h, view.colours);
  BlitRect(buffer, 2, 2, view.canvas, 0, 0, std::min(w - 4, kCanvasWidth),
           std::min(h - 4, kCanvasHeight));
}

void PresentEditing(ViewState& view) {
  Surface& buffer = view.windowBuffer;
  const int w = Width(view);
  const int h = Height(view);
  FillRect(buffer, 0, 0, w, h, view.colours.buttonFace);
  DrawSunkenEdge(buffer, 18, 18, w, h, view.colours);
  BlitRect(buffer, kRulerMargin, kRulerMargin, view.canvas, 0, 0, std::min(w - 22, kCanvasWidth),
           std::min(h - 22, kCanvasHeight));
  DrawRulers(view);
  DrawDragOverlay(view);
}

}  // namespace

void PresentView(ViewState& view) {
  if (view.viewMode == 2) {
    return;
  }
  if (view.windowBuffer.width() != Width(view) || view.windowBuffer.height() != Height(view)) {
    view.windowBuffer = Surface(Width(view), Height(view));
  }
  if (view.viewMode == 0) {
    PresentFramed(view);
  } else {
    PresentEditing(view);
  }
  if (view.host != nullptr) {
    view.host->ShowWindowBuffer(view.windowBuffer);
  }
}

void DrawRulers(ViewState& view) {
  Surface& buffer = view.windowBuffer;
  const SystemColours& colours = view.colours;
  const int w = Width(view);
  const int h = Height(view);
  const bool guideDrag =
      view.dragState == DragVerticalGuide || view.dragState == DragHorizontalGuide;
  const uint32_t ink = guideDrag ? colours.grayText : colours.windowText;

  DrawSunkenEdge(buffer, 18, 2, w, 16, colours);
  FillRect(buffer, 20, 4, w - 2, 14, colours.window);
  for (int t = kRulerMargin; t < w - 2; t += kTickStep) {
    FillRect(buffer, t, 10, t + 1, 13, ink);
  }
  for (int t = kRulerMargin; t < w - 2; t += kLongTickStep) {
    FillRect(buffer, t, 8, t + 1, 13, ink);
  }
  for (const int32_t g : view.vGuides) {
    if (g >= 0) {
      VerticalMarker(buffer, g, ink);
      DottedVLine(buffer, g + kRulerMargin, kRulerMargin, h - 2, kGuideLineColour);
    }
  }

  DrawSunkenEdge(buffer, 2, 18, 16, h, colours);
  FillRect(buffer, 4, 20, 14, h - 2, colours.window);
  for (int t = kRulerMargin; t < h - 2; t += kTickStep) {
    FillRect(buffer, 10, t, 13, t + 1, ink);
  }
  for (int t = kRulerMargin; t < h - 2; t += kLongTickStep) {
    FillRect(buffer, 8, t, 13, t + 1, ink);
  }
  for (const int32_t g : view.hGuides) {
    if (g >= 0) {
      HorizontalMarker(buffer, g, ink);
      DottedHLine(buffer, g + kRulerMargin, kRulerMargin, w - 2, kGuideLineColour);
    }
  }
}

void DrawDragOverlay(ViewState& view) {
  Surface& buffer = view.windowBuffer;
  const int w = Width(view);
  const int h = Height(view);
  auto drawAttachments = [&] {
    for (const GuideAttachment& a : view.attachments) {
      DottedRect(buffer, a.x + kRulerMargin, a.x + a.width + kRulerMargin, a.y + kRulerMargin,
                 a.y + a.height + kRulerMargin, kAttachmentColour);
    }
  };
  auto activeGuide = [](const std::vector<int32_t>& guides, int32_t active) -> int32_t {
    if (active < 0 || static_cast<std::size_t>(active) >= guides.size()) {
      return -1;
    }
    return guides[static_cast<std::size_t>(active)];
  };

  if (view.dragState == DragVerticalGuide) {
    const int32_t g = activeGuide(view.vGuides, view.activeVGuide);
    if (g >= 0) {
      VerticalMarker(buffer, g, view.colours.windowText);
      DottedVLine(buffer, g + kRulerMargin, kRulerMargin, h - 2, kActiveGuideColour);
      drawAttachments();
    }
  } else if (view.dragState == DragHorizontalGuide) {
    const int32_t g = activeGuide(view.hGuides, view.activeHGuide);
    if (g >= 0) {
      HorizontalMarker(buffer, g, view.colours.windowText);
      DottedHLine(buffer, g + kRulerMargin, kRulerMargin, w - 2, kActiveGuideColour);
      drawAttachments();
    }
  } else if (view.dragState == DragBand) {
    const int mx = view.mouseX;
    const int my = view.mouseY;
    if (mx > 19 && my > 19 && mx < w - 2 && my < h - 2) {
      const int ax = view.anchorX + kRulerMargin;
      const int ay = view.anchorY + kRulerMargin;
      DottedHLine(buffer, ay, std::min(ax, mx), std::max(ax, mx), 0);
      DottedHLine(buffer, my, std::min(ax, mx), std::max(ax, mx), 0);
      DottedVLine(buffer, ax, std::min(ay, my), std::max(ay, my), 0);
      DottedVLine(buffer, mx, std::min(ay, my), std::max(ay, my), 0);
    }
  }
}
