/*
 * Exercises the undo and redo history of a gump design. Each test builds a fixed design, applies
 * an editor-like change to a copy, and hands the before and after documents to History::Record. It
 * then checks that Undo and Redo bring back each state page by page. Record must refuse a change
 * of selection or view state alone, and Undo must refuse, leaving the document as it is, when the
 * document no longer holds what the step expects. Other tests follow the modified mark through
 * operation sequences and use MemoryUsed to show a step keeps only the items it changed.
 */
#include "document/history.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/item_builders.h"

// Lets googletest print a GumpItem field by field, so a failed comparison of item vectors shows
// which fields differ instead of raw bytes.
void PrintTo(const GumpItem& item, std::ostream* out) {
  *out << "{type " << item.type << (item.selected != 0 ? " selected" : "") << " at " << item.x
       << "," << item.y << " size " << item.width << "x" << item.height << " image " << item.imageId
       << "/" << item.downImageId << " param " << item.param << " name '" << item.name << "' text '"
       << item.text << "' closes " << item.closesGump << "}";
}

namespace {

// Page 0 holds a backdrop, page 1 six items of several kinds (one text long
// enough to live on the heap), page 3 two items. Nothing is selected.
Document Design() {
  Document document;
  SetUpDocument(document);
  AppendItem(document.pages[0], Item(ItemResizePic).At(0, 0).Size(640, 480).Image(2620));
  GumpPage& page = document.pages[1];
  AppendItem(page, Item(ItemResizePic).At(50, 100).Size(605, 400).Image(5100));
  AppendItem(page, Item(ItemGumpPic).At(60, 110).Size(30, 40).Image(60970));
  AppendItem(page, Item(ItemText).At(70, 120).Size(80, 9).Param(33).Text(std::string(60, 'a')));
  AppendItem(page, Item(ItemTilePic).At(80, 130).Size(44, 44).Image(16411));
  AppendItem(
      page, Item(ItemPushButton).At(90, 140).Size(60, 20).Image(247).Down(248).Name("OK").Param(1));
  AppendItem(page, Item(ItemPageButton).At(100, 150).Size(20, 20).Image(4005).Down(4006).Param(2));
  AppendItem(document.pages[3], Item(ItemGumpPic).At(5, 5).Size(10, 10).Image(210));
  AppendItem(document.pages[3], Item(ItemSizedText).At(6, 6).Size(90, 8).Text("Name"));
  return document;
}

// Copies the page's items so they can be compared as vectors. With withSelection false, only the
// copies have their selected flags cleared, so selection drops out of the comparison and the page
// itself is left as it was.
std::vector<GumpItem> Items(const GumpPage& page, bool withSelection) {
  std::vector<GumpItem> items(page.begin(), page.end());
  if (!withSelection) {
    for (GumpItem& item : items) {
      item.selected = 0;
    }
  }
  return items;
}

// The design as the history sees it, by default with the selection flags.
void ExpectSameDesign(const Document& actual, const Document& expected, const std::string& what,
                      bool withSelection = true) {
  // Compares every page plus the three document-wide settings. currentPageNumber and the edit
  // scratch fields are left out; the first test checks separately that undo and redo leave those
  // fields alone.
  for (std::size_t n = 0; n < kPageCount; ++n) {
    EXPECT_EQ(Items(actual.pages[n], withSelection), Items(expected.pages[n], withSelection))
        << what << ", page " << n;
  }
  EXPECT_EQ(actual.showBackground, expected.showBackground) << what;
  EXPECT_EQ(actual.backgroundColour, expected.backgroundColour) << what;
  EXPECT_EQ(actual.customColours, expected.customColours) << what;
}

// Clears the page's whole selection before setting the given indices, so the result holds exactly
// those items. The indices must exist on the page.
void SelectOnly(GumpPage& page, const std::vector<uint32_t>& indices) {
  ClearSelection(page);
  for (uint32_t index : indices) {
    page[index].selected = 1;
  }
}

// A named change that is applied to a copy of a document. The name is what the history reports
// back through UndoName and RedoName.
struct Edit {
  const char* name;
  std::function<void(Document&)> apply;
};

// The changes the editor makes, as its commands make them.
const std::vector<Edit>& Edits() {
  // Built once, on the first call. The sequence test applies these edits one after another and
  // looks them up by position, so each index must still fit the page after the earlier edits. Page
  // 1 has 6 items, then 7 after Insert Text, 4 after Remove and 7 after Paste, which keeps Nudge's
  // index 5 and Drag Guide's indices in range.
  static const std::vector<Edit> edits = {
      {"Insert Text",
       [](Document& d) { AppendItem(d.pages[1], Item(ItemText).At(5, 5).Size(20, 9).Text("Hi")); }},
      {"Properties",
       [](Document& d) {
         d.pages[1][2].text = "Changed";
         d.pages[1][2].param = 7;
       }},
      {"Move",
       [](Document& d) {
         // Selects the moved items first, then shifts each one by +25 in x and -7 in y. The step
         // therefore changes selection and position together, as a drag does.
         SelectOnly(d.pages[1], {1, 3, 4});
         for (uint32_t i : {1U, 3U, 4U}) {
           d.pages[1][i].x += 25;
           d.pages[1][i].y -= 7;
         }
       }},
      {"Resize",
       [](Document& d) {
         d.pages[1][0].width = 300;
         d.pages[1][0].height = 222;
       }},
      {"Move Up", [](Document& d) { MoveItem(d.pages[1], 2, 4); }},
      {"Move Down", [](Document& d) { MoveItem(d.pages[1], 2, 1); }},
      {"Bring to Front", [](Document& d) { MoveItem(d.pages[1], 1, d.pages[1].size()); }},
      {"Send to Back", [](Document& d) { MoveItem(d.pages[1], 4, 0); }},
      {"Remove",
       [](Document& d) {
         // Three of the six items go, so the step both deletes items and shifts the positions of
         // the ones left behind.
         SelectOnly(d.pages[1], {1, 2, 4});
         RemoveSelectedItems(d.pages[1]);
       }},
      {"Paste",
       [](Document& d) {
         for (int32_t i = 0; i < 3; ++i) {
           // Three items that differ only in x (70, 71, 72), appended already selected, as pasted
           // items arrive.
           AppendItem(d.pages[1], Item(ItemGumpPic).At(70 + i, 130).Image(60970).Selected());
         }
       }},
      {"Nudge", [](Document& d) { d.pages[1][5].x += 1; }},
      {"Background Colour", [](Document& d) { d.backgroundColour = 0x00336699; }},
      {"Show Background", [](Document& d) { d.showBackground = 0; }},
      {"Custom Colours", [](Document& d) { d.customColours[5] = 0x00ABCDEF; }},
      // A guide drag carries unselected items along with the selected one.
      {"Drag Guide",
       [](Document& d) {
         // Only item 1 ends up selected, yet items 0, 2 and 5 change too. The step must therefore
         // cover changed items whether or not they are selected.
         SelectOnly(d.pages[1], {1});
         for (uint32_t i : {0U, 1U, 2U, 5U}) {
           d.pages[1][i].x += 40;
         }
       }},
      {"Remove on Page 3",
       [](Document& d) {
         SelectOnly(d.pages[3], {0});
         RemoveSelectedItems(d.pages[3]);
       }},
      {"Load",
       [](Document& d) {
         // Replaces page 1 outright with a freshly initialised two-item page and empties page 3.
         // One step thus swaps whole runs of items on two pages.
         d.pages[1] = GumpPage{};
         InitPage(d.pages[1]);
         AppendItem(d.pages[1], Item(ItemResizePic).At(0, 0).Size(300, 200).Image(9200));
         AppendItem(d.pages[1], Item(ItemText).At(20, 20).Size(40, 9).Text("Loaded"));
         d.pages[3] = GumpPage{};
         InitPage(d.pages[3]);
       }},
  };
  return edits;
}

// Records each edit on its own against a fresh design, then undoes and redoes it twice.
TEST(History, UndoAndRedoEachKindOfStep) {
  for (const Edit& edit : Edits()) {
    const Document before = Design();
    Document after = before;
    edit.apply(after);
    History history;
    ASSERT_TRUE(history.Record(edit.name, before, after)) << edit.name;

    Document document = after;
    // These view fields differ from both recorded states. The checks after the loop confirm that
    // neither undo nor redo touched them.
    document.currentPageNumber = 6;
    document.editItem = Item(ItemText).Text("scratch");
    document.editButtonName = "Scratch";
    // A second round shows that a redone step can be undone again and give the same result.
    for (int round = 0; round < 2; ++round) {
      const std::string what = std::string(edit.name) + ", round " + std::to_string(round);
      EXPECT_EQ(history.UndoName(), edit.name) << what;
      ASSERT_TRUE(history.Undo(document)) << what;
      ExpectSameDesign(document, before, what + ", undone");
      EXPECT_FALSE(history.CanUndo()) << what;
      EXPECT_EQ(history.RedoName(), edit.name) << what;
      ASSERT_TRUE(history.Redo(document)) << what;
      ExpectSameDesign(document, after, what + ", redone");
      EXPECT_FALSE(history.CanRedo()) << what;
    }
    EXPECT_EQ(document.currentPageNumber, 6) << edit.name;
    EXPECT_EQ(document.editItem.text, "scratch") << edit.name;
    EXPECT_EQ(document.editButtonName, "Scratch") << edit.name;
  }
}

// Every edit in turn on one design, then all of them back and forth: each
// undo must meet the state its step started from. Later steps select other
// items, whose selection no step brings back, so selection is left aside.
TEST(History, WalksASequenceOfStepsAcrossPagesBothWays) {
  // states[k] is the design after the first k edits, so step i leads from states[i-1] to
  // states[i].
  std::vector<Document> states{Design()};
  History history;
  for (const Edit& edit : Edits()) {
    Document next = states.back();
    edit.apply(next);
    ASSERT_TRUE(history.Record(edit.name, states.back(), next)) << edit.name;
    states.push_back(next);
  }
  Document document = states.back();
  // Walks back from the last step. Each undo must give the state its step began from, and once
  // every step is undone, Undo has nothing left and returns false.
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    EXPECT_EQ(history.UndoName(), Edits()[i - 1].name);
    ASSERT_TRUE(history.Undo(document)) << Edits()[i - 1].name;
    ExpectSameDesign(document, states[i - 1], std::string("undo of ") + Edits()[i - 1].name, false);
  }
  EXPECT_FALSE(history.Undo(document));
  EXPECT_TRUE(history.UndoName().empty());
  // Replays the steps forward in the order they were recorded, until Redo also runs out.
  for (std::size_t i = 1; i < states.size(); ++i) {
    EXPECT_EQ(history.RedoName(), Edits()[i - 1].name);
    ASSERT_TRUE(history.Redo(document)) << Edits()[i - 1].name;
    ExpectSameDesign(document, states[i], std::string("redo of ") + Edits()[i - 1].name, false);
  }
  EXPECT_FALSE(history.Redo(document));
  EXPECT_TRUE(history.RedoName().empty());
}

