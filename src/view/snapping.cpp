/*
 * Computes snap corrections for mouse moves and resizes, one axis at a time. The hooks read the
 * snap rules from the view and gather the edges and centres of the unselected items as targets.
 * SnapSpan or SnapEdge then offer candidates to Nearest, which keeps the smallest correction
 * within reach. A correction that is found is added to the drag delta in place, and an axis a
 * guide has already taken is left alone.
 */
#include "view/snapping.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "document/arrange.h"
#include "document/document.h"
#include "view/hit_map.h"
#include "view/mouse_editing.h"

namespace {

// Division rounding towards negative infinity, where C++ truncates: FloorDiv(-1, 10) gives -1,
// while -1 / 10 gives 0.
int64_t FloorDiv(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// The best correction found so far; a candidate replaces it only when it is
// strictly nearer, so the earlier of two equally near ones stays.
class Nearest {
 public:
  // A zoom of 0 counts as 1, so the reach can never become unlimited.
  explicit Nearest(uint32_t zoom) : zoom_(std::max<uint32_t>(zoom, 1)) {}

  void Offer(int64_t from, int64_t to) {
    const int64_t correction = to - from;
    const int64_t distance = std::llabs(correction);
    // Reach is measured on screen: at zoom 2 a 4-pixel correction (8 screen pixels) is kept and a
    // 5-pixel one (10) is dropped.
    if (distance * zoom_ > kSnapReachPixels) {
      return;
    }
    if (!best_ || distance < std::llabs(*best_)) {
      best_ = correction;
    }
  }

  void OfferTargets(const std::vector<int64_t>& targets, int64_t from) {
    for (const int64_t target : targets) {
      Offer(from, target);
    }
  }

  void OfferGrid(int64_t spacing, int64_t from) {
    // Rounds to the nearest multiple, with halves going upwards: for spacing 10, 14 goes to 10
    // (correction -4), 15 goes to 20 (+5) and -6 goes to -10 (-4).
    Offer(from, FloorDiv(from + spacing / 2, spacing) * spacing);
  }

  std::optional<int64_t> best() const { return best_; }

 private:
  int64_t zoom_;
  std::optional<int64_t> best_;
};

bool GridOn(const SnapRules& rules) {
  // A spacing of 0 or below turns the grid off, which also keeps the divisions in OfferGrid away
  // from zero.
  return rules.grid && rules.spacing > 0;
}

}  // namespace

SnapRules SnapRulesOf(const ViewState& view) {
  SnapRules rules;
  rules.grid = view.grid.snapToGrid && !view.altHeld;
  rules.items = view.grid.snapToElements && !view.altHeld;
  rules.spacing = view.grid.spacing;
  rules.zoom = view.zoom;
  return rules;
}

std::vector<int64_t> SnapTargets(const GumpPage& page, bool horizontal) {
  std::vector<int64_t> targets;
  for (const GumpItem& item : page) {
    // Selected items are the ones being dragged, so they offer no lines.
    if (item.selected != 0) {
      continue;
    }
    const int64_t near = horizontal ? item.x : item.y;
    const int64_t size = horizontal ? item.width : item.height;
    targets.push_back(near);
    targets.push_back(SpanCentre(near, size));
    targets.push_back(near + size);
  }
  return targets;
}

std::optional<int64_t> SnapSpan(const SnapRules& rules, const std::vector<int64_t>& targets,
                                int64_t near, int64_t far) {
  Nearest nearest(rules.zoom);
  // Order decides ties: the near edge comes first, then the centre, then the far edge, each
  // checked against every target in turn, and the grid comes last.
  if (rules.items) {
    nearest.OfferTargets(targets, near);
    nearest.OfferTargets(targets, SpanCentre(near, far - near));
    nearest.OfferTargets(targets, far);
  }
  if (GridOn(rules)) {
    nearest.OfferGrid(rules.spacing, near);
  }
  return nearest.best();
}

std::optional<int64_t> SnapEdge(const SnapRules& rules, const std::vector<int64_t>& targets,
                                int64_t edge) {
  Nearest nearest(rules.zoom);
  if (rules.items) {
    nearest.OfferTargets(targets, edge);
  }
  if (GridOn(rules)) {
    nearest.OfferGrid(rules.spacing, edge);
  }
  return nearest.best();
}

void SnapMoveDelta(const ViewState& view, int16_t& dx, int16_t& dy, bool xTaken, bool yTaken) {
  const SnapRules rules = SnapRulesOf(view);
  if ((!rules.grid && !rules.items) || view.editedPage == nullptr) {
    return;
  }
  const GumpPage& page = *view.editedPage;
  // The bounds start inverted so that the first selected item sets all four; if nothing is
  // selected, left stays above right.
  int64_t left = std::numeric_limits<int64_t>::max();
  int64_t top = left;
  int64_t right = std::numeric_limits<int64_t>::min();
  int64_t bottom = right;
  for (const GumpItem& item : page) {
    if (item.selected != 0) {
      left = std::min<int64_t>(left, item.x);
      top = std::min<int64_t>(top, item.y);
      right = std::max(right, int64_t{item.x} + item.width);
      bottom = std::max(bottom, int64_t{item.y} + item.height);
    }
  }
  if (left > right) {
    return;  // nothing selected
  }
  // The target list is built only when item snapping is on; otherwise an empty list is passed and
  // only the grid is offered.
  if (!xTaken) {
    if (const auto c =
            SnapSpan(rules, rules.items ? SnapTargets(page, true) : std::vector<int64_t>{},
                     left + dx, right + dx)) {
      dx = Wrap16(dx + *c);
    }
  }
  if (!yTaken) {
    if (const auto c =
            SnapSpan(rules, rules.items ? SnapTargets(page, false) : std::vector<int64_t>{},
                     top + dy, bottom + dy)) {
      dy = Wrap16(dy + *c);
    }
  }
}

void SnapResizeDelta(const ViewState& view, const GumpItem& item, uint32_t handle, int16_t& dx,
                     int16_t& dy, bool xTaken, bool yTaken) {
  const SnapRules rules = SnapRulesOf(view);
  if ((!rules.grid && !rules.items) || view.editedPage == nullptr) {
    return;
  }
  const GumpPage& page = *view.editedPage;
  const bool left = (handle & HandleLeft) != 0;
  const bool top = (handle & HandleTop) != 0;
  // Only the edge the handle moves is snapped: a top or bottom handle leaves x alone, and a handle
  // with the left bit snaps the left edge, any other the right edge (x + width).
  if (!xTaken && (left || (handle & HandleRight) != 0)) {
    const int64_t edge = (left ? int64_t{item.x} : int64_t{item.x} + item.width) + dx;
    if (const auto c =
            SnapEdge(rules, rules.items ? SnapTargets(page, true) : std::vector<int64_t>{}, edge)) {
      dx = Wrap16(dx + *c);
    }
  }
  if (!yTaken && (top || (handle & HandleBottom) != 0)) {
    const int64_t edge = (top ? int64_t{item.y} : int64_t{item.y} + item.height) + dy;
    if (const auto c = SnapEdge(
            rules, rules.items ? SnapTargets(page, false) : std::vector<int64_t>{}, edge)) {
      dy = Wrap16(dy + *c);
    }
  }
}
