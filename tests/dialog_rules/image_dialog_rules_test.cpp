/*
 * Tests the OK and opening rules of the gump image, tile image and resize image dialogs against a
 * fixture index, and the frame style list the resize dialog shows. Gump ids are looked up in the
 * gump index and tile ids in the art index, so one id can exist for one dialog and not the other.
 * A resize image id is accepted only when it and the eight ids after it all exist. A refusal must
 * leave the item exactly as it was, while an accepted OK writes the typed fields and keeps
 * selection and parameter.
 */
#include "dialogs/rules/image_dialog_rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/item_builders.h"

namespace {

void PutEntry(ImageIndex& index, uint32_t id, uint32_t width, uint32_t height) {
  // Writes the given width and height into slot id; the other entry fields are fixed values these
  // tests do not inspect.
  index[id] = ImageEntry{id, 1, width, height, 0};
}

// Gumps: 0 (30 x 40), a proper frame 100 to 108, 200 to 207 lacking its
// ninth piece, 5100 to 5108 (a named style), 65530 to 65535 at the end of
// the index. Art: 16411, a static item (44 x 60).
std::unique_ptr<ClientData> FixtureData() {
  auto data = std::make_unique<ClientData>();
  // The frame style table is filled first because the resize opening and list tests read it from
  // the same data.
  FillFrameStyles(*data);
  PutEntry(data->gumpIndex, 0, 30, 40);
  for (uint32_t id = 100; id <= 108; ++id) {
    PutEntry(data->gumpIndex, id, 10, 10);
  }
  for (uint32_t id = 200; id <= 207; ++id) {
    PutEntry(data->gumpIndex, id, 10, 10);
  }
  for (uint32_t id = 5100; id <= 5108; ++id) {
    PutEntry(data->gumpIndex, id, 10, 10);
  }
  // These six ids run to the index's end, so a frame starting at 65530 would need ids past it.
  for (uint32_t id = 65530; id <= 65535; ++id) {
    PutEntry(data->gumpIndex, id, 10, 10);
  }
  PutEntry(data->artIndex, 16411, 44, 60);
  return data;
}

enum class Dialog { Gump, Tile, Resize };

// Runs the chosen dialog's OK with the given id, a fixed valid position, no hue and an empty
// tooltip; the resize form also passes a 20 by 20 size.
std::optional<DialogMessage> Accept(const ClientData& data, Dialog dialog, const char* id,
                                    GumpItem& item) {
  switch (dialog) {
    case Dialog::Gump:
      return AcceptGumpImageDialog(data, {id, "1", "2", "", false, ""}, item);
    case Dialog::Tile:
      return AcceptTileImageDialog(data, {id, "1", "2", "", false, ""}, item);
    case Dialog::Resize:
      return AcceptResizeImageDialog(data, {id, "1", "2", "20", "20", ""}, item);
  }
  // Reached only with a value outside the three enumerators.
  return std::nullopt;
}

TEST(ImageDialogOk, RefusesWithTheFirstFailedCheck) {
  const char* kGumpMissing = "Gump image doesn't exist !";
  const char* kNotProper = "Gump image isn't proper for resize image !";
  struct Case {
    Dialog dialog;
    const char* id;
    std::optional<DialogMessage> message;
  };
  // 16411 exists only in the art index and 0 only in the gump index, so each is refused by the
  // other dialog. For resize, 200 lacks 208, 101 needs 109, 0 needs 1 to 8 and 65530 would run
  // past 65535, all refused as improper; 99 and 208 are themselves missing and are reported as
  // missing.
  const Case cases[] = {
      {Dialog::Gump, "0", std::nullopt},
      {Dialog::Gump, "", std::nullopt},  // empty reads as gump 0
      {Dialog::Gump, "1", DialogMessage{kGumpMissing, "Gump Image Properties"}},
      {Dialog::Gump, "16411", DialogMessage{kGumpMissing, "Gump Image Properties"}},
      {Dialog::Tile, "16411", std::nullopt},
      {Dialog::Tile, "0", DialogMessage{"Tile image doesn't exist !", "Tile Image Properties"}},
      {Dialog::Tile, "", DialogMessage{"Tile image doesn't exist !", "Tile Image Properties"}},
      {Dialog::Resize, "100", std::nullopt},
      {Dialog::Resize, "5100", std::nullopt},
      {Dialog::Resize, "99", DialogMessage{kGumpMissing, "Resize Image Properties"}},
      {Dialog::Resize, "208", DialogMessage{kGumpMissing, "Resize Image Properties"}},
      {Dialog::Resize, "200", DialogMessage{kNotProper, "Resize Image Properties"}},
      {Dialog::Resize, "101", DialogMessage{kNotProper, "Resize Image Properties"}},
      {Dialog::Resize, "0", DialogMessage{kNotProper, "Resize Image Properties"}},
      {Dialog::Resize, "65530", DialogMessage{kNotProper, "Resize Image Properties"}},
  };
  const auto data = FixtureData();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    GumpItem item = Item(ItemGumpPic).Image(7);
    // The copy lets a refused OK be checked for leaving every field unchanged.
    const GumpItem before = item;
    const std::optional<DialogMessage> message = Accept(*data, c.dialog, c.id, item);
    EXPECT_EQ(message, c.message);
    if (message) {
      EXPECT_EQ(item, before);
    }
  }
}