// Changes on pages 0, 2 and 3, recorded in one call, are undone and redone together as a single
// step.
TEST(History, OneStepCanSpanSeveralPages) {
  const Document before = Design();
  Document after = before;
  after.pages[0][0].width = 500;
  AppendItem(after.pages[2], Item(ItemGumpPic).At(1, 1).Image(9));
  after.pages[3][1].text = "Other";
  History history;
  ASSERT_TRUE(history.Record("Move", before, after));
  Document document = after;
  ASSERT_TRUE(history.Undo(document));
  ExpectSameDesign(document, before, "undone");
  ASSERT_TRUE(history.Redo(document));
  ExpectSameDesign(document, after, "redone");
}

// After an undo, recording a new step discards the undone move. When the insert is then undone,
// the document is back at start with nothing left to undo.
TEST(History, NewStepDropsTheRedoSteps) {
  const Document start = Design();
  Document moved = start;
  moved.pages[1][0].x = 1;
  History history;
  ASSERT_TRUE(history.Record("Move", start, moved));
  Document document = moved;
  ASSERT_TRUE(history.Undo(document));
  ASSERT_TRUE(history.CanRedo());

  Document inserted = document;
  AppendItem(inserted.pages[1], Item(ItemGumpPic).Image(3));
  ASSERT_TRUE(history.Record("Insert Gump", document, inserted));
  EXPECT_FALSE(history.CanRedo());
  EXPECT_TRUE(history.RedoName().empty());
  EXPECT_EQ(history.UndoName(), "Insert Gump");

  document = inserted;
  ASSERT_TRUE(history.Undo(document));
  ExpectSameDesign(document, start, "the insert undone");
  EXPECT_FALSE(history.CanUndo()) << "the move went with the redo steps";
  EXPECT_EQ(history.RedoName(), "Insert Gump");
}

