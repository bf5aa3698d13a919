/*
 * Tests the rules for the second set of element kinds. It covers the defaults a new element gets,
 * the next free element id, and the accept functions of the alpha region, tiled image, check
 * box/radio and text entry dialogs. Each accept function reads typed strings and either returns
 * its first refusal, with that dialog's title, and leaves the item unchanged, or writes the new
 * values into the item. FixtureData provides the switch images 208 to 211 at 19 x 20 and gump 500
 * at 30 x 10, so a test can tell which image an element's size came from. In every dialog the
 * tooltip is checked after all other fields.
 */
#include "dialogs/rules/element_rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/item_builders.h"

namespace {

// Gumps 208 to 211 (the client's switch images, 19 x 20) and 500 (30 x 10).
std::unique_ptr<ClientData> FixtureData() {
  auto data = std::make_unique<ClientData>();
  for (uint32_t id = 208; id <= 211; ++id) {
    data->gumpIndex[id] = ImageEntry{id, 1, 19, 20, 0};
  }
  data->gumpIndex[500] = ImageEntry{500, 1, 30, 10, 0};
  return data;
}

// The expected refusal is the message text paired with the dialog title.
DialogMessage Refusal(const char* text, const char* title) {
  return DialogMessage{text, title};
}

constexpr const char* kSizeRefused = "Width and height must be at least 1 !";

}  // namespace

// The largest radio or entry id, 12, gives 13; the page button's page 9 and the text's hue 90 are
// ignored, or the answer would have been 91.
TEST(NewElement, OffersTheClientsImagesAndAFreeId) {
  Document document;
  SetUpDocument(document);
  AppendItem(document.pages[0], Item(ItemPushButton).Param(7));
  AppendItem(document.pages[3], Item(ItemRadio).Ident(12));
  AppendItem(document.pages[3], Item(ItemTextEntry).Ident(4));
  // A page button's page and a text's hue are no ids.
  AppendItem(document.pages[1], Item(ItemPageButton).Param(9));
  AppendItem(document.pages[1], Item(ItemText).Param(90));
  EXPECT_EQ(NextFreeElementId(document), 13);

  // Check boxes get images 210/211 and radios 208/209; a text entry gets a 100 x 20 area and an
  // id, and an alpha region gets 100 x 100 and no id.
  EXPECT_EQ(NewElement(ItemCheckbox, document),
            Item(ItemCheckbox).Image(210).Down(211).Ident(13).Build());
  EXPECT_EQ(NewElement(ItemRadio, document),
            Item(ItemRadio).Image(208).Down(209).Ident(13).Build());
  EXPECT_EQ(NewElement(ItemTextEntry, document),
            Item(ItemTextEntry).Size(100, 20).Ident(13).Build());
  EXPECT_EQ(NewElement(ItemAlphaRegion, document), Item(ItemAlphaRegion).Size(100, 100).Build());
  // The first set's kinds start from nothing, as they always have.
  EXPECT_EQ(NewElement(ItemPushButton, document), Item(ItemPushButton).Build());
  EXPECT_EQ(NewElement(ItemText, document), Item(ItemText).Build());
}

// An empty design starts ids at 1; when an id already equals the int32 maximum, the result stays
// at that maximum instead of overflowing.
TEST(NewElement, AnEmptyDesignStartsIdsAtOneAndTheLargestIdHasNoSuccessor) {
  Document document;
  SetUpDocument(document);
  EXPECT_EQ(NextFreeElementId(document), 1);
  // 2147483647 is the largest value an int32 id can hold.
  AppendItem(document.pages[2], Item(ItemCheckbox).Ident(2147483647));
  EXPECT_EQ(NextFreeElementId(document), 2147483647);
}

