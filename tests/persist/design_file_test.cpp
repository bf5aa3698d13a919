/*
 * Tests for saving and loading a design: a document's pages, background settings, custom colours
 * and ruler guides written as JSON text and read back. FormatDesign and ParseDesign work on text
 * alone, while SaveDesign and LoadDesign add the file on disk, so most cases build documents with
 * the item builders and check either a full round trip, exact output bytes, or one field's line.
 * The failure cases start from a small valid design and break one piece at a time by text
 * substitution. Each failure must yield no design, the file name, a fragment of the cause and the
 * line where the problem lies.
 */
#include "persist/design_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <sstream>

#include "document/atomic_file.h"
#include "support/item_builders.h"
#include "support/temporary_directory.h"

// Readable failures for items compared as a whole.
void PrintTo(const GumpItem& item, std::ostream* out) {
  *out << "{type " << item.type << " at " << item.x << "," << item.y << " size " << item.width
       << "x" << item.height << " image " << item.imageId << "/" << item.downImageId << " param "
       << item.param << " name \"" << item.name << "\" closes " << item.closesGump << " text \""
       << item.text << "\" hue " << item.hue << " ident " << item.ident << " group " << item.group
       << " limit " << item.limit << " cliloc " << item.cliloc << " colour " << item.colour
       << " tooltip " << item.tooltip << " checked " << int{item.checked} << " background "
       << int{item.background} << " scrollbar " << int{item.scrollbar} << " coloured "
       << int{item.coloured} << " selected " << int{item.selected} << "}";
}

