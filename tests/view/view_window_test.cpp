/*
 * Tests the gump view window. Each test builds a view against a fake host that has fixed system
 * colours, drives it with requests or by setting its state and presenting, then reads single
 * pixels of the window buffer or canvas to see which part drew them. SetUp creates the view,
 * starts an empty page and stores a 2x2 image of "r" pixels as gump image 1, which reads back as
 * 0xFF0000. Editing resizes the view first, then switches to mode 1 and sets the canvas colour, so
 * the last presentation is at the new size.
 */
#include "view/view_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "document/document.h"
#include "raster/colour.h"
#include "support/fake_view_host.h"
#include "support/image_fixtures.h"
#include "support/item_builders.h"
#include "view/compositing.h"
#include "view/presentation.h"

namespace {

// Distinct fixed system colours, so every pixel tells what drew it.
SystemColours TestColours() {
  SystemColours colours;
  colours.window = 0xFFFFFE;
  colours.highlight = 0x0000A0;
  colours.buttonFace = 0xC0C0C1;
  colours.buttonShadow = 0x808081;
  colours.buttonHighlight = 0xFFFFFD;
  colours.darkShadow = 0x404041;
  colours.light = 0xDFDFDF;
  colours.grayText = 0x808082;
  colours.windowText = 0x000001;
  return colours;
}

// A COLORREF keeps red in its low byte, so red 0x33, green 0x22, blue 0x11 reads 0x112233 here and
// 0x332211 as the surface colour below.
constexpr uint32_t kCanvasRef = 0x112233;     // COLORREF
constexpr uint32_t kCanvasColour = 0x332211;  // as a surface colour

class ViewWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.colours = TestColours();
    data_ = std::make_unique<ClientData>();
    CreateView(view_, &host_, data_.get());
    InitPage(page_);
    PutGumpImage(*data_, 1, {"rr", "rr"});
  }

  void Editing(uint32_t width, uint32_t height) {
    ResizeView(view_, width, height);
    SendViewRequest(view_, {GVM_SETMODE, nullptr, 1, 0});
    SendViewRequest(view_, {GVM_SETBKCOLOR, nullptr, kCanvasRef, 0});
  }

  uint32_t Pixel(int x, int y) const { return view_.windowBuffer.at(x, y); }

  FakeViewHost host_;
  std::unique_ptr<ClientData> data_;
  ViewState view_;
  GumpPage page_;
};

// Both ends of the guide tables are checked, index 0 and index 767.
TEST_F(ViewWindow, CreationStartsFramedWithEmptyGuideTables) {
  EXPECT_EQ(view_.viewMode, ViewMode::Framed);
  EXPECT_EQ(view_.dragState, DragState::Idle);
  EXPECT_EQ(view_.vRulerTable[0], kNoGuide);
  EXPECT_EQ(view_.hSnapTable[767], kNoGuide);
  EXPECT_EQ(view_.canvas.width(), kCanvasWidth);
  EXPECT_EQ(view_.colours, TestColours()) << "the host's colours are taken";
  EXPECT_GE(host_.presentations, 1);
}

// Framed mode uses a two-pixel sunken edge with no rulers, so canvas pixels run from client 2 to
// width - 3 (37) and height - 3 (27).
TEST_F(ViewWindow, FramedModeShowsTheCanvasInsideASunkenEdge) {
  ResizeView(view_, 40, 30);
  SendViewRequest(view_, {GVM_SETBKCOLOR, nullptr, kCanvasRef, 0});
  ASSERT_EQ(view_.windowBuffer.width(), 40);
  EXPECT_EQ(Pixel(0, 0), TestColours().buttonShadow);
  EXPECT_EQ(Pixel(1, 1), TestColours().darkShadow);
  EXPECT_EQ(Pixel(39, 29), TestColours().buttonHighlight);
  EXPECT_EQ(Pixel(2, 2), kCanvasColour) << "canvas (0, 0) at client (2, 2)";
  EXPECT_EQ(Pixel(37, 27), kCanvasColour);
  EXPECT_EQ(host_.lastWidth, 40);
}