TEST(ElementArea, RefusesASizeBelowOneByOneAndReadsTheRestAsTyped) {
  struct Case {
    AreaValues area;
    std::optional<GumpItem> taken;  // nothing: refused
  };
  // The kept item's tooltip, 1020000, matches the typed tooltip, so any change in an accepted case
  // comes from the area fields alone; the selection flag survives accepting.
  const GumpItem kept = Item(ItemAlphaRegion).At(1, 2).Size(3, 4).Tooltip(1020000).Selected();
  // Area values are x, y, width, height in that order; empty x and y read as 0, while an empty or
  // zero width or height is refused.
  const Case cases[] = {
      {{"-5", "7", "40", "30"},
       Item(ItemAlphaRegion).At(-5, 7).Size(40, 30).Tooltip(1020000).Selected()},
      {{"", "", "1", "1"}, Item(ItemAlphaRegion).Size(1, 1).Tooltip(1020000).Selected()},
      {{"0", "0", "0", "30"}, std::nullopt},
      {{"0", "0", "30", "0"}, std::nullopt},
      {{"0", "0", "", "30"}, std::nullopt},
      // Beyond what a size can be reads as no size.
      {{"0", "0", "4294967296", "30"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area.width + "x" + c.area.height);
    GumpItem item = kept;
    // A refused case must return the item exactly as kept, which is checked below.
    const std::optional<DialogMessage> refusal = AcceptAlphaRegionDialog({c.area, "1020000"}, item);
    if (c.taken) {
      EXPECT_EQ(refusal, std::nullopt);
      EXPECT_EQ(item, *c.taken);
    } else {
      EXPECT_EQ(refusal, Refusal(kSizeRefused, kAlphaRegionDialogTitle));
      EXPECT_EQ(item, kept);
    }
  }
}

// Both fields are bad in the first case, and the image refusal wins, so the image is checked
// before the size.
TEST(TiledImageOk, NeedsAnExistingImageBeforeTheSize) {
  const auto data = FixtureData();
  const GumpItem kept = Item(ItemTiledPic).Image(500).Size(10, 10);
  struct Case {
    const char* id;
    const char* width;
    std::optional<DialogMessage> refusal;
  };
  // An empty image id reads as 0, and gump 0 is not in the index.
  const Case cases[] = {
      {"501", "0", Refusal("Gump image doesn't exist !", kTiledImageDialogTitle)},
      {"", "20", Refusal("Gump image doesn't exist !", kTiledImageDialogTitle)},
      {"500", "0", Refusal(kSizeRefused, kTiledImageDialogTitle)},
      {"500", "300", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.width);
    GumpItem item = kept;
    EXPECT_EQ(AcceptTiledImageDialog(*data, {{"5", "6", c.width, "40"}, c.id, ""}, item),
              c.refusal);
    // The size is the area's own, not the image's.
    EXPECT_EQ(item,
              c.refusal ? kept : Item(ItemTiledPic).Image(500).At(5, 6).Size(300, 40).Build());
  }
}

// The order is off image, on image, switch id, then group for radios only; the size comes from the
// off image, 19 x 20, instead of the item's old 30 x 10.
TEST(SwitchOk, ChecksImagesThenIdsAndTakesTheOffImagesSize) {
  const auto data = FixtureData();
  const char* kOffMissing = "Gump image (off) doesn't exist !";
  const char* kOnMissing = "Gump image (on) doesn't exist !";
  const char* kSwitchRefused = "Switch ID must be a number from 0 to 2147483647 !";
  const char* kGroupRefused = "Group must be a number from 0 to 2147483647 !";
  struct Case {
    ItemType type;
    SwitchValues values;
    std::optional<DialogMessage> refusal;
  };
  // SwitchValues fields are x, y, off image, on image, switch id, group, checked, tooltip.
  const Case cases[] = {
      {ItemCheckbox,
       {"1", "2", "1", "211", "5", "", true, ""},
       Refusal(kOffMissing, kCheckboxDialogTitle)},
      {ItemCheckbox,
       {"1", "2", "210", "1", "5", "", true, ""},
       Refusal(kOnMissing, kCheckboxDialogTitle)},
      {ItemCheckbox,
       {"1", "2", "210", "211", "", "", true, ""},
       Refusal(kSwitchRefused, kCheckboxDialogTitle)},
      {ItemCheckbox,
       {"1", "2", "210", "211", "2147483648", "", true, ""},
       Refusal(kSwitchRefused, kCheckboxDialogTitle)},
      // A check box has no group to read.
      {ItemCheckbox, {"1", "2", "210", "211", "5", "", true, ""}, std::nullopt},
      {ItemRadio,
       {"1", "2", "1", "209", "5", "3", false, ""},
       Refusal(kOffMissing, kRadioDialogTitle)},
      {ItemRadio,
       {"1", "2", "208", "209", "5", "", false, ""},
       Refusal(kGroupRefused, kRadioDialogTitle)},
      {ItemRadio, {"1", "2", "208", "209", "2147483647", "3", false, ""}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.offImageId + " " + c.values.onImageId + " " + c.values.switchId + " " +
                 c.values.group);
    // The kept item's checked flag is the opposite of the typed one, and its group is 8, so the
    // test can see both being written or kept.
    const GumpItem kept = Item(c.type)
                              .Image(500)
                              .Down(500)
                              .Size(30, 10)
                              .Group(8)
                              .Checked(c.values.checked ? 0 : 1)
                              .Tooltip(3000);
    GumpItem item = kept;
    SwitchValues values = c.values;
    values.tooltip = "3000";
    EXPECT_EQ(AcceptSwitchDialog(*data, values, item), c.refusal);
    if (c.refusal) {
      EXPECT_EQ(item, kept);
      continue;
    }
    // The expected item is rebuilt from the typed strings, so the ids it checks are the ones the
    // case supplied.
    GumpItem expected = Item(c.type)
                            .At(1, 2)
                            .Image(static_cast<uint32_t>(std::stoul(c.values.offImageId)))
                            .Down(static_cast<uint32_t>(std::stoul(c.values.onImageId)))
                            .Size(19, 20)
                            .Ident(std::stoi(c.values.switchId))
                            .Checked(c.values.checked ? 1 : 0)
                            .Tooltip(3000);
    // A check box has no group field, so it keeps the group 8 it had.
    expected.group = c.type == ItemRadio ? std::stoi(c.values.group) : 8;
    EXPECT_EQ(item, expected);
  }
}

// The typed hue is used when it reads as 0 to 65535; otherwise, including an empty field, the
// spin's position (here 7) is used.
TEST(TextEntryHue, TakesATypedHueUpTo65535ElseTheSpinsPosition) {
  EXPECT_EQ(TextEntryHue("41", 7), 41);
  EXPECT_EQ(TextEntryHue("1152", 7), 1152);
  EXPECT_EQ(TextEntryHue("65535", 7), 65535);
  EXPECT_EQ(TextEntryHue("65536", 7), 7);
  EXPECT_EQ(TextEntryHue("", 7), 7);
}

// The order is size, entry id, then the limit (only when limited, 1 to 239), then text length
// against the limit.
TEST(TextEntryOk, RefusesBadSizesIdsAndLimits) {
  const char* kLimitRefused = "Length limit must be from 1 to 239 !";
  struct Case {
    const char* width;
    const char* entryId;
    bool limited;
    const char* limit;
    const char* text;
    std::optional<DialogMessage> refusal;
    int32_t limitTaken;
  };
  // "Hello" is five characters, so a limit of 4 is refused and 5 is accepted.
  const Case cases[] = {
      {"0", "", true, "0", "", Refusal(kSizeRefused, kTextEntryDialogTitle), 0},
      {"50", "", true, "0", "",
       Refusal("Entry ID must be a number from 0 to 2147483647 !", kTextEntryDialogTitle), 0},
      {"50", "3", true, "0", "", Refusal(kLimitRefused, kTextEntryDialogTitle), 0},
      {"50", "3", true, "240", "", Refusal(kLimitRefused, kTextEntryDialogTitle), 0},
      {"50", "3", true, "", "", Refusal(kLimitRefused, kTextEntryDialogTitle), 0},
      {"50", "3", true, "4", "Hello",
       Refusal("Text is longer than the length limit !", kTextEntryDialogTitle), 0},
      {"50", "3", true, "5", "Hello", std::nullopt, 5},
      {"50", "3", true, "239", "", std::nullopt, 239},
      // Without a limit the field is not read at all.
      {"50", "3", false, "0", "Hello", std::nullopt, 0},
  };
  // The kept item's text, hue, id and limit all differ from the typed ones, so an accepted case
  // must overwrite each of them.
  const GumpItem kept = Item(ItemTextEntry).Text("old").Param(2).Ident(1).Limit(9).Size(5, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " " + c.entryId + " " + c.limit + " " + c.text);
    GumpItem item = kept;
    // TextEntryValues fields are area, text, hue text, spin position, entry id, limited, limit,
    // tooltip; hue "33" ends up in param.
    TextEntryValues values{
        {"4", "5", c.width, "20"}, c.text, "33", 0, c.entryId, c.limited, c.limit, ""};
    EXPECT_EQ(AcceptTextEntryDialog(values, item), c.refusal);
    // Without a limit the stored limit is 0, and the old text "old" is replaced even when the new
    // text is empty.
    EXPECT_EQ(item, c.refusal ? kept
                              : Item(ItemTextEntry)
                                    .At(4, 5)
                                    .Size(50, 20)
                                    .Text(c.text)
                                    .Param(33)
                                    .Ident(3)
                                    .Limit(c.limitTaken)
                                    .Build());
  }
}