TEST(ImageDialogOk, StoresTheImagesOwnSizeAndKeepsTheOtherFields) {
  const auto data = FixtureData();
  // The old 5 by 0 size must be replaced by the image's own size, while selection and parameter
  // survive.
  GumpItem item = Item(ItemGumpPic).Selected().Param(9).Size(5, 0);
  ASSERT_FALSE(
      AcceptGumpImageDialog(*data, {"0", "-30", "40000", "", false, ""}, item).has_value());
  EXPECT_EQ(item.imageId, 0U);
  EXPECT_EQ(item.x, -30);
  EXPECT_EQ(item.y, 40000);
  EXPECT_EQ(item.width, 30);
  EXPECT_EQ(item.height, 40);
  EXPECT_EQ(item.type, ItemGumpPic);
  EXPECT_EQ(item.selected, 1);
  EXPECT_EQ(item.param, 9);

  item.type = ItemTilePic;
  // Empty position fields read as 0, and the tile image's size comes from the art index.
  ASSERT_FALSE(AcceptTileImageDialog(*data, {"16411", "", "", "", false, ""}, item).has_value());
  EXPECT_EQ(item.imageId, 16411U);
  EXPECT_EQ(item.x, 0);
  EXPECT_EQ(item.y, 0);
  EXPECT_EQ(item.width, 44);
  EXPECT_EQ(item.height, 60);
}

TEST(ImageDialogOk, TakesTheHueInTheItemsRangeAndAPartialHueOnlyWithAHue) {
  const char* kGumpHueRange = "Hue must be a number up to 65535 (0 for none) !";
  const char* kTileHueRange = "Hue must be a number up to 32767 (0 for none) !";
  struct Case {
    Dialog dialog;
    const char* hue;
    bool partial;
    std::optional<int32_t> stored;  // nothing: refused with `message`
    const char* message;
  };
  // Gump images take the full 16 bits and ignore the partial box. Tile images stop at 32767
  // because the partial flag fills bit 15, as 32767 with it stored as 0xFFFF shows.
  const Case cases[] = {
      {Dialog::Gump, "", false, 0, nullptr},
      {Dialog::Gump, "0", false, 0, nullptr},
      {Dialog::Gump, "1153", false, 1153, nullptr},
      {Dialog::Gump, "65535", false, 65535, nullptr},  // bit 15 is an ordinary hue bit here
      {Dialog::Gump, "65536", false, std::nullopt, kGumpHueRange},
      {Dialog::Gump, "99999999999999999999", false, std::nullopt, kGumpHueRange},
      {Dialog::Gump, "5", true, 5, nullptr},  // no partial hue on gump images
      {Dialog::Tile, "", false, 0, nullptr},
      {Dialog::Tile, "1153", false, 1153, nullptr},
      {Dialog::Tile, "1153", true, 1153 | kPartialHueFlag, nullptr},
      {Dialog::Tile, "32767", true, 0xFFFF, nullptr},
      {Dialog::Tile, "32768", false, std::nullopt, kTileHueRange},  // would read as partial
      {Dialog::Tile, "0", true, std::nullopt, "Partial hue needs a hue !"},
      {Dialog::Tile, "", true, std::nullopt, "Partial hue needs a hue !"},
  };
  const auto data = FixtureData();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hue) + (c.partial ? " partial" : ""));
    const bool tile = c.dialog == Dialog::Tile;
    // Hue 77 and tooltip 3 in the starting item show that a refused OK leaves both.
    const GumpItem before = Item(tile ? ItemTilePic : ItemGumpPic).Hue(77).Tooltip(3);
    GumpItem item = before;
    // Each dialog gets an id that exists for it, so the hue is the only field that can fail.
    ImageDialogValues values{tile ? "16411" : "0", "1", "2", c.hue, c.partial, "3"};
    const std::optional<DialogMessage> message = tile ? AcceptTileImageDialog(*data, values, item)
                                                      : AcceptGumpImageDialog(*data, values, item);
    if (c.stored) {
      EXPECT_EQ(message, std::nullopt);
      EXPECT_EQ(item.hue, *c.stored);
    } else {
      EXPECT_EQ(message, (DialogMessage{c.message,
                                        tile ? "Tile Image Properties" : "Gump Image Properties"}));
      EXPECT_EQ(item, before);
    }
  }
}

