/*
 * Tests the editing view's mouse handling. ClassifyZone splits the client area into the rulers,
 * the canvas and dead gaps. A left press then selects, moves, resizes by a handle or starts a
 * band, and positions snap through the guide tables. The press captures the mouse and sets
 * dragState, each move applies the change from the anchor, and release returns to Idle. Press and
 * MoveTo take canvas points; PressClient, MoveClient and the View* calls take client points, which
 * are 20 more on each axis.
 */
#include "view/mouse_editing.h"

#include <gtest/gtest.h>

#include <limits>

#include "editing_fixture.h"
#include "support/item_builders.h"

namespace {

using MouseEditing = EditingView;

// The top ruler covers rows 0..15 from column 20, and the left ruler covers columns 0..15 from row
// 20. Rows and columns 16..19 hit nothing. The canvas ends two short of the rulers, at 1097 by
// 847.
TEST_F(MouseEditing, PressZonesFollowTheRulersAndTheFrame) {
  struct Case {
    int x, y;
    PressZone zone;
  };
  const Case cases[] = {
      {20, 0, PressZone::TopRuler},    {1099, 15, PressZone::TopRuler},
      {19, 10, PressZone::Nothing},    {100, 16, PressZone::Nothing},
      {100, 19, PressZone::Nothing},   {0, 20, PressZone::LeftRuler},
      {15, 849, PressZone::LeftRuler}, {16, 100, PressZone::Nothing},
      {19, 100, PressZone::Nothing},   {1098, 100, PressZone::Nothing},
      {100, 848, PressZone::Nothing},  {20, 20, PressZone::Canvas},
      {1097, 847, PressZone::Canvas},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyZone(view_, c.x, c.y).zone, c.zone) << c.x << "," << c.y;
  }
  const ZoneHit corner = ClassifyZone(view_, 1097, 847);
  EXPECT_EQ(corner.canvasX, 1077);
  EXPECT_EQ(corner.canvasY, 827);
}

// A plain press on an unselected item selects only that item and shows the move cursor. The moves
// add up from the press point: from 120,120 to 125,135 shifts the item by 5,15.
TEST_F(MouseEditing, ClickSelectsOnlyTheClickedItemAndDragMovesIt) {
  const uint32_t a = AddImage(100, 100, 50, 50);
  const uint32_t b = AddImage(300, 100, 50, 50, true);
  Press(120, 120);
  EXPECT_TRUE(host_.captured);
  EXPECT_EQ(view_.dragState, DragState::Move);
  EXPECT_EQ(host_.lastCursor(), IDC_SIZEALL);
  EXPECT_EQ(Item(a).selected, 1);
  EXPECT_EQ(Item(b).selected, 0);
  MoveTo(130, 125);
  MoveTo(125, 135);
  EXPECT_EQ(Item(a).x, 105);
  EXPECT_EQ(Item(a).y, 115);
  EXPECT_EQ(Item(b).x, 300);
  Release();
  EXPECT_EQ(view_.dragState, DragState::Idle);
  EXPECT_EQ(host_.lastCursor(), IDC_ARROW);
  EXPECT_FALSE(host_.captured);
  EXPECT_EQ(host_.captures, 1);
  EXPECT_EQ(host_.releases, 1);
  // The hit map follows the move: the item is found where it now is.
  EXPECT_EQ(Send({GVM_HITTEST, nullptr, 0, PackPoint(106, 116)}), static_cast<int64_t>(a));
  // The item's old top-left corner is no longer covered, so the hit test answers -1.
  EXPECT_EQ(Send({GVM_HITTEST, nullptr, 0, PackPoint(102, 102)}), -1);
}

TEST_F(MouseEditing, DraggingASelectedItemMovesTheWholeSelection) {
  const uint32_t a = AddImage(100, 100, 50, 50, true);
  const uint32_t b = AddImage(300, 100, 50, 50, true);
  const uint32_t c = AddImage(500, 100, 50, 50);
  // b is selected, so the press keeps the selection and both selected items move by 10,-10.
  Press(310, 110);
  MoveTo(320, 100);
  Release();
  EXPECT_EQ(Item(a).x, 110);
  EXPECT_EQ(Item(a).y, 90);
  EXPECT_EQ(Item(b).x, 310);
  EXPECT_EQ(Item(b).y, 90);
  EXPECT_EQ(Item(c).x, 500);
  EXPECT_EQ(Item(c).y, 100);
  EXPECT_EQ(Item(a).selected + Item(b).selected + Item(c).selected, 2);
}