// In editing mode the canvas starts at client 20. Client 18 is the frame's outer ring and client
// 17 is ruler-area button face. The red image at canvas (0, 0) shows that the page was drawn.
TEST_F(ViewWindow, EditingModeOffsetsTheCanvasBetweenTheRulers) {
  Editing(200, 150);
  SendViewRequest(view_, {GVM_SETPAGE, &page_, 0, 0});
  AppendItem(page_, Item(ItemGumpPic).Image(1));
  SendViewRequest(view_, {GVM_REFRESH, nullptr, 0, 0});
  EXPECT_EQ(Pixel(20, 20), 0xFF0000U) << "canvas (0, 0) at client (20, 20)";
  EXPECT_EQ(Pixel(22, 22), kCanvasColour);
  EXPECT_EQ(Pixel(197, 147), kCanvasColour) << "last canvas pixel shown: width - 3";
  EXPECT_EQ(Pixel(198, 148), TestColours().light) << "inner ring of the sunken edge";
  EXPECT_EQ(Pixel(18, 18), TestColours().buttonShadow);
  EXPECT_EQ(Pixel(17, 17), TestColours().buttonFace);
}

// The canvas ends at client x 1043 and y 787, which is 20 + 1024 - 1 and 20 + 768 - 1. This makes
// it 1024 by 768, and button face fills the rest of the window.
TEST_F(ViewWindow, WideWindowShowsButtonFaceBeyondTheCanvas) {
  Editing(1100, 900);
  EXPECT_EQ(Pixel(1043, 500), kCanvasColour);
  EXPECT_EQ(Pixel(1044, 500), TestColours().buttonFace);
  EXPECT_EQ(Pixel(500, 787), kCanvasColour);
  EXPECT_EQ(Pixel(500, 788), TestColours().buttonFace);
}

// Canvas x 7 is client 27 and gets a short tick. Canvas x 28 is client 48 and gets a long tick. On
// the left ruler, client y 34 is canvas 14 and client y 76 is canvas 56.
TEST_F(ViewWindow, RulersHaveTicksEverySevenAndLongTicksEveryTwentyEight) {
  Editing(200, 150);
  const uint32_t ink = TestColours().windowText;
  const uint32_t paper = TestColours().window;
  // Top ruler: short ticks rows 10..12, long ticks from row 8.
  EXPECT_EQ(Pixel(27, 10), ink);
  EXPECT_EQ(Pixel(27, 9), paper);
  EXPECT_EQ(Pixel(48, 8), ink);
  EXPECT_EQ(Pixel(28, 10), paper);
  EXPECT_EQ(Pixel(20, 13), paper);
  // Left ruler, the same across.
  EXPECT_EQ(Pixel(10, 34), ink);
  EXPECT_EQ(Pixel(9, 34), paper);
  EXPECT_EQ(Pixel(8, 76), ink);
  EXPECT_EQ(Pixel(12, 35), paper);
}

// The guides are set directly and presented without a request, so these checks cover drawing only.
// Vertical guide 30 maps to client x 50.
TEST_F(ViewWindow, GuideMarkerAndDottedLine) {
  Editing(200, 150);
  view_.vGuides = {30};
  view_.hGuides = {11};
  PresentView(view_);
  const uint32_t ink = TestColours().windowText;
  // Vertical marker: (50, 10)-(58, 13) and (50, 5)-(53, 13).
  EXPECT_EQ(Pixel(57, 12), ink);
  EXPECT_EQ(Pixel(52, 5), ink);
  EXPECT_EQ(Pixel(53, 5), TestColours().window);
  // Its line: x 50 from y 20, blue where x + y is even, white where odd.
  EXPECT_EQ(Pixel(50, 20), kGuideLineColour);
  EXPECT_EQ(Pixel(50, 21), 0xFFFFFFU);
  EXPECT_EQ(Pixel(50, 147), 0xFFFFFFU);
  EXPECT_EQ(Pixel(50, 148), TestColours().light) << "stops at height - 2";
  // Horizontal guide at canvas y 11: line at client y 31, marker on the left ruler.
  EXPECT_EQ(Pixel(21, 31), kGuideLineColour);
  EXPECT_EQ(Pixel(22, 31), 0xFFFFFFU);
  EXPECT_EQ(Pixel(12, 38), ink);
  EXPECT_EQ(Pixel(5, 33), ink);
}