TEST(ImageDialogOk, AMissingImageIsReportedBeforeABadHue) {
  const auto data = FixtureData();
  GumpItem item = Item(ItemTilePic);
  // An id missing from the art index wins over both an out-of-range hue and a bad tooltip.
  EXPECT_EQ(AcceptTileImageDialog(*data, {"1", "", "", "40000", true, "x"}, item),
            (DialogMessage{"Tile image doesn't exist !", "Tile Image Properties"}));
  // Once the image is found, the partial-without-hue refusal still comes before the bad tooltip.
  EXPECT_EQ(AcceptTileImageDialog(*data, {"16411", "", "", "0", true, "x"}, item),
            (DialogMessage{"Partial hue needs a hue !", "Tile Image Properties"}));
}

TEST(ImageDialogOpening, SplitsATileImagesPartialFlagFromItsHue) {
  const auto data = FixtureData();
  struct Case {
    ItemType type;
    int32_t stored;
    int32_t hue;
    bool partial;
  };
  const Case cases[] = {
      {ItemTilePic, 1153, 1153, false},
      {ItemTilePic, 1153 | kPartialHueFlag, 1153, true},
      {ItemTilePic, kPartialHueFlag, 0, true},  // shown as stored, refused on OK
      {ItemGumpPic, 1153 | kPartialHueFlag, 1153 | kPartialHueFlag, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The art index is passed even for the gump item: the hue split depends only on the item type,
    // and the tooltip shows as stored.
    const ImageDialogOpening opening =
        OpenImageDialog(data->artIndex, Item(c.type).Hue(c.stored).Tooltip(500));
    EXPECT_EQ(opening.hue, c.hue);
    EXPECT_EQ(opening.partialHue, c.partial);
    EXPECT_EQ(opening.tooltip, 500);
  }
}

TEST(ImageDialogOpening, ShowsTheIdAndItsImagesSizeOrNothing) {
  const auto data = FixtureData();
  const GumpItem item = Item(ItemGumpPic).Image(0).At(-3, 4);
  // The size is looked up in the index passed in, not taken from the item's own width and height.
  ImageDialogOpening opening = OpenImageDialog(data->gumpIndex, item);
  EXPECT_EQ(opening.imageId, 0U);
  EXPECT_EQ(opening.x, -3);
  EXPECT_EQ(opening.y, 4);
  EXPECT_EQ(opening.size.width, 30);
  EXPECT_EQ(opening.size.height, 40);

  // The art index has no entry 0, so the same item shows a 0 by 0 size.
  opening = OpenImageDialog(data->artIndex, item);
  EXPECT_EQ(opening.size.width, 0);
  EXPECT_EQ(opening.size.height, 0);
}

TEST(ResizeDialogOk, StoresTheSizeAsTypedEvenBelowTwenty) {
  const auto data = FixtureData();
  GumpItem item = Item(ItemResizePic).Selected();
  // The opening shows at least 20, but OK keeps width 5 and height 40000 as typed; the empty y
  // reads as 0.
  ASSERT_FALSE(
      AcceptResizeImageDialog(*data, {"100", "-7", "", "5", "40000", ""}, item).has_value());
  EXPECT_EQ(item.imageId, 100U);
  EXPECT_EQ(item.x, -7);
  EXPECT_EQ(item.y, 0);
  EXPECT_EQ(item.width, 5);
  EXPECT_EQ(item.height, 40000);
  EXPECT_EQ(item.type, ItemResizePic);
  EXPECT_EQ(item.selected, 1);
}

// Finds the list row whose name matches, or -1 when none does, so the tests need not hard-code row
// numbers.
int LineNamed(const ClientData& data, const std::string& name) {
  const std::vector<FrameStyle> lines = FrameStyleLines(data.frameStyles);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    if (lines[line].name == name) {
      return static_cast<int>(line);
    }
  }
  return -1;
}