namespace {

namespace fs = std::filesystem;

// Range ends for the signed fields (place, size, params, guides) and for the unsigned ones (image
// ids, colours), so a round trip proves no value is clipped or wrapped.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr uint32_t kMaxId = std::numeric_limits<uint32_t>::max();

// Every test starts from this state rather than a bare Document, so defaults set by SetUpDocument
// are part of what a design file must reproduce.
Document EmptyDocument() {
  Document document;
  SetUpDocument(document);
  return document;
}

// Copies a page into a vector so gtest can compare whole pages at once and print both sides
// through PrintTo when they differ.
std::vector<GumpItem> Items(const GumpPage& page) {
  return {page.begin(), page.end()};
}

// Holds the 255 bytes 1 to 255 in order; byte 0 is covered separately by the nine-byte string on
// page 4 that embeds a NUL.
std::string EveryByte() {
  std::string bytes;
  for (int byte = 1; byte < 256; ++byte) {
    bytes.push_back(static_cast<char>(byte));
  }
  return bytes;
}

// What a design file keeps of a document: everything but the selection
// flags and the dialogs' scratch values.
void ExpectSameDesign(const Document& loaded, const DesignGuides& loadedGuides,
                      const Document& saved, const DesignGuides& savedGuides) {
  // Walks the saved document's pages by index and reads the loaded one at the same index, so both
  // documents must have the same page count.
  for (std::size_t page = 0; page < saved.pages.size(); ++page) {
    std::vector<GumpItem> expected = Items(saved.pages[page]);
    for (GumpItem& item : expected) {
      // The file does not keep selection, so the expected copy clears it before comparing; the
      // other fields must match exactly.
      item.selected = 0;
    }
    EXPECT_EQ(Items(loaded.pages[page]), expected) << "page " << page;
  }
  EXPECT_EQ(loaded.currentPageNumber, saved.currentPageNumber);
  EXPECT_EQ(loaded.showBackground, saved.showBackground);
  EXPECT_EQ(loaded.backgroundColour, saved.backgroundColour);
  EXPECT_EQ(loaded.customColours, saved.customColours);
  EXPECT_EQ(loadedGuides, savedGuides);
}

// The label is passed to SCOPED_TRACE, so a failing round trip names the design it came from.
struct SavedDesign {
  const char* label;
  Document document;
  DesignGuides guides;
};

// Builds four designs: the start-up state, extreme values of the first item kinds, every server
// element, and page 0 with full rulers.
std::vector<SavedDesign> DesignsToKeep() {
  std::vector<SavedDesign> designs;

  designs.push_back({"the start-up state", EmptyDocument(), {}});

  // Every kind of item with the extremes of its fields, spread over the
  // first, a middle and the last page.
  Document full = EmptyDocument();
  // Items go on pages 0, 4 and 9, so the first, a middle and the last page are all written and
  // read, and the pages between stay empty.
  const GumpItem page0[] = {
      Item(ItemGumpPic).At(kMin, kMax).Size(0, 0).Image(kMaxId),
      Item(ItemResizePic).At(50, 100).Size(605, 400).Image(5100),
      Item(ItemTilePic).At(-3, -4).Size(44, 44).Image(16411),
  };
  // The texts cover bytes above 0x7F, an empty string, all 255 non-zero bytes, and a NUL with
  // quote, backslash, slash, semicolon and equals signs; the std::string length of 9 keeps the
  // bytes after the NUL. Each button name is 15 bytes, the most a name may hold, and the second
  // button is selected so the round trip must drop that flag.
  const GumpItem page4[] = {
      Item(ItemText).At(70, 120).Size(31, 18).Param(100).Text("Caf\xE9 \x80\x81\x8D\x9F \xFF"),
      Item(ItemText).At(0, 0).Param(0).Text(""),
      Item(ItemSizedText).At(1, 2).Size(kMax, kMin).Param(kMin).Text(EveryByte()),
      Item(ItemSizedText).At(1, 2).Size(10, 10).Param(kMax).Text(std::string("a\0b\"\\/;=", 9)),
      Item(ItemPushButton)
          .At(80, 200)
          .Size(20, 21)
          .Image(247)
          .Down(248)
          .Param(kMax)
          .Name("abcdefghijklmno")
          .Closes(1),
      Item(ItemPushButton)
          .At(kMax, kMin)
          .Image(0)
          .Down(kMaxId)
          .Param(kMin)
          .Name("\xC4\xD6\x80\x9F\xFF"
                "fghijklmno")
          .Closes(0)
          .Selected(),
  };
  // Page buttons take their target page from Param; the second sets the down image to 0 and the up
  // image to the largest id.
  const GumpItem page9[] = {
      Item(ItemPageButton).At(10, 50).Size(60, 22).Image(4005).Down(4007).Param(9),
      Item(ItemPageButton).At(11, 51).Image(kMaxId).Down(0).Param(0).Selected(),
  };
  for (const GumpItem& item : page0) {
    AppendItem(full.pages[0], item);
  }
  for (const GumpItem& item : page4) {
    AppendItem(full.pages[4], item);
  }
  for (const GumpItem& item : page9) {
    AppendItem(full.pages[9], item);
  }
  // Page 9 is the highest value currentPage accepts; the last design checks the low end, page 0.
  full.currentPageNumber = 9;
  full.showBackground = 0;
  full.backgroundColour = 0x00FFFFFF;
  // Fills the colours with evenly spaced values, for example i = 3 gives 0x00333333, then
  // overwrites entry 15 with the largest 32-bit value.
  for (std::size_t i = 0; i < full.customColours.size(); ++i) {
    full.customColours[i] = static_cast<uint32_t>(i * 0x00111111u);
  }
  full.customColours[15] = kMaxId;
  // Vertical guides reach both int32 ends and horizontal ones include a negative value, so guides
  // are stored as signed numbers without sorting or clamping.
  DesignGuides guides{{kMin, 0, 50, kMax}, {-1, 300}};
  designs.push_back({"every item kind at its extremes", full, guides});

  // The server elements, hues and tooltips, each field at an end of its range.
  Document server = EmptyDocument();
  // Fields sit at their range limits: a 16-bit hue, a hue carrying kPartialHueFlag, tooltips up to
  // int32 max, ids and groups at 0 and max, and a text entry limit at kMaxTextEntryLimit. The
  // pairs with zero or empty values check that unset fields also come back.
  const GumpItem page2[] = {
      Item(ItemGumpPic).At(1, 2).Size(3, 4).Image(5).Hue(0xFFFF).Tooltip(kMax),
      Item(ItemTilePic).At(1, 2).Image(16411).Hue(kPartialHueFlag | 1234).Tooltip(1),
      Item(ItemResizePic).At(0, 0).Size(10, 10).Image(5100).Tooltip(1061000),
      Item(ItemText).Param(5).Text("tip").Tooltip(7),
      Item(ItemPushButton).Image(247).Down(248).Param(1).Name("OK").Tooltip(8),
      Item(ItemPageButton).Image(247).Down(248).Param(2).Tooltip(9),
      Item(ItemTiledPic).At(kMin, kMax).Size(kMax, 0).Image(kMaxId).Tooltip(3),
      Item(ItemAlphaRegion).At(-1, -2).Size(300, 200),
      Item(ItemCheckbox).At(5, 6).Size(19, 20).Image(210).Down(211).Checked().Ident(kMax),
      Item(ItemCheckbox).Image(0).Down(kMaxId).Ident(0),
      Item(ItemRadio).At(7, 8).Image(208).Down(209).Group(kMax).Ident(12).Checked(),
      Item(ItemRadio).Image(208).Down(209).Group(0).Ident(0).Tooltip(1),
      Item(ItemTextEntry)
          .At(9, 10)
          .Size(200, 20)
          .Param(0xFFFF)
          .Ident(kMax)
          .Limit(kMaxTextEntryLimit)
          .Text(EveryByte()),
      Item(ItemTextEntry).Size(1, 1).Param(0).Ident(0).Limit(0).Text(""),
      Item(ItemHtml)
          .At(11, 12)
          .Size(250, 120)
          .Text("<b>Caf\xE9</b><br><basefont color=#FF0000>\"a\"")
          .Background()
          .Scrollbar(2),
      Item(ItemHtml).Size(1, 1).Text("").Background(0).Scrollbar(0),
      Item(ItemLocalizedHtml).At(13, 14).Size(250, 40).Cliloc(kMax).Colour(0x7FFF).Scrollbar(1),
      Item(ItemLocalizedHtml).Size(250, 40).Cliloc(0).Background(),
  };
  for (const GumpItem& item : page2) {
    AppendItem(server.pages[2], item);
  }
  // Kept while the colour is not used, so unticking it in the dialog loses
  // nothing.
  GumpItem uncoloured = Item(ItemLocalizedHtml).Size(5, 5).Cliloc(1000).Colour(0x1F);
  // Clearing coloured after the builder leaves an item whose colour is set while the flag is off;
  // the round trip must keep both values.
  uncoloured.coloured = 0;
  AppendItem(server.pages[2], uncoloured);
  designs.push_back({"every server element, hue and tooltip", server, {}});

  // Page 0 is the low end of currentPage, and the all-ones background colour is the top of its
  // 32-bit range.
  Document zeroPage = EmptyDocument();
  zeroPage.currentPageNumber = 0;
  zeroPage.backgroundColour = kMaxId;
  DesignGuides many;
  // Fills both rulers to kMaxDesignGuides entries, the most a file may hold, with vertical 0
  // upward and horizontal 0 downward.
  for (int32_t i = 0; i < static_cast<int32_t>(kMaxDesignGuides); ++i) {
    many.vertical.push_back(i);
    many.horizontal.push_back(-i);
  }
  designs.push_back({"page 0 current and full rulers", zeroPage, many});
  return designs;
}

// Every design is saved to the same path, so each save also overwrites the previous design's file
// before it is loaded again.
TEST(DesignFile, SavedDesignsLoadBackEqual) {
  TemporaryDirectory folder("design-file");
  for (const SavedDesign& design : DesignsToKeep()) {
    SCOPED_TRACE(design.label);
    const std::string path = (folder / "design.mgump").string();
    std::string error;
    // SaveDesign reports its reason through the error string, which is printed if the save fails.
    ASSERT_TRUE(SaveDesign(path, design.document, design.guides, &error)) << error;
    const DesignLoad load = LoadDesign(path);
    ASSERT_TRUE(load.design.has_value()) << load.problem.cause;
    ExpectSameDesign(load.design->document, load.design->guides, design.document, design.guides);
  }
}

// Designs made of the first kinds, without hues or tooltips, are written
// byte for byte as before the server elements came.
TEST(DesignFile, DesignsOfTheFirstKindsKeepTheirBytes) {
  // Only the first item kinds are used and no hue or tooltip is set, so each line must carry
  // exactly the fields the expected text lists.
  Document document = EmptyDocument();
  AppendItem(document.pages[0], Item(ItemGumpPic).At(-1, 2).Size(3, 4).Image(5));
  AppendItem(document.pages[1], Item(ItemResizePic).At(50, 100).Size(605, 400).Image(5100));
  AppendItem(document.pages[1], Item(ItemTilePic).At(6, 7).Size(44, 44).Image(16411));
  // For text items Param is written as "hue"; sized text without a Param gives hue 0, as the
  // expected output shows.
  AppendItem(document.pages[1], Item(ItemText).At(70, 120).Size(31, 18).Param(33).Text("Hi"));
  AppendItem(document.pages[1], Item(ItemSizedText).At(1, 2).Size(100, 20).Text("World"));
  // Here Param becomes "code", and for the page button below it becomes "page"; buttons left
  // unsized are written with width and height 0.
  AppendItem(document.pages[9],
             Item(ItemPushButton).At(80, 200).Image(247).Down(248).Param(1).Name("OK").Closes());
  AppendItem(document.pages[9], Item(ItemPageButton).At(10, 50).Image(4005).Down(4007).Param(2));
  // The header values (page 1, background shown, black background, sixteen zero colours) are what
  // EmptyDocument produces. Every page from 0 to 9 is listed, empty ones as an empty items list,
  // with a comma after each item but the last.
  const std::string expected =
      "{\n"
      "  \"format\": \"morvane-design\",\n"
      "  \"version\": 1,\n"
      "  \"currentPage\": 1,\n"
      "  \"showBackground\": true,\n"
      "  \"backgroundColour\": 0,\n"
      "  \"customColours\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],\n"
      "  \"guides\": {\"vertical\": [], \"horizontal\": [5]},\n"
      "  \"pages\": [\n"
      "    {\"page\": 0, \"items\": [\n"
      "      {\"type\": \"gumppic\", \"x\": -1, \"y\": 2, \"width\": 3, \"height\": 4, "
      "\"imageId\": 5}\n"
      "    ]},\n"
      "    {\"page\": 1, \"items\": [\n"
      "      {\"type\": \"resizepic\", \"x\": 50, \"y\": 100, \"width\": 605, \"height\": 400, "
      "\"imageId\": 5100},\n"
      "      {\"type\": \"tilepic\", \"x\": 6, \"y\": 7, \"width\": 44, \"height\": 44, "
      "\"imageId\": 16411},\n"
      "      {\"type\": \"text\", \"x\": 70, \"y\": 120, \"width\": 31, \"height\": 18, "
      "\"hue\": 33, \"text\": \"Hi\"},\n"
      "      {\"type\": \"sizedtext\", \"x\": 1, \"y\": 2, \"width\": 100, \"height\": 20, "
      "\"hue\": 0, \"text\": \"World\"}\n"
      "    ]},\n"
      "    {\"page\": 2, \"items\": []},\n"
      "    {\"page\": 3, \"items\": []},\n"
      "    {\"page\": 4, \"items\": []},\n"
      "    {\"page\": 5, \"items\": []},\n"
      "    {\"page\": 6, \"items\": []},\n"
      "    {\"page\": 7, \"items\": []},\n"
      "    {\"page\": 8, \"items\": []},\n"
      "    {\"page\": 9, \"items\": [\n"
      "      {\"type\": \"pushbutton\", \"x\": 80, \"y\": 200, \"width\": 0, \"height\": 0, "
      "\"imageId\": 247, \"downImageId\": 248, \"code\": 1, \"name\": \"OK\", \"closesGump\": "
      "true},\n"
      "      {\"type\": \"pagebutton\", \"x\": 10, \"y\": 50, \"width\": 0, \"height\": 0, "
      "\"imageId\": 4005, \"downImageId\": 4007, \"page\": 2}\n"
      "    ]}\n"
      "  ]\n"
      "}\n";
  // The guides {{}, {5}} come out as an empty vertical list and a horizontal list holding 5.
  EXPECT_EQ(FormatDesign(document, {{}, {5}}), expected);
}

// Each server element's line holds the fields its kind uses and no other;
// hues and tooltips appear only when set.
TEST(DesignFile, EachKindWritesItsOwnFields) {
  // PLACE in each expected line stands for the four place and size fields, which the loop fills in
  // the same way for every case.
  struct Case {
    GumpItem item;
    std::string line;  // after the place and size
  };
  // Several cases set fields their kind does not write: the tiled picture's hue, the checker
  // region's image and text, the checkbox's group and the HTML item's cliloc. The expected lines
  // prove those are left out. A hue of 0x8005 is written in decimal as 32773.
  const Case cases[] = {
      {Item(ItemGumpPic).Image(5).Hue(1), R"("type": "gumppic", PLACE, "imageId": 5, "hue": 1)"},
      {Item(ItemTilePic).Image(5).Hue(0x8005).Tooltip(1),
       R"("type": "tilepic", PLACE, "imageId": 5, "hue": 32773, "tooltip": 1)"},
      {Item(ItemText).Text("a").Tooltip(2),
       R"("type": "text", PLACE, "hue": 0, "text": "a", "tooltip": 2)"},
      {Item(ItemTiledPic).Image(5).Hue(3), R"("type": "gumppictiled", PLACE, "imageId": 5)"},
      {Item(ItemAlphaRegion).Image(5).Text("x"), R"("type": "checkertrans", PLACE)"},
      {Item(ItemCheckbox).Image(210).Down(211).Checked().Ident(4).Group(9),
       R"("type": "checkbox", PLACE, "imageId": 210, "downImageId": 211, "checked": true,)"
       R"( "switchId": 4)"},
      {Item(ItemRadio).Image(208).Down(209).Ident(4).Group(9),
       R"("type": "radio", PLACE, "imageId": 208, "downImageId": 209, "checked": false,)"
       R"( "switchId": 4, "group": 9)"},
      {Item(ItemTextEntry).Param(33).Text("name").Ident(6).Limit(20),
       R"("type": "textentry", PLACE, "hue": 33, "text": "name", "entryId": 6, "limit": 20)"},
      {Item(ItemHtml).Text("<b>x</b>").Scrollbar(2).Cliloc(5),
       R"("type": "htmlgump", PLACE, "text": "<b>x</b>", "background": false, "scrollbar": 2)"},
      {Item(ItemLocalizedHtml).Cliloc(1061000).Colour(0x7C00).Background().Tooltip(3),
       R"("type": "xmfhtmlgump", PLACE, "cliloc": 1061000, "coloured": true, "colour": 31744,)"
       R"( "background": true, "scrollbar": 0, "tooltip": 3)"},
  };
  // Each case gets its own document with a single item on page 1, so the item line is the last on
  // its page and ends without a comma.
  for (const Case& c : cases) {
    Document document = EmptyDocument();
    GumpItem item = c.item;
    item.x = 1;
    item.y = 2;
    item.width = 3;
    item.height = 4;
    AppendItem(document.pages[1], item);
    std::string line = c.line;
    // "PLACE" is five characters, the length passed to replace.
    line.replace(line.find("PLACE"), 5, R"("x": 1, "y": 2, "width": 3, "height": 4)");
    // Six spaces of indent and a closing brace with newline make the fragment match a whole item
    // line, so extra fields before the end would fail the search.
    line = "      {" + line + "}\n";
    const std::string text = FormatDesign(document, {});
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }
}

// The edit fields hold values from an open dialog; after a format and parse they must return to
// their empty defaults, and the item's selection flag must be cleared.
TEST(DesignFile, KeepsNeitherSelectionNorDialogScratchValues) {
  Document document = EmptyDocument();
  AppendItem(document.pages[1], Item(ItemGumpPic).At(1, 2).Image(3).Selected());
  document.editItem = Item(ItemText).Text("draft");
  document.editButtonName = "draft";
  document.editButtonCode = 7;

  // ParseDesign takes the text and the name to report in problems, so no file is needed for this
  // check.
  const DesignLoad load = ParseDesign(FormatDesign(document, {}), "scratch.mgump");
  ASSERT_TRUE(load.design.has_value()) << load.problem.cause;
  const Document& loaded = load.design->document;
  ASSERT_EQ(loaded.pages[1].size(), 1u);
  EXPECT_EQ(loaded.pages[1][0].selected, 0);
  EXPECT_EQ(loaded.editItem, GumpItem{});
  EXPECT_EQ(loaded.editButtonName, "");
  EXPECT_EQ(loaded.editButtonCode, 0);
}

// The header carries the format name and version 1, and text and button names held as single bytes
// above 0x7F are written as multi-byte UTF-8 sequences, with the expected bytes given in full
// below.
TEST(DesignFile, WritesNamedVersionedUtf8) {
  Document document = EmptyDocument();
  AppendItem(document.pages[1], Item(ItemText).Text("Caf\xE9 \x80"));
  AppendItem(document.pages[1], Item(ItemPushButton).Name("\xC4").Param(1));
  const std::string text = FormatDesign(document, {});
  EXPECT_NE(text.find("\"format\": \"morvane-design\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"version\": 1"), std::string::npos) << text;
  EXPECT_NE(text.find("\"text\": \"Caf\xC3\xA9 \xE2\x82\xAC\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"name\": \"\xC3\x84\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"type\": \"pushbutton\""), std::string::npos) << text;
}

// A small valid design to break one piece at a time.
const std::string kBase = R"({
  "format": "morvane-design",
  "version": 1,
  "currentPage": 1,
  "showBackground": true,
  "backgroundColour": 0,
  "customColours": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
  "guides": { "vertical": [10], "horizontal": [20] },
  "pages": [
    { "page": 1, "items": [
      ITEM
    ] }
  ]
}
)";
// One valid item per kind, each complete, so a failing case can remove or change a single field in
// it.
const std::string kGumpPic =
    R"({ "type": "gumppic", "x": 1, "y": 2, "width": 3, "height": 4, "imageId": 5 })";
