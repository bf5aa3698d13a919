#include "view/view_window.h"

#include <algorithm>

#include "raster/raster_ops.h"
#include "view/compositing.h"
#include "view/presentation.h"

namespace {

int Offset(uint8_t mode) {
  switch (mode) {
    case 1:
      return kRulerMargin;
    case 0:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

void CreateView(ViewState& view, ViewHost* host, ClientData* data) {
  view = ViewState{};
  view.host = host;
  view.data = data;
  view.viewMode = 0;
  view.vRulerTable.fill(kNoGuide);
  view.hRulerTable.fill(kNoGuide);
  view.vSnapTable.fill(kNoGuide);
  view.hSnapTable.fill(kNoGuide);
  RebuildBuffers(view);
}

void ResizeView(ViewState& view, uint32_t width, uint32_t height) {
  view.clientWidth = width;
  view.clientHeight = height;
  RebuildBuffers(view);
}

void RebuildBuffers(ViewState& view) {
  if (view.host != nullptr) {
    view.colours = view.host->Colours();
  }
  view.canvas = Surface(kCanvasWidth, kCanvasHeight);
  // Presenting makes the window buffer again at the client size.
  view.windowBuffer = Surface();
  RenderPage(view);
}

void RenderPage(ViewState& view) {
  ComposePage(view);
  PresentView(view);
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
      if (request.value <= 2) {
        view.viewMode = static_cast<uint8_t>(request.value);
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
      const auto x = static_cast<int>(request.point & 0xFFFF);
      const auto y = static_cast<int>(request.point >> 16);
      const uint32_t value = HitTestAt(view.hitMap, x, y);
      return value == NoItem ? -1 : static_cast<int64_t>(value & kItemIndexBits);
    }
    default:
      return 0;
  }
}

uint32_t PackPoint(int x, int y) {
  return ((static_cast<uint32_t>(y) & 0xFFFF) << 16) | (static_cast<uint32_t>(x) & 0xFFFF);
}

void ViewRightButton(ViewState& view, bool down, int x, int y) {
  if (view.host == nullptr) {
    return;
  }
  const int offset = Offset(view.viewMode);
  view.host->PostNotification(down ? GVN_RBUTTONDOWN : GVN_RBUTTONUP,
                              PackPoint(x - offset, y - offset));
}
