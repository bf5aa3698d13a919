#include "view/selection_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "document/document.h"
#include "one_item_page.h"
#include "support/image_fixtures.h"
#include "support/item_builders.h"

namespace {

class SelectionMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = std::make_unique<ClientData>();
    view_.data = data_.get();
    view_.viewMode = ViewMode::Editing;
    InitPage(page_);
    view_.editedPage = &page_;
    // A fully opaque 1 x 1 frame piece set: frames draw as solid blocks.
    for (uint32_t id = 100; id <= 108; ++id) {
      PutGumpImage(*data_, id, {"r"});
    }
    PutGumpImage(*data_, 1, {"b"});
  }

  GumpItem& Add(ItemType type, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t id) {
    const GumpItem item = Item(type).At(x, y).Size(w, h).Image(id).Selected();
    return page_[static_cast<uint32_t>(AppendItem(page_, item))];
  }

  uint32_t Hit(int x, int y) const { return HitTestAt(view_.hitMap, x, y); }

  std::unique_ptr<ClientData> data_;
  ViewState view_;
  GumpPage page_;
};

TEST_F(SelectionMarks, LiveHandlesCarryTheirEdgesInTheHitMap) {
  Add(ItemResizePic, 0, 0, 2, 2, 100);  // index 0, filler
  Add(ItemResizePic, 30, 40, 20, 10, 100).selected = 1;
  page_[0].selected = 0;
  ComposePage(view_);
  // MX = 30 + 10 - 3 = 37, MY = 40 + 5 - 3 = 42.
  struct Case {
    int x, y;
    uint32_t expected;
  };
  const Case cases[] = {
      {23, 33, 1 | HandleTop | HandleLeft},
      {29, 39, 1 | HandleTop | HandleLeft},
      {37, 33, 1 | HandleTop},
      {43, 39, 1 | HandleTop},
      {50, 33, 1 | HandleTop | HandleRight},
      {23, 42, 1 | HandleLeft},
      {50, 48, 1 | HandleRight},
      {23, 50, 1 | HandleBottom | HandleLeft},
      {37, 56, 1 | HandleBottom},
      {56, 56, 1 | HandleBottom | HandleRight},
      {36, 33, NoItem},  // the hatched band between handles is not a handle
      {35, 45, 1},       // the item's own pixels
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hit(c.x, c.y), c.expected) << c.x << "," << c.y;
  }
  EXPECT_EQ(view_.canvas.at(23, 33), view_.colours.highlight);
  EXPECT_EQ(view_.canvas.at(56, 56), view_.colours.highlight);
}

TEST_F(SelectionMarks, HatchedBandsFollowTheSurfaceOrigin) {
  Add(ItemGumpPic, 16, 16, 40, 8, 1);
  ComposePage(view_);
  // Top band rows 9..15 left of the top-middle handle (33..39), and the left
  // band: hatch pixels on the diagonals of the 8 x 8 cell, white between.
  auto expected = [](int x, int y) {
    const bool hatch = (x % 8) == (y % 8) || (x % 8) == 7 - (y % 8);
    return hatch ? kMarkColour : 0xFFFFFFU;
  };
  for (int y = 9; y < 16; ++y) {
    for (int x = 16; x < 33; ++x) {
      EXPECT_EQ(view_.canvas.at(x, y), expected(x, y)) << x << "," << y;
    }
  }
  for (int y = 16; y < 16 + 8; ++y) {
    if (y >= 17 && y < 24) {
      continue;  // the middle-left handle
    }
    for (int x = 9; x < 16; ++x) {
      EXPECT_EQ(view_.canvas.at(x, y), expected(x, y)) << x << "," << y;
    }
  }
}

TEST_F(SelectionMarks, OtherItemsGetOutlinedHandlesOutsideTheHitMap) {
  Add(ItemGumpPic, 20, 20, 40, 40, 1);
  ComposePage(view_);
  // Top-left handle (13, 13)-(20, 20): outline in the mark colour, window inside.
  EXPECT_EQ(view_.canvas.at(13, 13), kMarkColour);
  EXPECT_EQ(view_.canvas.at(19, 16), kMarkColour);
  EXPECT_EQ(view_.canvas.at(16, 16), view_.colours.window);
  EXPECT_EQ(Hit(16, 16), NoItem);
  EXPECT_EQ(Hit(20, 20), 0U);
}

