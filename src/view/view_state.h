#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "raster/surface.h"
#include "raster/system_colours.h"
#include "view/hit_map.h"
#include "view/view_geometry.h"
#include "view/view_host.h"

struct ClientData;
class GumpPage;

// What the left button is doing, from its press to its release.
enum class DragState : uint8_t {
  Idle = 0,
  Pressed = 1,  // a press that does nothing more until its release
  VerticalGuide = 2,
  HorizontalGuide = 3,
  Move = 4,
  Band = 5,
  Resize = 6,
};

enum class ViewMode : uint8_t {
  Framed = 0,
  Editing = 1,
  RenderOnly = 2,
};

// Which of an item's lines lies on the guide that carries it.
enum class AttachmentEdge : int32_t { Near = 0, Centre = 1, Far = 2 };

// An item carried by the guide being dragged, with the geometry it gets on
// release (x, y, width, height) and the same before the minimum size (free*).
struct GuideAttachment {
  uint32_t item = 0;
  AttachmentEdge edge = AttachmentEdge::Near;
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

// The grid drawn over the canvas and the snapping of moves and resizes; all
// off, the view behaves as it always has.
struct GridSettings {
  bool shown = false;
  bool snapToGrid = false;
  bool snapToElements = false;
  int32_t spacing = 10;          // canvas pixels, 2..100
  uint32_t colour = 0x00C0C0C0;  // COLORREF 0x00BBGGRR
};

inline constexpr uint8_t kNoGuide = 255;
inline constexpr std::size_t kMaxGuides = 255;

struct ViewState {
  ViewHost* host = nullptr;
  ClientData* data = nullptr;  // the images every composition draws
  uint32_t clientWidth = 0;
  uint32_t clientHeight = 0;
  ViewMode viewMode = ViewMode::Framed;
  Surface windowBuffer;
  GumpPage* backgroundPage = nullptr;
  GumpPage* editedPage = nullptr;
  Surface canvas;
  HitMap hitMap;
  // Each canvas pixel shows as zoom x zoom screen pixels (1..8); composition
  // stays 1:1 into `canvas`.
  uint32_t zoom = 1;
  // How far the enlarged canvas is scrolled under the rulers, in screen
  // pixels; 0 up to MaxScroll (view_mapping.h).
  int32_t scrollX = 0;
  int32_t scrollY = 0;
  GridSettings grid;
  // Alt is held: moves and resizes do not snap. The window sets it from
  // each mouse event's keys.
  bool altHeld = false;
  // Texts, text entries and HTML drawn as the client draws them: unifont1.mul
  // in colour 30 of their hue from hues.mul. Honoured only while the client
  // data holds both files.
  bool clientText = false;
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
  DragState dragState = DragState::Idle;
  // Fixed colours until the host supplies the platform's.
  SystemColours colours;
};