TEST(FrameStyleList, ListsTheStylesBeforeTheEndMarkerInTableOrder) {
  const auto data = FixtureData();
  const std::vector<FrameStyle> lines = FrameStyleLines(data->frameStyles);
  // The table's last entry is the end marker and gets no row.
  ASSERT_EQ(lines.size(), data->frameStyles.size() - 1);
  EXPECT_EQ(lines.front().name, "Custom");
  EXPECT_EQ(lines.back().name, "Marble stone, rounded edge");

  // A table with no end marker is cut to 255 rows.
  std::vector<FrameStyle> longTable(300, FrameStyle{"Style", 1000});
  EXPECT_EQ(FrameStyleLines(longTable).size(), 255U);
}

TEST(FrameStyleList, FollowsTheIdAndFallsBackToCustom) {
  const auto data = FixtureData();
  const int marble = LineNamed(*data, "Marble stone, rounded edge");
  ASSERT_GT(marble, 0);
  struct Case {
    uint64_t id;
    int line;
  };
  // Only a style's first id selects its row, so 5101, from inside the marble range, falls back to
  // Custom at row 0, as do ids that start no style.
  const Case cases[] = {
      {5100, marble},
      {5101, 0},
      {2620, LineNamed(*data, "Gold-press, black backing")},
      {83, LineNamed(*data, "Fancy, dark-grey backing")},
      {0, 0},
      {70000, 0},
      {0xFFFFFFFF, 0},  // the "Custom" line's -1 never matches
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameStyleLineForId(data->frameStyles, c.id), c.line) << c.id;
  }
}

TEST(FrameStyleList, AChosenStylePutsItsFirstIdExceptCustom) {
  const auto data = FixtureData();
  const int marble = LineNamed(*data, "Marble stone, rounded edge");
  // Row 0 is Custom, which writes no id, and rows outside the list give none either.
  EXPECT_EQ(IdForFrameStyleLine(data->frameStyles, marble), 5100U);
  EXPECT_EQ(IdForFrameStyleLine(data->frameStyles, 0), std::nullopt);
  EXPECT_EQ(IdForFrameStyleLine(data->frameStyles, -1), std::nullopt);
  EXPECT_EQ(IdForFrameStyleLine(data->frameStyles, 9), std::nullopt);  // the end marker's row
}

TEST(ResizeDialogOpening, ANewFrameStartsAtTwentyByTwentyWithCustom) {
  const auto data = FixtureData();
  // A default item opens on image 0 with Custom selected and a 20 by 20 size.
  ResizeDialogOpening opening = OpenResizeImageDialog(*data, Item(ItemResizePic));
  EXPECT_EQ(opening.imageId, 0U);
  EXPECT_EQ(opening.width, 20);
  EXPECT_EQ(opening.height, 20);
  EXPECT_EQ(opening.styleLine, 0);

  // Each dimension below 20 opens as 20, so width 5 shows 20 while height 300 is kept; image 5100
  // selects the marble row.
  opening = OpenResizeImageDialog(*data, Item(ItemResizePic).Image(5100).At(-8, 0).Size(5, 300));
  EXPECT_EQ(opening.width, 20);
  EXPECT_EQ(opening.height, 300);
  EXPECT_EQ(opening.x, -8);
  EXPECT_EQ(opening.styleLine, LineNamed(*data, "Marble stone, rounded edge"));
}

}  // namespace