TEST_F(SelectionMarks, HandleWinsOverALaterItem) {
  Add(ItemResizePic, 10, 10, 20, 20, 100);
  GumpItem& later = Add(ItemResizePic, 25, 25, 20, 20, 100);
  later.selected = 0;
  ComposePage(view_);
  EXPECT_EQ(Hit(32, 32), 0 | HandleBottom | HandleRight);
  EXPECT_EQ(Hit(40, 40), 1U);
}

TEST_F(SelectionMarks, EmptyResizableItemStacksItsHandlesLaterWins) {
  Add(ItemSizedText, 100, 100, 0, 0, 0);
  ComposePage(view_);
  // MX = 97, MY = 97: the bottom-right handle (100..106) is drawn last.
  EXPECT_EQ(Hit(100, 100), HandleBottom | HandleRight);
  EXPECT_EQ(Hit(93, 93), HandleTop | HandleLeft);
  EXPECT_EQ(Hit(97, 93), HandleTop);
  EXPECT_EQ(Hit(99, 93), HandleTop);  // top-middle covers top-left's right part
  EXPECT_EQ(Hit(93, 100), HandleBottom | HandleLeft);
  EXPECT_EQ(Hit(97, 100), HandleBottom);
}

TEST_F(SelectionMarks, BackgroundPageMarksAreDrawnButTakeNoEntries) {
  GumpPage background;
  InitPage(background);
  AppendItem(background, Item(ItemResizePic).At(50, 50).Size(10, 10).Image(100).Selected());
  view_.backgroundPage = &background;
  Add(ItemGumpPic, 43, 43, 1, 1, 1).selected = 0;
  ComposePage(view_);
  EXPECT_EQ(Hit(45, 45), NoItem);
  EXPECT_EQ(view_.canvas.at(45, 45), view_.colours.highlight);
  EXPECT_EQ(view_.canvas.at(43, 43), PictureColour('b')) << "edited page drawn over it";
  EXPECT_EQ(Hit(43, 43), 0U);
}

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Marks of items from the ends of the 32-bit range: the handles and bands
// that reach the canvas are where the item's edges put them, and those that
// do not leave nothing behind.
TEST_F(SelectionMarks, ExtremePositionsAndSizesMarkWhatReachesTheCanvas) {
  struct Probe {
    int x, y;
    uint32_t expected;
  };
  struct Case {
    const char* name;
    GumpItem item;
    std::vector<Probe> probes;  // none: no entry anywhere
  };
  const Case cases[] = {
      {"frame far wider than the canvas",
       Item(ItemResizePic).At(50, 100).Size(kMax, 40).Image(100).Selected(),
       // MY = 100 + 20 - 3 = 117; the top-middle handle lies far right.
       {{45, 95, HandleTop | HandleLeft},
        {45, 120, HandleLeft},
        {45, 142, HandleBottom | HandleLeft},
        {1000, 95, NoItem},
        {1000, 120, 0},
        {1000, 142, NoItem}}},
      {"frame ending at the canvas's left edge",
       Item(ItemResizePic).At(kMin, 100).Size(kMax, 40).Image(100).Selected(),
       {{2, 95, HandleTop | HandleRight},
        {2, 120, HandleRight},
        {2, 142, HandleBottom | HandleRight},
        {8, 120, NoItem}}},
      {"frame with the most negative size",
       Item(ItemResizePic).At(-100, -100).Size(kMin, kMin).Image(100).Selected(),
       {}},
      {"frame at the far end of the range",
       Item(ItemResizePic).At(kMax, kMax).Size(kMax, kMax).Image(100).Selected(),
       {}},
      {"sized text at the far end of the range",
       Item(ItemSizedText).At(kMax - 3, kMax - 3).Size(5, 5).Selected(),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GumpPage page;
    ComposeOneItem(view_, page, c.item);
    for (const Probe& p : c.probes) {
      EXPECT_EQ(Hit(p.x, p.y), p.expected) << p.x << "," << p.y;
    }
    if (c.probes.empty()) {
      EXPECT_EQ(std::count(view_.hitMap.begin(), view_.hitMap.end(), NoItem),
                static_cast<std::ptrdiff_t>(view_.hitMap.size()));
    }
  }
  // The hatched band of the wide frame runs on to the canvas's edge.
  GumpPage page;
  ComposeOneItem(view_, page, Item(ItemGumpPic).At(50, 100).Size(kMax, 40).Image(1).Selected());
  for (const int x : {1016, 1020, 1023}) {
    const bool hatch = (x % 8) == (95 % 8) || (x % 8) == 7 - (95 % 8);
    EXPECT_EQ(view_.canvas.at(x, 95), hatch ? kMarkColour : 0xFFFFFFU) << x;
  }
}

}  // namespace