// A change of selection alone records nothing: there is no step, the design is not marked modified
// and no memory is counted.
TEST(History, SelectionAloneIsNoStep) {
  const Document start = Design();
  Document selected = start;
  SelectOnly(selected.pages[1], {0, 2});
  SelectOnly(selected.pages[3], {1});

  History history;
  EXPECT_FALSE(history.Record("Select", start, selected));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.IsModified());
  EXPECT_EQ(history.MemoryUsed(), 0U);

  // Nor does selecting, or moving to another page, drop what could be redone.
  Document moved = selected;
  moved.pages[1][0].x = 3;
  ASSERT_TRUE(history.Record("Move", selected, moved));
  Document document = moved;
  ASSERT_TRUE(history.Undo(document));
  // A selection change, a page switch and a scratch edit made after an undo are refused as steps,
  // and the pending redo survives.
  Document reselected = document;
  ClearSelection(reselected.pages[1]);
  reselected.currentPageNumber = 4;
  reselected.editItem = Item(ItemText).Text("scratch");
  EXPECT_FALSE(history.Record("Select", document, reselected));
  EXPECT_EQ(history.RedoName(), "Move");
}

// The items a step touched come back with the selection of the state the
// step returns to; the others keep the selection made since.
TEST(History, UndoAndRedoBringBackTheSelectionOfTheTouchedItems) {
  // Trace: before selects items 1 and 2, and after moves both but deselects 2. Undo restores both
  // to selected while item 4, selected later, stays selected. Redo after clearing the selection
  // gives item 1 selected and item 2 not.
  Document before = Design();
  SelectOnly(before.pages[1], {1, 2});
  Document after = before;
  after.pages[1][1].x += 10;
  after.pages[1][2].x += 10;
  after.pages[1][2].selected = 0;  // the drag ended with one item selected
  History history;
  ASSERT_TRUE(history.Record("Move", before, after));

  Document document = after;
  SelectOnly(document.pages[1], {4});
  ASSERT_TRUE(history.Undo(document));
  EXPECT_EQ(document.pages[1][1].selected, 1);
  EXPECT_EQ(document.pages[1][2].selected, 1);
  EXPECT_EQ(document.pages[1][4].selected, 1) << "untouched by the step";
  EXPECT_EQ(document.pages[1][1].x, before.pages[1][1].x);

  ClearSelection(document.pages[1]);
  ASSERT_TRUE(history.Redo(document));
  EXPECT_EQ(document.pages[1][1].selected, 1);
  EXPECT_EQ(document.pages[1][2].selected, 0);
  EXPECT_EQ(document.pages[1][2].x, after.pages[1][2].x);

  // A removal of selected items brings them back selected.
  Document kept = document;
  // The removal is undone against kept with selection compared, so the removed items 0 and 3
  // return selected and all the other flags match.
  SelectOnly(kept.pages[1], {0, 3});
  Document removed = kept;
  RemoveSelectedItems(removed.pages[1]);
  ASSERT_TRUE(history.Record("Remove", kept, removed));
  document = removed;
  ASSERT_TRUE(history.Undo(document));
  ExpectSameDesign(document, kept, "the removal undone");
}