// While a vertical guide is dragged, the ruler ticks and the other guide's marker turn grey text.
// Active guide 1 sits at canvas 60, which is client x 80. The attachment at canvas (10, 10) starts
// at client (30, 30).
TEST_F(ViewWindow, GuideDragGreysTheRulersAndMarksTheActiveGuide) {
  Editing(200, 150);
  view_.vGuides = {30, 60};
  view_.activeVGuide = 1;
  view_.dragState = DragState::VerticalGuide;
  GuideAttachment attachment;
  attachment.x = 10;
  attachment.y = 10;
  attachment.width = 40;
  attachment.height = 20;
  view_.attachments = {attachment};
  PresentView(view_);
  EXPECT_EQ(Pixel(27, 10), TestColours().grayText);
  EXPECT_EQ(Pixel(57, 12), TestColours().grayText) << "other guide's marker";
  EXPECT_EQ(Pixel(87, 12), TestColours().windowText) << "active guide's marker";
  EXPECT_EQ(Pixel(80, 20), kActiveGuideColour);
  EXPECT_EQ(Pixel(30, 30), kAttachmentColour) << "attachment's dotted rectangle";
  EXPECT_EQ(Pixel(31, 30), 0xFFFFFFU);
}

// The anchor is in canvas units and maps to client (30, 30). The mouse position is read in client
// units.
TEST_F(ViewWindow, BandShowsOnlyWhileTheMouseIsOverTheCanvas) {
  Editing(200, 150);
  view_.dragState = DragState::Band;
  view_.anchorX = 10;
  view_.anchorY = 10;
  view_.mouseX = 60;
  view_.mouseY = 50;
  PresentView(view_);
  EXPECT_EQ(Pixel(30, 30), 0U) << "anchor corner at client (30, 30), black";
  EXPECT_EQ(Pixel(31, 30), 0xFFFFFFU);
  EXPECT_EQ(Pixel(60, 50), kCanvasColour) << "the mouse corner itself stays undrawn";
  // Client x 199 is past the last canvas pixel at 197, so the band disappears.
  view_.mouseX = 199;
  PresentView(view_);
  EXPECT_EQ(Pixel(30, 30), kCanvasColour);
}

// At 21 pixels the canvas would start at 20, and that column is taken by the frame. Only the
// rulers and rings remain, and no canvas pixel shows.
TEST_F(ViewWindow, TinyClientAreaStillDrawsFrameAndRulers) {
  Editing(21, 21);
  ASSERT_EQ(view_.windowBuffer.width(), 21);
  EXPECT_EQ(Pixel(18, 2), TestColours().buttonShadow) << "top ruler's edge";
  EXPECT_EQ(Pixel(2, 18), TestColours().buttonShadow) << "left ruler's edge";
  EXPECT_EQ(Pixel(18, 18), TestColours().buttonShadow) << "the canvas frame";
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 21; ++x) {
      EXPECT_NE(Pixel(x, y), kCanvasColour) << "no canvas area at " << x << "," << y;
    }
  }
  Editing(0, 0);
  EXPECT_TRUE(view_.windowBuffer.empty());
}

// Mode 2 drops the window buffer and does not present, but it still composes the canvas.
TEST_F(ViewWindow, RenderOnlyModeShowsNothing) {
  Editing(100, 100);
  const int before = host_.presentations;
  SendViewRequest(view_, {GVM_SETMODE, nullptr, 2, 0});
  EXPECT_EQ(host_.presentations, before);
  EXPECT_TRUE(view_.windowBuffer.empty());
  EXPECT_EQ(view_.canvas.at(0, 0), kCanvasColour) << "the canvas is still composed";
}

// Mode 3 is ignored, and an unknown message number returns 0.
TEST_F(ViewWindow, UnknownModeChangesNothing) {
  Editing(100, 100);
  SendViewRequest(view_, {GVM_SETMODE, nullptr, 3, 0});
  EXPECT_EQ(view_.viewMode, ViewMode::Editing);
  EXPECT_EQ(SendViewRequest(view_, {static_cast<ViewMessage>(0x403), nullptr, 0, 0}), 0);
}

