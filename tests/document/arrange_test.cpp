/*
 * Tests the arrange commands on a page: align, distribute, same size and moving items between
 * layers, plus the selection order that align and size matching rely on. PageOf builds pages from
 * item builders. Boxes reduces a page to positions and sizes, so whole pages compare in one check
 * and print readably through PrintTo. The reference item is the one EarliestSelected names, which
 * is the item selected first, not the lowest layer. Each command returns false and leaves the page
 * alone when too few items are selected. History records each command as one undoable step, but it
 * ignores a change of selection order alone.
 */
#include "document/arrange.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "document/history.h"
#include "support/item_builders.h"

namespace {

// Holds position and size only, so comparisons ignore selection and other item fields; the
// defaulted == compares all four members.
struct Box {
  int32_t x, y, width, height;
  bool operator==(const Box&) const = default;
};

// googletest finds this through argument-dependent lookup and prints a Box in failures as "(x, y)
// w x h".
void PrintTo(const Box& box, std::ostream* out) {
  *out << "(" << box.x << ", " << box.y << ") " << box.width << " x " << box.height;
}

std::vector<Box> Boxes(const GumpPage& page) {
  std::vector<Box> boxes;
  for (const GumpItem& item : page) {
    boxes.push_back({item.x, item.y, item.width, item.height});
  }
  return boxes;
}

// InitPage must come first to give the page its slots. AppendItem's result is not checked, so
// callers pass only a handful of items.
GumpPage PageOf(const std::vector<GumpItem>& items) {
  GumpPage page;
  InitPage(page);
  for (const GumpItem& item : items) {
    AppendItem(page, item);
  }
  return page;
}

// Selection order follows the list, so the first index listed becomes the earliest selected.
void SelectInOrder(GumpPage& page, const std::vector<uint32_t>& indices) {
  for (const uint32_t index : indices) {
    AddToSelection(page, index);
  }
}

TEST(SelectionOrder, TheEarliestSelectedItemIsTheOneSelectedFirst) {
  GumpPage page = PageOf({Item(ItemGumpPic), Item(ItemGumpPic), Item(ItemGumpPic)});
  EXPECT_EQ(EarliestSelected(page), -1);
  SelectInOrder(page, {2, 0});
  EXPECT_EQ(EarliestSelected(page), 2) << "not the lowest in layer order";
  // Item 2 is already selected; selecting it again must not move it behind item 1, which is
  // selected next.
  AddToSelection(page, 2);
  SelectInOrder(page, {1});
  EXPECT_EQ(EarliestSelected(page), 2) << "selecting a selected item again keeps its place";

  page[2].selected = 0;  // deselected: the next one in order leads
  EXPECT_EQ(EarliestSelected(page), 0);
  AddToSelection(page, 2);
  EXPECT_EQ(EarliestSelected(page), 0) << "selected again, it comes last";

  ClearSelection(page);
  for (GumpItem& item : page) {
    item.selected = 1;  // all at once, as Select All does
    item.selectionOrder.value = 7;
  }
  EXPECT_EQ(EarliestSelected(page), 0) << "of items selected together, the lowest layer";
}

// The two documents differ only in which item was selected first. ASSERT_NE proves that difference
// is real before Record is expected to return false, meaning no history step is made.
TEST(SelectionOrder, IsNoChangeOfTheDesign) {
  Document before;
  SetUpDocument(before);
  AppendItem(before.currentPage(), Item(ItemGumpPic).At(1, 2));
  AppendItem(before.currentPage(), Item(ItemGumpPic).At(3, 4));
  SelectInOrder(before.currentPage(), {0, 1});
  Document after = before;
  ClearSelection(after.currentPage());
  SelectInOrder(after.currentPage(), {1, 0});
  ASSERT_NE(EarliestSelected(before.currentPage()), EarliestSelected(after.currentPage()));

  History history;
  EXPECT_FALSE(history.Record("Select", before, after));
}

// Four items; the frame at layer 1 is selected first, so it leads although
// the item below it is selected too.
GumpPage ArrangedPage() {
  GumpPage page = PageOf({
      Item(ItemGumpPic).At(10, 20).Size(40, 30), Item(ItemResizePic).At(100, 50).Size(21, 11),
      Item(ItemSizedText).At(5, 200).Size(10, 60),
      Item(ItemGumpPic).At(300, 300).Size(8, 8),  // not selected
  });
  // Selects item 1, the frame at (100, 50) sized 21 x 11, first, so it is the reference for align
  // and size. Item 3 stays unselected.
  SelectInOrder(page, {1, 0, 2});
  return page;
}

// All reference lines come from the frame. For Right, edges line up at 121, so the 40-wide image
// moves to x 81 and the 10-wide text to 111. For Bottom, edges line up at 61, which puts the
// 60-tall text at y 1. The vertical centre is 50 + 11 / 2 = 55, so the 30-tall image goes to y 40.
TEST(Arrange, AlignsTheSelectionToTheItemSelectedFirst) {
  struct Case {
    AlignLine line;
    std::vector<Box> expected;
  };
  const Box frame{100, 50, 21, 11};
  const Box loose{300, 300, 8, 8};
  const std::vector<Case> cases = {
      {AlignLine::Left, {{100, 20, 40, 30}, frame, {100, 200, 10, 60}, loose}},
      {AlignLine::Right, {{81, 20, 40, 30}, frame, {111, 200, 10, 60}, loose}},
      // The frame's centre is 100 + 21 / 2 = 110.
      {AlignLine::HorizontalCentre, {{90, 20, 40, 30}, frame, {105, 200, 10, 60}, loose}},
      {AlignLine::Top, {{10, 50, 40, 30}, frame, {5, 50, 10, 60}, loose}},
      {AlignLine::Bottom, {{10, 31, 40, 30}, frame, {5, 1, 10, 60}, loose}},
      {AlignLine::VerticalCentre, {{10, 40, 40, 30}, frame, {5, 25, 10, 60}, loose}},
  };
  for (const Case& c : cases) {
    GumpPage page = ArrangedPage();
    EXPECT_TRUE(AlignSelection(page, c.line));
    EXPECT_EQ(Boxes(page), c.expected) << static_cast<int>(c.line);
    EXPECT_EQ(EarliestSelected(page), 1) << "the selection stays as it was";
  }
}

TEST(Arrange, DistributesTheGapsEvenly) {
  struct Case {
    std::string what;
    Direction direction;
    std::vector<GumpItem> items;  // every one selected, in this layer order
    std::vector<int32_t> expected;
  };
  // Puts the near edge and size along d and fixes the other axis at 7 with size 5. The loop can
  // then check that the cross axis never moves.
  auto at = [](int32_t near, int32_t size, Direction d) -> GumpItem {
    return d == Direction::Horizontal ? Item(ItemGumpPic).At(near, 7).Size(size, 5)
                                      : Item(ItemGumpPic).At(7, near).Size(5, size);
  };
  std::vector<Case> cases;
  for (const Direction d : {Direction::Horizontal, Direction::Vertical}) {
    // Ordered by position, not by layer: 0 (w 10), 30 (w 30), 70 (w 5), 100.
    // The 55 pixels between 10 and 100 less the inner items' 35 make gaps of
    // 18, 18 and 19.
    cases.push_back({"sizes differ",
                     d,
                     {at(100, 20, d), at(0, 10, d), at(70, 5, d), at(30, 30, d)},
                     {100, 0, 76, 28}});
    // The first item's far edge is at 50 and the last item's near edge at 20, a span of -30. Less
    // the middle item's 50 this leaves -80 for two gaps of -40 each, so the middle item lands at
    // 50 - 40 = 10.
    cases.push_back({"overlapping items get equal negative gaps",
                     d,
                     {at(0, 50, d), at(10, 50, d), at(20, 50, d)},
                     {0, 10, 20}});
    // The span is 19 - 50 = -31, and less 50 it is -81. Half of that, -40.5, rounds down, so the
    // first gap is -41 and the middle item sits at 9. That leaves the last gap at -40.
    cases.push_back({"odd negative gaps round down",
                     d,
                     {at(0, 50, d), at(3, 50, d), at(19, 50, d)},
                     {0, 9, 19}});
  }
  for (const Case& c : cases) {
    GumpPage page = PageOf(c.items);
    for (GumpItem& item : page) {
      item.selected = 1;
    }
    AppendItem(page, at(40, 3, c.direction));  // not selected: stays
    EXPECT_TRUE(DistributeSelection(page, c.direction)) << c.what;
    std::vector<int32_t> nears;
    for (const GumpItem& item : page) {
      nears.push_back(c.direction == Direction::Horizontal ? item.x : item.y);
      EXPECT_EQ(c.direction == Direction::Horizontal ? item.y : item.x, 7) << c.what;
    }
    std::vector<int32_t> expected = c.expected;
    expected.push_back(40);
    EXPECT_EQ(nears, expected) << c.what;
  }
}

// Positions never change. Same Width takes the text from 10 to 21 wide, and Same Height takes it
// from 60 to 11 tall.
TEST(Arrange, SameSizeChangesOnlyTheKindsWithASizeOfTheirOwn) {
  for (const Direction d : {Direction::Horizontal, Direction::Vertical}) {
    GumpPage page = ArrangedPage();
    // The gump image below the frame is selected too; it keeps its size.
    EXPECT_TRUE(MatchSelectionSize(page, d));
    const std::vector<Box> expected =
        d == Direction::Horizontal
            ? std::vector<Box>{{10, 20, 40, 30},
                               {100, 50, 21, 11},
                               {5, 200, 21, 60},
                               {300, 300, 8, 8}}
            : std::vector<Box>{
                  {10, 20, 40, 30}, {100, 50, 21, 11}, {5, 200, 10, 11}, {300, 300, 8, 8}};
    EXPECT_EQ(Boxes(page), expected);
  }
  // A gump image selected first gives its size to the frame.
  GumpPage page = ArrangedPage();
  ClearSelection(page);
  SelectInOrder(page, {0, 1});
  EXPECT_TRUE(MatchSelectionSize(page, Direction::Horizontal));
  EXPECT_EQ(page[1].width, 40);
}

// Distributing needs at least three selected items; align and size matching need at least two.
// Below that, each returns false and every box stays as it was.
TEST(Arrange, TooFewSelectedItemsLeaveThePageAlone) {
  GumpPage page = ArrangedPage();
  page[2].selected = 0;  // two left: enough to align, too few to distribute
  const std::vector<Box> two = Boxes(page);
  EXPECT_FALSE(DistributeSelection(page, Direction::Horizontal));
  EXPECT_EQ(Boxes(page), two);
  page[0].selected = 0;
  EXPECT_FALSE(AlignSelection(page, AlignLine::Left));
  EXPECT_FALSE(MatchSelectionSize(page, Direction::Vertical));
  EXPECT_EQ(Boxes(page), two);
}

// Every command is a change the history takes back and brings back whole.
TEST(Arrange, EachCommandIsOneStepOfTheHistory) {
  // Labels are the history step names. The layer command moves items 0 and 2 to position 4, the
  // top of the four-item page.
  const std::vector<std::pair<std::string, std::function<bool(GumpPage&)>>> commands = {
      {"Align Left", [](GumpPage& p) { return AlignSelection(p, AlignLine::Left); }},
      {"Align Right", [](GumpPage& p) { return AlignSelection(p, AlignLine::Right); }},
      {"Align Top", [](GumpPage& p) { return AlignSelection(p, AlignLine::Top); }},
      {"Align Bottom", [](GumpPage& p) { return AlignSelection(p, AlignLine::Bottom); }},
      {"Align Centres", [](GumpPage& p) { return AlignSelection(p, AlignLine::HorizontalCentre); }},
      {"Align Middles", [](GumpPage& p) { return AlignSelection(p, AlignLine::VerticalCentre); }},
      {"Distribute Horizontally",
       [](GumpPage& p) { return DistributeSelection(p, Direction::Horizontal); }},
      {"Distribute Vertically",
       [](GumpPage& p) { return DistributeSelection(p, Direction::Vertical); }},
      {"Same Width", [](GumpPage& p) { return MatchSelectionSize(p, Direction::Horizontal); }},
      {"Same Height", [](GumpPage& p) { return MatchSelectionSize(p, Direction::Vertical); }},
      {"Layer Order",
       [](GumpPage& p) {
         const std::vector<uint32_t> moved = {0, 2};
         return MoveItemsToLayer(p, moved, 4);
       }},
  };
  for (const auto& [name, command] : commands) {
    Document before;
    SetUpDocument(before);
    before.currentPage() = ArrangedPage();
    Document document = before;
    // Each command must both report a change and really alter a box; otherwise the undo and redo
    // checks below would prove nothing.
    ASSERT_TRUE(command(document.currentPage())) << name;
    const std::vector<Box> arranged = Boxes(document.currentPage());
    ASSERT_NE(arranged, Boxes(before.currentPage())) << name;

    History history;
    ASSERT_TRUE(history.Record(name, before, document)) << name;
    ASSERT_TRUE(history.Undo(document)) << name;
    EXPECT_EQ(Boxes(document.currentPage()), Boxes(before.currentPage())) << name;
    // One Record makes exactly one step, so a single undo empties the undo side.
    EXPECT_FALSE(history.CanUndo()) << name;
    ASSERT_TRUE(history.Redo(document)) << name;
    EXPECT_EQ(Boxes(document.currentPage()), arranged) << name;
  }
}

// Positions count the places between items, from 0 at the bottom to 5 at the top of five items.
// The moved items keep their layer order, not the order listed: {3, 1} to 0 gives 1, 3 first. {0,
// 4} to 2 puts them before tag 2. Moving 2 to 2 or to 3 changes nothing, since both places sit
// beside it, yet still reports true. An empty list also reports true. An index past the page, a
// repeated index or a position past 5 is refused.
TEST(Arrange, MovesItemsBetweenLayersKeepingTheirOrder) {
  struct Case {
    std::vector<uint32_t> indices;
    uint32_t position;
    bool moved;
    std::vector<int32_t> expected;  // tags bottom first
  };
  const std::vector<Case> cases = {
      {{1}, 5, true, {0, 2, 3, 4, 1}},    {{3, 1}, 0, true, {1, 3, 0, 2, 4}},
      {{0, 4}, 2, true, {1, 0, 4, 2, 3}}, {{2}, 2, true, {0, 1, 2, 3, 4}},
      {{2}, 3, true, {0, 1, 2, 3, 4}},    {{}, 1, true, {0, 1, 2, 3, 4}},
      {{5}, 0, false, {0, 1, 2, 3, 4}},   {{1, 1}, 0, false, {0, 1, 2, 3, 4}},
      {{1}, 6, false, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    std::vector<GumpItem> items;
    for (int32_t tag = 0; tag < 5; ++tag) {
      // Each item's x is its tag, so the layer order can be read back from x.
      items.push_back(Item(ItemGumpPic).At(tag, 0));
    }
    GumpPage page = PageOf(items);
    EXPECT_EQ(MoveItemsToLayer(page, c.indices, c.position), c.moved) << c.position;
    std::vector<int32_t> tags;
    for (const GumpItem& item : page) {
      tags.push_back(item.x);
    }
    EXPECT_EQ(tags, c.expected) << c.position;
  }
}

}  // namespace