// A document that does not hold what a step expects (changed without a
// step) is left alone rather than patched into something else.
TEST(History, RefusesAStepThatDoesNotFitTheDocument) {
  // Each case records a step and then changes the document without a step. Undo must then return
  // false, leave the document exactly as changed, and keep the step available for undo.
  const Document start = Design();
  struct Case {
    const char* what;
    std::function<void(Document&)> step;
    std::function<void(Document&)> unrecorded;
  };
  const Case cases[] = {
      {"item changed in place since", [](Document& d) { d.pages[1][1].x = 1; },
       [](Document& d) { d.pages[1][1].x = 2; }},
      {"item count changed since", [](Document& d) { d.pages[1][1].x = 1; },
       [](Document& d) { AppendItem(d.pages[1], Item(ItemGumpPic)); }},
      {"inserted item gone since", [](Document& d) { AppendItem(d.pages[1], Item(ItemGumpPic)); },
       [](Document& d) {
         SelectOnly(d.pages[1], {6});
         RemoveSelectedItems(d.pages[1]);
       }},
      {"run replaced since",
       [](Document& d) { AppendItem(d.pages[1], Item(ItemGumpPic).Image(5)); },
       [](Document& d) { d.pages[1][6].imageId = 6; }},
  };
  for (const Case& c : cases) {
    Document after = start;
    c.step(after);
    History history;
    ASSERT_TRUE(history.Record("Step", start, after)) << c.what;
    Document document = after;
    c.unrecorded(document);
    const Document untouched = document;
    EXPECT_FALSE(history.Undo(document)) << c.what;
    ExpectSameDesign(document, untouched, c.what);
    EXPECT_TRUE(history.CanUndo()) << c.what;
  }
}

