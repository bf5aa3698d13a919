/*
 * Checks the gump script import in three ways. Some scripts come from the shared worked example,
 * some from documents built with the item builders and exported with FormatGumpScript, and some
 * from hand-written [Command] and [Data] lines. Each goes through ParseGumpScript with two fixed
 * image-size tables and a text measurer that charges seven pixels a byte. ExpectItems then
 * compares the imported document page by page with the expected items, and the tests also check
 * the skipped-line list and count, byte-exact re-export, and the single problem a damaged script
 * gives. The ScriptFiles fixture repeats this through LoadGumpScript on real files, covering
 * unreadable paths and the size bound.
 */
#include "persist/script_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "export/script_export.h"
#include "support/item_builders.h"
#include "support/temporary_directory.h"
#include "support/worked_example.h"

// Readable items in failure messages; static, so another test file of the
// program may have its own.
static void PrintTo(const GumpItem& item, std::ostream* out) {
  *out << "{type " << item.type << " at " << item.x << "," << item.y << " size " << item.width
       << "x" << item.height << " image " << item.imageId << "/" << item.downImageId << " param "
       << item.param << " closes " << item.closesGump << " name '" << item.name << "' text '"
       << item.text << "' hue " << item.hue << " ident " << item.ident << " group " << item.group
       << " limit " << item.limit << " cliloc " << item.cliloc << " colour " << item.colour
       << " tooltip " << item.tooltip << " checked " << int{item.checked} << " background "
       << int{item.background} << " scrollbar " << int{item.scrollbar} << " coloured "
       << int{item.coloured} << " selected " << int{item.selected} << "}";
}