const std::string kPushButton =
    R"({ "type": "pushbutton", "x": 1, "y": 2, "width": 3, "height": 4, "imageId": 5,)"
    R"( "downImageId": 6, "code": 7, "name": "ok", "closesGump": true })";

const std::string kCheckbox =
    R"({ "type": "checkbox", "x": 1, "y": 2, "width": 3, "height": 4, "imageId": 210,)"
    R"( "downImageId": 211, "checked": true, "switchId": 4 })";
const std::string kRadio =
    R"({ "type": "radio", "x": 1, "y": 2, "width": 3, "height": 4, "imageId": 208,)"
    R"( "downImageId": 209, "checked": false, "switchId": 4, "group": 2 })";
const std::string kTextEntry =
    R"({ "type": "textentry", "x": 1, "y": 2, "width": 3, "height": 4, "hue": 0, "text": "",)"
    R"( "entryId": 3, "limit": 0 })";
const std::string kHtml =
    R"({ "type": "htmlgump", "x": 1, "y": 2, "width": 3, "height": 4, "text": "<b>a</b>",)"
    R"( "background": false, "scrollbar": 2 })";
const std::string kLocalizedHtml =
    R"({ "type": "xmfhtmlgump", "x": 1, "y": 2, "width": 3, "height": 4, "cliloc": 1061000,)"
    R"( "coloured": false, "colour": 0, "background": true, "scrollbar": 0 })";

