/*
 * Drives the left mouse button in editing mode as a state machine held in ViewState. A press
 * classifies the client point, sets dragState to Pressed and hands off to the ruler handlers or to
 * PressCanvas, which reads the hit map to start a band selection, a move or a resize. Each mouse
 * move stores the pointer and runs the step for the current drag, and the release ends it. The
 * anchor holds the canvas point the last applied delta was measured from; move and resize steps
 * advance it by the delta they applied and then call RenderPage, which composes the page again.
 */
#include "view/mouse_editing.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "document/document.h"
#include "view/guides.h"
#include "view/hit_map.h"
#include "view/presentation.h"
#include "view/snapping.h"
#include "view/view_mapping.h"

namespace {

void SetCursor(ViewState& view, CursorShape shape) {
  if (view.host != nullptr) {
    view.host->SetCursorShape(shape);
  }
}

void ClearAll(ViewState& view) {
  if (view.editedPage != nullptr) {
    ClearSelection(*view.editedPage);
  }
}

// The position of the guide whose attraction zone holds the canvas column
// (or row), if any.
std::optional<int64_t> Attraction(const uint8_t* snapTable, int extent,
                                  const std::vector<int32_t>& guides, int64_t at) {
  if (at < 0 || at >= extent) {
    return std::nullopt;
  }
  // The snap table holds, for each canvas column or row, the index of the guide whose zone covers
  // it or kNoGuide; an index past the end of the guide list also counts as no guide.
  const uint8_t index = snapTable[at];
  if (index == kNoGuide || index >= guides.size()) {
    return std::nullopt;
  }
  return guides[index];
}

std::optional<int64_t> AttractX(const ViewState& view, int64_t at) {
  return Attraction(view.vSnapTable.data(), kCanvasWidth, view.vGuides, at);
}

std::optional<int64_t> AttractY(const ViewState& view, int64_t at) {
  return Attraction(view.hSnapTable.data(), kCanvasHeight, view.hGuides, at);
}

// The canvas point under the last stored mouse position.
int PointerCanvasX(const ViewState& view) {
  // These read view.mouseX and view.mouseY, which ViewMouseMove stores before it dispatches, so
  // every drag step uses the latest move.
  return static_cast<int>(CanvasXFromClient(view, view.mouseX));
}
int PointerCanvasY(const ViewState& view) {
  return static_cast<int>(CanvasYFromClient(view, view.mouseY));
}

void PressCanvas(ViewState& view, int cx, int cy, bool shift) {
  GumpPage* page = view.editedPage;
  // The low bits name the item; the high bits say which handle edges, if any, were hit.
  uint32_t value = HitTestAt(view.hitMap, cx, cy);
  const uint32_t index = value & kItemIndexBits;
  // The hit map is remade with every composition; an entry naming an item
  // the page no longer has is empty canvas.
  if (value != NoItem && (page == nullptr || index >= page->size())) {
    value = NoItem;
  }
  if (value == NoItem) {
    view.dragState = DragState::Band;
    view.anchorX = Wrap16(cx);
    view.anchorY = Wrap16(cy);
    // Without shift the band replaces the selection; with shift it adds to it.
    if (!shift) {
      ClearAll(view);
    }
    SetCursor(view, IDC_ARROW);
    RenderPage(view);
    return;
  }
  GumpItem& item = (*page)[index];
  if ((value & kHandleBits) != 0) {
    // The cursor stays as the hover set it.
    view.dragState = DragState::Resize;
    // The whole hit value is kept, item index and edge bits together, so ResizeItem knows both the
    // item and the dragged edges.
    view.activeHandle = value;
    view.anchorX = Wrap16(cx);
    view.anchorY = Wrap16(cy);
    // A resize works on one item, so the selection is cut down to it.
    ClearAll(view);
    item.selected = 1;
    RenderPage(view);
    return;
  }
  // Shift-clicking a selected item only deselects it; dragState stays Pressed, which moves ignore
  // and the release turns back to Idle.
  if (item.selected != 0 && shift) {
    item.selected = 0;
    RenderPage(view);
    return;
  }
  view.dragState = DragState::Move;
  view.anchorX = Wrap16(cx);
  view.anchorY = Wrap16(cy);
  if (item.selected == 0) {
    if (!shift) {
      ClearAll(view);
    }
    // Pressing an item that is already selected keeps the whole selection, so it all moves
    // together.
    AddToSelection(*page, index);
  }
  SetCursor(view, IDC_SIZEALL);
  RenderPage(view);
}

void Hover(ViewState& view) {
  CursorShape shape = IDC_ARROW;
  if (MouseInCanvasArea(view)) {
    // CursorForHitValue looks only at the edge bits, so an item index left over from an earlier
    // composition does no harm here.
    shape = CursorForHitValue(HitTestAt(view.hitMap, PointerCanvasX(view), PointerCanvasY(view)));
  }
  SetCursor(view, shape);
}

// The first selected item in layer order with an edge in a guide's reach
// places the whole selection; of its two edges the right (bottom) wins.
void MoveSelection(ViewState& view) {
  // The delta from the anchor to the pointer, cut to 16 bits.
  int16_t dx = Wrap16(PointerCanvasX(view) - view.anchorX);
  int16_t dy = Wrap16(PointerCanvasY(view) - view.anchorY);
  if (view.editedPage != nullptr) {
    GumpPage& page = *view.editedPage;
    const uint32_t count = page.size();
    bool horizontal = false;
    bool vertical = false;
    // Scanning stops once both axes are fixed. On each axis the right (bottom) edge is tested
    // after the left (top), so it overrides; e.g. item x 100, width 50, dx 5: left 105 in reach of
    // a guide at 104 gives dx 4, then right 155 in reach of a guide at 160 gives dx 160 - 50 - 100
    // = 10.
    for (uint32_t i = 0; i < count && !(horizontal && vertical); ++i) {
      const GumpItem& item = page[i];
      if (item.selected == 0) {
        continue;
      }
      if (!horizontal) {
        const int64_t left = int64_t{item.x} + dx;
        const int64_t right = left + item.width;
        if (const auto g = AttractX(view, left)) {
          horizontal = true;
          dx = Wrap16(*g - item.x);
        }
        if (const auto g = AttractX(view, right)) {
          horizontal = true;
          dx = Wrap16(*g - item.width - item.x);
        }
      }
      if (!vertical) {
        const int64_t top = int64_t{item.y} + dy;
        const int64_t bottom = top + item.height;
        if (const auto g = AttractY(view, top)) {
          vertical = true;
          dy = Wrap16(*g - item.y);
        }
        if (const auto g = AttractY(view, bottom)) {
          vertical = true;
          dy = Wrap16(*g - item.height - item.y);
        }
      }
    }
    // The flags tell SnapMoveDelta which axes a guide has already settled.
    SnapMoveDelta(view, dx, dy, horizontal, vertical);
    for (uint32_t i = 0; i < count; ++i) {
      GumpItem& item = page[i];
      if (item.selected != 0) {
        item.x = Clamp32(int64_t{item.x} + dx);
        item.y = Clamp32(int64_t{item.y} + dy);
      }
    }
  }
  // The anchor moves by the applied delta, not to the pointer, so whatever a snap left over stays
  // in the next delta; this also runs when there is no edited page.
  view.anchorX = Wrap16(view.anchorX + dx);
  view.anchorY = Wrap16(view.anchorY + dy);
  RenderPage(view);
}

struct Edges {
  int64_t left, right, top, bottom;
};

// Only the edges named in the handle bits shift; a corner handle moves one horizontal and one
// vertical edge.
Edges MovedEdges(const GumpItem& item, uint32_t handle, int16_t dx, int16_t dy) {
  const int64_t x = item.x;
  const int64_t y = item.y;
  const int64_t w = item.width;
  const int64_t h = item.height;
  return {(handle & HandleLeft) != 0 ? x + dx : x, (handle & HandleRight) != 0 ? x + w + dx : x + w,
          (handle & HandleTop) != 0 ? y + dy : y,
          (handle & HandleBottom) != 0 ? y + h + dy : y + h};
}

// Exchanges which of the two bits moves, when one of them does.
uint32_t SwapEdge(uint32_t handle, uint32_t first, uint32_t second) {
  // e.g. HandleLeft with an item index becomes HandleRight with the same index; when both bits or
  // neither are set the handle is returned unchanged, and the index bits are never touched.
  const uint32_t moving = handle & (first | second);
  if (moving == first) {
    return (handle & ~first) | second;
  }
  if (moving == second) {
    return (handle & ~second) | first;
  }
  return handle;
}

// Stores one axis of a resized item. The dragged edge follows the pointer;
// when the size would not fit 32 bits the other edge gives way, which then
// lies far off the canvas.
void StoreAxis(int64_t near, int64_t far, bool farMoves, int32_t& position, int32_t& size) {
  constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
  // e.g. near -2,000,000,000 and far 1,000,000,000 span 3,000,000,000; with the far edge dragged,
  // near becomes far - 2,147,483,647 = -1,147,483,647.
  if (far - near > kLargest) {
    if (farMoves) {
      near = far - kLargest;
    } else {
      far = near + kLargest;
    }
  }
  position = Clamp32(near);
  size = Clamp32(far - near);
}

void ResizeItem(ViewState& view) {
  GumpPage* page = view.editedPage;
  const uint32_t index = view.activeHandle & kItemIndexBits;
  // The handle's item may have left the page since the press; the step then does nothing.
  if (page == nullptr || index >= page->size()) {
    return;
  }
  GumpItem& item = (*page)[index];
  uint32_t handle = view.activeHandle;
  int16_t dx = Wrap16(PointerCanvasX(view) - view.anchorX);
  int16_t dy = Wrap16(PointerCanvasY(view) - view.anchorY);

  Edges e = MovedEdges(item, handle, dx, dy);
  bool horizontal = true;
  bool vertical = true;
  // Only dragged edges are attracted, and here the left (top) edge takes precedence over the right
  // (bottom), unlike in a move. The delta is rebased on the item so that the dragged edge lands on
  // the guide.
  if (const auto g = (handle & HandleLeft) != 0 ? AttractX(view, e.left) : std::nullopt) {
    dx = Wrap16(*g - item.x);
  } else if (const auto r = (handle & HandleRight) != 0 ? AttractX(view, e.right) : std::nullopt) {
    dx = Wrap16(*r - item.width - item.x);
  } else {
    horizontal = false;
  }
  if (const auto g = (handle & HandleTop) != 0 ? AttractY(view, e.top) : std::nullopt) {
    dy = Wrap16(*g - item.y);
  } else if (const auto b =
                 (handle & HandleBottom) != 0 ? AttractY(view, e.bottom) : std::nullopt) {
    dy = Wrap16(*b - item.height - item.y);
  } else {
    vertical = false;
  }
  SnapResizeDelta(view, item, handle, dx, dy, horizontal, vertical);
  // The edges are worked out again from the delta as snapped.
  e = MovedEdges(item, handle, dx, dy);

  // An edge dragged past the opposite one is normalised and the handle flips to the other edge, so
  // the drag carries on from that side with the matching cursor.
  if (e.right < e.left) {
    std::swap(e.left, e.right);
    handle = SwapEdge(handle, HandleLeft, HandleRight);
  }
  if (e.bottom < e.top) {
    std::swap(e.top, e.bottom);
    handle = SwapEdge(handle, HandleTop, HandleBottom);
  }
  view.activeHandle = handle;
  SetCursor(view, CursorForHitValue(handle & kHandleBits));

  // Below the minimum width the dragged edge stops kMinimumSize from the fixed one, and dx is
  // corrected by the same shortfall so the anchor stays where the edge really is; e.g. a right
  // edge leaving width 3 gives right = left + kMinimumSize, and dx grows by kMinimumSize - 3.
  if (e.right - e.left < kMinimumSize) {
    if ((handle & HandleLeft) != 0) {
      dx = Wrap16(dx + (e.right - e.left - kMinimumSize));
      e.left = e.right - kMinimumSize;
    } else if ((handle & HandleRight) != 0) {
      dx = Wrap16(dx + (e.left - e.right + kMinimumSize));
      e.right = e.left + kMinimumSize;
    }
  }
  if (e.bottom - e.top < kMinimumSize) {
    if ((handle & HandleTop) != 0) {
      dy = Wrap16(dy + (e.bottom - e.top - kMinimumSize));
      e.top = e.bottom - kMinimumSize;
    } else if ((handle & HandleBottom) != 0) {
      dy = Wrap16(dy + (e.top - e.bottom + kMinimumSize));
      e.bottom = e.top + kMinimumSize;
    }
  }
  // The far edge counts as moving when the right (bottom) handle is dragged; StoreAxis uses this
  // to pick the edge that yields on overflow.
  StoreAxis(e.left, e.right, (handle & HandleRight) != 0, item.x, item.width);
  StoreAxis(e.top, e.bottom, (handle & HandleBottom) != 0, item.y, item.height);
  view.anchorX = Wrap16(view.anchorX + dx);
  view.anchorY = Wrap16(view.anchorY + dy);
  RenderPage(view);
}

void ReleaseBand(ViewState& view) {
  view.dragState = DragState::Idle;
  // A release outside the canvas area ends the band without selecting anything.
  if (!MouseInCanvasArea(view)) {
    return;
  }
  if (view.editedPage != nullptr) {
    const int mx = PointerCanvasX(view);
    const int my = PointerCanvasY(view);
    // The band runs between the anchor and the pointer in canvas coordinates, ordered so that left
    // <= right and top <= bottom.
    SelectInRect(*view.editedPage, std::min<int>(view.anchorX, mx), std::min<int>(view.anchorY, my),
                 std::max<int>(view.anchorX, mx), std::max<int>(view.anchorY, my));
  }
  RenderPage(view);
}

}  // namespace