namespace {

namespace fs = std::filesystem;

// Both are references to the shared constants. A test below cuts kVersionBlock.size() bytes off
// the front of the worked example to get a script without its version section, so the example has
// to begin with that block.
const std::string& kVersionBlock = kScriptVersionBlock;
const std::string& kSmallDesign = kWorkedExampleScript;

// Index tables of a few images; every other id has no entry.
// Gumps 69971 and 69972 and art 0x13FDC lie beyond the 65,536 slots of the
// first clients, as in newer ones.
const std::map<uint32_t, ImageSize> kGumps = {
    {247, {30, 20}},   {248, {31, 21}},   {4005, {40, 25}},  {4007, {41, 26}},
    {60970, {90, 60}}, {69971, {33, 17}}, {69972, {34, 18}}, {208, {19, 20}},
    {209, {21, 22}},   {210, {23, 24}},   {211, {25, 26}}};
// An id absent from its table, such as gump 65535 or image 0, looks up as no entry. The expected
// items for such ids then keep a 0 x 0 size, while resize pictures and sized texts keep the sizes
// written in their lines.
const std::map<uint32_t, ImageSize> kArt = {{27, {44, 44}}, {16411, {22, 60}}, {0x13FDC, {9, 70}}};

// Wraps a table as the lookup the parser takes, returning an empty optional for an unknown id
// rather than a zero size. The lambda holds the table by reference, so it stays valid only while
// the table lives; every caller here passes one of the namespace-scope tables above.
ImageSizeLookup LookupIn(const std::map<uint32_t, ImageSize>& table) {
  return [&table](uint32_t id) -> std::optional<ImageSize> {
    const auto found = table.find(id);
    return found == table.end() ? std::nullopt : std::optional<ImageSize>(found->second);
  };
}

// Seven pixels a character, twelve high: enough to tell a measured text.
ImageSize MeasuredText(const std::string& text) {
  // Width counts bytes, not characters: "Hello" measures 35 x 12, and the eleven-byte text "
  // caf\xe9 = ;x " measures 7 * 11 = 77 x 12. This is why the expected text sizes in the cases are
  // seven times their byte counts.
  return ImageSize{static_cast<int32_t>(7 * text.size()), 12};
}

// Every in-memory import uses the same file name, so a problem from it reports "gump.ini" as its
// file. It also uses the same lookups and measurer as the file loads in the ScriptFiles fixture.
ScriptImport Import(std::string_view script) {
  return ParseGumpScript(script, "gump.ini", LookupIn(kGumps), LookupIn(kArt), MeasuredText);
}

// An item where it lands: its page and the item.
struct Placed {
  // Index into the document's page array. ExpectItems uses it with unchecked indexing, so it must
  // stay below kPageCount.
  int page;
  GumpItem item;
};

// Compares every page, not just the pages named in expected. A page with no expected items must
// come back empty, and each page must hold its items in the listed order, since whole vectors are
// compared. Each mismatch is reported with its page number.
void ExpectItems(const Document& document, const std::vector<Placed>& expected) {
  std::vector<std::vector<GumpItem>> wanted(kPageCount);
  for (const Placed& placed : expected) {
    wanted[static_cast<std::size_t>(placed.page)].push_back(placed.item);
  }
  for (int page = 0; page < kPageCount; ++page) {
    // The page is copied into a vector so that EXPECT_EQ compares it against the wanted vector and
    // prints the items through PrintTo above.
    const GumpPage& actual = document.pages[static_cast<std::size_t>(page)];
    EXPECT_EQ(std::vector<GumpItem>(actual.begin(), actual.end()),
              wanted[static_cast<std::size_t>(page)])
        << "page " << page;
  }
}

// The items the worked-example script must import to: three on page 1 and two on page 2. "Hello"
// gets its 35 x 12 from MeasuredText, and the buttons get 30 x 20 and 40 x 25 from gumps 247 and
// 4005. The resize picture keeps the 605 x 400 from its line, since 5100 has no table entry. The
// closing push button is named ID_BUTTON.
std::vector<Placed> SmallDesignItems() {
  return {
      {1, Item(ItemResizePic).At(50, 100).Image(5100).Size(605, 400)},
      {1, Item(ItemText).At(70, 120).Param(33).Text("Hello").Size(35, 12)},
      {1, Item(ItemPushButton)
              .At(80, 200)
              .Image(247)
              .Down(248)
              .Size(30, 20)
              .Param(1)
              .Closes()
              .Name("ID_BUTTON")},
      {2, Item(ItemSizedText).At(10, 20).Size(100, 20).Param(0).Text("World")},
      {2, Item(ItemPageButton).At(10, 50).Image(4005).Down(4007).Size(40, 25).Param(1)},
  };
}

// Drops every carriage return, including any inside a value, so the worked example can be fed with
// bare line-feed endings.
std::string WithLineFeedsOnly(std::string text) {
  std::string out;
  for (const char c : text) {
    if (c != '\r') {
      out += c;
    }
  }
  return out;
}

TEST(ScriptImport, SmallDesignComesBackAsItsItems) {
  struct Case {
    const char* what;
    std::string script;
  };
  // Everything after the version block, so the script starts at its next section.
  const std::string withoutVersion = kSmallDesign.substr(kVersionBlock.size());
  // In the last case, a foreign version block that even holds a command-shaped line must neither
  // add an item nor be listed as skipped.
  const Case cases[] = {
      {"as exported", kSmallDesign},
      {"line feeds only", WithLineFeedsOnly(kSmallDesign)},
      {"no [Version] section", withoutVersion},
      {"another maker",
       "[Version]\r\ncreator=Other\r\nversion=9\r\nline3=gumppic 1 2 3\r\n" + withoutVersion},
  };
  for (const Case& c : cases) {
    // Names the case in any failure, since all cases share one test body.
    SCOPED_TRACE(c.what);
    const ScriptImport import = Import(c.script);
    // Prints the problem's cause on failure. ASSERT returns from the whole test, so the later
    // cases do not run and the dereferences below are never reached without a design.
    ASSERT_TRUE(import.design.has_value()) << import.problem.cause;
    ExpectItems(import.design->document, SmallDesignItems());
    EXPECT_EQ(import.skippedLines, std::vector<std::string>{});
    EXPECT_EQ(import.skippedLineCount, 0U);
    // Whatever version block is present, the import is expected to open on page 1 with default
    // guides.
    EXPECT_EQ(import.design->document.currentPageNumber, 1);
    EXPECT_EQ(import.design->guides, DesignGuides{});
  }
}

// Import followed by export must give back the worked example byte for byte, version block and
// CRLF endings included.
TEST(ScriptImport, SmallDesignExportsToTheSameBytes) {
  const ScriptImport import = Import(kSmallDesign);
  ASSERT_TRUE(import.design.has_value()) << import.problem.cause;
  EXPECT_EQ(FormatGumpScript(import.design->document), kSmallDesign);
}

// Every item kind on several pages, each as the import makes it (sizes from
// the index tables, button names in the order a user would have inserted
// them), so the design must come back equal as well as the bytes.
TEST(ScriptImport, ExportedDesignComesBackEqualAndExportsToTheSameBytes) {
  // The document is set up and filled through AppendItem like an edited design, then exported. The
  // import of that export is compared against these same items.
  Document document;
  SetUpDocument(document);
  // The values probe the line format. The coordinates run from INT_MIN to INT_MAX, written as
  // -2147483647 - 1 because 2147483648 is not an int literal. The texts include one with ';' and
  // '=', an empty one, and one ending in a carriage return. Button names run ID_BUTTON, ID_BUTTON1
  // and ID_BUTTON2 across pages 0, 3 and 9, the order the import gives them.
  const std::vector<Placed> items = {
      {0, Item(ItemResizePic).At(-5, -7).Image(5100).Size(605, 400)},
      {0,
       Item(ItemPushButton).At(1, 2).Image(247).Down(248).Size(30, 20).Param(-3).Name("ID_BUTTON")},
      {0, Item(ItemText).At(0, 0).Param(100).Text(" caf\xe9 a=b;c ").Size(84, 12)},
      {3, Item(ItemGumpPic).At(2147483647, -2147483647 - 1).Image(60970).Size(90, 60)},
      {3, Item(ItemGumpPic).At(9, 9).Image(65535)},  // not in the index: 0 x 0
      {3, Item(ItemTilePic).At(50, 250).Image(16411).Size(22, 60)},
      {3, Item(ItemTilePic).At(0, 250).Image(27).Size(44, 44)},
      {3, Item(ItemGumpPic).At(1, 1).Image(69971).Size(33, 17)},
      {3, Item(ItemTilePic).At(2, 2).Image(0x13FDC).Size(9, 70)},
      {3, Item(ItemResizePic).At(3, 3).Image(69971).Size(100, 50)},
      {3, Item(ItemSizedText).At(4, 5).Size(0, 2147483647).Param(7).Text("")},
      {3, Item(ItemPageButton).At(6, 7).Image(4005).Down(4007).Size(40, 25).Param(9)},
      {3, Item(ItemPushButton)
              .At(8, 9)
              .Image(4005)
              .Down(1)
              .Size(40, 25)
              .Param(0)
              .Closes()
              .Name("ID_BUTTON1")},
      {9, Item(ItemPushButton).At(8, 9).Image(0).Down(248).Param(-1).Name("ID_BUTTON2")},
      {9, Item(ItemPageButton).At(5, 5).Image(69971).Down(69972).Size(33, 17).Param(2)},
      {9, Item(ItemText).At(3, 3).Param(0).Text("last\r").Size(35, 12)},
  };
  for (const Placed& placed : items) {
    // A negative result from AppendItem counts as a failure. ASSERT ends the test before a partial
    // document would be exported.
    ASSERT_GE(AppendItem(document.pages[static_cast<std::size_t>(placed.page)], placed.item), 0);
  }
  // The script comes from the exporter, not from hand-written text, so the test follows whatever
  // bytes the exporter makes.
  const std::string script = FormatGumpScript(document);

  const ScriptImport import = Import(script);
  ASSERT_TRUE(import.design.has_value()) << import.problem.cause;
  EXPECT_EQ(import.skippedLines, std::vector<std::string>{});
  ExpectItems(import.design->document, items);
  // A second export must equal the first, so nothing may be lost, reordered or renamed in between.
  EXPECT_EQ(FormatGumpScript(import.design->document), script);
}

// Designs of the server elements, hues and tooltips, each item as the import
// makes it, come back equal and export to the same bytes.
TEST(ScriptImport, ServerElementsComeBackEqual) {
  struct Case {
    const char* what;
    std::vector<Placed> items;
  };
  // The radio case changes a radio's group within a page, back to 0, across pages and up to
  // INT_MAX. The text case spreads texts of four kinds over pages 0, 3 and 8, and each must get
  // its own text back.
  const Case cases[] = {
      {"every kind on one page",
       {{1, Item(ItemGumpPic).At(1, 2).Image(60970).Size(90, 60).Hue(1153)},
        {1, Item(ItemTilePic).At(3, 4).Image(27).Size(44, 44).Hue(kPartialHueFlag | 38)},
        {1, Item(ItemResizePic).At(0, 0).Image(5100).Size(300, 200)},
        {1, Item(ItemTiledPic).At(5, 6).Size(300, 20).Image(69971)},
        {1, Item(ItemAlphaRegion).At(7, 8).Size(280, 180)},
        {1, Item(ItemCheckbox).At(9, 10).Image(210).Down(211).Size(23, 24).Checked().Ident(1)},
        {1, Item(ItemRadio).At(9, 30).Image(208).Down(209).Size(19, 20).Ident(2).Group(1)},
        {1, Item(ItemText).At(11, 12).Param(33).Text("Name:").Size(35, 12)},
        {1, Item(ItemTextEntry).At(13, 14).Size(200, 20).Param(1153).Ident(3).Text("Kestrin")},
        {1, Item(ItemTextEntry).At(13, 34).Size(200, 20).Ident(4).Limit(239).Text("")},
        {1, Item(ItemHtml).At(15, 16).Size(250, 100).Text("<center>a</center><br>b").Scrollbar()},
        {1, Item(ItemLocalizedHtml).At(17, 18).Size(250, 40).Cliloc(1061000).Background()},
        {1, Item(ItemLocalizedHtml)
                .At(19, 20)
                .Size(250, 40)
                .Cliloc(1061001)
                .Scrollbar(2)
                .Colour(0x7C00)},
        {1, Item(ItemPushButton)
                .At(21, 22)
                .Image(247)
                .Down(248)
                .Size(30, 20)
                .Param(1)
                .Closes()
                .Name("ID_BUTTON")},
        {1, Item(ItemPageButton).At(23, 24).Image(4005).Down(4007).Size(40, 25).Param(2)}}},
      {"a tooltip on every kind",
       {{0, Item(ItemGumpPic).Image(60970).Size(90, 60).Tooltip(1)},
        {0, Item(ItemTilePic).Image(27).Size(44, 44).Tooltip(2)},
        {0, Item(ItemResizePic).Image(5100).Size(10, 10).Tooltip(3)},
        {0, Item(ItemText).Text("a").Size(7, 12).Tooltip(4)},
        {0, Item(ItemSizedText).Size(5, 5).Text("b").Tooltip(5)},
        {0, Item(ItemPushButton).Image(247).Down(248).Size(30, 20).Name("ID_BUTTON").Tooltip(6)},
        {0, Item(ItemPageButton).Image(247).Down(248).Size(30, 20).Tooltip(7)},
        {0, Item(ItemTiledPic).Size(5, 5).Image(1).Tooltip(8)},
        {0, Item(ItemAlphaRegion).Size(5, 5).Tooltip(9)},
        {0, Item(ItemCheckbox).Image(210).Down(211).Size(23, 24).Tooltip(10)},
        {0, Item(ItemRadio).Image(208).Down(209).Size(19, 20).Tooltip(11)},
        {0, Item(ItemTextEntry).Size(5, 5).Text("c").Tooltip(12)},
        {0, Item(ItemHtml).Size(5, 5).Text("d").Tooltip(13)},
        {0, Item(ItemLocalizedHtml).Size(5, 5).Cliloc(1).Tooltip(2147483647)}}},
      {"radio groups changing within pages and across them",
       {{1, Item(ItemRadio).Image(208).Down(209).Size(19, 20).Group(3).Ident(1)},
        {1, Item(ItemRadio).Image(208).Down(209).Size(19, 20).Group(3).Ident(2).Checked()},
        {1, Item(ItemGumpPic).Image(60970).Size(90, 60)},
        {1, Item(ItemRadio).Image(208).Down(209).Size(19, 20).Group(0).Ident(3)},
        {1, Item(ItemRadio).Image(208).Down(209).Size(19, 20).Group(3).Ident(4)},
        {2, Item(ItemRadio).Image(208).Down(209).Size(19, 20).Group(0).Ident(5)},
        {9, Item(ItemRadio).Image(208).Down(209).Size(19, 20).Group(3).Ident(6).Tooltip(1)},
        {9, Item(ItemRadio).Image(208).Down(209).Size(19, 20).Group(2147483647).Ident(7)}}},
      {"texts of every kind share the numbers",
       {{0, Item(ItemHtml).Size(5, 5).Text("first")},
        {3, Item(ItemText).Text("second").Size(42, 12)},
        {3, Item(ItemTextEntry).Size(5, 5).Text(" third ; = ").Ident(1).Limit(1)},
        {3, Item(ItemSizedText).Size(5, 5).Text("fourth")},
        {8, Item(ItemTextEntry).Size(5, 5).Text("fifth")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Document document;
    SetUpDocument(document);
    for (const Placed& placed : c.items) {
      ASSERT_GE(AppendItem(document.pages[static_cast<std::size_t>(placed.page)], placed.item), 0);
    }
    const std::string script = FormatGumpScript(document);
    const ScriptImport import = Import(script);
    ASSERT_TRUE(import.design.has_value()) << import.problem.cause;
    // On failure the whole exported script is printed, to show which line the import refused.
    EXPECT_EQ(import.skippedLines, std::vector<std::string>{}) << script;
    ExpectItems(import.design->document, c.items);
    EXPECT_EQ(FormatGumpScript(import.design->document), script);
  }
}

// Hand-written lines: each case is the [Command] section from its second
// line of the file on, then a [Data] section, and the items and skipped
// lines it must give.
TEST(ScriptImport, HandWrittenLines) {
  // Each case builds a small script around its lines. Because ExpectItems checks all pages, every
  // page the case does not name must stay empty.
  struct Case {
    const char* what;
    std::vector<std::string> commands;  // from line 2 of the file
    std::vector<std::string> data;      // after a blank line and [Data]
    // Expected items with their pages, in the order each page must hold them. Buttons, tiles and
    // gump pictures take their sizes from the index tables.
    std::vector<Placed> items;
    // Expected skipped-line entries, exactly and in file order. Their number is also checked
    // against skippedLineCount, so each case stays under the listing limit.
    std::vector<std::string> skipped;
  };
  const Case cases[] = {
      {"extra spaces and tabs",
       {"line0 =  gumppic   10\t 20  60970  ", "  line1=page\t4 "},
       {},
       {{0, Item(ItemGumpPic).At(10, 20).Image(60970).Size(90, 60)}},
       {}},
      {"negative coordinates",
       {"line0=tilepic -10 -20 27", "line1=text -1 -2 5 0", "line2=button -3 -4 4005 4007 0 2"},
       {"line0=Hi"},
       {{0, Item(ItemTilePic).At(-10, -20).Image(27).Size(44, 44)},
        {0, Item(ItemText).At(-1, -2).Param(5).Text("Hi").Size(14, 12)},
        {0, Item(ItemPageButton).At(-3, -4).Image(4005).Down(4007).Size(40, 25).Param(2)}},
       {}},
      {"pages switch where items go; before any page it is page 0",
       {"line0=gumppic 1 1 60970", "line1=page 7", "line2=gumppic 2 2 60970", "line3=page 2",
        "line4=gumppic 3 3 60970", "line5=page 7", "line6=gumppic 4 4 60970"},
       {},
       {{0, Item(ItemGumpPic).At(1, 1).Image(60970).Size(90, 60)},
        {7, Item(ItemGumpPic).At(2, 2).Image(60970).Size(90, 60)},
        {2, Item(ItemGumpPic).At(3, 3).Image(60970).Size(90, 60)},
        {7, Item(ItemGumpPic).At(4, 4).Image(60970).Size(90, 60)}},
       {}},
      {"unknown commands are skipped, the rest still loads",
       {"line0=nodispose", "line1=noclose", "line2=xmfhtmltok 1 2 3 4 0 0 0 1061000 @a@",
        "line3=croppedtext 1 2 3 4 0 0", "line4=gumppic 5 6 60970", "line5=endgroup"},
       {"line0=x"},
       {{0, Item(ItemGumpPic).At(5, 6).Image(60970).Size(90, 60)}},
       {"line 3: line1=noclose", "line 4: line2=xmfhtmltok 1 2 3 4 0 0 0 1061000 @a@",
        "line 5: line3=croppedtext 1 2 3 4 0 0", "line 7: line5=endgroup"}},
      {"missing or extra numbers",
       {"line0=gumppic 10 20", "line1=resizepic 1 2 5100 3", "line2=text 1 2 3",
        "line3=text 1 2 3 4 5", "line4=button 1 2 247 248 0", "line5=page", "line6=page 1 2",
        "line7=gumppic 1 2 3 4 5 6 7 8 9", "line8=nodispose 1", "line9="},
       {"line0=a"},
       {},
       {"line 2: line0=gumppic 10 20", "line 3: line1=resizepic 1 2 5100 3",
        "line 4: line2=text 1 2 3", "line 5: line3=text 1 2 3 4 5",
        "line 6: line4=button 1 2 247 248 0", "line 7: line5=page", "line 8: line6=page 1 2",
        "line 9: line7=gumppic 1 2 3 4 5 6 7 8 9", "line 10: line8=nodispose 1",
        "line 11: line9="}},
      {"garbage",
       {"line0=gumppic 10 abc 5", "line1=gumppic 10 20 5x", "line2=gumppic +1 2 3", "gumppic 1 2 3",
        "lineX=gumppic 1 2 3", "line=gumppic 1 2 3", "line-1=gumppic 1 2 3", "\x01\xff\xfe garbage",
        "[Command"},
       {},
       {},
       {"line 2: line0=gumppic 10 abc 5", "line 3: line1=gumppic 10 20 5x",
        "line 4: line2=gumppic +1 2 3", "line 5: gumppic 1 2 3", "line 6: lineX=gumppic 1 2 3",
        "line 7: line=gumppic 1 2 3", "line 8: line-1=gumppic 1 2 3",
        "line 9: \x01\xff\xfe garbage", "line 10: [Command"}},
      {"numbers out of range",
       {"line0=gumppic 2147483648 0 60970", "line1=gumppic 0 -2147483649 60970",
        "line2=gumppic 0 0 2147483648", "line3=tilepic 0 0 -1", "line4=resizepic 0 0 5100 -1 10",
        "line5=text 0 0 101 0", "line6=text 0 0 5 -1 0 0", "line7=page 10", "line8=page -1",
        "line9=button 0 0 247 248 2 0 5", "line10=button 0 0 247 248 1 1 5",
        "line11=button 0 0 247 248 0 10", "line12=button 0 0 247 248 1 0 4294967296",
        "line13=button 0 0 247 248 0 0 -2147483649", "line14=gumppic 0 0 99999999999999999999"},
       {"line0=a"},
       {},
       {"line 2: line0=gumppic 2147483648 0 60970", "line 3: line1=gumppic 0 -2147483649 60970",
        "line 4: line2=gumppic 0 0 2147483648", "line 5: line3=tilepic 0 0 -1",
        "line 6: line4=resizepic 0 0 5100 -1 10", "line 7: line5=text 0 0 101 0",
        "line 8: line6=text 0 0 5 -1 0 0", "line 9: line7=page 10", "line 10: line8=page -1",
        "line 11: line9=button 0 0 247 248 2 0 5", "line 12: line10=button 0 0 247 248 1 1 5",
        "line 13: line11=button 0 0 247 248 0 10",
        "line 14: line12=button 0 0 247 248 1 0 4294967296",
        "line 15: line13=button 0 0 247 248 0 0 -2147483649",
        "line 16: line14=gumppic 0 0 99999999999999999999"}},
      {"the ends of each range are accepted",
       {"line0=gumppic -2147483648 2147483647 0", "line1=tilepic 0 0 2147483647",
        "line2=text 0 0 100 0", "line3=button 0 0 247 248 0 0 4294967295",
        "line4=button 0 0 247 248 1 0 -2147483648", "line5=page 9", "line6=button 0 0 0 0 0 0"},
       {"line0=a"},
       {{0, Item(ItemGumpPic).At(-2147483647 - 1, 2147483647)},
        {0, Item(ItemTilePic).Image(2147483647)},
        {0, Item(ItemText).Param(100).Text("a").Size(7, 12)},
        {0, Item(ItemPushButton).Image(247).Down(248).Size(30, 20).Param(-1).Name("ID_BUTTON")},
        {0, Item(ItemPushButton)
                .Image(247)
                .Down(248)
                .Size(30, 20)
                .Param(-2147483647 - 1)
                .Closes()
                .Name("ID_BUTTON1")},
        {9, Item(ItemPageButton)}},
       {}},
      {"a text whose number is not in the data",
       {"line0=text 1 2 3 1", "line1=text 1 2 3 4 5 7", "line2=text 1 2 3 0"},
       {"line0=only"},
       {{0, Item(ItemText).At(1, 2).Param(3).Text("only").Size(28, 12)}},
       {"line 2: line0=text 1 2 3 1", "line 3: line1=text 1 2 3 4 5 7"}},
      {"texts are found by their number and keep their bytes",
       {"line0=text 1 1 0 7", "line1=text 2 2 0 0", "line2=text 3 3 3 4 0 7", "line3=text 4 4 0 9"},
       {"line7= caf\xe9 = ;x ", "line0=[Command]", "line9="},
       {{0, Item(ItemText).At(1, 1).Text(" caf\xe9 = ;x ").Size(77, 12)},
        {0, Item(ItemText).At(2, 2).Text("[Command]").Size(63, 12)},
        {0, Item(ItemSizedText).At(3, 3).Size(3, 4).Text(" caf\xe9 = ;x ")},
        {0, Item(ItemText).At(4, 4).Size(0, 12)}},
       {}},
      {"bad and repeated data lines are skipped, the first of a number kept",
       {"line0=text 1 1 0 0"},
       {"line0=first", "line0=second", "Hello", "lineZ=x"},
       {{0, Item(ItemText).At(1, 1).Text("first").Size(35, 12)}},
       {"line 6: line0=second", "line 7: Hello", "line 8: lineZ=x"}},
      {"push buttons get the names of new buttons in page order, their codes kept",
       {"line0=page 3", "line1=button 1 1 247 248 0 0 7", "line2=button 2 2 247 248 0 1",
        "line3=page 1", "line4=button 3 3 247 248 1 0 7", "line5=button 4 4 99 98 0 0 2"},
       {},
       {{3, Item(ItemPushButton)
                .At(1, 1)
                .Image(247)
                .Down(248)
                .Size(30, 20)
                .Param(7)
                .Name("ID_BUTTON2")},
        {3, Item(ItemPageButton).At(2, 2).Image(247).Down(248).Size(30, 20).Param(1)},
        {1, Item(ItemPushButton)
                .At(3, 3)
                .Image(247)
                .Down(248)
                .Size(30, 20)
                .Param(7)
                .Closes()
                .Name("ID_BUTTON")},
        {1, Item(ItemPushButton).At(4, 4).Image(99).Down(98).Param(2).Name("ID_BUTTON1")}},
       {}},
      {"keys, keywords and sections in any case",
       {"LINE0=GumpPic 1 2 60970", "Line1=PAGE 5", "line2=TilePic 3 4 27",
        "line3=GumpPic 1 2 60970 HUE=7", "line4=TilePicHue 3 4 27 8", "line5=Group 2",
        "line6=Radio 1 1 208 209 1 3", "line7=ToolTip 9", "line8=TextEntryLimited 1 1 5 5 0 4 0 10",
        "line9=XmfHtmlGumpColor 1 1 5 5 6 1 1 31"},
       {"line0=t"},
       {{0, Item(ItemGumpPic).At(1, 2).Image(60970).Size(90, 60)},
        {5, Item(ItemTilePic).At(3, 4).Image(27).Size(44, 44)},
        {5, Item(ItemGumpPic).At(1, 2).Image(60970).Size(90, 60).Hue(7)},
        {5, Item(ItemTilePic).At(3, 4).Image(27).Size(44, 44).Hue(8)},
        {5, Item(ItemRadio)
                .At(1, 1)
                .Image(208)
                .Down(209)
                .Size(19, 20)
                .Checked()
                .Ident(3)
                .Group(2)
                .Tooltip(9)},
        {5, Item(ItemTextEntry).At(1, 1).Size(5, 5).Ident(4).Text("t").Limit(10)},
        {5, Item(ItemLocalizedHtml)
                .At(1, 1)
                .Size(5, 5)
                .Cliloc(6)
                .Background()
                .Scrollbar()
                .Colour(31)}},
       {}},
      {"hues of gump and tile images",
       {"line0=gumppic 1 2 60970 hue=0", "line1=gumppic 1 2 60970 hue=65535",
        "line2=tilepichue 3 4 27 0", "line3=tilepichue 3 4 27 65535",
        "line4=gumppic 1 2 60970 hue=65536", "line5=gumppic 1 2 60970 hue=-1",
        "line6=gumppic 1 2 60970 hue=", "line7=gumppic 1 2 60970 5",
        "line8=gumppic 1 2 60970 hue=5 class=VirtueGumpItem", "line9=gumppic 1 2 60970 hue=0x10",
        "line10=gumppic 1 2 60970 hue= 5", "line11=gumppic 1 2 hue=5", "line12=tilepichue 3 4 27",
        "line13=tilepichue 3 4 27 65536", "line14=tilepic 3 4 27 5"},
       {},
       {{0, Item(ItemGumpPic).At(1, 2).Image(60970).Size(90, 60)},
        {0, Item(ItemGumpPic).At(1, 2).Image(60970).Size(90, 60).Hue(65535)},
        {0, Item(ItemTilePic).At(3, 4).Image(27).Size(44, 44)},
        {0, Item(ItemTilePic).At(3, 4).Image(27).Size(44, 44).Hue(65535)}},
       {"line 6: line4=gumppic 1 2 60970 hue=65536", "line 7: line5=gumppic 1 2 60970 hue=-1",
        "line 8: line6=gumppic 1 2 60970 hue=", "line 9: line7=gumppic 1 2 60970 5",
        "line 10: line8=gumppic 1 2 60970 hue=5 class=VirtueGumpItem",
        "line 11: line9=gumppic 1 2 60970 hue=0x10", "line 12: line10=gumppic 1 2 60970 hue= 5",
        "line 13: line11=gumppic 1 2 hue=5", "line 14: line12=tilepichue 3 4 27",
        "line 15: line13=tilepichue 3 4 27 65536", "line 16: line14=tilepic 3 4 27 5"}},
      {"group lines set the group of the radios after them on their page",
       {"line0=radio 1 1 208 209 0 1", "line1=group 4", "line2=radio 2 2 208 209 0 2",
        "line3=checkbox 3 3 210 211 1 3", "line4=radio 4 4 208 209 1 4", "line5=group -1",
        "line6=group 5 6", "line7=radio 5 5 208 209 0 5", "line8=page 2",
        "line9=radio 6 6 208 209 0 6", "line10=group 2147483647", "line11=radio 7 7 208 209 0 7"},
       {},
       {{0, Item(ItemRadio).At(1, 1).Image(208).Down(209).Size(19, 20).Ident(1)},
        {0, Item(ItemRadio).At(2, 2).Image(208).Down(209).Size(19, 20).Ident(2).Group(4)},
        {0, Item(ItemCheckbox).At(3, 3).Image(210).Down(211).Size(23, 24).Checked().Ident(3)},
        {0, Item(ItemRadio).At(4, 4).Image(208).Down(209).Size(19, 20).Checked().Ident(4).Group(4)},
        {0, Item(ItemRadio).At(5, 5).Image(208).Down(209).Size(19, 20).Ident(5).Group(4)},
        {2, Item(ItemRadio).At(6, 6).Image(208).Down(209).Size(19, 20).Ident(6)},
        {2, Item(ItemRadio).At(7, 7).Image(208).Down(209).Size(19, 20).Ident(7).Group(2147483647)}},
       {"line 7: line5=group -1", "line 8: line6=group 5 6"}},
      {"a tooltip goes to the item the line before made",
       {"line0=tooltip 1",
        "line1=checkertrans 1 2 3 4",
        "line2=tooltip 1061000",
        "line3=tooltip 2",
        "line4=page 3",
        "line5=tooltip 3",
        "line6=gumppictiled 1 2 3 4 5",
        "line7=bogus",
        "line8=tooltip 4",
        "line9=gumppictiled 1 2 3 4 6",
        "stray",
        "line10=tooltip 5",
        "line11=group 1",
        "line12=tooltip 6",
        "line13=gumppictiled 1 2 3 4 7",
        "line14=tooltip -1",
        "line15=tooltip 8",
        "line16=gumppictiled 1 2 3 4 8",
        "line17=tooltip 9 @a@",
        "line18=tooltip",
        "line19=gumppictiled 1 2 3 4 9",
        "line20=tooltip 2147483647"},
       {},
       {{0, Item(ItemAlphaRegion).At(1, 2).Size(3, 4).Tooltip(1061000)},
        {3, Item(ItemTiledPic).At(1, 2).Size(3, 4).Image(5)},
        {3, Item(ItemTiledPic).At(1, 2).Size(3, 4).Image(6)},
        {3, Item(ItemTiledPic).At(1, 2).Size(3, 4).Image(7)},
        {3, Item(ItemTiledPic).At(1, 2).Size(3, 4).Image(8)},
        {3, Item(ItemTiledPic).At(1, 2).Size(3, 4).Image(9).Tooltip(2147483647)}},
       {"line 2: line0=tooltip 1", "line 5: line3=tooltip 2", "line 7: line5=tooltip 3",
        "line 9: line7=bogus", "line 10: line8=tooltip 4", "line 12: stray",
        "line 13: line10=tooltip 5", "line 15: line12=tooltip 6", "line 17: line14=tooltip -1",
        "line 18: line15=tooltip 8", "line 20: line17=tooltip 9 @a@", "line 21: line18=tooltip"}},
      {"server elements: the ends of each range and what lies beyond",
       {"line0=gumppictiled -1 -2 0 2147483647 2147483647",
        "line1=gumppictiled 0 0 -1 5 5",
        "line2=checkertrans 0 0 1 -1",
        "line3=checkertrans 0 0 1",
        "line4=checkbox 0 0 210 211 1 2147483647",
        "line5=checkbox 0 0 210 211 2 1",
        "line6=checkbox 0 0 210 211 0 -1",
        "line7=radio 0 0 208 209 0",
        "line8=textentry 0 0 5 5 65535 0 0",
        "line9=textentry 0 0 5 5 65536 0 0",
        "line10=textentry 0 0 5 5 0 0 1",
        "line11=textentrylimited 0 0 5 5 0 1 0 239",
        "line12=textentrylimited 0 0 5 5 0 1 0 240",
        "line13=textentrylimited 0 0 5 5 0 1 0",
        "line14=htmlgump 0 0 5 5 0 1 2",
        "line15=htmlgump 0 0 5 5 0 2 0",
        "line16=htmlgump 0 0 5 5 0 0 3",
        "line17=htmlgump 0 0 5 5 1 0 0",
        "line18=xmfhtmlgump 0 0 5 5 2147483647 0 0",
        "line19=xmfhtmlgump 0 0 5 5 -1 0 0",
        "line20=xmfhtmlgump 0 0 5 5 1 0 0 31",
        "line21=xmfhtmlgumpcolor 0 0 5 5 1 0 0 32767",
        "line22=xmfhtmlgumpcolor 0 0 5 5 1 0 0 32768",
        "line23=xmfhtmlgumpcolor 0 0 5 5 1 0 0"},
       {"line0=a=b <br>c"},
       {{0, Item(ItemTiledPic).At(-1, -2).Size(0, 2147483647).Image(2147483647)},
        {0, Item(ItemCheckbox).Image(210).Down(211).Size(23, 24).Checked().Ident(2147483647)},
        {0, Item(ItemTextEntry).Size(5, 5).Param(65535).Text("a=b <br>c")},
        {0, Item(ItemTextEntry).Size(5, 5).Ident(1).Limit(239).Text("a=b <br>c")},
        {0, Item(ItemHtml).Size(5, 5).Text("a=b <br>c").Background().Scrollbar(2)},
        {0, Item(ItemLocalizedHtml).Size(5, 5).Cliloc(2147483647)},
        {0, Item(ItemLocalizedHtml).Size(5, 5).Cliloc(1).Colour(32767)}},
       {"line 3: line1=gumppictiled 0 0 -1 5 5", "line 4: line2=checkertrans 0 0 1 -1",
        "line 5: line3=checkertrans 0 0 1", "line 7: line5=checkbox 0 0 210 211 2 1",
        "line 8: line6=checkbox 0 0 210 211 0 -1", "line 9: line7=radio 0 0 208 209 0",
        "line 11: line9=textentry 0 0 5 5 65536 0 0", "line 12: line10=textentry 0 0 5 5 0 0 1",
        "line 14: line12=textentrylimited 0 0 5 5 0 1 0 240",
        "line 15: line13=textentrylimited 0 0 5 5 0 1 0", "line 17: line15=htmlgump 0 0 5 5 0 2 0",
        "line 18: line16=htmlgump 0 0 5 5 0 0 3", "line 19: line17=htmlgump 0 0 5 5 1 0 0",
        "line 21: line19=xmfhtmlgump 0 0 5 5 -1 0 0",
        "line 22: line20=xmfhtmlgump 0 0 5 5 1 0 0 31",
        "line 24: line22=xmfhtmlgumpcolor 0 0 5 5 1 0 0 32768",
        "line 25: line23=xmfhtmlgumpcolor 0 0 5 5 1 0 0"}},
  };
  // A tooltip line is expected to attach only to the item made by the line directly before it. A
  // tooltip after a page, group, stray, skipped or other tooltip line is itself skipped. A group
  // line sets the group of later radios on its page only, leaves checkboxes alone and ends at a
  // page change. A rejected group line leaves the previous group in force.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lines are joined with CRLF endings, as in the worked example.
    std::string script = "[Command]\r\n";
    for (const std::string& line : c.commands) {
      script += line + "\r\n";
    }
    // The blank line takes a line number of its own, so the first data line is three lines after
    // the last command.
    script += "\r\n[Data]\r\n";
    for (const std::string& line : c.data) {
      script += line + "\r\n";
    }
    // In the server-element cases a width or height may be 0 but not negative. Text entry hues run
    // to 65535, limits to 239 and colours to 32767. An html background flag above 1 or a scrollbar
    // value above 2 is skipped, as is any line pointing at a text number missing from the data.
    const ScriptImport import = Import(script);
    // Any script with a [Command] section is expected to give a design, however many of its lines
    // are skipped.
    ASSERT_TRUE(import.design.has_value()) << import.problem.cause;
    // Texts are found by their data number, not their position. A data line may come first, hold
    // '=', ';' or a section-like value, and a repeated number keeps its first text. A text line
    // whose number has no data line is skipped.
    ExpectItems(import.design->document, c.items);
    // Button parameters are kept from -2147483648 up to 4294967295, which comes back as -1. Hues
    // are accepted as decimal from 0 to 65535 written right after "hue=" with nothing following,
    // and hue 0 gives the same item as no hue at all.
    EXPECT_EQ(import.skippedLines, c.skipped);
    // skippedLineCount counts every skipped line, while skippedLines may be cut short. In these
    // cases the two must agree.
    EXPECT_EQ(import.skippedLineCount, c.skipped.size());
  }
}

TEST(ScriptImport, LinesOutsideTheCommandAndDataSectionsAreSkippedButNotVersionLines) {
  // The lines use bare line feeds. "stray" comes before any section, and [Extra] is an unknown
  // section, so these three lines are skipped. The [Version] section, even its command-shaped
  // line, is passed over silently, and the lowercase "[data]" header still opens the data section.
  const std::string script =
      "stray\n"
      "[Version]\nanything=goes\nline0=gumppic 1 1 1\n"
      "[Extra]\nkey=value\n"
      "[Command]\nline0=gumppic 1 2 60970\n"
      "[data]\nline0=x\n";
  const ScriptImport import = Import(script);
  ASSERT_TRUE(import.design.has_value()) << import.problem.cause;
  ExpectItems(import.design->document, {{0, Item(ItemGumpPic).At(1, 2).Image(60970).Size(90, 60)}});
  EXPECT_EQ(import.skippedLines,
            (std::vector<std::string>{"line 1: stray", "line 5: [Extra]", "line 6: key=value"}));
}

TEST(ScriptImport, SkippedLinesAreListedUpToALimitAndCountedAll) {
  std::string script = "[Command]\n";
  // Fifty more bogus lines than can be listed, plus one long line, so the count of bad + 1 goes
  // past the list.
  const std::size_t bad = kMaxListedSkippedLines + 50;
  for (std::size_t n = 0; n < bad; ++n) {
    script += "line" + std::to_string(n) + "=bogus\n";
  }
  script += "line999=" + std::string(200, 'z') + "\n";
  const ScriptImport import = Import(script);
  ASSERT_TRUE(import.design.has_value());
  ASSERT_EQ(import.skippedLines.size(), kMaxListedSkippedLines);
  EXPECT_EQ(import.skippedLineCount, bad + 1);
  EXPECT_EQ(import.skippedLines.front(), "line 2: line0=bogus");
  EXPECT_EQ(import.skippedLines.back(), "line 101: line99=bogus");

  // A long line is quoted only in part.
  const ScriptImport single = Import("[Command]\nline0=" + std::string(200, 'z') + "\n");
  ASSERT_EQ(single.skippedLines.size(), 1U);
  EXPECT_EQ(single.skippedLines[0], "line 2: line0=" + std::string(74, 'z') + "...");
}

// Numbered keys start at line2 and may repeat keys used elsewhere in a script, as the
// damaged-script test relies on.
std::string GumpPics(std::size_t count) {
  std::string lines;
  for (std::size_t n = 0; n < count; ++n) {
    lines += "line" + std::to_string(n + 2) + "=gumppic 0 0 60970\n";
  }
  return lines;
}

TEST(ScriptImport, DamagedScriptsGiveOneProblemAndNoDesign) {
  const std::string full = "[Command]\nline0=nodispose\nline1=page 2\n" + GumpPics(4096);
  // 4096 items, skipped lines among them, and other pages holding more.
  const std::string fullButFine = full + "line9=bogus\nline9=page 3\n" + GumpPics(4096);
  struct Case {
    const char* what;
    // The binary case builds its string with an explicit length of 16, so the zero bytes inside
    // the literal are kept.
    std::string script;
    int line;
    std::string cause;
  };
  const Case cases[] = {
      {"empty", "", 0, "The file has no [Command] section, so it is not a gump script."},
      {"JSON", "{\"format\": \"morvane-design\", \"pages\": []}\n", 0,
       "The file has no [Command] section, so it is not a gump script."},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 0,
       "The file has no [Command] section, so it is not a gump script."},
      {"only a version block", kVersionBlock, 0,
       "The file has no [Command] section, so it is not a gump script."},
      {"commands without their header", "line0=nodispose\nline1=gumppic 1 2 3\n", 0,
       "The file has no [Command] section, so it is not a gump script."},
      {"a 4097th item on a page", full + "line9=text 0 0 0 0\n\n[Data]\nline0=x\n", 4100,
       "Page 2 holds more than 4096 items."},
      {"a 4097th item after other pages", fullButFine + "line4=gumppic 0 0 1\n", 8198,
       "Page 3 holds more than 4096 items."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScriptImport import = Import(c.script);
    // A problem gives no design at all, even when thousands of lines loaded before the failing
    // one.
    EXPECT_FALSE(import.design.has_value());
    EXPECT_EQ(import.problem.file, "gump.ini");
    EXPECT_EQ(import.problem.line, c.line);
    EXPECT_EQ(import.problem.cause, c.cause);
  }

  // The boundaries themselves load.
  const ScriptImport fine = Import(fullButFine);
  ASSERT_TRUE(fine.design.has_value()) << fine.problem.cause;
  EXPECT_EQ(fine.design->document.pages[2].size(), kMaxItemsPerPage);
  EXPECT_EQ(fine.design->document.pages[3].size(), kMaxItemsPerPage);
  EXPECT_EQ(fine.skippedLines, std::vector<std::string>{"line 4100: line9=bogus"});
}

// gtest builds a fresh fixture for each test, so each test has its own TemporaryDirectory. Loads
// use the same tables and measurer as Import.
class ScriptFiles : public ::testing::Test {
 protected:
  // A problem from a file load names the path as given, which the cases compare with
  // path.string().
  ScriptImport Load(const fs::path& path) {
    return LoadGumpScript(path.string(), LookupIn(kGumps), LookupIn(kArt), MeasuredText);
  }
  void Write(const fs::path& path, const std::string& bytes) {
    // Binary mode keeps the bytes exact, with no line-ending translation. The temporary stream is
    // flushed and closed at the end of this statement, so the file is complete before any Load.
    std::ofstream(path, std::ios::binary) << bytes;
  }

  TemporaryDirectory directory_{"script-import"};
};

// A file holding the worked example must load to the same items as the in-memory import.
TEST_F(ScriptFiles, LoadsAScriptFromItsFile) {
  const fs::path path = directory_ / "gump.ini";
  Write(path, kSmallDesign);
  const ScriptImport import = Load(path);
  ASSERT_TRUE(import.design.has_value()) << import.problem.cause;
  ExpectItems(import.design->document, SmallDesignItems());
}

TEST_F(ScriptFiles, FilesThatCannotBeReadGiveAProblemNamingThem) {
  const fs::path missing = directory_ / "missing.ini";
  const fs::path folder = directory_ / "folder.ini";
  fs::create_directory(folder);
  const fs::path notAScript = directory_ / "notes.txt";
  Write(notAScript, "just some notes\n");
  struct Case {
    fs::path path;
    std::string cause;
  };
  const Case cases[] = {
      {missing, "The file cannot be opened: No such file or directory."},
      {folder, "The file cannot be read: Is a directory."},
      {notAScript, "The file has no [Command] section, so it is not a gump script."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    const ScriptImport import = Load(c.path);
    EXPECT_FALSE(import.design.has_value());
    EXPECT_EQ(import.problem.file, c.path.string());
    EXPECT_EQ(import.problem.line, 0);
    EXPECT_EQ(import.problem.cause, c.cause);
  }
}

TEST_F(ScriptFiles, AFileBeyondTheSizeBoundIsRefused) {
  // Sparse files: no disk space, only the reading.
  const fs::path atBound = directory_ / "at.ini";
  const fs::path beyond = directory_ / "beyond.ini";
  Write(atBound, "");
  // resize_file pads with zero bytes. The file at exactly the bound therefore passes the size
  // check and is refused only for lacking [Command], while one more byte is refused for its size.
  fs::resize_file(atBound, kMaxGumpScriptBytes);
  Write(beyond, "");
  fs::resize_file(beyond, kMaxGumpScriptBytes + 1);

  EXPECT_EQ(Load(atBound).problem.cause,
            "The file has no [Command] section, so it is not a gump script.");
  const ScriptImport refused = Load(beyond);
  EXPECT_FALSE(refused.design.has_value());
  EXPECT_EQ(refused.problem.cause, "The file is larger than 64 MiB, too large for a gump script.");

  // Bytes handed over whole meet the same bound.
  const std::string bytes = "[Command]\n" + std::string(kMaxGumpScriptBytes - 9, 'x');
  // The ten-byte header plus the bound minus nine filler bytes makes a string one byte over the
  // bound. Cut to exactly the bound it loads, since it has [Command]. Whole, it gets the same
  // refusal as the oversized file.
  EXPECT_TRUE(Import(std::string_view(bytes).substr(0, kMaxGumpScriptBytes)).design.has_value());
  EXPECT_EQ(Import(bytes).problem.cause, refused.problem.cause);
}

}  // namespace
