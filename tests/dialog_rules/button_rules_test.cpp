/*
 * Tests the button properties dialog rules. Opening a dialog turns a gump item into the values it
 * shows. Accepting checks the typed values in a fixed order against the client's gump index and
 * the identifiers of push buttons already in the document. It either returns the first refusal and
 * leaves the item untouched, or rebuilds the item. The fixture registers two images and places
 * buttons on document pages through AppendItem. Hold records the name and code the dialog was
 * opened with, so the uniqueness checks let an edited button keep its own identifier.
 */
#include "dialogs/rules/button_rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/item_builders.h"

namespace {

// A push button keeps its identifier code in param and uses the fixture's gumps 100 and 101, so
// both image checks pass for it.
ItemBuilder PushButton(const std::string& name, int32_t code) {
  return Item(ItemPushButton).Name(name).Param(code).Image(100).Down(101);
}

// For a page button, param is the page it opens rather than an identifier code.
ItemBuilder PageButton(int32_t page) {
  return Item(ItemPageButton).Param(page).Image(100).Down(101);
}

class ButtonRules : public ::testing::Test {
 protected:
  // Gump 100 is 60 x 22 and gump 101 is 61 x 23; the sizes differ so a test can tell which image a
  // button's size was taken from.
  void SetUp() override {
    SetUpDocument(document);
    data = std::make_unique<ClientData>();
    data->gumpIndex[100] = ImageEntry{0, 1, 60, 22, 0};
    data->gumpIndex[101] = ImageEntry{0, 1, 61, 23, 0};
  }

  // AppendItem reports failure with a negative result, and the assertion fails the test then.
  void Add(int page, const GumpItem& item) {
    ASSERT_GE(AppendItem(document.pages[static_cast<std::size_t>(page)], item), 0);
  }

  // Editing a push button: the dialog holds the identifier it opened with.
  void Hold(const GumpItem& button) {
    document.editButtonName = button.name;
    document.editButtonCode = button.param;
  }

  // Position 10, -20 and images 100 and 101 pass every check, so each test changes only the field
  // whose rule it exercises.
  ButtonDialogValues PushValues(const std::string& name, const std::string& code) const {
    ButtonDialogValues values;
    values.x = "10";
    values.y = "-20";
    values.upImageId = "100";
    values.downImageId = "101";
    values.kind = ButtonKind::Push;
    values.name = name;
    values.code = code;
    return values;
  }