bool LeftDragInProgress(const ViewState& view) {
  return view.viewMode == ViewMode::Editing && view.dragState != DragState::Idle;
}

ZoneHit ClassifyZone(const ViewState& view, int x, int y) {
  const int64_t width = view.clientWidth;
  const int64_t height = view.clientHeight;
  ZoneHit hit{PressZone::Nothing, static_cast<int>(CanvasXFromClient(view, x)),
              static_cast<int>(CanvasYFromClient(view, y))};
  // The tests run in order: the top strip right of the corner is the top ruler, the rest above the
  // canvas is nothing, the left strip is the left ruler, and the gap beside the rulers plus the
  // right and bottom frame edges are nothing. The canvas point is filled in for every zone.
  if (y < kRulerDepth && x >= kRulerMargin) {
    hit.zone = PressZone::TopRuler;
  } else if (y < kRulerMargin) {
    hit.zone = PressZone::Nothing;
  } else if (x < kRulerDepth) {
    hit.zone = PressZone::LeftRuler;
  } else if (x < kRulerMargin || y >= height - kEdgeWidth || x >= width - kEdgeWidth) {
    hit.zone = PressZone::Nothing;
  } else {
    hit.zone = PressZone::Canvas;
  }
  return hit;
}

void SelectInRect(GumpPage& page, int left, int top, int right, int bottom) {
  const uint32_t count = page.size();
  // Every item this band selects shares one selection order; items already selected keep theirs.
  const uint32_t order = NextSelectionOrder(page);
  for (uint32_t i = 0; i < count; ++i) {
    GumpItem& item = page[i];
    const int64_t x = item.x;
    const int64_t y = item.y;
    const int64_t r = x + item.width;
    const int64_t b = y + item.height;
    // The comparisons are strict, so an item touching the band's border is left out.
    if (left < x && x < right && top < y && y < bottom && left < r && r < right && top < b &&
        b < bottom && item.selected == 0) {
      item.selected = 1;
      item.selectionOrder.value = order;
    }
  }
}