// Traces: in RSUR the second record drops the redo that led back to the saved state, so RSURU
// stays modified until the next save. In CX the design is unsaved with no steps at all, so undoing
// back to that point in CXRU still leaves it modified.
TEST(History, ModifiedMarkFollowsTheSavedState) {
  // R records a change, U undoes, D redoes, S saves, C clears, N records a
  // selection change alone, X marks the design unsaved.
  struct Case {
    const char* operations;
    bool modified;
  };
  const Case cases[] = {
      {"", false},    {"R", true},      {"RU", false},   {"RUD", true},      {"RS", false},
      {"RSU", true},  {"RSUD", false},  {"RRSUU", true}, {"RRSUUDD", false}, {"RUS", false},
      {"RUSD", true}, {"RUSDU", false}, {"RSUR", true},  {"RSURU", true},    {"RSURUS", false},
      {"RC", false},  {"RSUC", false},  {"SN", false},   {"RSN", false},     {"RSUN", true},
      {"CX", true},   {"CXS", false},   {"CXRU", true},  {"CXSRU", false},
  };
  for (const Case& c : cases) {
    History history;
    Document document = Design();
    int32_t change = 0;
    for (const char* op = c.operations; *op != '\0'; ++op) {
      switch (*op) {
        case 'R': {
          Document next = document;
          // The pre-increment gives 1001, 1002 and so on, so every R differs from the state before
          // it and really is a change.
          next.pages[1][0].x = 1000 + ++change;
          ASSERT_TRUE(history.Record("Move", document, next)) << c.operations;
          document = next;
          break;
        }
        case 'N': {
          Document next = document;
          // Flips only the selection flag, which Record must refuse. The document still moves on
          // so later steps start from it.
          next.pages[1][0].selected ^= 1;
          EXPECT_FALSE(history.Record("Select", document, next)) << c.operations;
          document = next;
          break;
        }
        case 'U':
          ASSERT_TRUE(history.Undo(document)) << c.operations;
          break;
        case 'D':
          ASSERT_TRUE(history.Redo(document)) << c.operations;
          break;
        case 'S':
          history.MarkSaved();
          break;
        case 'C':
          history.Clear();
          break;
        case 'X':
          history.MarkUnsaved();
          break;
      }
    }
    EXPECT_EQ(history.IsModified(), c.modified) << c.operations;
  }
}

// Clear drops the redo side as well as the undo side and brings the counted memory back to zero.
TEST(History, ClearForgetsEveryStep) {
  const Document start = Design();
  Document next = start;
  next.pages[1][0].x = 7;
  History history;
  ASSERT_TRUE(history.Record("Move", start, next));
  Document document = next;
  ASSERT_TRUE(history.Undo(document));
  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_FALSE(history.Redo(document));
  EXPECT_EQ(history.MemoryUsed(), 0U);
}

// A step keeps what changed, not the pages it changed on.
TEST(History, StepsHoldOnlyWhatChanged) {
  // Fills every page with 150 text items whose 40-character text lives on the heap. A step that
  // copied a whole page would then stand out in MemoryUsed.
  Document start;
  SetUpDocument(start);
  for (std::size_t n = 0; n < kPageCount; ++n) {
    for (int32_t i = 0; i < 150; ++i) {
      AppendItem(start.pages[n], Item(ItemText).At(i, i).Text(std::string(40, 't')));
    }
  }
  History history;
  // The 40 characters plus their terminator are counted with each item.
  const std::size_t itemBytes = sizeof(GumpItem) + 41;  // the text lives on the heap

  Document moved = start;
  moved.pages[4][75].x = -1;
  ASSERT_TRUE(history.Record("Move", start, moved));
  const std::size_t oneEdit = history.MemoryUsed();
  // A one-item move must cost at least the item before and after, and well under a page's 150
  // items.
  EXPECT_GE(oneEdit, 2 * itemBytes) << "the item before and after";
  // A copy of the page would be 150 items.
  EXPECT_LT(oneEdit, 16 * itemBytes);

  Document inserted = moved;
  // Inserts one item at index 20, replacing none, whose 4000-character text outweighs everything
  // else the step keeps.
  ASSERT_TRUE(ReplaceItems(inserted.pages[7], 20, 0,
                           std::vector<GumpItem>{Item(ItemGumpPic).Text(std::string(4000, 'l'))}));
  ASSERT_TRUE(history.Record("Insert", moved, inserted));
  const std::size_t insert = history.MemoryUsed() - oneEdit;
  EXPECT_GE(insert, 4000U) << "the heap text is counted";
  EXPECT_LT(insert, 4000 + 16 * itemBytes) << "only the inserted item is kept";

  Document raised = inserted;
  // Changes the order on page 2, a step whose size must stay small no matter how many items the
  // page holds.
  MoveItem(raised.pages[2], 100, 103);
  ASSERT_TRUE(history.Record("Move Up", inserted, raised));
  EXPECT_LT(history.MemoryUsed() - oneEdit - insert, 16 * itemBytes) << "three items moved";

  Document document = raised;
  // Three undos take the design back past the reorder, the insert and the move to start.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(history.Undo(document));
  }
  ExpectSameDesign(document, start, "all undone");
}

}  // namespace