TEST_F(MouseEditing, ShiftClickAddsAndRemovesItems) {
  const uint32_t a = AddImage(100, 100, 50, 50);
  const uint32_t b = AddImage(300, 100, 50, 50);
  // A plain click selects a alone, and the shift click adds b.
  Click(110, 110);
  Click(310, 110, true);
  EXPECT_EQ(Item(a).selected, 1);
  EXPECT_EQ(Item(b).selected, 1);
  // Shift on a selected item only deselects it: the press goes no further,
  // so moving afterwards moves nothing.
  Press(110, 110, true);
  EXPECT_EQ(Item(a).selected, 0);
  EXPECT_EQ(view_.dragState, DragState::Pressed);
  MoveTo(160, 140);
  EXPECT_EQ(Item(a).x, 100);
  EXPECT_EQ(Item(b).x, 300);
  EXPECT_EQ(Item(b).y, 100);
  Release();
  EXPECT_EQ(view_.dragState, DragState::Idle);
  EXPECT_EQ(Item(b).selected, 1);
}

// The arrange commands follow the item selected first, whatever its layer.
TEST_F(MouseEditing, TheSelectionKeepsTheOrderItemsJoinedIt) {
  // EarliestSelected follows the order items joined, not their index: high was clicked before low.
  // The shift band from 480,80 to 540,140 adds banded last.
  const uint32_t banded = AddImage(500, 100, 20, 20);
  const uint32_t low = AddImage(100, 100, 20, 20);
  const uint32_t high = AddImage(300, 100, 20, 20);
  Click(305, 105);
  Click(105, 105, true);
  EXPECT_EQ(EarliestSelected(page_), static_cast<int>(high));
  Press(480, 80, true);
  MoveTo(540, 140);
  Release();
  ASSERT_EQ(Item(banded).selected, 1);
  Click(305, 105, true);  // deselects the first
  EXPECT_EQ(EarliestSelected(page_), static_cast<int>(low)) << "the banded item joined later";
  Click(505, 105);  // a plain click starts afresh
  Click(105, 105, true);
  EXPECT_EQ(EarliestSelected(page_), static_cast<int>(banded));
}

TEST_F(MouseEditing, PressOnEmptyCanvasStartsABandClearingUnlessShift) {
  const uint32_t a = AddImage(100, 100, 50, 50);
  for (const bool shift : {false, true}) {
    SCOPED_TRACE(shift);
    Item(a).selected = 1;
    Refresh();
    MoveTo(400, 400);
    host_.cursors.clear();
    // 420,420 is a client point, canvas 400,400, where the band anchors. Without shift the press
    // clears the selection, and only the arrow cursor is set.
    ViewLeftButtonDown(view_, 420, 420, shift);
    EXPECT_EQ(view_.dragState, DragState::Band);
    EXPECT_EQ(view_.anchorX, 400);
    EXPECT_EQ(view_.anchorY, 400);
    EXPECT_EQ(Item(a).selected, shift ? 1 : 0);
    EXPECT_EQ(host_.cursors, std::vector<CursorShape>{IDC_ARROW});
    Release();
  }
}

TEST_F(MouseEditing, ItemsOfTheBackgroundPageAreNeverHit) {
  // Background items are not hit, so a press over one starts a band, and that band press clears a.
  AddImage(100, 100, 50, 50, false, &background_);
  Send({GVM_SETBACKGROUND, &background_});
  const uint32_t a = AddImage(300, 300, 50, 50, true);
  Press(120, 120);
  EXPECT_EQ(view_.dragState, DragState::Band);
  EXPECT_EQ(Item(a).selected, 0);
  EXPECT_EQ(background_[0].selected, 0);
  EXPECT_EQ(Send({GVM_HITTEST, nullptr, 0, PackPoint(120, 120)}), -1);
}

