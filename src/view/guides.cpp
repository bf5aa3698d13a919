/*
 * Ruler guides on two axes: a press on a ruler plants a new guide or picks an existing one and
 * gathers the items lying on it, each drag step moves the active guide (snapped to item edges or
 * centres) and moves the gathered items with it, and the release writes their geometry back or
 * deletes the guide. Axis bundles one direction's list, active index, tables and member pointers,
 * so one set of functions serves both directions. The calls must come in order: press sets
 * dragState, the active index and the attachments; drags read them; release clears them and
 * returns to Idle. The lookup tables are rebuilt after every change to a guide list.
 */
#include "view/guides.h"

#include <algorithm>

#include "document/document.h"
#include "view/presentation.h"
#include "view/selection_marks.h"
#include "view/view_mapping.h"

namespace {

// One direction of guides: its list, tables and the item and attachment
// fields it works on. Vertical guides use x and width, horizontal ones y
// and height.
struct Axis {
  std::vector<int32_t>& guides;
  // Index into guides of the guide being dragged; ReleaseOnAxis sets it to -1, and ActiveValid
  // guards every use.
  int32_t& active;
  // One entry per canvas column (or row): the ruler table holds the guide whose marker covers it,
  // the snap table the guide within kSnapReach, kNoGuide elsewhere.
  uint8_t* rulerTable;
  uint8_t* snapTable;
  int extent;
  DragState drag;
  // These member pointers pick x and width or y and height from items and attachments, so the
  // shared code never tests the direction.
  int32_t GumpItem::*position;
  int32_t GumpItem::*size;
  int32_t GuideAttachment::*place;
  int32_t GuideAttachment::*length;
  int32_t GuideAttachment::*freePlace;
  int32_t GuideAttachment::*freeLength;
  int32_t GuideAttachment::*minimum;
  // The mapping between the canvas and the client area along the axis.
  int64_t (*toClient)(const ViewState&, int64_t);
  int64_t (*toCanvas)(const ViewState&, int64_t);
};

Axis Vertical(ViewState& view) {
  return {view.vGuides,
          view.activeVGuide,
          view.vRulerTable.data(),
          view.vSnapTable.data(),
          kCanvasWidth,
          DragState::VerticalGuide,
          &GumpItem::x,
          &GumpItem::width,
          &GuideAttachment::x,
          &GuideAttachment::width,
          &GuideAttachment::freeX,
          &GuideAttachment::freeWidth,
          &GuideAttachment::minimumWidth,
          ClientXFromCanvas,
          CanvasXFromClient};
}

Axis Horizontal(ViewState& view) {
  return {view.hGuides,
          view.activeHGuide,
          view.hRulerTable.data(),
          view.hSnapTable.data(),
          kCanvasHeight,
          DragState::HorizontalGuide,
          &GumpItem::y,
          &GumpItem::height,
          &GuideAttachment::y,
          &GuideAttachment::height,
          &GuideAttachment::freeY,
          &GuideAttachment::freeHeight,
          &GuideAttachment::minimumHeight,
          ClientYFromCanvas,
          CanvasYFromClient};
}

// Writes value over [first, end), cut to [0, extent), so a guide near or past the canvas edge
// writes only its visible part and nothing outside the table.
void FillRange(uint8_t* table, int extent, int64_t first, int64_t end, uint8_t value) {
  first = std::max<int64_t>(first, 0);
  end = std::min<int64_t>(end, extent);
  for (int64_t i = first; i < end; ++i) {
    table[i] = value;
  }
}

// Later guides overwrite earlier ones where ranges overlap, so the later one wins in both tables;
// only the first kMaxGuides are entered, which keeps each index below the "none" value.
void FillTables(const std::vector<int32_t>& guides, uint8_t* ruler, uint8_t* snap, int extent) {
  std::fill(ruler, ruler + extent, kNoGuide);
  std::fill(snap, snap + extent, kNoGuide);
  const std::size_t count = std::min(guides.size(), kMaxGuides);
  for (std::size_t i = 0; i < count; ++i) {
    const int64_t g = guides[i];
    const auto index = static_cast<uint8_t>(i);
    FillRange(ruler, extent, g, g + kMarkerWidth, index);
    FillRange(snap, extent, g - kSnapReach, g + kSnapReach, index);
  }
}

bool ActiveValid(const Axis& axis) {
  return axis.active >= 0 && static_cast<std::size_t>(axis.active) < axis.guides.size();
}

// A column lies on a guide when the guide whose marker covers it starts
// exactly there.
bool OnGuide(const Axis& axis, int64_t column) {
  if (column < 0 || column >= axis.extent) {
    return false;
  }
  const uint8_t index = axis.rulerTable[column];
  // The index is also checked against the list size in case the tables are stale.
  return index != kNoGuide && index < axis.guides.size() && axis.guides[index] == column;
}

// Each item is tested near edge first, then far edge, then centre; a centre match counts only when
// neither edge lies on a guide. An edge item whose other edge lies on another guide is anchored,
// and when resizable it will stretch rather than move. Example: x 10, width 5 gives centre (10 +
// 15) / 2 = 12. The free fields start equal to the real geometry and later keep the size before
// the minimum is applied.
void GatherAttachments(ViewState& view, const Axis& axis, int64_t g) {
  const GumpPage& page = *view.editedPage;
  const uint32_t count = page.size();
  for (uint32_t index = 0; index < count; ++index) {
    const GumpItem& item = page[index];
    const int64_t near = item.*axis.position;
    const int64_t far = near + item.*axis.size;
    const int64_t centre = (near + far) / 2;
    const bool resizable = ItemHasSize(item.type);
    GuideAttachment a;
    if (near == g) {
      a.edge = AttachmentEdge::Near;
      a.anchored = OnGuide(axis, far) ? 1 : 0;
      a.resizable = resizable ? 1 : 0;
    } else if (far == g) {
      a.edge = AttachmentEdge::Far;
      a.anchored = OnGuide(axis, near) ? 1 : 0;
      a.resizable = resizable ? 1 : 0;
    } else if (centre == g && !OnGuide(axis, near) && !OnGuide(axis, far)) {
      a.edge = AttachmentEdge::Centre;
    } else {
      continue;
    }
    if (a.edge != AttachmentEdge::Centre && resizable) {
      a.minimumWidth = kMinimumSize;
      a.minimumHeight = kMinimumSize;
    }
    a.item = index;
    a.x = a.freeX = item.x;
    a.y = a.freeY = item.y;
    a.width = a.freeWidth = item.width;
    a.height = a.freeHeight = item.height;
    view.attachments.push_back(a);
  }
}

// The guide whose marker covers client position `at` along its ruler, or
// -1. Markers keep their width in screen pixels at every zoom; where two
// overlap, the later guide's lies on top, as in the ruler table.
int MarkerAt(const ViewState& view, const Axis& axis, int at, int64_t column) {
  if (column < 0 || column >= axis.extent) {
    return -1;
  }
  const std::size_t count = std::min(axis.guides.size(), kMaxGuides);
  for (std::size_t i = count; i-- > 0;) {
    const int64_t start = axis.toClient(view, axis.guides[i]);
    if (start <= at && at < start + kMarkerWidth) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void PressRuler(ViewState& view, const Axis& axis, int at) {
  // The press position is converted once to a canvas column; that column is where a new guide is
  // planted.
  const auto column = static_cast<int32_t>(axis.toCanvas(view, at));
  const int marker = MarkerAt(view, axis, at, column);
  if (marker < 0) {
    // Index 255 means none in the tables, so a full list plants nothing and
    // the press stays a plain press until release.
    if (axis.guides.size() >= kMaxGuides) {
      return;
    }
    view.dragState = axis.drag;
    axis.guides.push_back(column);
    axis.active = static_cast<int32_t>(axis.guides.size() - 1);
    RebuildGuideTables(view);
    PresentView(view);
    return;
  }
  view.dragState = axis.drag;
  const auto index = static_cast<std::size_t>(marker);
  axis.active = marker;
  view.attachments.clear();
  if (view.editedPage != nullptr) {
    GatherAttachments(view, axis, axis.guides[index]);
  }
  PresentView(view);
}

// The guide jumps onto the first item edge or centre (in layer order) within
// its reach.
int64_t AttractGuide(const ViewState& view, const Axis& axis, int64_t g) {
  if (view.editedPage == nullptr) {
    return g;
  }
  const GumpPage& page = *view.editedPage;
  const uint32_t count = page.size();
  auto near = [g](int64_t value) { return g - kSnapReach < value && value < g + kSnapReach; };
  for (uint32_t index = 0; index < count; ++index) {
    const GumpItem& item = page[index];
    const int64_t left = item.*axis.position;
    const int64_t right = left + item.*axis.size;
    const int64_t centre = (left + right) / 2;
    if (near(left)) {
      return left;
    }
    if (near(right)) {
      return right;
    }
    if (near(centre)) {
      return centre;
    }
  }
  return g;
}

// Moves one attached item with the guide at g. Free place and length hold the geometry without the
// minimum, so a stretch that goes below the minimum and back is undone exactly. Example (Near,
// stretching): free place 100 and length 50 put the far edge at 150; g 120 gives place 120, length
// 30; g 170 passes the far edge, the edge becomes Far with place 150 and free length 20.
void FollowGuide(GuideAttachment& a, const Axis& axis, int64_t g) {
  int32_t& place = a.*axis.place;
  int32_t& length = a.*axis.length;
  int32_t& freePlace = a.*axis.freePlace;
  int32_t& freeLength = a.*axis.freeLength;
  const int64_t minimum = a.*axis.minimum;
  const bool stretches = a.anchored != 0 && a.resizable != 0;
  switch (a.edge) {
    case AttachmentEdge::Near:
      if (stretches) {
        const int64_t far = int64_t{freePlace} + freeLength;
        if (far >= g) {
          freePlace = Clamp32(g);
          freeLength = Clamp32(far - g);
          place = Clamp32(g);
        } else {
          a.edge = AttachmentEdge::Far;
          freePlace = Clamp32(far);
          freeLength = Clamp32(g - far);
          place = Clamp32(far);
        }
        length = Clamp32(std::max<int64_t>(minimum, freeLength));
      } else {
        freePlace = place = Clamp32(g);
      }
      break;
    case AttachmentEdge::Far:
      if (stretches) {
        const int64_t near = freePlace;
        if (near <= g) {
          freeLength = Clamp32(g - near);
          place = Clamp32(near);
        } else {
          a.edge = AttachmentEdge::Near;
          freePlace = Clamp32(g);
          freeLength = Clamp32(near - g);
          place = Clamp32(g);
        }
        // When the stretched length is below the minimum, the item keeps the minimum and is
        // shifted so its far edge still sits on the guide.
        if (freeLength >= minimum) {
          length = freeLength;
        } else {
          length = Clamp32(minimum);
          place = Clamp32(g - minimum);
        }
      } else {
        freePlace = place = Clamp32(g - freeLength);
      }
      break;
    case AttachmentEdge::Centre:
      // Integer halving: free length 15 puts the item 7 before the guide.
      freePlace = place = Clamp32(g - freeLength / 2);
      break;
    default:
      break;
  }
}

// along is the mouse coordinate along the ruler, across the other one; only inside the guide strip
// and between kRulerMargin and limit does the guide follow, otherwise it is set to -1, which
// ReleaseOnAxis takes as a request to delete it.
void DragOnAxis(ViewState& view, const Axis& axis, int along, int across, int64_t limit) {
  if (!ActiveValid(axis)) {
    return;
  }
  int32_t& position = axis.guides[static_cast<std::size_t>(axis.active)];
  if (across >= kGuideStripFirst && across <= kGuideStripLast && along >= kRulerMargin &&
      along < limit) {
    const int64_t g = AttractGuide(view, axis, axis.toCanvas(view, along));
    // Attached items follow the snapped position, not the raw mouse one.
    position = Clamp32(g);
    for (GuideAttachment& a : view.attachments) {
      FollowGuide(a, axis, g);
    }
  } else {
    position = -1;
  }
  RebuildGuideTables(view);
  PresentView(view);
}

// Geometry is written back only for a guide still on its ruler; attachment memory is released, and
// the page is redrawn through RenderPage because items may have changed.
void ReleaseOnAxis(ViewState& view, const Axis& axis) {
  if (ActiveValid(axis)) {
    const auto active = static_cast<std::size_t>(axis.active);
    if (axis.guides[active] < 0) {
      // Erasing shifts later guide indices, which is why the tables are rebuilt below.
      axis.guides.erase(axis.guides.begin() + static_cast<std::ptrdiff_t>(active));
    } else if (view.editedPage != nullptr) {
      GumpPage& page = *view.editedPage;
      for (const GuideAttachment& a : view.attachments) {
        // The page cannot change during the drag; a stale index is skipped.
        if (a.item >= page.size()) {
          continue;
        }
        GumpItem& item = page[a.item];
        item.x = a.x;
        item.y = a.y;
        item.width = a.width;
        item.height = a.height;
      }
    }
  }
  view.attachments.clear();
  view.attachments.shrink_to_fit();
  axis.active = -1;
  view.dragState = DragState::Idle;
  RebuildGuideTables(view);
  RenderPage(view);
}

}  // namespace

void RebuildGuideTables(ViewState& view) {
  FillTables(view.vGuides, view.vRulerTable.data(), view.vSnapTable.data(), kCanvasWidth);
  FillTables(view.hGuides, view.hRulerTable.data(), view.hSnapTable.data(), kCanvasHeight);
}

void PressTopRuler(ViewState& view, int x) {
  PressRuler(view, Vertical(view), x);
}

void PressLeftRuler(ViewState& view, int y) {
  PressRuler(view, Horizontal(view), y);
}

// Mouse x is the along coordinate for vertical guides and mouse y for horizontal ones, each
// limited by the matching client extent.
void DragGuide(ViewState& view) {
  if (view.dragState == DragState::VerticalGuide) {
    DragOnAxis(view, Vertical(view), view.mouseX, view.mouseY, view.clientWidth);
  } else if (view.dragState == DragState::HorizontalGuide) {
    DragOnAxis(view, Horizontal(view), view.mouseY, view.mouseX, view.clientHeight);
  }
}

void ReleaseGuide(ViewState& view) {
  if (view.dragState == DragState::VerticalGuide) {
    ReleaseOnAxis(view, Vertical(view));
  } else if (view.dragState == DragState::HorizontalGuide) {
    ReleaseOnAxis(view, Horizontal(view));
  }
}