  Document document;
  std::unique_ptr<ClientData> data;
};

// Each case passes one more check than the case before, which proves the checks run in the order
// up image, down image, name length, empty name, duplicate name, duplicate code.
TEST_F(ButtonRules, OkReportsTheFirstFailedCheckInOrder) {
  Add(4, PushButton("ID_TAKEN", 9));
  // One character over the 15-character limit, so the length check has something to refuse.
  const std::string kSixteen = "ID_SIXTEEN_CHARS";
  ASSERT_EQ(kSixteen.size(), 16U);

  // Each row mends the fault the row before reported, so every later fault
  // is still present when an earlier one is reported.
  struct Case {
    const char* up;
    const char* down;
    std::string name;
    const char* code;
    const char* message;
  };
  const Case cases[] = {
      {"7", "8", kSixteen, "9", "Gump image (up-state) doesn't exist !"},
      {"", "8", kSixteen, "9", "Gump image (up-state) doesn't exist !"},
      {"100", "8", kSixteen, "9", "Gump image (down-state) doesn't exist !"},
      {"100", "101", kSixteen, "9", "Button identifier name is too long (max 15 chars allowed) !"},
      {"100", "101", "", "9", "Button identifier name field is empty !"},
      {"100", "101", "ID_TAKEN", "9", "Button identifier name exists !"},
      {"100", "101", "ID_FREE", "9", "Button identifier code exists !"},
      {"100", "101", "ID_FREE", "10", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message != nullptr ? c.message : "accepted");
    ButtonDialogValues values = PushValues(c.name, c.code);
    values.upImageId = c.up;
    values.downImageId = c.down;
    // The item starts as a different button, so a refusal can be seen to leave every field as it
    // was.
    GumpItem item = PushButton("BEFORE", 1);
    const GumpItem before = item;
    const std::optional<DialogMessage> message = AcceptButtonDialog(*data, document, values, item);
    if (c.message == nullptr) {
      EXPECT_FALSE(message.has_value());
    } else {
      // Each refusal carries the dialog title "Button Properties" along with its text.
      EXPECT_EQ(message, (DialogMessage{c.message, "Button Properties"}));
      EXPECT_EQ(item, before);
    }
  }
}

// A page line of -1 means no page is selected; the page check is reached only once both images
// exist.
TEST_F(ButtonRules, OkOfAPageButtonNeedsAPageAfterBothImages) {
  ButtonDialogValues values = PushValues("", "");
  values.kind = ButtonKind::Page;
  values.pageLine = -1;
  GumpItem item;

  values.downImageId = "8";
  EXPECT_EQ(AcceptButtonDialog(*data, document, values, item),
            (DialogMessage{"Gump image (down-state) doesn't exist !", "Button Properties"}));
  values.downImageId = "101";
  EXPECT_EQ(AcceptButtonDialog(*data, document, values, item),
            (DialogMessage{"Please select a page to open when button is pressed !",
                           "Button Properties"}));
  // The selected page line becomes the item's param, and the item becomes a page button.
  values.pageLine = 3;
  EXPECT_EQ(AcceptButtonDialog(*data, document, values, item), std::nullopt);
  EXPECT_EQ(item.type, ItemPageButton);
  EXPECT_EQ(item.param, 3);
}

// Fifteen characters is the largest name allowed, and it is stored without truncation.
TEST_F(ButtonRules, ANameOfFifteenCharactersIsStoredWhole) {
  const std::string fifteen = "ID_FIFTEEN_CHAR";
  ASSERT_EQ(fifteen.size(), 15U);
  GumpItem item;
  ASSERT_EQ(AcceptButtonDialog(*data, document, PushValues(fifteen, "3"), item), std::nullopt);
  EXPECT_EQ(item.name, fifteen);
}

// The old selection and text are absent from the expected item, so accepting builds the button
// afresh from the typed values.
TEST_F(ButtonRules, OkBuildsThePushButtonFromZero) {
  GumpItem item = PushButton("OLD", 5).Selected().Text("stale");
  // 40000 lies above the code spin's top of 32767 and is still accepted as typed.
  ButtonDialogValues values = PushValues("ID_OK", "40000");  // codes are not range-checked
  values.closesGump = true;
  ASSERT_EQ(AcceptButtonDialog(*data, document, values, item), std::nullopt);

  // The size is the up-state image's.
  EXPECT_EQ(item, Item(ItemPushButton)
                      .Name("ID_OK")
                      .At(10, -20)
                      .Image(100)
                      .Down(101)
                      .Size(60, 22)
                      .Param(40000)
                      .Closes()
                      .Build());
}

// Hold marks ID_OK and 7 as the identifier being edited, so the button's own name and code don't
// count as duplicates; accepting also clears the selected flag.
TEST_F(ButtonRules, ReopenedButtonIsAcceptedUnchangedAndLosesItsSelection) {
  const GumpItem button = PushButton("ID_OK", 7).Selected();
  Add(1, button);
  Add(1, PushButton("ID_OTHER", 8));
  Hold(button);

  GumpItem item = button;
  const ButtonDialogOpening opening = OpenButtonDialog(*data, document, item);
  ButtonDialogValues values = PushValues(opening.name, std::to_string(opening.code));
  ASSERT_EQ(AcceptButtonDialog(*data, document, values, item), std::nullopt);
  EXPECT_EQ(item.name, "ID_OK");
  EXPECT_EQ(item.param, 7);
  EXPECT_EQ(item.selected, 0);

  // Identifiers belonging to other buttons are still refused while editing.
  values.name = "ID_OTHER";
  EXPECT_EQ(AcceptButtonDialog(*data, document, values, item),
            (DialogMessage{"Button identifier name exists !", "Button Properties"}));
  values.name = "ID_OK";
  values.code = "8";
  EXPECT_EQ(AcceptButtonDialog(*data, document, values, item),
            (DialogMessage{"Button identifier code exists !", "Button Properties"}));
}

// Code 0 is not treated as a duplicate on a new button, and an empty code field reads as 0 and
// passes too.
TEST_F(ButtonRules, CodeZeroOnANewButtonIsAcceptedBesideAnotherZero) {
  Add(1, PushButton("ID_ZERO", 0));
  GumpItem item;
  EXPECT_EQ(AcceptButtonDialog(*data, document, PushValues("ID_NEW", "0"), item), std::nullopt);
  EXPECT_EQ(AcceptButtonDialog(*data, document, PushValues("ID_NEW", ""), item), std::nullopt);
}

// Page button params are pages, so page 3 does not block code 3, and the default identifier
// ignores them and starts at code 1.
TEST_F(ButtonRules, PageButtonsNeverBlockAnIdentifier) {
  Add(1, PageButton(3));
  Add(2, PageButton(0));
  GumpItem item;
  EXPECT_EQ(AcceptButtonDialog(*data, document, PushValues("ID_A", "3"), item), std::nullopt);
  EXPECT_EQ(MakeDefaultButtonIdentifier(document, "ID_BUTTON", 15),
            (ButtonIdentifier{"ID_BUTTON", 1}));
}

// Switching to a page button clears the name and closesGump and replaces the code with the page
// line, 6.
TEST_F(ButtonRules, APushButtonSwitchedToPageLosesItsIdentifier) {
  GumpItem item = PushButton("ID_OK", 7).Closes();
  Add(1, item);
  Hold(item);
  ButtonDialogValues values = PushValues("ID_OK", "7");
  values.closesGump = true;
  values.kind = ButtonKind::Page;
  values.pageLine = 6;
  ASSERT_EQ(AcceptButtonDialog(*data, document, values, item), std::nullopt);
  EXPECT_EQ(item.type, ItemPageButton);
  EXPECT_EQ(item.name, "");
  EXPECT_EQ(item.closesGump, 0);
  EXPECT_EQ(item.param, 6);
}

// The existing push button holds ID_BUTTON and code 4, so the offer is ID_BUTTON1 with code 5; the
// identifier controls stay hidden while the page list shows.
TEST_F(ButtonRules, APageButtonIsOfferedAFreeIdentifierToKeepAsAPushButton) {
  Add(1, PushButton("ID_BUTTON", 4));
  GumpItem item = PageButton(5);
  Add(1, item);

  const ButtonDialogOpening opening = OpenButtonDialog(*data, document, item);
  EXPECT_EQ(opening.kind, ButtonKind::Page);
  EXPECT_EQ(opening.pageLine, 5);
  EXPECT_EQ(opening.name, "ID_BUTTON1");
  EXPECT_EQ(opening.code, 5U);
  EXPECT_FALSE(ButtonControlsFor(opening.kind).identifier);
  EXPECT_TRUE(ButtonControlsFor(opening.kind).pageList);

  // Accepting with the kind back at Push turns the page button into a push button that keeps the
  // offered identifier.
  ButtonDialogValues values = PushValues(opening.name, std::to_string(opening.code));
  ASSERT_EQ(AcceptButtonDialog(*data, document, values, item), std::nullopt);
  EXPECT_EQ(item.type, ItemPushButton);
  EXPECT_EQ(item.name, "ID_BUTTON1");
  EXPECT_EQ(item.param, 5);
}

TEST_F(ButtonRules, OpeningShowsTheButtonOrADefaultIdentifier) {
  Add(1, PushButton("ID_BUTTON", 4));

  // A fresh item refers to gump 0, which is not in the index, so its size opens as 0 x 0.
  const GumpItem fresh = Item(ItemPushButton);
  ButtonDialogOpening opening = OpenButtonDialog(*data, document, fresh);
  EXPECT_EQ(opening.kind, ButtonKind::Push);
  EXPECT_EQ(opening.name, "ID_BUTTON1");
  EXPECT_EQ(opening.code, 5U);
  EXPECT_EQ(opening.pageLine, 0);
  EXPECT_EQ(opening.size.width, 0);  // gump 0 does not exist
  EXPECT_EQ(opening.size.height, 0);

  // An existing button opens with its own fields, and its size is taken from up-image 100, 60 x
  // 22.
  const GumpItem existing = PushButton("ID_CLOSE", 12).Closes().At(-3, 0);
  opening = OpenButtonDialog(*data, document, existing);
  EXPECT_EQ(opening.name, "ID_CLOSE");
  EXPECT_EQ(opening.code, 12U);
  EXPECT_TRUE(opening.closesGump);
  EXPECT_EQ(opening.x, -3);
  EXPECT_EQ(opening.upImageId, 100U);
  EXPECT_EQ(opening.downImageId, 101U);
  EXPECT_EQ(opening.size.width, 60);
  EXPECT_EQ(opening.size.height, 22);

  // In this document, a page button whose page is 12 opens with no page line selected (-1).
  EXPECT_EQ(OpenButtonDialog(*data, document, PageButton(12)).pageLine, -1);
}

// Each line in the page list is "Page " followed by the page number.
TEST(ButtonPageList, LinesNameThePages) {
  EXPECT_EQ(PageListLine(0), "Page 0");
  EXPECT_EQ(PageListLine(9), "Page 9");
}

}  // namespace