// The band spans 10..100 on both axes. An item whose edge touches 10 or reaches 100 is left out.
// The detour through 50,200 shows that only the final rectangle counts.
TEST_F(MouseEditing, BandSelectsOnlyItemsStrictlyInside) {
  const uint32_t touchesLeft = AddImage(10, 20, 50, 50);
  const uint32_t inside = AddImage(11, 21, 50, 50);
  const uint32_t touchesRight = AddImage(11, 21, 89, 50);
  const uint32_t small = AddImage(20, 30, 10, 10);
  const uint32_t outside = AddImage(200, 200, 10, 10);
  struct Drag {
    int fromX, fromY, toX, toY;
  };
  // Either corner may be the anchor.
  for (const Drag d : {Drag{10, 10, 100, 100}, Drag{100, 100, 10, 10}}) {
    SCOPED_TRACE(d.fromX);
    ClearSelection(page_);
    Refresh();
    Press(d.fromX, d.fromY);
    ASSERT_EQ(view_.dragState, DragState::Band);
    MoveTo(50, 200);
    MoveTo(d.toX, d.toY);
    Release();
    EXPECT_EQ(view_.dragState, DragState::Idle);
    EXPECT_EQ(Item(touchesLeft).selected, 0);
    EXPECT_EQ(Item(inside).selected, 1);
    EXPECT_EQ(Item(touchesRight).selected, 0);
    EXPECT_EQ(Item(small).selected, 1);
    EXPECT_EQ(Item(outside).selected, 0);
  }
}

TEST_F(MouseEditing, ShiftBandAddsToTheSelection) {
  const uint32_t kept = AddImage(300, 300, 10, 10, true);
  const uint32_t added = AddImage(20, 30, 10, 10);
  Press(10, 10, true);
  MoveTo(100, 100);
  Release();
  EXPECT_EQ(Item(kept).selected, 1);
  EXPECT_EQ(Item(added).selected, 1);
}

// Release outside the canvas ends the drag and selects nothing, and the selection the press
// cleared stays cleared.
TEST_F(MouseEditing, BandReleasedOutsideTheCanvasSelectsNothing) {
  const uint32_t cleared = AddImage(500, 500, 10, 10, true);
  const uint32_t covered = AddImage(50, 50, 10, 10);
  Press(10, 10);
  MoveTo(200, 200);
  MoveClient(kClientWidth - 2, 300);
  Release();
  EXPECT_EQ(view_.dragState, DragState::Idle);
  EXPECT_FALSE(host_.captured);
  EXPECT_EQ(Item(covered).selected, 0);
  EXPECT_EQ(Item(cleared).selected, 0);
}

// Client 1060 is canvas 1040, past the canvas, so the item spanning 1000..1050 is not hit there.
TEST_F(MouseEditing, PressRightOfTheCanvasInAWideWindowStartsABand) {
  const uint32_t edge = AddImage(1000, 50, 50, 50, true);
  PressClient(1060, 100);
  EXPECT_EQ(view_.dragState, DragState::Band);
  EXPECT_EQ(view_.anchorX, 1040);
  EXPECT_EQ(Item(edge).selected, 0);
  Release();
}

TEST_F(MouseEditing, PressesBetweenRulersAndCanvasOnlyCapture) {
  const uint32_t a = AddImage(0, 0, 50, 50, true);
  // Client column 17 lies in the gap beside the left ruler, so the press only captures and the
  // move changes nothing.
  PressClient(17, 100);
  EXPECT_EQ(view_.dragState, DragState::Pressed);
  EXPECT_TRUE(host_.captured);
  MoveTo(10, 10);
  EXPECT_EQ(Item(a).x, 0);
  EXPECT_EQ(Item(a).selected, 1);
  Release();
  EXPECT_EQ(view_.dragState, DragState::Idle);
  EXPECT_FALSE(host_.captured);
}

// During a drag a second press neither captures again nor selects. Its position is taken as a
// move, so a travels 200 columns.
TEST_F(MouseEditing, PressesDuringADragAreIgnored) {
  const uint32_t a = AddImage(100, 100, 50, 50);
  const uint32_t b = AddImage(300, 100, 50, 50);
  Press(110, 110);
  Press(310, 110);
  EXPECT_EQ(host_.captures, 1);
  EXPECT_EQ(view_.dragState, DragState::Move);
  EXPECT_EQ(Item(b).selected, 0);
  // The second press's position arrived as a move and dragged the item.
  EXPECT_EQ(Item(a).x, 300);
  Release();
}

