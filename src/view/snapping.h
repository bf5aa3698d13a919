#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "view/view_state.h"

struct GumpItem;

// Snapping of moves and resizes to the grid and to the lines of the other
// items of the edited page. Guides come first: an axis a guide has already
// attracted is not snapped again. Canvas coordinates throughout.

// How far a line reaches for a snap, in screen pixels.
inline constexpr int64_t kSnapReachPixels = 8;

struct SnapRules {
  bool grid = false;
  bool items = false;
  int64_t spacing = 10;  // canvas pixels between grid lines, lines at its multiples
  uint32_t zoom = 1;     // a canvas pixel is zoom x zoom screen pixels
};

// The rules the view's settings give now: none while Alt is held.
SnapRules SnapRulesOf(const ViewState& view);

// The lines of one axis the dragged items may meet: the near and far edges
// and the centres of the items that are not dragged.
std::vector<int64_t> SnapTargets(const GumpPage& page, bool horizontal);

// The correction to add to one axis of a moved span [near, far) so that a
// line of it meets a line within reach: its near edge a grid line, or any
// of its edges or its centre a target. The nearest wins; of equally near
// ones a target wins over the grid. Nothing when none is in reach.
std::optional<int64_t> SnapSpan(const SnapRules& rules, const std::vector<int64_t>& targets,
                                int64_t near, int64_t far);
// The same for a single dragged edge of a resize.
std::optional<int64_t> SnapEdge(const SnapRules& rules, const std::vector<int64_t>& targets,
                                int64_t edge);

// The hooks of the mouse editing. They change the drag's delta on the axes
// no guide has taken (xTaken, yTaken): the selection's bounds for a move,
// the handle's moving edges for a resize of `item`.
void SnapMoveDelta(const ViewState& view, int16_t& dx, int16_t& dy, bool xTaken, bool yTaken);
void SnapResizeDelta(const ViewState& view, const GumpItem& item, uint32_t handle, int16_t& dx,
                     int16_t& dy, bool xTaken, bool yTaken);
