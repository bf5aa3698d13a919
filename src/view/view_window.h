#pragma once

#include <cstdint>

#include "view/view_state.h"

struct ClientData;
struct GumpPage;

// The life of one design view, the requests its window makes of it and the
// mouse input it takes. The window (a Qt widget, or a fake in tests) calls
// these and implements ViewHost for what the view asks back.

// Creation: the state starts zeroed with no guides, mode 0, then the buffers
// are made and composed.
void CreateView(ViewState& view, ViewHost* host, ClientData* data);
// The client area changed size.
void ResizeView(ViewState& view, uint32_t width, uint32_t height);
// Remakes the canvas (and, when shown in a frame or editing, the window
// buffer) and recomposes.
void RebuildBuffers(ViewState& view);

// Composes the canvas and hit map, then presents.
void RenderPage(ViewState& view);
// Draws the window buffer from the last composition (frame or rulers and
// guides, overlays) and hands it to the host. Mode 2 shows nothing.
void PresentView(ViewState& view);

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

// Mouse input in client coordinates.
void ViewMouseMove(ViewState& view, int x, int y);
void ViewLeftButtonDown(ViewState& view, int x, int y, bool shift);
void ViewLeftButtonUp(ViewState& view, int x, int y, bool shift);
void ViewRightButton(ViewState& view, bool down, int x, int y);

// The packed point of a right-button notification: (y - offset) in the high
// 16 bits, (x - offset) in the low, two's complement.
uint32_t PackPoint(int x, int y);