// Each move sets the cursor exactly once. Corner handles give diagonal cursors, top and bottom
// midpoints north-south, side midpoints east-west, and the interior the arrow.
TEST_F(MouseEditing, HoverCursorFollowsTheHandleUnderThePointer) {
  AddFrame(200, 200, 100, 60, true);
  AddImage(400, 400, 20, 20, true);
  // MX = 200 + 50 - 3 = 247, MY = 200 + 30 - 3 = 227.
  struct Case {
    int x, y;
    CursorShape cursor;
  };
  const Case cases[] = {
      {196, 196, IDC_SIZENWSE}, {250, 196, IDC_SIZENS},   {303, 196, IDC_SIZENESW},
      {196, 230, IDC_SIZEWE},   {303, 230, IDC_SIZEWE},   {196, 263, IDC_SIZENESW},
      {250, 263, IDC_SIZENS},   {303, 263, IDC_SIZENWSE}, {250, 230, IDC_ARROW},
      {303, 263, IDC_SIZENWSE}, {500, 500, IDC_ARROW},    {303, 263, IDC_SIZENWSE},
      {396, 396, IDC_ARROW},  // an outlined handle of a gump image moves nothing
      {303, 263, IDC_SIZENWSE}, {-10, 80, IDC_ARROW},  // over the left ruler
  };
  for (const Case& c : cases) {
    const std::size_t before = host_.cursors.size();
    MoveTo(c.x, c.y);
    ASSERT_EQ(host_.cursors.size(), before + 1) << c.x << "," << c.y;
    EXPECT_EQ(host_.lastCursor(), c.cursor) << c.x << "," << c.y;
  }
}

// Shift on a handle starts a resize: the frame stays selected and every other item is deselected.
// activeHandle combines the item index with edge flags.
TEST_F(MouseEditing, ShiftPressOnAHandleClearsTheRestOfTheSelection) {
  const uint32_t frame = AddFrame(100, 100, 100, 60, true);
  const uint32_t other = AddImage(400, 100, 50, 50, true);
  Press(203, 163, true);  // bottom-right handle
  EXPECT_EQ(view_.dragState, DragState::Resize);
  EXPECT_EQ(view_.activeHandle, frame | HandleRight | HandleBottom);
  EXPECT_EQ(Item(frame).selected, 1);
  EXPECT_EQ(Item(other).selected, 0);
  Release();
  EXPECT_EQ(view_.dragState, DragState::Idle);
}

// Dragging 90 columns left would leave a width of 10, so the width stops at 20. The anchor moves
// by the 80 columns applied, so later moves measure from the edge's real place.
TEST_F(MouseEditing, ResizeStopsAtTheMinimumAndTheAnchorMovesByWhatWasApplied) {
  const uint32_t frame = AddFrame(100, 100, 100, 60, true);
  Press(203, 130);  // right-middle handle, MY = 127
  ASSERT_EQ(view_.dragState, DragState::Resize);
  MoveTo(113, 130);
  EXPECT_EQ(Item(frame).x, 100);
  EXPECT_EQ(Item(frame).width, 20);
  EXPECT_EQ(Item(frame).y, 100);
  EXPECT_EQ(Item(frame).height, 60);
  EXPECT_EQ(view_.anchorX, 203 - 80);
  EXPECT_EQ(host_.lastCursor(), IDC_SIZEWE);
}

TEST_F(MouseEditing, LeftHandleDraggedPastTheRightEdgeFlips) {
  const uint32_t frame = AddFrame(100, 100, 100, 60, true);
  Press(96, 130);  // left-middle handle
  ASSERT_EQ(view_.activeHandle, frame | HandleLeft);
  // The handle sits 4 left of the edge at 100. Once the edge passes the right edge at 200, the
  // handle becomes the right one.
  for (int x = 106; x <= 296; x += 10) {
    MoveTo(x, 130);
    SCOPED_TRACE(x);
    EXPECT_GE(Item(frame).width, 20);
    EXPECT_EQ(host_.lastCursor(), IDC_SIZEWE);
  }
  // Past the crossing the handle drives the right edge; the left edge stays
  // where the old right edge was.
  EXPECT_EQ(view_.activeHandle, frame | HandleRight);
  EXPECT_EQ(Item(frame).x, 200);
  EXPECT_EQ(Item(frame).width, 100);
  // Pointer 256 puts the right edge at 260, so the width is 60.
  MoveTo(256, 130);
  EXPECT_EQ(Item(frame).x, 200);
  EXPECT_EQ(Item(frame).width, 60);
  Release();
}

