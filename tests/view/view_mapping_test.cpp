#include "view/view_mapping.h"

#include <gtest/gtest.h>

#include "editing_fixture.h"
#include "raster/colour.h"

namespace {

// The editing view of the fixture, 1100 x 850, at other zooms and scroll
// positions. Helpers here take client points.
class Zoomed : public EditingView {
 protected:
  void Set(uint32_t zoom, int32_t scrollX, int32_t scrollY) {
    view_.zoom = zoom;
    view_.scrollX = scrollX;
    view_.scrollY = scrollY;
    Refresh();
  }
  void At(int x, int y) { ViewMouseMove(view_, x, y); }
  void Down(int x, int y, bool shift = false) {
    At(x, y);
    ViewLeftButtonDown(view_, x, y, shift);
  }
  uint32_t Shown(int x, int y) const { return view_.windowBuffer.at(x, y); }
};

TEST_F(Zoomed, ClientToCanvasRoundsDownAtEveryPixelEdge) {
  struct Case {
    uint32_t zoom;
    int32_t scroll;
    int client;
    int64_t canvas;
  };
  const Case cases[] = {
      // 100 %: the canvas starts at client 20 between the rulers.
      {1, 0, 20, 0},
      {1, 0, 19, -1},
      {1, 0, 1043, 1023},
      {1, 30, 20, 30},
      // 400 %: client 20..23 show canvas 0, 24 begins canvas 1; left of the
      // canvas the columns go negative in steps of four as well.
      {4, 0, 20, 0},
      {4, 0, 23, 0},
      {4, 0, 24, 1},
      {4, 0, 19, -1},
      {4, 0, 16, -1},
      {4, 0, 15, -2},
      // Scrolled by a part of a pixel: 3 of canvas 0's four pixels are gone.
      {4, 3, 20, 0},
      {4, 3, 21, 1},
      {4, 3, 24, 1},
      {4, 3, 25, 2},
      {3, 7, 20, 2},
      {3, 7, 21, 2},
      {3, 7, 22, 3},
      {8, 0, 27, 0},
      {8, 0, 28, 1},
      {8, 8192 - 1080, 1099, 1023},
      {2, 1, 1099, 540},
  };
  for (const Case& c : cases) {
    Set(c.zoom, c.scroll, c.scroll);
    EXPECT_EQ(CanvasXFromClient(view_, c.client), c.canvas)
        << "zoom " << c.zoom << " scroll " << c.scroll << " x " << c.client;
    EXPECT_EQ(CanvasYFromClient(view_, c.client), c.canvas)
        << "zoom " << c.zoom << " scroll " << c.scroll << " y " << c.client;
  }
}

// At every zoom and a scroll that cuts pixels, the first and the last client
// pixel showing a canvas pixel map back to it, and the next one does not.
TEST_F(Zoomed, EachCanvasPixelCoversZoomClientPixelsFromWhereItIsShown) {
  for (uint32_t zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
    for (const int32_t scroll : {0, 5, 77}) {
      Set(zoom, scroll, scroll + 1);
      for (const int64_t c : {0, 1, 13, 500}) {
        const int64_t x = ClientXFromCanvas(view_, c);
        const int64_t y = ClientYFromCanvas(view_, c);
        EXPECT_EQ(x, c * zoom - scroll + 20);
        EXPECT_EQ(y, c * zoom - scroll - 1 + 20);
        EXPECT_EQ(CanvasXFromClient(view_, x), c);
        EXPECT_EQ(CanvasXFromClient(view_, x + zoom - 1), c);
        EXPECT_EQ(CanvasXFromClient(view_, x + zoom), c + 1);
        EXPECT_EQ(CanvasXFromClient(view_, x - 1), c - 1);
        EXPECT_EQ(CanvasYFromClient(view_, y + zoom - 1), c);
        EXPECT_EQ(CanvasYFromClient(view_, y + zoom), c + 1);
      }
    }
  }
}

TEST_F(Zoomed, FramedModeMapsFromInsideTheEdge) {
  Send({GVM_SETMODE, nullptr, 0});
  view_.zoom = 2;
  EXPECT_EQ(CanvasOrigin(ViewMode::Framed), 2);
  EXPECT_EQ(CanvasXFromClient(view_, 2), 0);
  EXPECT_EQ(CanvasXFromClient(view_, 4), 1);
  EXPECT_EQ(ClientYFromCanvas(view_, 3), 8);
}

TEST_F(Zoomed, ScrollRangeIsWhatTheEnlargedCanvasNeedsBeyondTheClientArea) {
  ResizeView(view_, 500, 400);
  // 20 for the ruler, the canvas, 2 for the frame's edge.
  EXPECT_EQ(ContentWidth(view_), 1046);
  EXPECT_EQ(ContentHeight(view_), 790);
  EXPECT_EQ(MaxScroll(view_).x, 546);
  EXPECT_EQ(MaxScroll(view_).y, 390);
  view_.zoom = 4;
  EXPECT_EQ(ContentWidth(view_), 20 + 4096 + 2);
  EXPECT_EQ(MaxScroll(view_).y, 20 + 3072 + 2 - 400);

  view_.zoom = 1;
  ResizeView(view_, 1100, 850);
  EXPECT_EQ(MaxScroll(view_).x, 0);
  EXPECT_EQ(MaxScroll(view_).y, 0);
  EXPECT_FALSE(ScrollView(view_, 10, 10));
}

TEST_F(Zoomed, ScrollingStaysInRangeAndComesBackWhenTheWindowGrows) {
  ResizeView(view_, 500, 400);
  const int before = host_.presentations;
  EXPECT_TRUE(ScrollView(view_, 100, -5));
  EXPECT_EQ(view_.scrollX, 100);
  EXPECT_EQ(view_.scrollY, 0);
  EXPECT_GT(host_.presentations, before);
  EXPECT_TRUE(ScrollView(view_, 5000, 5000));
  EXPECT_EQ(view_.scrollX, 546);
  EXPECT_EQ(view_.scrollY, 390);
  EXPECT_FALSE(ScrollView(view_, 9999, 390));
  ResizeView(view_, 900, 700);
  EXPECT_EQ(view_.scrollX, 146);
  EXPECT_EQ(view_.scrollY, 90);
  ResizeView(view_, 1100, 850);
  EXPECT_EQ(view_.scrollX, 0);
  EXPECT_EQ(view_.scrollY, 0);
}

TEST_F(Zoomed, ZoomKeepsTheCanvasPointUnderTheAnchor) {
  ResizeView(view_, 500, 400);
  struct Case {
    uint32_t from, to;
    int32_t scroll;
    int anchor;  // client x and y
  };
  const Case cases[] = {{1, 4, 0, 220},  {4, 8, 300, 250}, {8, 2, 2000, 100},
                        {2, 3, 41, 333}, {1, 8, 100, 400}, {3, 7, 90, 21}};
  for (const Case& c : cases) {
    view_.zoom = c.from;
    view_.scrollX = c.scroll;
    view_.scrollY = c.scroll;
    ClampScroll(view_);
    const int64_t canvasX = CanvasXFromClient(view_, c.anchor);
    const int64_t canvasY = CanvasYFromClient(view_, c.anchor);
    EXPECT_TRUE(ZoomView(view_, c.to, c.anchor, c.anchor));
    EXPECT_EQ(view_.zoom, c.to);
    EXPECT_EQ(CanvasXFromClient(view_, c.anchor), canvasX) << c.from << "->" << c.to;
    EXPECT_EQ(CanvasYFromClient(view_, c.anchor), canvasY) << c.from << "->" << c.to;
  }
  // In and out again about one point comes back to the same scroll.
  view_.zoom = 2;
  ScrollView(view_, 333, 222);
  ZoomView(view_, 6, 250, 150);
  ZoomView(view_, 2, 250, 150);
  EXPECT_EQ(view_.scrollX, 333);
  EXPECT_EQ(view_.scrollY, 222);
}

TEST_F(Zoomed, ZoomStopsAtItsLimitsAndTheScrollRange) {
  ResizeView(view_, 500, 400);
  EXPECT_FALSE(ZoomView(view_, 0, 100, 100));
  EXPECT_EQ(view_.zoom, 1u);
  EXPECT_TRUE(ZoomView(view_, 12, 100, 100));
  EXPECT_EQ(view_.zoom, 8u);
  EXPECT_FALSE(ZoomView(view_, 9, 100, 100));
  // Zooming out about the far corner cannot scroll past the canvas's end.
  ScrollView(view_, 1 << 20, 1 << 20);
  EXPECT_TRUE(ZoomView(view_, 1, 490, 390));
  EXPECT_EQ(view_.scrollX, 546);
  EXPECT_EQ(view_.scrollY, 390);
  // Nor before its start, zooming in about the ruler corner.
  ScrollView(view_, 0, 0);
  EXPECT_TRUE(ZoomView(view_, 5, 0, 0));
  EXPECT_EQ(view_.scrollX, 0);
  EXPECT_EQ(view_.scrollY, 0);
}

TEST_F(Zoomed, CanvasPixelsShowAsBlocksUnderTheFixedRulers) {
  AddImage(10, 6, 2, 1);  // two opaque pixels on the background
  Set(1, 0, 0);
  const uint32_t imageColour = Shown(30, 26);
  const uint32_t background = Shown(29, 26);
  ASSERT_NE(imageColour, background);
  // 300 %, scrolled by 31 x 17: canvas (10, 6) begins at client
  // (20 + 30 - 31, 20 + 18 - 17) = (19, 21), under the left ruler's edge.
  Set(3, 31, 17);
  EXPECT_EQ(Shown(20, 21), imageColour);
  EXPECT_EQ(Shown(24, 23), imageColour);  // canvas (11, 6): the second pixel
  EXPECT_EQ(Shown(25, 21), background);
  EXPECT_EQ(Shown(20, 24), background);
  EXPECT_EQ(Shown(20, 20), background);
  // The rulers stay: column 19 and row 19 are the sunken edge, not canvas.
  EXPECT_NE(Shown(19, 21), imageColour);
}

TEST_F(Zoomed, RulerTicksCountCanvasPixelsAndFollowTheScroll) {
  const uint32_t ink = view_.colours.windowText;
  // 200 % scrolled by 6: canvas 7 (a tick) shows at 20 + 14 - 6 = 28, canvas
  // 28 (a long tick) at 70; canvas 3 is off the left.
  Set(2, 6, 0);
  auto tickAt = [&](int x, int row) { return Shown(x, row) == ink; };
  EXPECT_TRUE(tickAt(28, 11));
  EXPECT_FALSE(tickAt(28, 8));
  EXPECT_TRUE(tickAt(70, 8));
  EXPECT_TRUE(tickAt(84, 11));
  EXPECT_FALSE(tickAt(21, 11));
  EXPECT_FALSE(tickAt(29, 11));
  EXPECT_FALSE(tickAt(35, 11));
  EXPECT_TRUE(tickAt(11, 20 + 28 * 2 - 0));  // the left ruler is not scrolled
  EXPECT_TRUE(tickAt(11, 20 + 14));
  EXPECT_FALSE(tickAt(11, 20 + 7));
}

TEST_F(Zoomed, GuidesShowWhereTheirCanvasColumnIsAndMarkersKeepTheirSize) {
  view_.vGuides = {100};
  RebuildGuideTables(view_);
  Set(4, 300, 0);  // canvas 100 shows at 20 + 400 - 300 = 120
  const uint32_t ink = view_.colours.windowText;
  EXPECT_EQ(Shown(120, 11), ink);
  EXPECT_EQ(Shown(127, 11), ink);
  EXPECT_NE(Shown(128, 11), ink);
  EXPECT_NE(Shown(119, 11), ink);
  // The dotted line runs down the canvas area at that column only.
  const bool dotted = Shown(120, 300) == kGuideLineColour || Shown(120, 301) == kGuideLineColour;
  EXPECT_TRUE(dotted);
  EXPECT_NE(Shown(121, 300), kGuideLineColour);
  EXPECT_NE(Shown(121, 301), kGuideLineColour);
  // Scrolled past, the marker is cut off at the ruler's start and the line
  // is gone.
  Set(4, 398, 0);  // shows at 22: the marker is still partly there
  EXPECT_EQ(Shown(22, 11), ink);
  Set(4, 405, 0);  // shows at 15: the marker's last 3 pixels remain
  EXPECT_EQ(Shown(20, 11), ink);
  EXPECT_EQ(Shown(22, 11), ink);
  EXPECT_NE(Shown(19, 11), ink);
  EXPECT_NE(Shown(15, 11), ink);
  EXPECT_NE(Shown(15, 300), kGuideLineColour);
  EXPECT_NE(Shown(15, 301), kGuideLineColour);
  Set(4, 410, 0);  // shows at 10: gone
  EXPECT_NE(Shown(12, 11), ink);
  EXPECT_NE(Shown(17, 11), ink);
}

TEST_F(Zoomed, GridLinesAreOneScreenPixelAtEveryZoom) {
  view_.grid.shown = true;
  view_.grid.spacing = 10;
  view_.grid.colour = 0x00123456;  // COLORREF
  const uint32_t ink = ColourFromColorRef(0x00123456);
  for (const uint32_t zoom : {1u, 4u}) {
    Set(zoom, 0, 0);
    // Canvas column 10 starts at 20 + 10 * zoom; the next column is clear.
    const int x = 20 + 10 * static_cast<int>(zoom);
    EXPECT_EQ(Shown(x, 500), ink) << zoom;
    EXPECT_NE(Shown(x + 1, 501), ink) << zoom;
    EXPECT_NE(Shown(x - 1, 501), ink) << zoom;
    EXPECT_EQ(Shown(500, x), ink) << zoom;
    EXPECT_NE(Shown(501, x + 1), ink) << zoom;
    EXPECT_EQ(Shown(20, 501), ink) << zoom;  // the canvas's own edge, column 0
  }
  // At 100 % the grid ends with the canvas; beyond it the window shows its
  // face, and the rulers stay clear.
  Set(1, 0, 0);
  EXPECT_NE(Shown(20 + 1030, 500), ink);
  EXPECT_NE(Shown(30, 12), ink);
  view_.grid.shown = false;
  Refresh();
  EXPECT_NE(Shown(30, 500), ink);
}

TEST_F(Zoomed, EditingAt400PercentLandsOnCanvasPixels) {
  const uint32_t a = AddImage(100, 100, 50, 40);
  const uint32_t b = AddImage(300, 100, 50, 40);
  Set(4, 200, 300);
  // Canvas (100, 100) shows at 20 + 400 - 200 = 220, 20 + 400 - 300 = 120.
  Down(221, 121);
  EXPECT_EQ(view_.dragState, DragState::Move);
  EXPECT_EQ(Item(a).selected, 1);
  EXPECT_EQ(Item(b).selected, 0);
  // 9 screen pixels right, 1 down: two canvas pixels across, none down.
  At(230, 122);
  EXPECT_EQ(Item(a).x, 102);
  EXPECT_EQ(Item(a).y, 100);
  At(229, 129);
  EXPECT_EQ(Item(a).x, 102);
  EXPECT_EQ(Item(a).y, 102);
  Release();

  // Just left of b's first pixel is empty canvas: a band starts; its first
  // pixel is b.
  const auto bLeft = static_cast<int>(ClientXFromCanvas(view_, 300));
  Down(bLeft - 1, 140);
  EXPECT_EQ(view_.dragState, DragState::Band);
  Release();
  EXPECT_EQ(Item(a).selected, 0);
  Down(bLeft, 140);
  EXPECT_EQ(view_.dragState, DragState::Move);
  EXPECT_EQ(Item(b).selected, 1);
  Release();

  // A band from canvas (90, 90) to (160, 150) holds item a only.
  Down(static_cast<int>(ClientXFromCanvas(view_, 90)),
       static_cast<int>(ClientYFromCanvas(view_, 90)));
  At(static_cast<int>(ClientXFromCanvas(view_, 160)),
     static_cast<int>(ClientYFromCanvas(view_, 150)));
  Release();
  EXPECT_EQ(Item(a).selected, 1);
  EXPECT_EQ(Item(b).selected, 0);
}

TEST_F(Zoomed, ResizeAndHoverAt400PercentUseTheCanvasHitMap) {
  const uint32_t a = AddFrame(100, 100, 60, 60, true);
  Set(4, 0, 0);
  // The right handle's hatched band lies just right of the item (canvas
  // 160..166), at client 20 + 640 = 660 onwards.
  const int handleX = static_cast<int>(ClientXFromCanvas(view_, 162));
  const int handleY = static_cast<int>(ClientYFromCanvas(view_, 130));
  At(handleX, handleY);
  EXPECT_EQ(host_.lastCursor(), IDC_SIZEWE);
  Down(handleX, handleY);
  ASSERT_EQ(view_.dragState, DragState::Resize);
  At(handleX + 40, handleY + 40);  // ten canvas pixels
  Release();
  EXPECT_EQ(Item(a).width, 70);
  EXPECT_EQ(Item(a).height, 60);
  At(handleX - 200, handleY);  // over the item's body
  EXPECT_EQ(host_.lastCursor(), IDC_ARROW);
}

TEST_F(Zoomed, GuidesAndTheRightButtonAt400Percent) {
  Set(4, 40, 80);
  // A press on the top ruler plants a guide at the canvas column under it.
  Down(60, 5);
  Release();
  ASSERT_EQ(view_.vGuides.size(), 1u);
  EXPECT_EQ(view_.vGuides[0], 20);  // (60 - 20 + 40) / 4
  // Its marker is 8 screen pixels from where column 20 shows (60): a press
  // at 67 picks it, at 68 plants another.
  Down(67, 5);
  EXPECT_EQ(view_.activeVGuide, 0);
  At(100, 5);  // dragged to canvas column (100 - 20 + 40) / 4 = 30
  Release();
  EXPECT_EQ(view_.vGuides[0], 30);
  Down(static_cast<int>(ClientXFromCanvas(view_, 30)) + 8, 5);
  Release();
  EXPECT_EQ(view_.vGuides.size(), 2u);
  // The left ruler likewise, with the vertical scroll.
  Down(5, 41);
  Release();
  ASSERT_EQ(view_.hGuides.size(), 1u);
  EXPECT_EQ(view_.hGuides[0], 25);  // (41 - 20 + 80) / 4

  ViewRightButton(view_, true, 63, 99);
  ASSERT_FALSE(host_.notifications.empty());
  const CanvasPoint point = UnpackPoint(host_.notifications.back().lParam);
  EXPECT_EQ(point.x, 20);  // (63 - 20 + 40) / 4
  EXPECT_EQ(point.y, 39);  // (99 - 20 + 80) / 4
}

}  // namespace