CursorShape CursorForHitValue(uint32_t value) {
  if (value == NoItem) {
    return IDC_ARROW;
  }
  // Only one edge, or two adjacent edges, map to a resize cursor; any other combination, such as
  // top with bottom, gives the arrow.
  switch (value & kHandleBits) {
    case HandleTop:
    case HandleBottom:
      return IDC_SIZENS;
    case HandleLeft:
    case HandleRight:
      return IDC_SIZEWE;
    case HandleTop | HandleLeft:
    case HandleBottom | HandleRight:
      return IDC_SIZENWSE;
    case HandleTop | HandleRight:
    case HandleBottom | HandleLeft:
      return IDC_SIZENESW;
    default:
      return IDC_ARROW;
  }
}

void ViewMouseMove(ViewState& view, int x, int y) {
  view.mouseX = Wrap16(x);
  view.mouseY = Wrap16(y);
  if (view.viewMode != ViewMode::Editing) {
    SetCursor(view, IDC_ARROW);
    return;
  }
  switch (view.dragState) {
    case DragState::Idle:
      Hover(view);
      break;
    // A band changes no items, so it only presents again, redrawing the overlay without composing.
    case DragState::Band:
      PresentView(view);
      break;
    case DragState::Move:
      MoveSelection(view);
      break;
    case DragState::Resize:
      ResizeItem(view);
      break;
    case DragState::VerticalGuide:
    case DragState::HorizontalGuide:
      DragGuide(view);
      break;
    default:
      break;
  }
}