TEST_F(MouseEditing, TopRightHandleDraggedBelowTheBottomBecomesBottomRight) {
  const uint32_t frame = AddFrame(100, 100, 100, 60, true);
  Press(203, 96);
  ASSERT_EQ(view_.activeHandle, frame | HandleTop | HandleRight);
  // Moving the top down 100 rows would put it at 200, below the bottom at 160, so the frame flips
  // to span 160..200.
  MoveTo(203, 196);
  EXPECT_EQ(view_.activeHandle, frame | HandleBottom | HandleRight);
  EXPECT_EQ(host_.lastCursor(), IDC_SIZENWSE);
  EXPECT_EQ(Item(frame).y, 160);
  EXPECT_EQ(Item(frame).height, 40);
  EXPECT_EQ(Item(frame).width, 100);
}

TEST_F(MouseEditing, ResizedEdgeIsAttractedToAGuide) {
  view_.vGuides = {250};
  view_.hGuides = {300};
  RebuildGuideTables(view_);
  const uint32_t frame = AddFrame(100, 100, 100, 60, true);
  Press(203, 163);   // bottom-right handle
  // The edges land within reach of guides 250 and 300 and snap to them. The anchor advances by the
  // applied 50,140.
  MoveTo(250, 301);  // right edge 247, bottom edge 298
  EXPECT_EQ(Item(frame).width, 150);
  EXPECT_EQ(Item(frame).height, 200);
  EXPECT_EQ(view_.anchorX, 253);
  EXPECT_EQ(view_.anchorY, 303);
}

TEST_F(MouseEditing, MovedEdgeIsAttractedAndHeldUntilThePointerLeaves) {
  view_.vGuides = {200};
  RebuildGuideTables(view_);
  const uint32_t a = AddImage(150, 300, 46, 20);
  Press(160, 310);
  // Right edge at 197 lies within 195..204: the item jumps to x 154.
  MoveTo(161, 310);
  EXPECT_EQ(Item(a).x, 154);
  EXPECT_EQ(view_.anchorX, 164);
  // From anchor 164, the move to 162 is a change of -2; the right edge of 198 is still in reach
  // and snaps back. At 170 the edge would be at 206, out of reach, so the item follows the
  // pointer.
  MoveTo(162, 310);
  EXPECT_EQ(Item(a).x, 154);
  MoveTo(170, 310);
  EXPECT_EQ(Item(a).x, 160);
}

TEST_F(MouseEditing, BottomEdgeWinsWhenBothEdgesAreAttracted) {
  view_.hGuides = {100, 152};
  RebuildGuideTables(view_);
  // Top 97 is in reach of guide 100 and bottom 147 in reach of guide 152. The bottom's +5 is
  // applied instead of the top's +3.
  const uint32_t a = AddImage(300, 97, 20, 50);
  Press(310, 120);
  MoveTo(311, 120);
  EXPECT_EQ(Item(a).x, 301);
  EXPECT_EQ(Item(a).y, 102);
}

TEST_F(MouseEditing, FirstSelectedItemWithAnAttractedEdgePlacesTheSelection) {
  view_.vGuides = {200, 400};
  RebuildGuideTables(view_);
  const uint32_t a = AddImage(150, 300, 46, 20, true);
  const uint32_t b = AddImage(397, 300, 20, 20, true);
  // Pressing the later item still lets the earlier one decide.
  Press(405, 310);
  MoveTo(406, 310);
  EXPECT_EQ(Item(a).x, 154);
  EXPECT_EQ(Item(b).x, 401);
}

TEST_F(MouseEditing, ItemsMayLeaveTheCanvasAndArePickedByWhatShows) {
  const uint32_t a = AddImage(100, 100, 50, 50);
  Press(110, 110);
  // Moving by -150 leaves a spanning -40..10. The press at canvas 5 hits the part still on the
  // canvas.
  MoveTo(-30, 110);
  Release();
  EXPECT_EQ(Item(a).x, -40);
  Click(500, 500);
  EXPECT_EQ(Item(a).selected, 0);
  Press(5, 110);
  EXPECT_EQ(view_.dragState, DragState::Move);
  EXPECT_EQ(Item(a).selected, 1);
  Release();
}