// Replaces only the first match. A missing pattern adds a non-fatal failure naming it and returns
// the text unchanged, so a typo in a case shows up as its own message.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no \"" << from << "\" in the base text";
    return text;
  }
  return text.replace(at, from.size(), to);
}

std::string WithItem(const std::string& item) {
  return Replaced(kBase, "ITEM", item);
}

std::string WithItems(const std::string& item, std::size_t count) {
  std::string items;
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) {
      items += ",\n      ";
    }
    items += item;
  }
  return WithItem(items);
}

// Most failure cases begin from the base with one picture item and change a single substring in
// it.
std::string Base(const std::string& from, const std::string& to) {
  return Replaced(WithItem(kGumpPic), from, to);
}

// Writes count guides numbered from 0 into the vertical list, for example count 3 gives [0,1,2];
// the horizontal list keeps its [20].
std::string Guides(std::size_t count) {
  std::string list;
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) {
      list += ',';
    }
    list += std::to_string(i);
  }
  return Base("\"vertical\": [10]", "\"vertical\": [" + list + "]");
}

// If the unbroken texts did not parse, each failure below could come from a different fault than
// the one its case introduces. A page of kMaxItemsPerPage items is accepted, which sets the
// boundary for the 4097-item case.
TEST(DesignFile, TheBrokenBaseIsAValidDesign) {
  for (const std::string& text :
       {WithItem(kGumpPic), WithItem(kPushButton), WithItems(kGumpPic, kMaxItemsPerPage),
        WithItem(kCheckbox), WithItem(kRadio), WithItem(kTextEntry), WithItem(kHtml),
        WithItem(kLocalizedHtml)}) {
    const DesignLoad load = ParseDesign(text, "base.mgump");
    ASSERT_TRUE(load.design.has_value()) << load.problem.cause;
  }
  // Checks how fields map on read: "code" goes to Param and "closesGump" to the closes flag, and
  // the guides come back as written.
  const DesignLoad load = ParseDesign(WithItem(kPushButton), "base.mgump");
  EXPECT_EQ(
      Items(load.design->document.pages[1]),
      std::vector<GumpItem>{
          Item(ItemPushButton).At(1, 2).Size(3, 4).Image(5).Down(6).Param(7).Name("ok").Closes()});
  EXPECT_EQ(load.design->guides, (DesignGuides{{10}, {20}}));
}

