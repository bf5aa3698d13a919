/*
 * Tests the tooltip field rule that the item dialogs share. ReadTooltipField turns typed text into
 * a stored tooltip or nothing, and TooltipRefusal builds the message shown under a dialog's title.
 * Each dialog's OK rule is then run with only its tooltip text varied. An accepted field stores
 * the parsed number, with an empty field stored as 0. A refused field returns the refusal and must
 * leave the edited item exactly as it was.
 */
#include "dialogs/rules/tooltip_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dialogs/rules/button_rules.h"
#include "dialogs/rules/image_dialog_rules.h"
#include "dialogs/rules/text_rules.h"
#include "support/item_builders.h"

namespace {

// Only plain decimal digits are read: a sign, a leading space or a trailing letter refuses the
// field. Leading zeros are dropped, so "007" reads 7. Any value above 2147483647, the largest
// int32_t, refuses instead of wrapping round.
TEST(TooltipField, ReadsZeroForNoneAndClilocNumbersUpToTheSignedLimit) {
  struct Case {
    const char* field;
    std::optional<int32_t> tooltip;
  };
  const Case cases[] = {
      {"", 0},  // an emptied field is no tooltip, as 0 is
      {"0", 0},
      {"1", 1},
      {"1020000", 1020000},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},  // would wrap to a negative number
      {"4294967297", std::nullopt},  // would wrap to 1
      {"99999999999999999999999", std::nullopt},
      {"-5", std::nullopt},
      {"12a", std::nullopt},
      {" 12", std::nullopt},
  };
  for (const Case& c : cases) {
    // The field is streamed in quotes so a failing empty case still shows which row it was.
    EXPECT_EQ(ReadTooltipField(c.field), c.tooltip) << '"' << c.field << '"';
  }
}

// The caption is the title passed in, here the tile image dialog's; the last test builds its
// expected refusal the same way for each dialog.
TEST(TooltipField, RefusalNamesTheRangeUnderTheDialogsTitle) {
  const DialogMessage message = TooltipRefusal(kTileImageDialogTitle);
  EXPECT_EQ(message.caption, "Tile Image Properties");
  EXPECT_EQ(message.text, "Tooltip must be a cliloc number up to 2147483647 (0 for none) !");
}

// Each dialog's OK with only its tooltip field varied: the item's other
// fields come from entries every dialog accepts.
struct DialogOk {
  // Used only in SCOPED_TRACE to say which dialog failed.
  const char* name;
  // Passed to TooltipRefusal to build the refusal this dialog must return.
  const char* title;
  // The starting item; every case works on a copy, so this stays the value a refusal is compared
  // against.
  GumpItem item;
  // Runs that dialog's OK rule with the typed tooltip text and writes into the given item. It
  // returns the refusal message, or nothing when the field is accepted.
  std::function<std::optional<DialogMessage>(const std::string& tooltip, GumpItem& item)> accept;
};

// Gump 0 and 100 to 108 (a frame), art 16411.
const ClientData& Images() {
  // Built once on first call and kept for the program's run, so every lambda in DialogOks reads
  // the same ClientData.
  static const std::unique_ptr<ClientData> data = [] {
    auto made = std::make_unique<ClientData>();
    // Using the fixture's AddGump layout, the third and fourth fields are width and height. Gump 0
    // is 30 x 40, the size the gump image item is given, and art 16411 is 44 x 60.
    made->gumpIndex[0] = ImageEntry{0, 1, 30, 40, 0};
    for (uint32_t id = 100; id <= 108; ++id) {
      made->gumpIndex[id] = ImageEntry{id, 1, 10, 10, 0};
    }
    made->artIndex[16411] = ImageEntry{0, 1, 44, 60, 0};
    return made;
  }();
  return *data;
}

std::vector<DialogOk> DialogOks() {
  // Static, so the button lambda can use it without a capture and it outlives every DialogOk
  // returned.
  static const Document document;
  return {
      {"text", kTextDialogTitle, Item(ItemText).Text("Hi").Tooltip(77),
       [](const std::string& tooltip, GumpItem& item) {
         // The text matches the item's own "Hi", so only the tooltip can decide whether OK is
         // refused.
         TextDialogValues values;
         values.text = "Hi";
         values.tooltip = tooltip;
         return AcceptTextDialog(values, item);
       }},
      {"gump image", kGumpImageDialogTitle, Item(ItemGumpPic).Size(30, 40).Tooltip(77),
       [](const std::string& tooltip, GumpItem& item) {
         // Gump 0 exists in Images(), and every field but the last is fixed, so the tooltip alone
         // decides acceptance.
         return AcceptGumpImageDialog(Images(), {"0", "0", "0", "0", false, tooltip}, item);
       }},
      {"tile image", kTileImageDialogTitle, Item(ItemTilePic).Image(16411).Tooltip(77),
       [](const std::string& tooltip, GumpItem& item) {
         return AcceptTileImageDialog(Images(), {"16411", "0", "0", "0", false, tooltip}, item);
       }},
      {"resize image", kResizeImageDialogTitle, Item(ItemResizePic).Image(100).Tooltip(77),
       [](const std::string& tooltip, GumpItem& item) {
         // Image "100" is the first of the frame gumps 100 to 108 that Images() indexes.
         return AcceptResizeImageDialog(Images(), {"100", "0", "0", "20", "20", tooltip}, item);
       }},
      {"button", kButtonDialogTitle, Item(ItemPageButton).Tooltip(77),
       [](const std::string& tooltip, GumpItem& item) {
         // Built whole: GCC 12 at -O3 warns falsely when the strings are
         // assigned one after another.
         const ButtonDialogValues values{"0", "0", "0", "0",   ButtonKind::Page,
                                         1,   "",  "",  false, tooltip};
         return AcceptButtonDialog(Images(), document, values, item);
       }},
  };
}

// The item starts with tooltip 77, so an accepted 0 or empty field must overwrite it. A refused
// one must leave 77 in place.
TEST(TooltipField, EveryDialogsOkKeepsTheTooltipOrRefusesLeavingTheItem) {
  struct Case {
    const char* field;
    std::optional<int32_t> stored;  // nothing: refused
  };
  const Case cases[] = {
      {"1020000", 1020000},
      {"0", 0},
      {"", 0},
      {"2147483648", std::nullopt},
  };
  for (const DialogOk& dialog : DialogOks()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(dialog.name) + " \"" + c.field + '"');
      // A fresh copy for each case, so a refusal can be checked by comparing the whole item with
      // dialog.item.
      GumpItem item = dialog.item;
      const std::optional<DialogMessage> refusal = dialog.accept(c.field, item);
      if (c.stored) {
        EXPECT_EQ(refusal, std::nullopt);
        EXPECT_EQ(item.tooltip, *c.stored);
      } else {
        // The refusal must match, caption included, the one built from this dialog's title.
        EXPECT_EQ(refusal, TooltipRefusal(dialog.title));
        EXPECT_EQ(item, dialog.item);
      }
    }
  }
}

}  // namespace