TEST_F(MouseEditing, DeltasWrapAtSixteenBits) {
  // Client coordinates are stored as signed 16-bit values, so 40000 and 70000 wrap by 65536.
  ViewMouseMove(view_, 40000, 70000);
  EXPECT_EQ(view_.mouseX, 40000 - 65536);
  EXPECT_EQ(view_.mouseY, 70000 - 65536);
  const uint32_t a = AddImage(480, 100, 50, 50);
  Press(500, 120);
  // (-32768 - 20) - 500 = -33288 does not fit 16 bits and becomes +32248.
  ViewMouseMove(view_, -32768, 140);
  // Client row 140 is canvas 120, the press row, so y is unchanged.
  EXPECT_EQ(Item(a).x, 480 + 32248);
  EXPECT_EQ(Item(a).y, 100);
  EXPECT_EQ(view_.anchorX, 500 + 32248);
  Release();
}

TEST_F(MouseEditing, OtherModesTakeNoLeftButton) {
  const uint32_t a = AddImage(100, 100, 50, 50);
  // In modes 0 and 2 a move only sets the arrow, and the buttons neither capture nor select.
  for (const uint32_t mode : {0U, 2U}) {
    SCOPED_TRACE(mode);
    Send({GVM_SETMODE, nullptr, mode});
    host_.cursors.clear();
    ViewMouseMove(view_, 130, 130);
    EXPECT_EQ(host_.cursors, std::vector<CursorShape>{IDC_ARROW});
    ViewLeftButtonDown(view_, 130, 130, false);
    ViewLeftButtonUp(view_, 130, 130, false);
    EXPECT_EQ(host_.captures, 0);
    EXPECT_EQ(host_.releases, 0);
    EXPECT_EQ(view_.dragState, DragState::Idle);
    EXPECT_EQ(Item(a).selected, 0);
  }
}

TEST_F(MouseEditing, HitTestOverAHandleAnswersItsItem) {
  for (int i = 0; i < 3; ++i) {
    AddImage(600 + 60 * i, 600, 50, 50);
  }
  // The frame is the fourth item, index 3. Its top-left handle reaches 5,5 outside the frame, and
  // a hit there answers the frame.
  AddFrame(10, 10, 40, 30, true);
  EXPECT_EQ(Send({GVM_HITTEST, nullptr, 0, PackPoint(5, 5)}), 3);
  EXPECT_EQ(Send({GVM_HITTEST, nullptr, 0, PackPoint(300, 300)}), -1);
}

TEST_F(MouseEditing, RightButtonIsReportedOnTheRuler) {
  // The point is reported in canvas terms even off the canvas: client 100,8 becomes 80,-12. x goes
  // in the low 16 bits (0x0050) and y in the high 16 bits (0xFFF4).
  ViewRightButton(view_, true, 100, 8);
  ASSERT_EQ(host_.notifications.size(), 1U);
  EXPECT_EQ(host_.notifications[0].message, GVN_RBUTTONDOWN);
  EXPECT_EQ(host_.notifications[0].lParam, PackPoint(80, -12));
  EXPECT_EQ(host_.notifications[0].lParam, 0xFFF40050U);
}

