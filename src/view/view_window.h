#pragma once

#include <cstdint>

#include "view/view_state.h"

struct ClientData;
class GumpPage;

// The life of one design view and the requests its window makes of it. The
// window (a Qt widget, or a fake in tests) calls these and the mouse entry
// points of mouse_editing.h, and implements ViewHost for what the view asks
// back.

// Creation: the state starts zeroed with no guides, mode 0, then the buffers
// are made and composed.
void CreateView(ViewState& view, ViewHost* host, ClientData* data);
// The client area changed size.
void ResizeView(ViewState& view, uint32_t width, uint32_t height);
// Remakes the canvas (and, when shown in a frame or editing, the window
// buffer) and recomposes.
void RebuildBuffers(ViewState& view);

// The requests of the main window. wParam carries a page or a value as the
// request defines; lParam a packed point for GVM_HITTEST. Unknown requests
// are ignored and answer 0.
struct ViewRequest {
  ViewMessage message = GVM_REFRESH;
  GumpPage* page = nullptr;  // GVM_SETBACKGROUND, GVM_SETPAGE
  uint32_t value = 0;        // GVM_SETMODE, GVM_SETBKCOLOR
  uint32_t point = 0;        // GVM_HITTEST: x low 16 bits, y high 16 bits
};
int64_t SendViewRequest(ViewState& view, const ViewRequest& request);

// The right button at client (x, y): reported to the parent as a canvas
// point, in every mode, except while the left button is held in the editing
// mode.
void ViewRightButton(ViewState& view, bool down, int x, int y);

// The packed point of a right-button notification or a hit-test request:
// y in the high 16 bits, x in the low, two's complement.
uint32_t PackPoint(int x, int y);
struct CanvasPoint {
  int x = 0;
  int y = 0;
};
// A packed point's coordinates, each a signed 16-bit value.
CanvasPoint UnpackPoint(uint32_t point);
