/*
 * Checks edge and span snapping against the grid and the lines of other items, how snap targets
 * are collected, and how view settings and Alt become SnapRules. It also drives drags through the
 * editing fixture. The reach is 8 screen pixels divided by the zoom and rounded down: 8 canvas
 * pixels at zoom 1, 2 at zoom 3 or 4, and 1 at zoom 8. A snap returns the signed correction to
 * add, or nothing when no line is within reach.
 */
#include "view/snapping.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "editing_fixture.h"

namespace {

// Spacing 10 and zoom 1 unless given.
SnapRules Rules(bool grid, bool items, int64_t spacing = 10, uint32_t zoom = 1) {
  SnapRules rules;
  rules.grid = grid;
  rules.items = items;
  rules.spacing = spacing;
  rules.zoom = zoom;
  return rules;
}

// The lines of an item at 100 of size 40: its edges and its centre.
const std::vector<int64_t> kTargets = {100, 120, 140};

TEST(Snapping, AnEdgeMeetsTheNearestLineWithinEightScreenPixels) {
  struct Case {
    const char* what;
    SnapRules rules;
    int64_t edge;
    std::optional<int64_t> correction;
  };
  const Case cases[] = {
      {"grid below", Rules(true, false), 13, -3},
      {"grid above", Rules(true, false), 17, 3},
      {"grid halfway goes up", Rules(true, false), 15, 5},
      {"on the grid", Rules(true, false), 20, 0},
      {"grid left of the canvas", Rules(true, false), -7, -3},
      {"wide grid in reach", Rules(true, false, 25), 43, 7},
      {"wide grid out of reach", Rules(true, false, 25), 37, std::nullopt},
      {"zoom 4 reaches 2 canvas pixels", Rules(true, false, 10, 4), 12, -2},
      {"zoom 4 does not reach 3", Rules(true, false, 10, 4), 13, std::nullopt},
      {"zoom 3 reaches 2", Rules(true, false, 10, 3), 18, 2},
      {"zoom 3 does not reach 3", Rules(true, false, 10, 3), 17, std::nullopt},
      {"zoom 8 reaches 1", Rules(true, false, 10, 8), 21, -1},
      {"item edge at 8", Rules(false, true), 108, -8},
      {"item lines at 9", Rules(false, true), 109, std::nullopt},
      {"item centre", Rules(false, true), 123, -3},
      {"item at zoom 4", Rules(false, true, 10, 4), 142, -2},
      {"item out of reach at zoom 4", Rules(false, true, 10, 4), 143, std::nullopt},
      // Grid lines at 100, 125, 150.
      {"the grid nearer than an item", Rules(true, true, 25), 124, 1},
      {"an item nearer than the grid", Rules(true, true, 25), 118, 2},
      {"an item as near as the grid wins", Rules(true, true, 25), 145, -5},
      {"both off", Rules(false, false), 99, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SnapEdge(c.rules, kTargets, c.edge), c.correction) << c.what;
  }
}

TEST(Snapping, AMovedSpanSnapsByItsEdgesAndCentreButOnlyItsNearEdgeToTheGrid) {
  struct Case {
    const char* what;
    SnapRules rules;
    int64_t near, far;
    std::optional<int64_t> correction;
  };
  // For 92..108, the centre 100 sits on a line, which beats both edges lying 8 away. For 109..119,
  // the far edge 119 is 1 from 120.
  const Case cases[] = {
      {"centre on centre beats the edges 8 away", Rules(false, true), 92, 108, 0},
      {"far edge nearest", Rules(false, true), 109, 119, 1},
      {"near edge to a far edge", Rules(false, true), 137, 150, 3},
      {"nothing in reach", Rules(false, true), 150, 160, std::nullopt},
      // The far edge at 52 is 2 from the grid, the near edge 3.
      {"grid takes the near edge", Rules(true, false), 17, 52, 3},
      {"grid out of reach at zoom 4", Rules(true, false, 10, 4), 17, 52, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SnapSpan(c.rules, kTargets, c.near, c.far), c.correction) << c.what;
  }
}

TEST(Snapping, TargetsAreTheLinesOfTheItemsNotSelected) {
  GumpPage page;
  InitPage(page);
  AppendItem(page, Item(ItemGumpPic).At(10, 20).Size(31, 40));
  AppendItem(page, Item(ItemGumpPic).At(500, 500).Size(10, 10).Selected());
  AppendItem(page, Item(ItemResizePic).At(-8, 3).Size(4, 5));
  // Three targets per unselected item, in the order start, centre, end, with the centre rounded
  // down (10 + 31 / 2 = 25). The selected item adds nothing.
  EXPECT_EQ(SnapTargets(page, true), (std::vector<int64_t>{10, 25, 41, -8, -6, -4}));
  EXPECT_EQ(SnapTargets(page, false), (std::vector<int64_t>{20, 40, 60, 3, 5, 8}));
}

TEST(Snapping, AltAndTheSettingsTurnItOff) {
  ViewState view;
  // Snapping is off until the settings turn it on; once set, holding Alt turns both kinds off.
  EXPECT_FALSE(SnapRulesOf(view).grid) << "off until chosen";
  EXPECT_FALSE(SnapRulesOf(view).items);
  view.grid.snapToGrid = true;
  view.grid.snapToElements = true;
  view.grid.spacing = 25;
  view.zoom = 3;
  const SnapRules on = SnapRulesOf(view);
  EXPECT_TRUE(on.grid);
  EXPECT_TRUE(on.items);
  EXPECT_EQ(on.spacing, 25);
  EXPECT_EQ(on.zoom, 3u);
  view.altHeld = true;
  EXPECT_FALSE(SnapRulesOf(view).grid);
  EXPECT_FALSE(SnapRulesOf(view).items);
}

using SnappingDrag = EditingView;

// Pressing at (20, 25) and moving to (24, 27) shifts the item by (4, 2) to (17, 19). With the grid
// on, 17 snaps to 20 and 19 to 20.
TEST_F(SnappingDrag, AMoveSnapsToTheGridUnlessAltIsHeld) {
  const uint32_t a = AddImage(13, 17, 40, 30);
  Press(20, 25);
  MoveTo(24, 27);
  EXPECT_EQ(Item(a).x, 17) << "off by default";
  EXPECT_EQ(Item(a).y, 19);

  view_.grid.snapToGrid = true;
  MoveTo(24, 27);
  EXPECT_EQ(Item(a).x, 20);
  EXPECT_EQ(Item(a).y, 20);
  // Snapping does not lose the pointer: the free position still follows it.
  MoveTo(33, 27);
  // The free position is 26, which is 4 from 30 and 6 from 20, so x becomes 30.
  EXPECT_EQ(Item(a).x, 30);
  EXPECT_EQ(Item(a).y, 20);

  view_.altHeld = true;
  MoveTo(34, 28);
  EXPECT_EQ(Item(a).x, 27);
  EXPECT_EQ(Item(a).y, 20);
  Release();
}

TEST_F(SnappingDrag, AMoveSnapsToTheEdgesAndCentresOfOtherItems) {
  view_.grid.snapToElements = true;
  const uint32_t other = AddImage(200, 100, 60, 40);
  const uint32_t a = AddImage(50, 50, 20, 20);
  Press(55, 55);
  // The left edge 266 snaps to 260, 6 away. The top, centre and bottom (50, 60, 70) are all far
  // from 100, 120 and 140.
  MoveTo(55 + 216, 55);  // left edge at 266, 6 right of the other's right edge
  EXPECT_EQ(Item(a).x, 260);
  EXPECT_EQ(Item(a).y, 50) << "nothing within reach across";
  MoveTo(55 + 167, 55 + 52);  // centre at 227, the other's at 230; top at 102, the other's at 100
  EXPECT_EQ(Item(a).x, 220);
  EXPECT_EQ(Item(a).y, 100);
  Release();
  EXPECT_EQ(Item(other).x, 200);
  EXPECT_EQ(Item(other).y, 100);
}

TEST_F(SnappingDrag, AResizeSnapsTheDraggedEdges) {
  view_.grid.snapToGrid = true;
  view_.grid.snapToElements = true;
  AddImage(303, 400, 10, 10);
  const uint32_t frame = AddFrame(100, 100, 60, 40, true);
  Press(163, 143);   // bottom-right handle
  // Only the dragged right and bottom edges snap.
  MoveTo(180, 150);  // right edge 177, bottom 147: the grid's 180 and 150
  EXPECT_EQ(Item(frame).width, 80);
  EXPECT_EQ(Item(frame).height, 50);
  MoveTo(200, 160);  // right edge 197, the grid's 200
  EXPECT_EQ(Item(frame).width, 100);
  MoveTo(305, 160);  // right edge 302: the image's left edge at 303 is nearer than the grid's 300
  EXPECT_EQ(Item(frame).x, 100);
  // The right edge 302 is 1 from the image's left edge at 303 but 2 from the grid's 300, so the
  // width becomes 203.
  EXPECT_EQ(Item(frame).width, 203);
  EXPECT_EQ(Item(frame).y, 100) << "the top edge does not move";
  Release();
}

TEST_F(SnappingDrag, AGuideHoldsItsAxisBeforeTheGridAndTheItems) {
  view_.vGuides = {205};
  // The guide tables are rebuilt after vGuides changes.
  RebuildGuideTables(view_);
  view_.grid.snapToGrid = true;
  view_.grid.snapToElements = true;
  const uint32_t a = AddImage(100, 300, 20, 20);
  Press(110, 310);
  // The left edge 201 lies 4 from the guide and 1 from the grid's 200, yet the guide wins, and 303
  // still snaps to the grid's 300.
  MoveTo(211, 313);  // left edge 201: the guide's zone; top 303: no guide
  EXPECT_EQ(Item(a).x, 205);
  EXPECT_EQ(Item(a).y, 300);
  Release();
}

}  // namespace