// The point is packed into the last field. Four identical resize frames at (12, 12), 30 by 30, use
// images 100 to 108, one for each piece, and item 3 is selected.
TEST_F(ViewWindow, HitTestRequest) {
  Editing(100, 100);
  EXPECT_EQ(SendViewRequest(view_, {GVM_HITTEST, nullptr, 0, PackPoint(0, 0)}), -1)
      << "no page yet";
  const GumpItem frame = Item(ItemResizePic).At(12, 12).Size(30, 30).Image(100);
  for (uint32_t id = 100; id <= 108; ++id) {
    PutGumpImage(*data_, id, {"g"});
  }
  for (int i = 0; i < 4; ++i) {
    AppendItem(page_, frame);
  }
  page_[3].selected = 1;
  SendViewRequest(view_, {GVM_SETPAGE, &page_, 0, 0});
  // Point (5, 5) lies outside every frame but is over the selected item's handle. Point (20, 20)
  // lies inside all four frames and still gives 3.
  EXPECT_EQ(SendViewRequest(view_, {GVM_HITTEST, nullptr, 0, PackPoint(5, 5)}), 3)
      << "over the top-left handle of item 3";
  EXPECT_EQ(SendViewRequest(view_, {GVM_HITTEST, nullptr, 0, PackPoint(20, 20)}), 3);
  EXPECT_EQ(SendViewRequest(view_, {GVM_HITTEST, nullptr, 0, PackPoint(100, 200)}), -1);
  EXPECT_EQ(SendViewRequest(view_, {GVM_HITTEST, nullptr, 0, PackPoint(-1, 5)}), -1)
      << "a negative point reads as a large unsigned one";
}

// Client points are posted in canvas units, with y in the high 16 bits and x in the low 16 bits.
// In mode 1, client (100, 8) becomes canvas (80, -12), which packs as 0xFFF4 and 0x0050. Mode 0
// subtracts 2 from each coordinate, and mode 2 subtracts nothing.
TEST_F(ViewWindow, RightButtonPostsCanvasPointsPerMode) {
  struct Case {
    uint8_t mode;
    bool down;
    int x, y;
    ViewMessage message;
    uint32_t lParam;
  };
  const Case cases[] = {
      {1, true, 100, 8, GVN_RBUTTONDOWN, 0xFFF40050},  // canvas (80, -12)
      {1, false, 25, 30, GVN_RBUTTONUP, (10U << 16) | 5U},
      {0, true, 25, 30, GVN_RBUTTONDOWN, (28U << 16) | 23U},
      {2, true, 25, 30, GVN_RBUTTONDOWN, (30U << 16) | 25U},
  };
  for (const Case& c : cases) {
    host_.notifications.clear();
    SendViewRequest(view_, {GVM_SETMODE, nullptr, c.mode, 0});
    ViewRightButton(view_, c.down, c.x, c.y);
    ASSERT_EQ(host_.notifications.size(), 1U);
    EXPECT_EQ(host_.notifications[0].message, c.message);
    EXPECT_EQ(host_.notifications[0].lParam, c.lParam) << int{c.mode};
  }
}

// The edited page is empty, so the red pixel at canvas (5, 0) can only come from the background
// page. Passing nullptr removes the background again.
TEST_F(ViewWindow, BackgroundPageIsDrawnUnderTheEditedPage) {
  Editing(100, 100);
  GumpPage background;
  InitPage(background);
  AppendItem(background, Item(ItemGumpPic).At(5, 0).Image(1));
  SendViewRequest(view_, {GVM_SETBACKGROUND, &background, 0, 0});
  SendViewRequest(view_, {GVM_SETPAGE, &page_, 0, 0});
  EXPECT_EQ(view_.canvas.at(5, 0), 0xFF0000U);
  SendViewRequest(view_, {GVM_SETBACKGROUND, nullptr, 0, 0});
  EXPECT_EQ(view_.canvas.at(5, 0), kCanvasColour);
}

}  // namespace
