#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "raster/surface.h"
#include "raster/system_colours.h"

struct ClientData;
struct GumpPage;

inline constexpr int kCanvasWidth = 1024;
inline constexpr int kCanvasHeight = 768;

// Hit-map values: an item index in bits 0-11, a handle's edges in bits 12-15.
inline constexpr uint32_t NoItem = 0xFFFF;
inline constexpr uint32_t HandleTop = 0x1000;
inline constexpr uint32_t HandleLeft = 0x2000;
inline constexpr uint32_t HandleRight = 0x4000;
inline constexpr uint32_t HandleBottom = 0x8000;
inline constexpr uint32_t kHandleBits = 0xF000;
inline constexpr uint32_t kItemIndexBits = 0x0FFF;

// One entry per canvas pixel, row-major: the topmost item of the edited page there.
using HitMap = std::vector<uint32_t>;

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

enum DragState : uint8_t {
  DragIdle = 0,
  DragPressed = 1,
  DragVerticalGuide = 2,
  DragHorizontalGuide = 3,
  DragMove = 4,
  DragBand = 5,
  DragResize = 6,
};

enum AttachmentEdge : int32_t { EdgeNear = 0, EdgeCentre = 1, EdgeFar = 2 };

// An item carried by the guide being dragged, with the geometry it gets on
// release (x, y, width, height) and the same before the minimum size (free*).
struct GuideAttachment {
  uint32_t item = 0;
  int32_t edge = EdgeNear;
  uint8_t anchored = 0;
  uint8_t resizable = 0;
  int32_t minimumWidth = 0;
  int32_t minimumHeight = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t freeX = 0;
  int32_t freeY = 0;
  int32_t freeWidth = 0;
  int32_t freeHeight = 0;
};

inline constexpr uint8_t kNoGuide = 255;
inline constexpr std::size_t kMaxGuides = 255;

struct ViewState {
  ViewHost* host = nullptr;
  ClientData* data = nullptr;  // the images every composition draws
  uint32_t clientWidth = 0;
  uint32_t clientHeight = 0;
  uint8_t viewMode = 0;  // 0 framed, 1 editing, 2 render only
  Surface windowBuffer;
  GumpPage* backgroundPage = nullptr;
  GumpPage* editedPage = nullptr;
  Surface canvas;
  HitMap hitMap;
  uint32_t backgroundColour = 0;  // COLORREF 0x00BBGGRR
  int16_t mouseX = 0;
  int16_t mouseY = 0;
  int16_t anchorX = 0;
  int16_t anchorY = 0;
  uint32_t activeHandle = 0;
  std::vector<int32_t> vGuides;
  int32_t activeVGuide = -1;
  std::vector<int32_t> hGuides;
  int32_t activeHGuide = -1;
  std::array<uint8_t, kCanvasWidth> vRulerTable{};
  std::array<uint8_t, kCanvasHeight> hRulerTable{};
  std::array<uint8_t, kCanvasWidth> vSnapTable{};
  std::array<uint8_t, kCanvasHeight> hSnapTable{};
  std::vector<GuideAttachment> attachments;
  uint8_t dragState = DragIdle;
  // Fixed colours until the host supplies the platform's.
  SystemColours colours;
};
