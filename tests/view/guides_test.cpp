/*
 * Tests the ruler guides of the editing view. RebuildGuideTables turns the vGuides and hGuides
 * lists into per-column tables of marker hits and snap reach. A press on a ruler either plants a
 * new guide or picks the one whose marker is hit. Dragging moves the guide, attracts it to item
 * edges and carries the items attached to it. Items are written only on release; until then the
 * attachments show the outcome.
 */
#include "view/guides.h"

#include <gtest/gtest.h>

#include <limits>

#include "editing_fixture.h"
#include "support/item_builders.h"

namespace {

class Guides : public EditingView {
 protected:
  // Presses and drags on the rulers by canvas column (top) or row (left).
  void PressTop(int column) { PressClient(column + kMargin, 8); }
  void DragTop(int column) { MoveClient(column + kMargin, 8); }
  void PressLeft(int row) { PressClient(8, row + kMargin); }
  void DragLeft(int row) { MoveClient(8, row + kMargin); }

  // Changing the list alone leaves the tables stale, so the tables are rebuilt before any press
  // can hit the new markers.
  void SetVGuides(std::vector<int32_t> guides) {
    view_.vGuides = std::move(guides);
    RebuildGuideTables(view_);
  }
};

// A ruler entry covers columns guide..guide+7, so guide 0 holds 0..7. A snap entry covers
// guide-5..guide+4, so guide 100 reaches 95..104. Where ranges overlap, the later guide's index is
// stored, as at snap column 99.
TEST_F(Guides, TablesHoldMarkersAndAttractionReach) {
  view_.vGuides = {0, 100, 104, 1020, 2000};
  view_.hGuides = {765};
  RebuildGuideTables(view_);
  struct Case {
    const uint8_t* table;
    int at;
    uint8_t expected;
  };
  const uint8_t* vRuler = view_.vRulerTable.data();
  const uint8_t* vSnap = view_.vSnapTable.data();
  const uint8_t* hRuler = view_.hRulerTable.data();
  const uint8_t* hSnap = view_.hSnapTable.data();
  const Case cases[] = {
      {vRuler, 0, 0},   {vRuler, 7, 0},          {vRuler, 8, kNoGuide},
      {vSnap, 4, 0},    {vSnap, 5, kNoGuide},    {vRuler, 99, kNoGuide},
      {vRuler, 103, 1}, {vRuler, 104, 2},  // a later guide overwrites
      {vRuler, 111, 2}, {vRuler, 112, kNoGuide}, {vSnap, 94, kNoGuide},
      {vSnap, 95, 1},   {vSnap, 98, 1},          {vSnap, 99, 2},
      {vSnap, 108, 2},  {vSnap, 109, kNoGuide},  {vSnap, 1014, kNoGuide},
      {vSnap, 1015, 3}, {vRuler, 1023, 3},       {hRuler, 764, kNoGuide},
      {hRuler, 767, 0}, {hSnap, 759, kNoGuide},  {hSnap, 760, 0},
      {hSnap, 767, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.table[c.at], c.expected) << (c.table == vRuler   ? "vRuler "
                                             : c.table == vSnap  ? "vSnap "
                                             : c.table == hRuler ? "hRuler "
                                                                 : "hSnap ")
                                         << c.at;
  }
}

// Client x 120 is canvas column 100. With no guide there, the press plants one, makes it active
// and captures the mouse. At 125, canvas 105 lies inside the 100..107 marker, so the guide is
// picked rather than a second one added.
TEST_F(Guides, PressPlantsAGuideOrPicksTheOneWhoseMarkerIsHit) {
  PressClient(120, 8);
  EXPECT_EQ(view_.dragState, DragState::VerticalGuide);
  EXPECT_EQ(view_.vGuides, std::vector<int32_t>{100});
  EXPECT_EQ(view_.activeVGuide, 0);
  EXPECT_TRUE(host_.captured);
  Release();
  EXPECT_EQ(view_.dragState, DragState::Idle);
  EXPECT_EQ(view_.activeVGuide, -1);
  EXPECT_FALSE(host_.captured);

  PressClient(125, 8);
  EXPECT_EQ(view_.vGuides, std::vector<int32_t>{100});
  EXPECT_EQ(view_.activeVGuide, 0);
  Release();

  PressClient(8, 120);
  EXPECT_EQ(view_.dragState, DragState::HorizontalGuide);
  EXPECT_EQ(view_.hGuides, std::vector<int32_t>{100});
  Release();
  PressClient(8, 127);
  EXPECT_EQ(view_.hGuides, std::vector<int32_t>{100});
  EXPECT_EQ(view_.activeHGuide, 0);
  Release();
  EXPECT_EQ(view_.vGuides, std::vector<int32_t>{100});

  // Right of the canvas there are no markers to hit: every press plants.
  PressTop(1040);
  Release();
  PressTop(1040);
  Release();
  // Planting does not check for a guide at the same position, so duplicates stay in the list.
  EXPECT_EQ(view_.vGuides, (std::vector<int32_t>{100, 1040, 1040}));
}

// The guide snaps to an item's left edge, centre or right edge within 4 columns: 296 and 304 jump
// to 300, while 295 and 305 stay put. Items are tried in page order, so at 604 the item at 600
// wins over the nearer one at 603.
TEST_F(Guides, DraggedGuideJumpsOntoTheFirstItemWithinReach) {
  AddImage(300, 500, 40, 10);  // left 300, centre 320, right 340
  AddImage(600, 500, 40, 10);
  AddImage(603, 600, 10, 10);
  PressTop(50);
  struct Case {
    int column;
    int32_t position;
  };
  const Case cases[] = {
      {296, 300}, {295, 295}, {304, 300}, {305, 305}, {337, 340},
      {318, 320}, {344, 340}, {345, 345}, {604, 600},  // the earlier item wins
  };
  for (const Case& c : cases) {
    DragTop(c.column);
    EXPECT_EQ(view_.vGuides[0], c.position) << c.column;
  }
  Release();
}

// The left edge of the first item, the right edge of the second (60 + 40) and the centre of the
// third (80 + 20) lie on guide 100, so they attach as Near, Far and Centre. The fourth item spans
// 50..80 and is left out. A drag by 50 shifts every attachment by 50.
TEST_F(Guides, PickedGuideCarriesItemsByEdgeOrCentre) {
  SetVGuides({100});
  const uint32_t near = AddImage(100, 10, 40, 20);
  const uint32_t far = AddImage(60, 50, 40, 20);
  const uint32_t centre = AddImage(80, 90, 40, 20);
  const uint32_t loose = AddImage(50, 130, 30, 20);
  PressTop(100);
  ASSERT_EQ(view_.attachments.size(), 3U);
  EXPECT_EQ(view_.attachments[0].edge, AttachmentEdge::Near);
  EXPECT_EQ(view_.attachments[1].edge, AttachmentEdge::Far);
  EXPECT_EQ(view_.attachments[2].edge, AttachmentEdge::Centre);
  for (const GuideAttachment& a : view_.attachments) {
    EXPECT_EQ(a.anchored, 0);
    EXPECT_EQ(a.resizable, 0);
    EXPECT_EQ(a.minimumWidth, 0);
  }
  DragTop(150);
  // Nothing changes before the release; the attachments show the outcome.
  EXPECT_EQ(Item(near).x, 100);
  EXPECT_EQ(view_.attachments[0].x, 150);
  EXPECT_EQ(view_.attachments[1].x, 110);
  EXPECT_EQ(view_.attachments[2].x, 130);
  Release();
  EXPECT_EQ(view_.vGuides, std::vector<int32_t>{150});
  EXPECT_EQ(Item(near).x, 150);
  EXPECT_EQ(Item(near).width, 40);
  EXPECT_EQ(Item(far).x, 110);
  EXPECT_EQ(Item(centre).x, 130);
  EXPECT_EQ(Item(loose).x, 50);
  for (const uint32_t i : {near, far, centre, loose}) {
    EXPECT_EQ(Item(i).height, 20);
  }
  // Release writes the attachments back, empties the list and rebuilds the tables, so the marker
  // moves from 100 to 150.
  EXPECT_EQ(view_.attachments.size(), 0U);
  EXPECT_EQ(view_.vRulerTable[150], 0);
  EXPECT_EQ(view_.vRulerTable[100], kNoGuide);
}

// Its centre is on the picked guide, but its left edge sits on guide 80, so the guide moves
// without it.
TEST_F(Guides, CentredItemWithAnEdgeOnAnotherGuideIsNotCarried) {
  SetVGuides({100, 80});
  const uint32_t item = AddImage(80, 10, 40, 20);
  PressTop(100);
  EXPECT_TRUE(view_.attachments.empty());
  DragTop(200);
  Release();
  EXPECT_EQ(Item(item).x, 80);
  EXPECT_EQ(view_.vGuides, (std::vector<int32_t>{200, 80}));
}

// The frame spans 100..200 between two guides, so the right edge is anchored and the frame
// stretches rather than moves, never narrower than 20. At 190, the free width of 10 is raised to
// 20 past the other guide. At 230, the edge has crossed 200 and flips to Far. At 210, the width is
// raised again, this time by moving x back to 190.
TEST_F(Guides, AnchoredFrameStretchesFlipsAndKeepsItsMinimum) {
  SetVGuides({100, 200});
  const uint32_t frame = AddFrame(100, 300, 100, 50);
  PressTop(100);
  ASSERT_EQ(view_.attachments.size(), 1U);
  const GuideAttachment& a = view_.attachments[0];
  EXPECT_EQ(a.edge, AttachmentEdge::Near);
  EXPECT_EQ(a.anchored, 1);
  EXPECT_EQ(a.resizable, 1);
  EXPECT_EQ(a.minimumWidth, 20);
  EXPECT_EQ(a.minimumHeight, 20);
  struct Step {
    int column;
    AttachmentEdge edge;
    int32_t x, width;
  };
  const Step steps[] = {
      {150, AttachmentEdge::Near, 150, 50},
      {190, AttachmentEdge::Near, 190, 20},  // free width 10, shown at the minimum
      {230, AttachmentEdge::Far, 200, 30},   // crossed the other guide: the right edge follows
      {260, AttachmentEdge::Far, 200, 60},
      {210, AttachmentEdge::Far, 190, 20},  // too narrow: the right edge stays on the guide
      {170, AttachmentEdge::Near, 170, 30},
  };
  for (const Step& s : steps) {
    DragTop(s.column);
    SCOPED_TRACE(s.column);
    EXPECT_EQ(a.edge, s.edge);
    EXPECT_EQ(a.x, s.x);
    EXPECT_EQ(a.width, s.width);
    EXPECT_EQ(a.y, 300);
    EXPECT_EQ(a.height, 50);
  }
  DragTop(260);
  Release();
  EXPECT_EQ(Item(frame).x, 200);
  EXPECT_EQ(Item(frame).width, 60);
  EXPECT_EQ(Item(frame).height, 50);
}

// The frame's bottom edge is on guide 160, so it stretches: at 150, its height of 10 is raised to
// 20, and released at 130 it spans 130..160. The image's bottom at 130 is on no guide, so the
// image only moves.
TEST_F(Guides, HorizontalGuidesCarryTopEdgesAndStretchHeights) {
  view_.hGuides = {100, 160};
  RebuildGuideTables(view_);
  const uint32_t frame = AddFrame(300, 100, 50, 60);
  const uint32_t image = AddImage(500, 100, 30, 30);
  PressLeft(100);
  ASSERT_EQ(view_.attachments.size(), 2U);
  DragLeft(150);
  EXPECT_EQ(view_.attachments[0].y, 150);
  EXPECT_EQ(view_.attachments[0].height, 20);
  DragLeft(130);
  Release();
  EXPECT_EQ(Item(frame).y, 130);
  EXPECT_EQ(Item(frame).height, 30);
  EXPECT_EQ(Item(frame).x, 300);
  EXPECT_EQ(Item(frame).width, 50);
  EXPECT_EQ(Item(image).y, 130);
  EXPECT_EQ(Item(image).height, 30);
  EXPECT_EQ(view_.hGuides, (std::vector<int32_t>{130, 160}));
}

// Outside the strip the guide is marked -1 but keeps its slot and its attachments. Release there
// drops the slot, moves no item and renumbers 500 from index 2 to 1.
TEST_F(Guides, DraggingOffTheRulerDeletesAndComingBackRestores) {
  SetVGuides({100, 300, 500});
  const uint32_t item = AddImage(300, 10, 40, 20);
  PressTop(300);
  DragTop(380);
  MoveClient(400, 40);  // below the ruler strip
  EXPECT_EQ(view_.vGuides[1], -1);
  ASSERT_EQ(view_.attachments.size(), 1U);
  EXPECT_EQ(view_.attachments[0].x, 380);
  Release();
  EXPECT_EQ(view_.vGuides, (std::vector<int32_t>{100, 500}));
  EXPECT_EQ(Item(item).x, 300);
  EXPECT_EQ(view_.vRulerTable[500], 1);
  EXPECT_EQ(view_.vRulerTable[300], kNoGuide);

  // Returning to the ruler before release restores the guide at the pointer.
  PressTop(500);
  MoveClient(540, 0);  // above the strip
  EXPECT_EQ(view_.vGuides[1], -1);
  DragTop(520);
  Release();
  EXPECT_EQ(view_.vGuides, (std::vector<int32_t>{100, 520}));

  // The left ruler's strip is its columns 1..15.
  PressLeft(200);
  // Client column 16 is outside the left strip and column 1 is inside it; client row 230 is canvas
  // row 210.
  MoveClient(16, 220);
  EXPECT_EQ(view_.hGuides[0], -1);
  MoveClient(1, 230);
  EXPECT_EQ(view_.hGuides[0], 210);
  Release();
  EXPECT_EQ(view_.hGuides, std::vector<int32_t>{210});
}

// The second press hits the new marker and attaches the image (left edge 100) and the frame (right
// edge 60 + 40). Releasing without a move leaves storage equal to the copy.
TEST_F(Guides, ReleasingWithoutMovingChangesNoItem) {
  AddImage(100, 10, 40, 20);
  AddFrame(60, 50, 40, 40);
  const std::vector<GumpItem> before = page_.storage();
  PressTop(100);  // plants: a new guide carries nothing
  EXPECT_TRUE(view_.attachments.empty());
  Release();
  PressTop(100);  // picks, and carries both
  EXPECT_EQ(view_.attachments.size(), 2U);
  Release();
  EXPECT_EQ(page_.storage(), before);
  EXPECT_EQ(view_.vGuides, std::vector<int32_t>{100});
}

// The 254 distant guides plus the one planted at 100 fill the list, and the new guide gets index
// 254. A further press on an empty spot stays Pressed with no active guide and triggers no
// presentation, and its drag and release change nothing.
TEST_F(Guides, AListHoldsAtMost255Guides) {
  std::vector<int32_t> guides;
  for (int32_t i = 0; i < 254; ++i) {
    guides.push_back(2000 + i);
  }
  SetVGuides(guides);
  PressTop(100);
  Release();
  ASSERT_EQ(view_.vGuides.size(), 255U);
  EXPECT_EQ(view_.vRulerTable[100], 254);

  const int presentations = host_.presentations;
  PressTop(500);
  EXPECT_EQ(view_.vGuides.size(), 255U);
  EXPECT_EQ(view_.dragState, DragState::Pressed);
  EXPECT_EQ(view_.activeVGuide, -1);
  EXPECT_EQ(host_.presentations, presentations);
  DragTop(600);
  Release();
  EXPECT_EQ(view_.dragState, DragState::Idle);
  EXPECT_FALSE(host_.captured);
  EXPECT_EQ(view_.vGuides.size(), 255U);
  EXPECT_EQ(view_.vRulerTable[500], kNoGuide);

  // The last guide is still picked by its marker and dragged.
  PressTop(103);
  EXPECT_EQ(view_.activeVGuide, 254);
  DragTop(700);
  Release();
  EXPECT_EQ(view_.vGuides[254], 700);
}

// The item is removed between drag and release, so the release must not write into the emptied
// slot.
TEST_F(Guides, ItemsGoneBeforeTheReleaseAreNotWritten) {
  SetVGuides({100});
  AddImage(100, 10, 40, 20, true);
  PressTop(100);
  ASSERT_EQ(view_.attachments.size(), 1U);
  DragTop(200);
  RemoveSelectedItems(page_);
  Release();
  EXPECT_EQ(page_.size(), 0U);
  EXPECT_EQ(page_.storage()[0], GumpItem{});
  EXPECT_EQ(view_.dragState, DragState::Idle);
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Items from the ends of the 32-bit range carried by a guide dragged from
// 100 to 110: the overlay and the release follow the edge on the guide, and a
// position that would leave the range stops at its end.
TEST_F(Guides, ExtremePositionsAndSizesAreCarried) {
  struct Case {
    const char* name;
    GumpItem item;
    int32_t expectedX;
  };
  // In the second case the right edge is kMax + (100 - kMax) = 100, on the guide. Moving by 10
  // would push x past kMax, so x stops there and the width is kept.
  const Case cases[] = {
      {"left edge on the guide, largest width",
       ItemBuilder(ItemResizePic).At(100, 300).Size(kMax, 40).Image(kFramePieces), 110},
      {"right edge on the guide from the end of the range",
       ItemBuilder(ItemResizePic).At(kMax, 300).Size(100 - kMax, 40).Image(kFramePieces), kMax},
  };
  // Each case loads its own page and hands page_ back to the view at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetVGuides({100});
    GumpPage page;
    InitPage(page);
    AppendItem(page, c.item);
    Send({GVM_SETPAGE, &page});
    PressTop(100);
    ASSERT_EQ(view_.attachments.size(), 1U);
    DragTop(110);
    Release();
    EXPECT_EQ(page[0].x, c.expectedX);
    EXPECT_EQ(page[0].width, c.item.width);
    Send({GVM_SETPAGE, &page_});
  }
}

}  // namespace
