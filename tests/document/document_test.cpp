/*
 * Tests page storage and document set-up. A page starts with 8 zeroed slots and grows by 16 when
 * full. It refuses items past kMaxItemsPerPage. After a removal with 24 or more slots spare, it
 * shrinks to count + 8. MoveItem, ReplaceItems and the selection queries run on pages whose items
 * carry a tag in x, read back by Tags. SetUpDocument resets all ten pages and the editing state;
 * AppendSampleItems puts four items on page 1 using the size lookups it is given.
 */
#include "document/document.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/item_builders.h"

namespace {

// The tag goes in x so page order can be checked; items are unselected unless asked.
GumpItem Tagged(int32_t tag, uint8_t selected = 0) {
  return Item(ItemGumpPic).At(tag, 0).Selected(selected);
}

GumpPage PageOf(const std::vector<int32_t>& tags) {
  GumpPage page;
  InitPage(page);
  for (int32_t tag : tags) {
    AppendItem(page, Tagged(tag));
  }
  return page;
}

std::vector<int32_t> Tags(const GumpPage& page) {
  std::vector<int32_t> tags;
  for (const GumpItem& item : page) {
    tags.push_back(item.x);
  }
  return tags;
}

// InitPage gives slots only to a page without any, so calling it again keeps existing items.
TEST(GumpPageStorage, InitPageGivesEightSlotsOnceOnly) {
  GumpPage page;
  InitPage(page);
  EXPECT_EQ(page.capacity(), 8U);
  EXPECT_EQ(page.storage().size(), 8U);
  EXPECT_EQ(page.size(), 0U);
  AppendItem(page, Tagged(1));
  InitPage(page);
  EXPECT_EQ(page.size(), 1U) << "a page with slots is left alone";
}

// Capacity goes 8, then 24 on the 9th append, then 40 on the 25th. Each growth adds 16 slots at
// once, and the new spare slots are zero-filled.
TEST(GumpPageStorage, GrowsBySixteenWhenFull) {
  GumpPage page;
  InitPage(page);
  std::vector<uint32_t> capacities;
  for (int32_t i = 0; i < 25; ++i) {
    EXPECT_EQ(AppendItem(page, Tagged(i)), i);
    capacities.push_back(page.capacity());
  }
  EXPECT_EQ(capacities[7], 8U);
  EXPECT_EQ(capacities[8], 24U) << "the 9th item";
  EXPECT_EQ(capacities[23], 24U);
  EXPECT_EQ(capacities[24], 40U) << "the 25th item";
  EXPECT_EQ(page.storage().size(), 40U);
  EXPECT_EQ(Tags(page).back(), 24);
  // Slot 25 is the first one past the last item, at 24.
  EXPECT_EQ(page.storage()[25], GumpItem{}) << "spare slots stay zero";
}

// Past kMaxItemsPerPage, AppendItem returns -1, and neither the count nor the capacity changes.
TEST(GumpPageStorage, RefusesAnItemBeyondTheHitMapLimit) {
  GumpPage page;
  InitPage(page);
  for (uint32_t i = 0; i < kMaxItemsPerPage; ++i) {
    ASSERT_EQ(AppendItem(page, Tagged(1)), static_cast<int>(i));
  }
  const uint32_t capacity = page.capacity();
  EXPECT_EQ(AppendItem(page, Tagged(2)), -1);
  EXPECT_EQ(page.size(), kMaxItemsPerPage);
  EXPECT_EQ(page.capacity(), capacity);
}

// The kept items close up in order. Slot 2, freed as five items become two, is zeroed, and
// capacity 8 stays because only 6 slots are spare.
TEST(GumpPageRemoval, KeepsUnselectedItemsInOrder) {
  GumpPage page = PageOf({10, 11, 12, 13, 14});
  page[0].selected = 1;
  page[2].selected = 1;
  page[3].selected = 1;
  RemoveSelectedItems(page);
  EXPECT_EQ(Tags(page), (std::vector<int32_t>{11, 14}));
  EXPECT_EQ(page.capacity(), 8U);
  EXPECT_EQ(page.storage()[2], GumpItem{});
}

TEST(GumpPageRemoval, ShrinksWithNothingSelected) {
  struct Case {
    uint32_t capacity;
    uint32_t count;
    uint32_t expectedCapacity;
  };
  const Case cases[] = {
      {40, 10, 18},  // 30 spare slots: shrinks to count + 8
      {40, 16, 24},  // exactly 24 spare: shrinks
      {40, 17, 40},  // 23 spare: stays
      {24, 0, 24},   // empty page: removal does nothing at all
  };
  for (const Case& c : cases) {
    // Built with a given capacity, so appends up to it fill spare slots without growing the page.
    GumpPage page(c.capacity);
    for (uint32_t i = 0; i < c.count; ++i) {
      ASSERT_EQ(AppendItem(page, Tagged(static_cast<int32_t>(i))), static_cast<int>(i));
    }
    ASSERT_EQ(page.capacity(), c.capacity) << "filling the spare slots does not grow the page";
    RemoveSelectedItems(page);
    EXPECT_EQ(page.capacity(), c.expectedCapacity) << c.capacity << " slots, " << c.count;
    EXPECT_EQ(page.storage().size(), c.expectedCapacity);
    EXPECT_EQ(page.size(), c.count);
    EXPECT_EQ(Tags(page).size(), c.count);
  }
}

// Thirty appends grow the page to 40 slots. Removing 28 leaves 2 items with 38 spare, so it
// shrinks to 2 + 8 = 10.
TEST(GumpPageRemoval, RemovingManyFromAGrownPageShrinksIt) {
  GumpPage page;
  InitPage(page);
  for (int32_t i = 0; i < 30; ++i) {
    AppendItem(page, Tagged(i, i >= 2 ? 1 : 0));
  }
  ASSERT_EQ(page.capacity(), 40U);
  RemoveSelectedItems(page);
  EXPECT_EQ(Tags(page), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(page.capacity(), 10U);
}

// Targets count the places between items: 0 is below all three and 3 is above all three. Moving
// item 1 to 3 puts it on top at index 2, while targets 1 and 2 leave it in place. Targets below 0
// or above 3 act as the ends. An index outside the page returns -1 and changes nothing.
TEST(GumpPageLayers, MoveItemTargets) {
  struct Case {
    const char* what;
    uint32_t index;
    int64_t target;
    int expectedIndex;
    std::vector<int32_t> expectedOrder;
  };
  const Case cases[] = {
      {"topmost of item 0", 0, 3, 2, {1, 2, 0}},
      {"bottommost of item 2", 2, 0, 0, {2, 0, 1}},
      {"one up on the topmost", 2, 4, 2, {0, 1, 2}},
      {"one down on the bottommost", 0, -1, 0, {0, 1, 2}},
      {"one up in the middle", 1, 3, 2, {0, 2, 1}},
      {"one down in the middle", 1, 0, 0, {1, 0, 2}},
      {"target just above itself", 1, 2, 1, {0, 1, 2}},
      {"target far above the page", 0, 1000, 2, {1, 2, 0}},
      {"index outside the page", 3, 0, -1, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    GumpPage page = PageOf({0, 1, 2});
    // Selects the moved item, or item 0 when the index is outside the page, so the flag can be
    // checked at the returned index.
    page[c.index < 3 ? c.index : 0].selected = 1;
    EXPECT_EQ(MoveItem(page, c.index, c.target), c.expectedIndex) << c.what;
    EXPECT_EQ(Tags(page), c.expectedOrder) << c.what;
    if (c.expectedIndex >= 0) {
      EXPECT_EQ(page[static_cast<uint32_t>(c.expectedIndex)].selected, 1) << c.what;
    }
  }
}

// Seven items plus two exceed 8 slots, so the page grows to 24; plus twenty they exceed 24 as
// well, so it grows to 40. Of 30 items in 40 slots, removing 26 leaves 36 spare and shrinks the
// page to 4 + 8 = 12. Removing one leaves 11 spare, so 40 stays.
TEST(GumpPageReplace, ReplacesARunKeepingTheRest) {
  struct Case {
    const char* what;
    uint32_t size;  // the page holds tags 0 .. size - 1 in a fresh page's slots
    uint32_t first;
    uint32_t count;
    std::vector<int32_t> incoming;
    std::vector<int32_t> expectedOrder;
    uint32_t expectedCapacity;
  };
  const Case cases[] = {
      {"same length in the middle", 5, 1, 2, {90, 91}, {0, 90, 91, 3, 4}, 8},
      {"fewer in the middle", 5, 1, 3, {90}, {0, 90, 4}, 8},
      {"more in the middle", 5, 2, 1, {90, 91, 92}, {0, 1, 90, 91, 92, 3, 4}, 8},
      {"insertion at the top", 3, 3, 0, {90}, {0, 1, 2, 90}, 8},
      {"insertion at the bottom", 3, 0, 0, {90}, {90, 0, 1, 2}, 8},
      {"removal of everything", 4, 0, 4, {}, {}, 8},
      {"growth past the first slots", 7, 7, 0, {90, 91}, {0, 1, 2, 3, 4, 5, 6, 90, 91}, 24},
      {"growth by more than one step", 7, 0, 0, std::vector<int32_t>(20, 9),
       [] {
         std::vector<int32_t> order(20, 9);
         for (int32_t i = 0; i < 7; ++i) {
           order.push_back(i);
         }
         return order;
       }(),
       40},
      {"shrinks when 24 or more slots fall spare", 30, 2, 26, {}, {0, 1, 28, 29}, 12},
      {"keeps its slots with fewer spare",
       30,
       2,
       1,
       {},
       [] {
         std::vector<int32_t> order{0, 1};
         for (int32_t i = 3; i < 30; ++i) {
           order.push_back(i);
         }
         return order;
       }(),
       40},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> tags;
    for (uint32_t i = 0; i < c.size; ++i) {
      tags.push_back(static_cast<int32_t>(i));
    }
    GumpPage page = PageOf(tags);
    page[0].selected = 1;
    std::vector<GumpItem> incoming;
    for (int32_t tag : c.incoming) {
      incoming.push_back(Item(ItemText).At(tag, 0).Text(std::string(40, 'x')));
    }
    ASSERT_TRUE(ReplaceItems(page, c.first, c.count, incoming)) << c.what;
    EXPECT_EQ(Tags(page), c.expectedOrder) << c.what;
    EXPECT_EQ(page.capacity(), c.expectedCapacity) << c.what;
    for (uint32_t i = page.size(); i < page.capacity(); ++i) {
      EXPECT_EQ(page.storage()[i], GumpItem{}) << c.what << ": spare slot " << i;
    }
    if (c.first > 0) {
      EXPECT_EQ(page[0].selected, 1) << c.what << ": items kept keep their fields";
    }
    // Each incoming item must come out exactly as passed, text included, starting at first.
    for (uint32_t i = 0; i < c.incoming.size(); ++i) {
      EXPECT_EQ(page[c.first + i], incoming[i]) << c.what;
    }
  }
}

// A start past the size, or a run past the end, is refused with the page unchanged. A full page
// refuses any net growth but takes a same-length replacement.
TEST(GumpPageReplace, RefusesRunsOffThePageAndPagesOverTheLimit) {
  GumpPage page = PageOf({0, 1, 2});
  const std::vector<GumpItem> one{Tagged(9)};
  EXPECT_FALSE(ReplaceItems(page, 4, 0, one)) << "starts past the end";
  EXPECT_FALSE(ReplaceItems(page, 2, 2, one)) << "runs past the end";
  EXPECT_EQ(Tags(page), (std::vector<int32_t>{0, 1, 2}));

  GumpPage full;
  InitPage(full);
  for (uint32_t i = 0; i < kMaxItemsPerPage; ++i) {
    ASSERT_GE(AppendItem(full, Tagged(1)), 0);
  }
  const uint32_t capacity = full.capacity();
  EXPECT_FALSE(ReplaceItems(full, 0, 0, one));
  EXPECT_EQ(full.size(), kMaxItemsPerPage);
  EXPECT_EQ(full.capacity(), capacity);
  EXPECT_TRUE(ReplaceItems(full, 5, 1, one)) << "a same-size replacement fits";
  EXPECT_EQ(full[5].x, 9);
}

// A page that never had InitPage gets kFirstPageSlots slots before the replacement goes in.
TEST(GumpPageReplace, GivesAPageWithoutSlotsItsFirstOnes) {
  GumpPage page;
  const std::vector<GumpItem> one{Tagged(9)};
  ASSERT_TRUE(ReplaceItems(page, 0, 0, one));
  EXPECT_EQ(page.capacity(), kFirstPageSlots);
  EXPECT_EQ(Tags(page), (std::vector<int32_t>{9}));
}

// FirstSelected gives the lowest selected index, whatever the selection order: item 3 was selected
// before item 1, yet 1 is returned. A page without slots gives -1.
TEST(GumpPageSelection, Queries) {
  GumpPage page = PageOf({0, 1, 2, 3, 4});
  EXPECT_EQ(CountSelected(page), 0U);
  EXPECT_EQ(FirstSelected(page), -1);
  page[3].selected = 1;
  page[1].selected = 1;
  EXPECT_EQ(CountSelected(page), 2U);
  EXPECT_EQ(FirstSelected(page), 1);
  ClearSelection(page);
  EXPECT_EQ(CountSelected(page), 0U);
  EXPECT_EQ(FirstSelected(page), -1);

  GumpPage empty;
  EXPECT_EQ(FirstSelected(empty), -1);
}

// Every field is set to a non-default value first, so each check shows that SetUpDocument really
// resets that field.
TEST(DocumentSetUp, StartsWithTenEmptyPagesAndDefaults) {
  Document document;
  document.currentPageNumber = 4;
  document.showBackground = 0;
  document.backgroundColour = 0x123456;
  document.customColours[3] = 7;
  document.editItem = Tagged(5);
  document.editButtonName = "OLD";
  document.editButtonCode = 9;
  AppendItem(document.pages[2], Tagged(1));

  SetUpDocument(document);

  for (const GumpPage& page : document.pages) {
    EXPECT_EQ(page.size(), 0U);
    EXPECT_EQ(page.capacity(), 8U);
  }
  EXPECT_EQ(document.currentPageNumber, 1);
  EXPECT_EQ(&document.currentPage(), &document.pages[1]);
  EXPECT_EQ(document.showBackground, 1);
  EXPECT_EQ(document.backgroundColour, 0U);
  EXPECT_EQ(document.customColours, (std::array<uint32_t, 16>{}));
  EXPECT_EQ(document.editItem, GumpItem{});
  EXPECT_TRUE(document.editButtonName.empty());
  EXPECT_EQ(document.editButtonCode, 0);
}

// The lookups know only gump 60970 and art 27. Art 16411 is unknown, so its item stays 0 x 0. The
// resize image keeps 605 x 400 although the gump lookup knows nothing of 5100. Only page 1
// receives items.
TEST(DocumentSetUp, SampleItemsTakeTheirSizesFromTheIndexes) {
  Document document;
  SetUpDocument(document);
  const ImageSizeLookup gumps = [](uint32_t id) -> std::optional<ImageSize> {
    if (id == 60970) {
      return ImageSize{30, 40};
    }
    return std::nullopt;
  };
  const ImageSizeLookup art = [](uint32_t id) -> std::optional<ImageSize> {
    if (id == 27) {
      return ImageSize{44, 44};
    }
    return std::nullopt;  // 16411 missing from these client files
  };
  AppendSampleItems(document, gumps, art);

  const GumpPage& page = document.pages[1];
  ASSERT_EQ(page.size(), 4U);
  struct Expected {
    ItemType type;
    uint32_t imageId;
    int32_t x, y, width, height;
  };
  const Expected expected[] = {
      {ItemResizePic, 5100, 50, 100, 605, 400},
      {ItemTilePic, 16411, 50, 250, 0, 0},
      {ItemTilePic, 27, 0, 250, 44, 44},
      {ItemGumpPic, 60970, 50, 275, 30, 40},
  };
  for (uint32_t i = 0; i < 4; ++i) {
    const GumpItem& item = page[i];
    EXPECT_EQ(item.type, expected[i].type) << i;
    EXPECT_EQ(item.imageId, expected[i].imageId) << i;
    EXPECT_EQ(item.x, expected[i].x) << i;
    EXPECT_EQ(item.y, expected[i].y) << i;
    EXPECT_EQ(item.width, expected[i].width) << i;
    EXPECT_EQ(item.height, expected[i].height) << i;
    EXPECT_EQ(item.selected, 0) << i;
  }
  for (int n : {0, 2, 3, 4, 5, 6, 7, 8, 9}) {
    EXPECT_EQ(document.pages[static_cast<std::size_t>(n)].size(), 0U) << n;
  }
}

}  // namespace