TEST(DesignFile, BadFilesGiveTheirFirstProblemAndNoDesign) {
  struct Case {
    const char* label;
    std::string text;
    std::string cause;  // a fragment of it
    int line;
  };
  const std::string pageButton =
      R"({ "type": "pagebutton", "x": 1, "y": 2, "width": 3, "height": 4, "imageId": 5,)"
      R"( "downImageId": 6, "page": 1 })";
  const Case cases[] = {
      {"empty", "", "ends before", 1},
      {"cut short", WithItem(kGumpPic).substr(0, 120), "ends before", 7},
      {"not JSON", "<gump/>", "not valid JSON", 1},
      {"bad token on line 3", "{\n\"format\": \"morvane-design\",\n\"version\": one\n}",
       "not valid JSON", 3},
      {"ill-formed UTF-8", Base("\"x\": 1", "\"x\": 1, \"note\": \"\xC3(\""), "not valid JSON", 11},
      {"nested without end", std::string(100000, '['), "too deeply", 1},
      {"a list at the top", "[]", "not a design", 0},
      {"no format name", Base("\"format\": \"morvane-design\",", ""), "\"format\" is missing", 1},
      {"another format", Base("morvane-design", "gump-design"), "not a Morvane design", 2},
      {"future version", Base("\"version\": 1", "\"version\": 2"), "newer", 3},
      {"version 0", Base("\"version\": 1", "\"version\": 0"), "\"version\" must be", 3},
      {"version as text", Base("\"version\": 1", "\"version\": \"1\""),
       "\"version\" is not a whole", 3},
      {"current page 10", Base("\"currentPage\": 1", "\"currentPage\": 10"),
       "\"currentPage\" must be 0 to 9, not 10", 4},
      {"current page -1", Base("\"currentPage\": 1", "\"currentPage\": -1"),
       "\"currentPage\" must be", 4},
      {"show background as a number", Base("true", "1"), "\"showBackground\" is not true or false",
       5},
      {"background past 32 bits",
       Base("\"backgroundColour\": 0", "\"backgroundColour\": 4294967296"),
       "\"backgroundColour\" must be 0 to 4294967295", 6},
      {"15 custom colours", Base("[0, 0, 0, 0, 0, ", "[0, 0, 0, 0, "), "holds 15 colours, not 16",
       7},
      {"negative custom colour", Base("[0, 0, 0, 0, 0, ", "[0, 0, 0, 0, -5, "),
       "\"customColours\" entry 4 must be 0 to", 7},
      {"guides not an object", Base(R"({ "vertical": [10], "horizontal": [20] })", "[]"),
       "\"guides\" is not an object", 8},
      {"no horizontal guides", Base(R"(, "horizontal": [20])", ""), "\"horizontal\" is missing", 8},
      {"256 guides", Guides(kMaxDesignGuides + 1), "holds 256 guides, more than 255", 8},
      {"guide past int32", Base("[20]", "[20, 2147483648]"), "\"horizontal\" entry 1 must be", 8},
      {"guide as a fraction", Base("[10]", "[10.5]"), "\"vertical\" entry 0 is not a whole", 8},
      {"pages not a list", Replaced(Base("\"pages\": [", "\"pages\": {\"x\": ["), "]\n}", "]}\n}"),
       "\"pages\" is not a list", 9},
      {"page 10", Base("\"page\": 1", "\"page\": 10"), "pages entry 0: \"page\" must be 0 to 9",
       10},
      {"page twice",
       Base("\"page\": 1, \"items\": [", "\"page\": 1, \"items\": []}, {\"page\": 1, \"items\": ["),
       "pages entry 1: page 1 appears twice", 10},
      {"no items", Base(R"(, "items": [)", R"(, "things": [)"), "page 1: \"items\" is missing", 10},
      {"4097 items", WithItems(kGumpPic, kMaxItemsPerPage + 1),
       "page 1: holds 4097 items, more than 4096", 10},
      {"item not an object", WithItem("7"), "page 1, item 0: not an object", 10},
      {"unknown type", Base("gumppic", "slider"), "page 1, item 0: unknown item type \"slider\"",
       11},
      {"type as a number", Base("\"gumppic\"", "2"), "page 1, item 0: \"type\" is not a text", 11},
      {"x as a fraction", Base("\"x\": 1", "\"x\": 1.5"),
       "page 1, item 0: \"x\" is not a whole number", 11},
      {"x as a text", Base("\"x\": 1", "\"x\": \"1\""), "\"x\" is not a whole number", 11},
      {"x past int32", Base("\"x\": 1", "\"x\": 2147483648"),
       "\"x\" must be -2147483648 to 2147483647", 11},
      {"y below int32", Base("\"y\": 2", "\"y\": -2147483649"), "\"y\" must be", 11},
      {"no height", Base(", \"height\": 4", ""), "page 1, item 0: \"height\" is missing", 11},
      {"width past 64 bits", Base("\"width\": 3", "\"width\": 18446744073709551616"),
       "\"width\" is not a whole number", 11},
      {"negative image", Base("\"imageId\": 5", "\"imageId\": -1"),
       "\"imageId\" must be 0 to 4294967295", 11},
      {"image past 32 bits", Base("\"imageId\": 5", "\"imageId\": 4294967296"),
       "\"imageId\" must be", 11},
      {"second item broken",
       WithItem(kGumpPic + ",\n" + Replaced(kGumpPic, "\"width\": 3", "\"width\": null")),
       "page 1, item 1: \"width\" is not a whole number", 12},
      {"button without down image", WithItem(Replaced(kPushButton, " \"downImageId\": 6,", "")),
       "\"downImageId\" is missing", 11},
      {"name of 16 characters", WithItem(Replaced(kPushButton, "\"ok\"", "\"abcdefghijklmnop\"")),
       "\"name\" is longer than 15", 11},
      {"name as a number", WithItem(Replaced(kPushButton, "\"ok\"", "5")), "\"name\" is not a text",
       11},
      {"closes as 2", WithItem(Replaced(kPushButton, "true", "2")),
       "\"closesGump\" is not true or false", 11},
      {"code past int32", WithItem(Replaced(kPushButton, "\"code\": 7", "\"code\": 2147483648")),
       "\"code\" must be", 11},
      {"page button without page", WithItem(Replaced(pageButton, ", \"page\": 1", "")),
       "\"page\" is missing", 11},
      {"text as a number",
       WithItem(
           R"({ "type": "text", "x": 1, "y": 2, "width": 3, "height": 4, "hue": 0, "text": 5 })"),
       "\"text\" is not a text", 11},
      {"a key on its own line",
       WithItem("{\n        \"type\": \"gumppic\", \"y\": 2, \"width\": 3, \"height\": 4,\n"
                "        \"x\": 1.5, \"imageId\": 5 }"),
       "\"x\" is not a whole number", 13},
      {"gump hue past 16 bits", Base("\"imageId\": 5", "\"imageId\": 5, \"hue\": 65536"),
       "page 1, item 0: \"hue\" must be 0 to 65535, not 65536", 11},
      {"negative gump hue", Base("\"imageId\": 5", "\"imageId\": 5, \"hue\": -1"),
       "\"hue\" must be 0 to 65535, not -1", 11},
      {"tile hue as a text",
       Replaced(Base("\"imageId\": 5", "\"imageId\": 5, \"hue\": \"red\""), "gumppic", "tilepic"),
       "\"hue\" is not a whole number", 11},
      {"negative tooltip", Base("\"imageId\": 5", "\"imageId\": 5, \"tooltip\": -1"),
       "\"tooltip\" must be 0 to 2147483647, not -1", 11},
      {"tooltip past int32",
       WithItem(Replaced(kPushButton, "true", "true, \"tooltip\": 2147483648")),
       "\"tooltip\" must be 0 to 2147483647", 11},
      {"checkbox without checked", WithItem(Replaced(kCheckbox, "\"checked\": true, ", "")),
       "\"checked\" is missing", 11},
      {"checked as 1", WithItem(Replaced(kCheckbox, "true", "1")),
       "\"checked\" is not true or false", 11},
      {"switch id past int32",
       WithItem(Replaced(kCheckbox, "\"switchId\": 4", "\"switchId\": 2147483648")),
       "\"switchId\" must be 0 to 2147483647", 11},
      {"radio without group", WithItem(Replaced(kRadio, ", \"group\": 2", "")),
       "\"group\" is missing", 11},
      {"negative group", WithItem(Replaced(kRadio, "\"group\": 2", "\"group\": -2")),
       "\"group\" must be 0 to 2147483647, not -2", 11},
      {"limit past what servers take",
       WithItem(Replaced(kTextEntry, "\"limit\": 0", "\"limit\": 240")),
       "\"limit\" must be 0 to 239, not 240", 11},
      {"entry hue past 16 bits", WithItem(Replaced(kTextEntry, "\"hue\": 0", "\"hue\": 65536")),
       "\"hue\" must be 0 to 65535", 11},
      {"negative entry id", WithItem(Replaced(kTextEntry, "\"entryId\": 3", "\"entryId\": -3")),
       "\"entryId\" must be 0 to 2147483647", 11},
      {"entry without text", WithItem(Replaced(kTextEntry, ", \"text\": \"\"", "")),
       "\"text\" is missing", 11},
      {"scroll bar 3", WithItem(Replaced(kHtml, "\"scrollbar\": 2", "\"scrollbar\": 3")),
       "\"scrollbar\" must be 0 to 2, not 3", 11},
      {"background as 1", WithItem(Replaced(kHtml, "false", "1")),
       "\"background\" is not true or false", 11},
      {"html without text", WithItem(Replaced(kHtml, "\"text\": \"<b>a</b>\", ", "")),
       "\"text\" is missing", 11},
      {"colour past 15 bits",
       WithItem(Replaced(kLocalizedHtml, "\"colour\": 0", "\"colour\": 32768")),
       "\"colour\" must be 0 to 32767, not 32768", 11},
      {"coloured as a text", WithItem(Replaced(kLocalizedHtml, "false", "\"no\"")),
       "\"coloured\" is not true or false", 11},
      {"negative cliloc",
       WithItem(Replaced(kLocalizedHtml, "\"cliloc\": 1061000", "\"cliloc\": -1")),
       "\"cliloc\" must be 0 to 2147483647", 11},
      {"localized html without scroll bar",
       WithItem(Replaced(kLocalizedHtml, ", \"scrollbar\": 0", "")), "\"scrollbar\" is missing",
       11},
      {"text without hue",
       WithItem(R"({ "type": "sizedtext", "x": 1, "y": 2, "width": 3, "height": 4, "text": "a" })"),
       "\"hue\" is missing", 11},
  };
  // Every case must give no design, echo the file name given to ParseDesign, contain the cause
  // fragment and name the expected line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const DesignLoad load = ParseDesign(c.text, "broken.mgump");
    EXPECT_FALSE(load.design.has_value());
    EXPECT_EQ(load.problem.file, "broken.mgump");
    EXPECT_NE(load.problem.cause.find(c.cause), std::string::npos) << load.problem.cause;
    EXPECT_EQ(load.problem.line, c.line) << load.problem.cause;
  }
}