// Every dialog of the set reads the tooltip, after its own fields.
TEST(ElementTooltip, IsTakenAndCheckedAfterEveryOtherField) {
  // The tooltip must read as a number from 0 to 2147483647.
  const auto data = FixtureData();
  const char* kTooltipRefused = "Tooltip must be a cliloc number up to 2147483647 (0 for none) !";
  using Accept = std::optional<DialogMessage> (*)(const ClientData&, const AreaValues&,
                                                  const std::string&, GumpItem&);
  struct Case {
    ItemType type;
    const char* title;
    Accept accept;
  };
  // Each lambda adapts one dialog to a single shape, so the same tooltip steps can run against all
  // four.
  const Case cases[] = {
      {ItemTiledPic, kTiledImageDialogTitle,
       [](const ClientData& d, const AreaValues& a, const std::string& t, GumpItem& i) {
         return AcceptTiledImageDialog(d, {a, "500", t}, i);
       }},
      {ItemAlphaRegion, kAlphaRegionDialogTitle,
       [](const ClientData&, const AreaValues& a, const std::string& t, GumpItem& i) {
         return AcceptAlphaRegionDialog({a, t}, i);
       }},
      {ItemRadio, kRadioDialogTitle,
       [](const ClientData& d, const AreaValues& a, const std::string& t, GumpItem& i) {
         // A radio button has no size to refuse: an empty switch id stands in for it.
         return AcceptSwitchDialog(
             d, {a.x, a.y, "208", "209", a.width == "0" ? "" : "1", "0", false, t}, i);
       }},
      {ItemTextEntry, kTextEntryDialogTitle,
       [](const ClientData&, const AreaValues& a, const std::string& t, GumpItem& i) {
         return AcceptTextEntryDialog({a, "", "0", 0, "1", false, "", t}, i);
       }},
  };
  // The bad area's width of 0 is refused by every dialog's own checks; for the radio, that becomes
  // an empty switch id.
  const AreaValues good{"1", "2", "30", "40"};
  const AreaValues bad{"1", "2", "0", "40"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    GumpItem item = Item(c.type).Tooltip(5);
    // Both a field and the tooltip are bad here, yet the refusal is not the tooltip's, so the
    // tooltip is read after the other fields.
    const std::optional<DialogMessage> first = c.accept(*data, bad, "2147483648", item);
    ASSERT_TRUE(first.has_value());
    EXPECT_NE(first->text, kTooltipRefused);
    // One past the int32 maximum is refused, and the tooltip keeps its old value, 5.
    EXPECT_EQ(c.accept(*data, good, "2147483648", item), Refusal(kTooltipRefused, c.title));
    EXPECT_EQ(item.tooltip, 5);
    // A valid cliloc number is stored as the tooltip.
    EXPECT_EQ(c.accept(*data, good, "1011036", item), std::nullopt);
    EXPECT_EQ(item.tooltip, 1011036);
    // An empty tooltip field reads as 0, meaning no tooltip.
    EXPECT_EQ(c.accept(*data, good, "", item), std::nullopt);
    EXPECT_EQ(item.tooltip, 0);
  }
}