// The right button is reported in every drag state; what the item menu
// needs to know is whether a left-button drag still holds an item.
TEST_F(MouseEditing, RightButtonIsReportedDuringEveryLeftDrag) {
  const uint32_t image = AddImage(100, 100, 50, 50);
  const uint32_t frame = AddFrame(300, 100, 100, 60);
  struct Case {
    const char* name;
    int pressX, pressY, toX, toY;  // client points
    DragState state;
  };
  const Case cases[] = {
      {"move", 130, 130, 140, 130, DragState::Move},
      {"resize", 423, 150, 433, 150, DragState::Resize},  // the frame's right-middle handle
      {"vertical guide drag", 600, 8, 610, 8, DragState::VerticalGuide},
      {"horizontal guide drag", 8, 600, 8, 610, DragState::HorizontalGuide},
      {"band", 700, 700, 750, 750, DragState::Band},
      {"press between the rulers", 17, 100, 30, 100, DragState::Pressed},
  };
  EXPECT_FALSE(LeftDragInProgress(view_));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.state == DragState::Resize) {
      Item(frame).selected = 1;
      Refresh();
    }
    // Each drag is moved by 10 before the right button goes down and up at client 150,150.
    PressClient(c.pressX, c.pressY);
    ASSERT_EQ(view_.dragState, c.state);
    MoveClient(c.toX, c.toY);
    EXPECT_TRUE(LeftDragInProgress(view_));
    host_.notifications.clear();
    ViewRightButton(view_, true, 130 + 20, 130 + 20);
    ViewRightButton(view_, false, 130 + 20, 130 + 20);
    ASSERT_EQ(host_.notifications.size(), 2U);
    EXPECT_EQ(host_.notifications[0].message, GVN_RBUTTONDOWN);
    EXPECT_EQ(host_.notifications[0].lParam, PackPoint(130, 130));
    EXPECT_EQ(host_.notifications[1].message, GVN_RBUTTONUP);
    Release();
    EXPECT_FALSE(LeftDragInProgress(view_));
  }
  // Only the move and the resize changed items, each by 10 columns.
  EXPECT_EQ(Item(image).x, 110);
  EXPECT_EQ(Item(frame).width, 110);
}

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Moving and resizing items from the ends of the 32-bit range. The dragged
// edge follows the pointer; where a position or size would leave the range
// it stops at its end, and the edge that gives way lies far off the canvas.
TEST_F(MouseEditing, ExtremePositionsAndSizesMoveAndResize) {
  struct Geometry {
    int32_t x, y, width, height;
    bool operator==(const Geometry&) const = default;
  };
  struct Case {
    const char* name;
    std::vector<Geometry> frames;  // all selected
    int pressX, pressY, toX, toY;  // canvas points
    std::vector<Geometry> expected;
  };
  // In the second case, +10,-10 would carry the small frame past the range, so it stops at kMax
  // and kMin. The handle cases keep the size at its maximum and shift the opposite edge. A frame
  // from kMin has its right edge at kMin + kMax = -1, and moving it by 10 puts it at 9, so x
  // becomes 9 - kMax.
  const Case cases[] = {
      {"move a frame far wider than the canvas",
       {{50, 100, kMax, 40}},
       200,
       120,
       210,
       125,
       {{60, 105, kMax, 40}}},
      {"move a selection whose other item is near the end of the range",
       {{100, 100, 50, 50}, {kMax - 5, kMin + 5, 10, 10}},
       120,
       120,
       130,
       110,
       {{110, 90, 50, 50}, {kMax, kMin, 10, 10}}},
      {"widen a frame of the largest width by its left handle",
       {{50, 100, kMax, 40}},
       46,
       120,
       36,
       120,  // middle-left handle, MY = 117
       {{40, 100, kMax, 40}}},
      {"widen a frame reaching in from the far left by its right handle",
       {{kMin, 100, kMax, 40}},
       2,
       120,
       12,
       120,  // middle-right handle at columns -1..5
       {{9 - kMax, 100, kMax, 40}}},
      {"heighten a frame of the largest height by its bottom handle",
       {{100, kMin, 40, kMax}},
       120,
       2,
       120,
       30,  // bottom-middle handle, MX = 117, rows -1..5
       {{100, 27 - kMax, 40, kMax}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GumpPage page;
    InitPage(page);
    for (const Geometry& f : c.frames) {
      AppendItem(page, ItemBuilder(ItemResizePic)
                           .At(f.x, f.y)
                           .Size(f.width, f.height)
                           .Image(kFramePieces)
                           .Selected());
    }
    // Each case loads its own page and hands page_ back afterwards.
    Send({GVM_SETPAGE, &page});
    Press(c.pressX, c.pressY);
    MoveTo(c.toX, c.toY);
    Release();
    std::vector<Geometry> moved;
    for (const GumpItem& item : page) {
      moved.push_back({item.x, item.y, item.width, item.height});
    }
    EXPECT_EQ(moved, c.expected);
    Send({GVM_SETPAGE, &page_});
  }
}

}  // namespace