// Each variant must parse to the same single picture on page 1 with every other page empty, so the
// reader accepts unknown keys, CR LF line ends, tabs, reordered or missing pages, explicit zero
// hue and tooltip, and any key order.
TEST(DesignFile, ReadsWhatAHandCanWriteDifferently) {
  struct Case {
    const char* label;
    std::string text;
  };
  const Case cases[] = {
      {"keys it does not know", Base("\"x\": 1", "\"x\": 1, \"comment\": [1, {\"a\": null}]")},
      {"CR LF line ends and tabs",
       Replaced(Replaced(WithItem(kGumpPic), "\n", "\r\n\t"), "  ", "\t")},
      {"pages left out and out of order",
       Base("{ \"page\": 1,", "{ \"page\": 7, \"items\": []}, { \"page\": 1,")},
      {"hue and tooltip written as 0",
       Base("\"imageId\": 5", "\"imageId\": 5, \"hue\": 0, \"tooltip\": 0")},
      {"keys in another order", Base(R"("x": 1, "y": 2, "width": 3, "height": 4, "imageId": 5)",
                                     R"("imageId": 5, "height": 4, "width": 3, "y": 2, "x": 1)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const DesignLoad load = ParseDesign(c.text, "hand.mgump");
    ASSERT_TRUE(load.design.has_value()) << load.problem.cause;
    const Document& document = load.design->document;
    EXPECT_EQ(Items(document.pages[1]),
              std::vector<GumpItem>{Item(ItemGumpPic).At(1, 2).Size(3, 4).Image(5)});
    // Page 7 is given with no items and other pages are left out; all of them must load as empty.
    for (int page = 0; page < kPageCount; ++page) {
      if (page != 1) {
        EXPECT_TRUE(document.pages[static_cast<std::size_t>(page)].empty()) << page;
      }
    }
  }
}

// LoadDesign must report the path it was given for every failure: a missing file, a folder,
// invalid contents and a file over the size limit.
TEST(DesignFile, LoadNamesTheFileItCouldNotRead) {
  TemporaryDirectory folder("design-load");
  const fs::path broken = folder / "broken.mgump";
  // The temporary stream is flushed and closed at the end of the statement, so the file is
  // complete before it is loaded.
  std::ofstream(broken) << Base("\"x\": 1", "\"x\": 1.5");
  const fs::path huge = folder / "huge.mgump";
  std::ofstream(huge) << WithItem(kGumpPic);
  // Growing the file to one byte past kMaxDesignFileBytes pads it with zero bytes. The expected
  // cause is the size message rather than a parse error, so size is checked before the text is
  // parsed.
  fs::resize_file(huge, kMaxDesignFileBytes + 1);

  struct Case {
    fs::path path;
    std::string cause;
  };
  const Case cases[] = {
      {folder / "missing.mgump", "cannot be opened"},
      {folder.path(), "cannot be opened"},
      {broken, "\"x\" is not a whole number"},
      {huge, "larger than 64 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    const DesignLoad load = LoadDesign(c.path.string());
    EXPECT_FALSE(load.design.has_value());
    EXPECT_EQ(load.problem.file, c.path.string());
    EXPECT_NE(load.problem.cause.find(c.cause), std::string::npos) << load.problem.cause;
  }
}

// Reads the file as raw bytes, so the check below compares exactly what is on disk.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A read-only file must be left as it was, and a missing folder must not be created. SaveDesign
// must accept a null error pointer and still report failure.
TEST(DesignFile, FailedSaveLeavesTheFileAndSaysWhy) {
  TemporaryDirectory folder("design-save");
  const fs::path locked = folder / "locked.mgump";
  std::ofstream(locked) << "the old design";
  fs::permissions(locked, fs::perms::owner_read);

  Document document = EmptyDocument();
  AppendItem(document.pages[1], Item(ItemGumpPic).Image(1));
  struct Case {
    fs::path path;
    FileWriteError error;
  };
  const Case cases[] = {
      {locked, FileWriteError::kReadOnly},
      {folder / "no such folder" / "design.mgump", FileWriteError::kFolderMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string error;
    EXPECT_FALSE(SaveDesign(c.path.string(), document, {}, &error));
    // The error text must be the same description DescribeFileWriteError gives for the matching
    // kind.
    EXPECT_EQ(error, DescribeFileWriteError(c.error));
    EXPECT_FALSE(SaveDesign(c.path.string(), document, {}, nullptr));
  }
  EXPECT_EQ(FileText(locked), "the old design");
  EXPECT_FALSE(fs::exists(folder / "no such folder"));
  // Only EXPECT checks precede this line, so owner rights are always restored before the temporary
  // folder's destructor runs at the end of the scope.
  fs::permissions(locked, fs::perms::owner_all);
}

// The second save writes empty guides, so a load that still showed the first save's vertical guide
// at 1 would fail the comparison.
TEST(DesignFile, SaveReplacesAnEarlierDesign) {
  TemporaryDirectory folder("design-resave");
  const std::string path = (folder / "design.mgump").string();
  Document first = EmptyDocument();
  AppendItem(first.pages[1], Item(ItemGumpPic).Image(1));
  Document second = EmptyDocument();
  AppendItem(second.pages[2], Item(ItemTilePic).Image(2));
  ASSERT_TRUE(SaveDesign(path, first, {{1}, {}}, nullptr));
  ASSERT_TRUE(SaveDesign(path, second, {}, nullptr));
  const DesignLoad load = LoadDesign(path);
  ASSERT_TRUE(load.design.has_value()) << load.problem.cause;
  ExpectSameDesign(load.design->document, load.design->guides, second, {});
}

}  // namespace
