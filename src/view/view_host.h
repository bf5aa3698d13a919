#pragma once

#include <cstdint>

#include "raster/surface.h"
#include "raster/system_colours.h"

// The platform's standard cursors the view asks for.
enum CursorShape { IDC_ARROW, IDC_SIZEALL, IDC_SIZENS, IDC_SIZEWE, IDC_SIZENWSE, IDC_SIZENESW };

// The view's requests from its window (GVM_*) and its notifications to the
// parent (GVN_*).
enum ViewMessage : uint32_t {
  GVM_SETBACKGROUND = 0x400,
  GVM_SETPAGE = 0x401,
  GVM_SETMODE = 0x402,
  GVM_SETBKCOLOR = 0x404,
  GVM_REFRESH = 0x405,
  GVM_HITTEST = 0x406,
  GVN_RBUTTONDOWN = 0x407,
  GVN_RBUTTONUP = 0x408,
};

// Everything the view needs from the window that hosts it. The Qt widget
// implements it; tests use a recording fake.
class ViewHost {
 public:
  virtual ~ViewHost() = default;
  virtual void SetCursorShape(CursorShape shape) = 0;
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
  // Delivered to the parent after the current mouse handler has returned.
  virtual void PostNotification(ViewMessage message, uint32_t lParam) = 0;
  virtual SystemColours Colours() const = 0;
  // The window buffer holds a new picture to show.
  virtual void ShowWindowBuffer(const Surface& buffer) = 0;
};
