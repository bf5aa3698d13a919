/*
 * Runs a design view's life cycle and the main window's requests against one ViewState. CreateView
 * resets the state and marks every guide table empty. ResizeView and mode changes clamp the scroll
 * position, then call RebuildBuffers, which refreshes the colours, remakes the canvas, drops the
 * window buffer and recomposes. Page and colour requests only recompose. Hit tests read the hit
 * map, and right-button events reach the host as packed canvas points.
 */
#include "view/view_window.h"

#include <algorithm>

#include "view/hit_map.h"
#include "view/presentation.h"
#include "view/view_mapping.h"

void CreateView(ViewState& view, ViewHost* host, ClientData* data) {
  // Assigning a fresh state first drops every buffer, guide, attachment and drag left from an
  // earlier view.
  view = ViewState{};
  view.host = host;
  view.data = data;
  view.viewMode = ViewMode::Framed;
  // The tables are filled with kNoGuide because their zeroed contents would otherwise read as
  // guide 0 at every pixel.
  view.vRulerTable.fill(kNoGuide);
  view.hRulerTable.fill(kNoGuide);
  view.vSnapTable.fill(kNoGuide);
  view.hSnapTable.fill(kNoGuide);
  RebuildBuffers(view);
}

void ResizeView(ViewState& view, uint32_t width, uint32_t height) {
  view.clientWidth = width;
  view.clientHeight = height;
  // The scroll position is clamped first, so the recomposed view starts at a position valid for
  // the new client size.
  ClampScroll(view);
  RebuildBuffers(view);
}

void RebuildBuffers(ViewState& view) {
  if (view.host != nullptr) {
    view.colours = view.host->Colours();
  }
  // The canvas is always the full canvas size, whatever the client size or zoom, because
  // composition is 1:1.
  view.canvas = Surface(kCanvasWidth, kCanvasHeight);
  // Presenting makes the window buffer again at the client size.
  view.windowBuffer = Surface();
  RenderPage(view);
}

int64_t SendViewRequest(ViewState& view, const ViewRequest& request) {
  switch (request.message) {
    case GVM_SETBACKGROUND:
      view.backgroundPage = request.page;
      RenderPage(view);
      return 0;
    case GVM_SETPAGE:
      view.editedPage = request.page;
      RenderPage(view);
      return 0;
    case GVM_SETMODE:
      // A value above 2 leaves the mode as it was, and the request still answers 0.
      if (request.value <= 2) {
        view.viewMode = static_cast<ViewMode>(request.value);
        ClampScroll(view);
        RebuildBuffers(view);
      }
      return 0;
    case GVM_SETBKCOLOR:
      view.backgroundColour = request.value;
      RenderPage(view);
      return 0;
    case GVM_REFRESH:
      RenderPage(view);
      return 0;
    case GVM_HITTEST: {
      if (view.editedPage == nullptr) {
        return -1;
      }
      // A negative coordinate lies outside the canvas whether it is read
      // signed or, as the request's packing has it, unsigned.
      const CanvasPoint point = UnpackPoint(request.point);
      const uint32_t value = HitTestAt(view.hitMap, point.x, point.y);
      // Only the bits under kItemIndexBits are returned as the item index. NoItem answers -1, the
      // same as having no edited page.
      return value == NoItem ? -1 : static_cast<int64_t>(value & kItemIndexBits);
    }
    default:
      return 0;
  }
}

uint32_t PackPoint(int x, int y) {
  // PackPoint(-1, 2) gives 0x0002FFFF, and UnpackPoint turns that back into (-1, 2). Coordinates
  // outside -32768..32767 wrap.
  return ((static_cast<uint32_t>(y) & 0xFFFF) << 16) | (static_cast<uint32_t>(x) & 0xFFFF);
}

CanvasPoint UnpackPoint(uint32_t point) {
  return {static_cast<int16_t>(point & 0xFFFF), static_cast<int16_t>(point >> 16)};
}

void ViewRightButton(ViewState& view, bool down, int x, int y) {
  if (view.host == nullptr) {
    // Without a host there is no one to notify, so the event is dropped.
    return;
  }
  view.host->PostNotification(down ? GVN_RBUTTONDOWN : GVN_RBUTTONUP,
                              PackPoint(static_cast<int>(CanvasXFromClient(view, x)),
                                        static_cast<int>(CanvasYFromClient(view, y))));
}
