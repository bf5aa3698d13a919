/*
 * Tests how default push-button identifiers are chosen and when a name or code counts as taken.
 * The default name is the base itself when free, otherwise the base with the lowest free numeric
 * suffix. The default code is one above the highest push-button code, compared unsigned. Page
 * buttons' parameters are page numbers and count as neither. The name and code the document holds
 * for the button being edited count as free. DefaultButtonNames hands out names in turn, and each
 * must equal what MakeDefaultButtonIdentifier offers after the previous name was inserted.
 */
#include "document/button_identifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/item_builders.h"

namespace {

// The code goes in param, which the identifier functions read for push buttons.
ItemBuilder PushButton(const std::string& name, int32_t code) {
  return Item(ItemPushButton).Name(name).Param(code).Image(100).Down(101);
}

// Here param is a page number, which the code checks must ignore.
ItemBuilder PageButton(int32_t page) {
  return Item(ItemPageButton).Param(page).Image(100).Down(101);
}

class ButtonIdentifiers : public ::testing::Test {
 protected:
  void SetUp() override { SetUpDocument(document); }

  // An ASSERT in a void helper only returns from the helper, but a failed AppendItem (-1) still
  // fails the test.
  void Add(int page, const GumpItem& item) {
    ASSERT_GE(AppendItem(document.pages[static_cast<std::size_t>(page)], item), 0);
  }

  // Editing a push button: the dialog holds the identifier it opened with.
  void Hold(const GumpItem& button) {
    document.editButtonName = button.name;
    document.editButtonCode = button.param;
  }

  Document document;
};

TEST_F(ButtonIdentifiers, DefaultIdentifierInAnEmptyDocument) {
  EXPECT_EQ(MakeDefaultButtonIdentifier(document, "ID_BUTTON", 15),
            (ButtonIdentifier{"ID_BUTTON", 1}));
}

TEST_F(ButtonIdentifiers, DefaultIdentifierTakesTheFirstFreeSuffixAndTheNextCode) {
  Add(1, PushButton("ID_BUTTON", 4));
  Add(5, PushButton("ID_BUTTON1", 2));
  Add(9, PageButton(9));  // a page, not a code
  Add(0, PushButton("ID_BUTTON3", 0));
  EXPECT_EQ(MakeDefaultButtonIdentifier(document, "ID_BUTTON", 15),
            (ButtonIdentifier{"ID_BUTTON2", 5}));
}

TEST_F(ButtonIdentifiers, DefaultCodeComparesCodesUnsigned) {
  Add(1, PushButton("A", 7));
  Add(2, PushButton("B", -2));  // 4294967294
  EXPECT_EQ(MakeDefaultButtonIdentifier(document, "ID_BUTTON", 15).code, 4294967295U);
}

// At max length 15, the 15-letter base is taken and the suffix "1" would make 16 letters, so the
// name is empty while the code is still 4; at 16 it fits. A 31-letter base gives an empty name and
// kNoButtonCode, while 30 letters come back unchanged.
TEST_F(ButtonIdentifiers, DefaultNameIsEmptyWhenTooLong) {
  Add(1, PushButton("ABCDEFGHIJKLMNO", 3));
  EXPECT_EQ(MakeDefaultButtonIdentifier(document, "ABCDEFGHIJKLMNO", 15),
            (ButtonIdentifier{"", 4}));
  EXPECT_EQ(MakeDefaultButtonIdentifier(document, "ABCDEFGHIJKLMNO", 16),
            (ButtonIdentifier{"ABCDEFGHIJKLMNO1", 4}));
  EXPECT_EQ(MakeDefaultButtonIdentifier(document, std::string(31, 'X'), 40),
            (ButtonIdentifier{"", kNoButtonCode}));
  EXPECT_EQ(MakeDefaultButtonIdentifier(document, std::string(30, 'X'), 40).name,
            std::string(30, 'X'));
}

TEST_F(ButtonIdentifiers, NamesOfButtonsOnAnyPageAreTakenButNotTheHeldOne) {
  const GumpItem edited = PushButton("ID_OK", 1);
  Add(0, edited);
  Add(9, PushButton("ID_CANCEL", 2));
  EXPECT_TRUE(ButtonNameTaken(document, "ID_OK"));
  EXPECT_TRUE(ButtonNameTaken(document, "ID_CANCEL"));
  // Names compare case-sensitively.
  EXPECT_FALSE(ButtonNameTaken(document, "id_ok"));
  EXPECT_FALSE(ButtonNameTaken(document, "ID_OTHER"));

  Hold(edited);
  EXPECT_FALSE(ButtonNameTaken(document, "ID_OK"));
  EXPECT_TRUE(ButtonNameTaken(document, "ID_CANCEL"));
  EXPECT_EQ(MakeDefaultButtonIdentifier(document, "ID_OK", 15).name, "ID_OK");
  EXPECT_EQ(MakeDefaultButtonIdentifier(document, "ID_CANCEL", 15).name, "ID_CANCEL1");
}

TEST_F(ButtonIdentifiers, CodesOfPushButtonsAreTakenButNotTheHeldOneNorPages) {
  const GumpItem edited = PushButton("ID_OK", 7);
  Add(2, edited);
  Add(9, PushButton("ID_CANCEL", 0));
  Add(3, PageButton(4));
  EXPECT_TRUE(ButtonCodeTaken(document, 7));
  EXPECT_FALSE(ButtonCodeTaken(document, 4));
  EXPECT_FALSE(ButtonCodeTaken(document, 0));  // a new button holds code 0

  Hold(edited);
  EXPECT_FALSE(ButtonCodeTaken(document, 7));
  // With a button held, code 0 is not treated as the new button's own, so ID_CANCEL's 0 counts as
  // taken.
  EXPECT_TRUE(ButtonCodeTaken(document, 0));
}

// Handing out names one after another must give each button what the
// dialog would have offered it had the buttons been inserted one by one.
TEST_F(ButtonIdentifiers, NamesHandedOutInTurnAreTheOffersAfterEachInsert) {
  struct Case {
    const char* what;
    std::vector<std::string> present;  // names already on page 1
    std::string held;
    std::string base;
    std::size_t maxLength;
  };
  const Case cases[] = {
      {"empty document", {}, "", "ID_BUTTON", 15},
      {"gaps among the suffixes", {"ID_BUTTON", "ID_BUTTON2", "ID_BUTTON5"}, "", "ID_BUTTON", 15},
      {"the held name is free", {"ID_BUTTON", "ID_BUTTON1"}, "ID_BUTTON", "ID_BUTTON", 15},
      {"suffixes grow past the length", {"ABCDE"}, "", "ABCDE", 6},
      {"base name too long", {}, "", std::string(31, 'X'), 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpDocument(document);
    for (const std::string& name : c.present) {
      Add(1, PushButton(name, 1));
    }
    document.editButtonName = c.held;
    DefaultButtonNames names(document, c.base, c.maxLength);
    // Fourteen turns take the "ABCDE" case past suffix 9, where "ABCDE10" exceeds length 6, and
    // check that offer and take stay in step once names come back empty.
    for (int button = 0; button < 14; ++button) {
      const std::string expected = MakeDefaultButtonIdentifier(document, c.base, c.maxLength).name;
      EXPECT_EQ(names.Offer(), expected);
      // Take must return the offered name. The name then goes onto page 2, so the next
      // MakeDefaultButtonIdentifier call sees it as taken.
      const std::string taken = names.Take();
      ASSERT_EQ(taken, expected) << "button " << button;
      Add(2, PushButton(taken, button));
    }
  }
}

}  // namespace