void ViewLeftButtonDown(ViewState& view, int x, int y, bool shift) {
  // A press during any drag, Pressed included, is ignored.
  if (view.viewMode != ViewMode::Editing || view.dragState != DragState::Idle) {
    return;
  }
  if (view.host != nullptr) {
    view.host->CaptureMouse();
  }
  // Pressed is set before dispatch and the handlers may replace it; after a press in a Nothing
  // zone it stays Pressed until the release.
  view.dragState = DragState::Pressed;
  const ZoneHit hit = ClassifyZone(view, x, y);
  switch (hit.zone) {
    case PressZone::TopRuler:
      PressTopRuler(view, x);
      break;
    case PressZone::LeftRuler:
      PressLeftRuler(view, y);
      break;
    case PressZone::Canvas:
      PressCanvas(view, hit.canvasX, hit.canvasY, shift);
      break;
    default:
      break;
  }
}

// The release acts on the position of the last mouse move, not its own.
void ViewLeftButtonUp(ViewState& view, int /*x*/, int /*y*/, bool /*shift*/) {
  if (view.viewMode != ViewMode::Editing) {
    return;
  }
  if (view.host != nullptr) {
    view.host->ReleaseMouse();
  }
  // Resize and Pressed fall to the default and only return to Idle; ending a move also restores
  // the arrow.
  switch (view.dragState) {
    case DragState::Idle:
      break;
    case DragState::VerticalGuide:
    case DragState::HorizontalGuide:
      ReleaseGuide(view);
      break;
    case DragState::Band:
      ReleaseBand(view);
      break;
    case DragState::Move:
      view.dragState = DragState::Idle;
      SetCursor(view, IDC_ARROW);
      break;
    default:
      view.dragState = DragState::Idle;
      break;
  }
}
