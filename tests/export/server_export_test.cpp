/*
 * Tests the table of export formats and the server-side writers it holds: RunUO and ModernUO C#
 * classes, a Sphere dialog script, a POL eScript program and a raw layout text. Design places
 * items on pages of a set-up Document. Export runs a format's format function with an
 * ExportOptions name, and that name becomes the class, dialog and program names. ExpectInOrder
 * checks that expected fragments appear in sequence. ExportProblems is checked alongside: each
 * valid design must give no problems, and each limit a format cannot meet must give exactly one
 * message naming the items involved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "export/export_formats.h"
#include "support/item_builders.h"
#include "support/worked_example.h"

namespace {

// The five server formats. "ini" is left out here, and the problem test checks it on its own.
const std::vector<std::string> kServerFormats = {"runuo", "modernuo", "sphere", "pol", "layout"};

// An item together with the index of the page it goes on.
struct Placed {
  int page;
  GumpItem item;
};

// Page indexes are used unchecked, so they must lie within the pages SetUpDocument gives. These
// tests use 0 to 9.
Document Design(const std::vector<Placed>& items) {
  Document document;
  SetUpDocument(document);
  for (const Placed& placed : items) {
    AppendItem(document.pages[static_cast<std::size_t>(placed.page)], placed.item);
  }
  return document;
}

// An unknown key records a failure and hands back the first format, so the test can go on without
// a null format.
const ExportFormat& Format(const std::string& key) {
  const ExportFormat* format = FindExportFormat(key);
  if (format == nullptr) {
    ADD_FAILURE() << "no format " << key;
    return ExportFormats().front();
  }
  return *format;
}

// The default name "gump" is what appears in output such as "new gump()" and "d_gump".
std::string Export(const Document& document, const std::string& key,
                   const std::string& name = "gump") {
  return Format(key).format(document, ExportOptions{name});
}

// The path is built from the MORVANE_EXPORT_TEST_DATA macro, and binary mode keeps the stored line
// endings exact.
std::string Expected(const std::string& file) {
  std::ifstream in(std::string(MORVANE_EXPORT_TEST_DATA) + "/expected/" + file, std::ios::binary);
  EXPECT_TRUE(in.good()) << file;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each fragment must appear after the one before it.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& fragments,
                   const std::string& context) {
  // Each search starts where the previous fragment ended, so fragments may not overlap, and a
  // fragment listed twice must occur twice. A failed ASSERT_NE returns from this helper only, and
  // the calling test goes on.
  std::size_t from = 0;
  for (const std::string& fragment : fragments) {
    const std::size_t at = text.find(fragment, from);
    ASSERT_NE(at, std::string::npos)
        << context << ": missing, or out of order: " << fragment << "\nin:\n"
        << text;
    from = at + fragment.size();
  }
}

// Returned as a builder so callers can still chain At, Image, Down or Tooltip. Param is the reply
// code, and closes becomes 1 or 0.
ItemBuilder PushButton(std::string name, int32_t code, bool closes = true) {
  ItemBuilder button = Item(ItemPushButton);
  button.Image(247).Down(248).Name(std::move(name)).Param(code).Closes(closes ? 1 : 0);
  return button;
}

// Hue stays at its default, which the outputs below write as 0.
GumpItem Text(std::string text, int32_t x = 1, int32_t y = 2) {
  return Item(ItemText).At(x, y).Text(std::move(text));
}

// Checks the table's order, captions and file extensions. Each filter must name "(*.ext)". Lookup
// must return the table entry itself, match keys exactly (so "RunUO" finds nothing) and give null
// for an empty key.
TEST(ExportFormats, MenuOrderCaptionsAndFiles) {
  struct Row {
    const char* key;
    const char* menuText;
    const char* extension;
  };
  const Row expected[] = {
      {"ini", ".&ini File", "ini"},
      {"runuo", "&RunUO / ServUO C#\u2026", "cs"},
      {"modernuo", "&ModernUO C#\u2026", "cs"},
      {"sphere", "&Sphere Dialog\u2026", "scp"},
      {"pol", "&POL eScript\u2026", "src"},
      {"layout", "Raw &Layout\u2026", "txt"},
  };
  ASSERT_EQ(ExportFormats().size(), std::size(expected));
  for (std::size_t n = 0; n < std::size(expected); ++n) {
    const ExportFormat& format = ExportFormats()[n];
    EXPECT_EQ(format.key, expected[n].key);
    EXPECT_EQ(format.menuText, expected[n].menuText);
    EXPECT_EQ(format.extension, expected[n].extension);
    EXPECT_NE(format.filter.find(std::string("(*.") + expected[n].extension + ")"),
              std::string::npos)
        << format.filter;
    EXPECT_EQ(FindExportFormat(expected[n].key), &format);
  }
  EXPECT_EQ(FindExportFormat("RunUO"), nullptr);
  EXPECT_EQ(FindExportFormat(""), nullptr);
}

// Each format's output for the worked example, named "worked_example", must match its stored file
// and raise no problems.
TEST(ServerExport, WorkedExampleByteForByte) {
  const std::pair<const char*, const char*> files[] = {
      {"runuo", "worked_example.runuo.cs"}, {"modernuo", "worked_example.modernuo.cs"},
      {"sphere", "worked_example.scp"},     {"pol", "worked_example.src"},
      {"layout", "worked_example.txt"},
  };
  for (const auto& [key, file] : files) {
    EXPECT_EQ(Export(WorkedExampleDesign(), key, "worked_example"), Expected(file)) << key;
    EXPECT_TRUE(ExportProblems(WorkedExampleDesign(), Format(key)).empty()) << key;
  }
}

// Page 2 holds only the item of no type, which writes nothing, yet its page line is still written,
// last in each output. C# writes a push button's code through the Buttons enum and a page button
// as code 0 followed by its page. C# puts a background's size before its image, while the script
// forms put the image first. POL joins the button line with the button's constant.
TEST(ServerExport, EveryItemTypeMapped) {
  const Document design = Design({
      {1, Item(ItemGumpPic).At(1, 2).Image(9200)},
      {1, Item(ItemResizePic).At(3, 4).Size(30, 40).Image(5100)},
      {1, Item(ItemTilePic).At(5, 6).Image(3821)},
      {1, Item(ItemText).At(7, 8).Param(33).Text("T")},
      {1, Item(ItemSizedText).At(9, 10).Size(50, 20).Param(34).Text("S")},
      {1, Item(ItemPushButton).At(11, 12).Image(247).Down(248).Name("OK").Param(7).Closes()},
      {1, Item(ItemPageButton).At(13, 14).Image(4005).Down(4007).Param(2)},
      {2, Item(ItemNone).At(15, 16)},  // no known type: written nowhere
  });
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"runuo",
       {"AddImage(1, 2, 9200);", "AddBackground(3, 4, 30, 40, 5100);", "AddItem(5, 6, 3821);",
        "AddLabel(7, 8, 33, \"T\");", "AddLabelCropped(9, 10, 50, 20, 34, \"S\");",
        "AddButton(11, 12, 247, 248, (int)Buttons.OK, GumpButtonType.Reply, 0);",
        "AddButton(13, 14, 4005, 4007, 0, GumpButtonType.Page, 2);", "AddPage(2);\n        }"}},
      {"modernuo",
       {"builder.AddImage(1, 2, 9200);", "builder.AddBackground(3, 4, 30, 40, 5100);",
        "builder.AddItem(5, 6, 3821);", "builder.AddLabel(7, 8, 33, \"T\");",
        "builder.AddLabelCropped(9, 10, 50, 20, 34, \"S\");",
        "builder.AddButton(11, 12, 247, 248, (int)Buttons.OK);",
        "builder.AddButton(13, 14, 4005, 4007, 0, GumpButtonType.Page, 2);",
        "builder.AddPage(2);\n        }"}},
      {"sphere",
       {"\ngumppic 1 2 9200\n", "resizepic 3 4 5100 30 40\n", "tilepic 5 6 3821\n",
        "text 7 8 33 0\n", "croppedtext 9 10 50 20 34 1\n", "button 11 12 247 248 1 0 7\n",
        "button 13 14 4005 4007 0 2 0\npage 2\n\n", "TEXT]\nT\nS\n\n"}},
      {"pol",
       {"\"gumppic 1 2 9200\",", "\"resizepic 3 4 5100 30 40\",", "\"tilepic 5 6 3821\",",
        "\"text 7 8 33 0\",", "\"croppedtext 9 10 50 20 34 1\",",
        "\"button 11 12 247 248 1 0 \" + OK,", "\"button 13 14 4005 4007 0 2 0\",",
        "\"page 2\"\n  };", "\"T\",\n    \"S\"\n  };"}},
      {"layout",
       {"{ gumppic 1 2 9200 }{ resizepic 3 4 5100 30 40 }{ tilepic 5 6 3821 }"
        "{ text 7 8 33 0 }{ croppedtext 9 10 50 20 34 1 }{ button 11 12 247 248 1 0 7 }"
        "{ button 13 14 4005 4007 0 2 0 }{ page 2 }\nT\nS\n"}},
  };
  for (const auto& [key, fragments] : cases) {
    ExpectInOrder(Export(design, key), fragments, key);
    EXPECT_TRUE(ExportProblems(design, Format(key)).empty()) << key;
  }
}

// Newer clients draw gumps above 65535 and art slots above 0xFFFF; the export
// must write them, not refuse them.
TEST(ServerExport, ImageIdsAboveSixteenBitsAreWritten) {
  // 69971, 69980 and 69981 are above 65535, and 0x13FDC is looked for in decimal, as 81884.
  const Document design = Design({{1, Item(ItemGumpPic).At(1, 2).Image(69971)},
                                  {1, Item(ItemTilePic).At(3, 4).Image(0x13FDC)},
                                  {1, PushButton("BIG", 5).Image(69980).Down(69981)}});
  // Every format in the table is checked, ini included, and none may report a problem for these
  // ids.
  for (const ExportFormat& format : ExportFormats()) {
    const std::string text = Export(design, std::string(format.key));
    for (const char* id : {"69971", "81884", "69980", "69981"}) {
      EXPECT_NE(text.find(id), std::string::npos) << format.key << ": " << id;
    }
    EXPECT_TRUE(ExportProblems(design, format).empty()) << format.key;
  }
}

TEST(ServerExport, TextsEscapedForEachLanguage) {
  struct Case {
    std::string text;  // Windows-1252, as the document holds it
    std::string cSharp;
    std::string eScript;
    std::string line;  // Sphere's TEXT line and the raw layout's text line
  };
  const Case cases[] = {
      {"say \"hi\"", "\"say \\\"hi\\\"\"", "\"say \\\"hi\\\"\"", "say \"hi\""},
      {"C:\\dir\\", "\"C:\\\\dir\\\\\"", "\"C:\\\\dir\\\\\"", "C:\\dir\\"},
      {"a/b", "\"a/b\"", "\"a/b\"", "a/b"},
      {"x [tag]", "\"x [tag]\"", "\"x [tag]\"", "x [tag]"},
      {"caf\xE9 \x80 \x9F", "\"caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8\"",
       "\"caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8\"", "caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8"},
      {"\x01\x7F\x81", "\"\\u0001\\u007F\\u0081\"", "\"\x01\x7F\xC2\x81\"", "\x01\x7F\xC2\x81"},
  };
  for (const Case& c : cases) {
    // Each text sits alone on page 1 at the default 1, 2 with hue 0, hence "AddLabel(1, 2, 0, ".
    const Document design = Design({{1, Text(c.text)}});
    EXPECT_NE(Export(design, "runuo").find("AddLabel(1, 2, 0, " + c.cSharp + ");"),
              std::string::npos)
        << c.text;
    EXPECT_NE(Export(design, "modernuo").find("AddLabel(1, 2, 0, " + c.cSharp + ");"),
              std::string::npos)
        << c.text;
    // POL holds its texts in a data array, one per line.
    EXPECT_NE(Export(design, "pol").find("var data := array{\n    " + c.eScript + "\n  };"),
              std::string::npos)
        << c.text;
    // Sphere's TEXT section is followed by a blank line.
    EXPECT_NE(Export(design, "sphere").find("TEXT]\n" + c.line + "\n\n"), std::string::npos)
        << c.text;
    // The layout's text lines follow the closing " }" of its single layout line.
    EXPECT_NE(Export(design, "layout").find(" }\n" + c.line + "\n"), std::string::npos) << c.text;
    // None of these texts may raise a problem in any server format.
    for (const std::string& key : kServerFormats) {
      EXPECT_TRUE(ExportProblems(design, Format(key)).empty()) << key << ": " << c.text;
    }
  }
  // Only C# can write a line break inside a text.
  const Document broken = Design({{1, Text("one\r\ntwo")}});
  EXPECT_NE(Export(broken, "runuo").find("\"one\\u000D\\u000Atwo\""), std::string::npos);
}

// Pages come out in number order with page 0 first, whatever order they were filled in. The empty
// page 5 is written because a button opens it, while pages 2 and 7 are not written at all.
TEST(ServerExport, PagesInOrderWithPageZeroFirst) {
  // Placed out of order; page 5 is empty but a button opens it; page 7 is
  // empty and nothing opens it.
  const Document design = Design({
      {3, Item(ItemGumpPic).Image(103)},
      {0, Item(ItemGumpPic).Image(100)},
      {1, Item(ItemPageButton).Image(1).Down(2).Param(5)},
      {1, Item(ItemGumpPic).Image(101)},
  });
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"runuo",
       {"AddPage(0);\n", "AddImage(0, 0, 100);", "AddPage(1);", "AddImage(0, 0, 101);",
        "AddPage(3);\n", "AddImage(0, 0, 103);", "AddPage(5);\n        }"}},
      {"modernuo",
       {"builder.AddPage(0);\n", "builder.AddImage(0, 0, 100);", "builder.AddPage(1);",
        "builder.AddImage(0, 0, 101);", "builder.AddPage(3);\n", "builder.AddImage(0, 0, 103);",
        "builder.AddPage(5);\n        }"}},
      {"sphere",
       {"nodispose\ngumppic 0 0 100\npage 1\nbutton 0 0 1 2 0 5 0\ngumppic 0 0 101\npage 3\n"
        "gumppic 0 0 103\npage 5\n\n"}},
      {"pol",
       {"\"page 0\",\n    \"gumppic 0 0 100\",\n    \"page 1\",", "\"gumppic 0 0 101\",\n",
        "\"page 3\",\n    \"gumppic 0 0 103\",\n    \"page 5\"\n  };"}},
      {"layout",
       {"{ nodispose }{ page 0 }{ gumppic 0 0 100 }{ page 1 }{ button 0 0 1 2 0 5 0 }"
        "{ gumppic 0 0 101 }{ page 3 }{ gumppic 0 0 103 }{ page 5 }\n"}},
  };
  for (const auto& [key, fragments] : cases) {
    const std::string out = Export(design, key);
    ExpectInOrder(out, fragments, key);
    // No format may name a page that has no items and no button leading to it.
    for (const char* absent : {"AddPage(2)", "AddPage(7)", "page 2", "page 7"}) {
      EXPECT_EQ(out.find(absent), std::string::npos) << key << " writes " << absent;
    }
  }
  // In Sphere's output, page 0's controls follow nodispose directly, with no page 0 line.
  EXPECT_EQ(Export(design, "sphere").find("page 0"), std::string::npos)
      << "Sphere drops a page 0 line, and page 0's controls with it";
}

// With the default name "gump", C# sends "new gump()" again for STAY, while CLOSE only leaves a
// comment that the gump stays closed. Sphere reopens SRC.DIALOG d_gump, and POL sets keep_open in
// its reply loop.
TEST(ServerExport, ButtonThatKeepsTheGumpOpenSendsItAgain) {
  const Document design = Design({
      {1, PushButton("CLOSE", 1, true).At(0, 0)},
      {1, PushButton("STAY", 2, false).At(0, 30)},
  });
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"runuo",
       {"case (int)Buttons.CLOSE:\n                    // The gump stays closed.\n"
        "                    break;\n",
        "case (int)Buttons.STAY:\n", "sender.Mobile.SendGump(new gump());\n",
        "                    break;\n"}},
      {"modernuo",
       {"case (int)Buttons.CLOSE:\n                    // The gump stays closed.\n"
        "                    break;\n",
        "case (int)Buttons.STAY:\n", "sender.SendGump(new gump());\n", "break;\n"}},
      {"sphere",
       {"[DIALOG d_gump BUTTON]\nON=1 // CLOSE\n// The dialog stays closed.\nON=2 // STAY\n",
        "SRC.DIALOG d_gump\n\n[EOF]\n"}},
      {"pol",
       {"const CLOSE := 1;\nconst STAY := 2;\n",
        "    case (result[0])\n      CLOSE:\n        keep_open := 0;\n      STAY:\n"
        "        keep_open := 1;\n    endcase\n  endwhile\n"}},
      // The raw layout has only replies: both buttons send their code.
      {"layout", {"{ button 0 0 247 248 1 0 1 }{ button 0 30 247 248 1 0 2 }"}},
  };
  for (const auto& [key, fragments] : cases) {
    const std::string out = Export(design, key);
    ExpectInOrder(out, fragments, key);
    // Equal first and last positions mean SendGump occurs at most once. In POL and the layout both
    // are npos.
    EXPECT_EQ(out.find("SendGump"), out.rfind("SendGump")) << key << ": sent again once";
  }
}

// Button names become constants. A leading digit gets a leading underscore and the keyword class
// gets a trailing one. A space becomes an underscore, a name already taken gets its code appended
// (a_b_4), and an empty name becomes BUTTON_ followed by its code. C# keeps Ok and OK apart.
TEST(ServerExport, ButtonConstantsAreNamesOfTheirOwn) {
  const Document design = Design({
      {1, PushButton("2nd", 1)},
      {1, PushButton("class", 2)},
      {1, PushButton("a b", 3)},
      {2, PushButton("a_b", 4)},
      {2, PushButton("", 5)},
      {2, PushButton("Ok", 6)},
      {2, PushButton("OK", 7)},
      {2, PushButton("who", 8)},
  });
  ExpectInOrder(Export(design, "runuo"),
                {"_2nd = 1,\n", "class_ = 2,\n", "a_b = 3,\n", "a_b_4 = 4,\n", "BUTTON_5 = 5,\n",
                 "Ok = 6,\n", "OK = 7,\n", "who = 8,\n"},
                "runuo");
  // eScript reads names in any case, and "who" is the program's parameter.
  ExpectInOrder(
      Export(design, "pol"),
      {"const _2nd := 1;\n", "const class_ := 2;\n", "const a_b := 3;\n", "const a_b_4 := 4;\n",
       "const BUTTON_5 := 5;\n", "const Ok := 6;\n", "const OK_7 := 7;\n", "const who_ := 8;\n"},
      "pol");
  // Sphere comments each ON line with the same unique names C# uses.
  ExpectInOrder(Export(design, "sphere"),
                {"ON=1 // _2nd\n", "ON=4 // a_b_4\n", "ON=5 // BUTTON_5\n"}, "sphere");
}

// The name passed to Export becomes identifiers. Characters other than letters, digits and
// underscores become underscores, and the two bytes of a UTF-8 é give one each. A leading digit
// gets an underscore in front. C# adds a trailing underscore to Gump, Buttons and while, POL only
// to while. Sphere prefixes d_ unless the name already starts with it. An empty name falls back to
// MorvaneGump, d_morvane and morvane_gump.
TEST(ServerExport, ClassDialogAndProgramNamesFromTheFileName) {
  struct Case {
    std::string stem;
    std::string className;
    std::string dialog;
    std::string program;
  };
  const Case cases[] = {
      {"shop_gump", "shop_gump", "d_shop_gump", "shop_gump"},
      {"my gump-2", "my_gump_2", "d_my_gump_2", "my_gump_2"},
      {"2fast", "_2fast", "d__2fast", "_2fast"},
      {"Gump", "Gump_", "d_Gump", "Gump"},
      {"Buttons", "Buttons_", "d_Buttons", "Buttons"},
      {"while", "while_", "d_while", "while_"},
      {"d_menu", "d_menu", "d_menu", "d_menu"},
      {"caf\xC3\xA9", "caf__", "d_caf__", "caf__"},
      {"", "MorvaneGump", "d_morvane", "morvane_gump"},
  };
  const Document design = WorkedExampleDesign();
  // C# is checked on its namespace, class header and constructor, Sphere on the names of its three
  // sections, and POL on its program line with the who parameter.
  for (const Case& c : cases) {
    for (const char* key : {"runuo", "modernuo"}) {
      ExpectInOrder(Export(design, key, c.stem),
                    {"namespace Server.Gumps\n{\n    public class " + c.className + " : ",
                     "        public " + c.className + "()\n"},
                    c.stem);
    }
    ExpectInOrder(Export(design, "sphere", c.stem),
                  {"[DIALOG " + c.dialog + "]\n", "[DIALOG " + c.dialog + " TEXT]\n",
                   "[DIALOG " + c.dialog + " BUTTON]\n"},
                  c.stem);
    ExpectInOrder(Export(design, "pol", c.stem), {"program " + c.program + "(who)\n"}, c.stem);
  }
}

// Sphere comments out empty and all-space texts and numbers only the texts it writes. So "shown"
// is text 0, and the TEXT section holds it alone.
TEST(ServerExport, SphereLeavesOutBlankTextsAndKeepsTheIndexes) {
  const Document design = Design({
      {1, Text("", 1, 1)},
      {1, Text("  ", 2, 2)},
      {1, Text("shown", 3, 3)},
  });
  ExpectInOrder(Export(design, "sphere"),
                {"// The empty text at 1, 1 draws nothing.\n",
                 "// The empty text at 2, 2 draws nothing.\ntext 3 3 0 0\n", "TEXT]\nshown\n\n"},
                "sphere");
  // Elsewhere an empty text is an empty text line.
  ExpectInOrder(Export(design, "layout"), {"{ text 3 3 0 2 }\n\n  \nshown\n"}, "layout");
  EXPECT_TRUE(ExportProblems(design, Format("sphere")).empty());
}

// Each element alone on page 1, and the lines each format writes for it.
TEST(ServerExport, EveryElementWrittenWithItsParameters) {
  struct Case {
    const char* name;
    GumpItem item;
    std::vector<std::string> runUo;
    std::vector<std::string> modernUo;
    std::vector<std::string> sphere;
    std::vector<std::string> pol;
    std::string layout;  // the whole file
  };
  const Case cases[] = {
      {"hued gump image",
       Item(ItemGumpPic).At(1, 2).Image(9200).Hue(1153),
       {"AddImage(1, 2, 9200, 1153);"},
       {"builder.AddImage(1, 2, 9200, 1153);"},
       {"page 1\ngumppic 1 2 9200 1153\n\n"},
       {"\"page 1\",\n    \"gumppic 1 2 9200 hue=1153\"\n  };"},
       "{ nodispose }{ page 0 }{ page 1 }{ gumppic 1 2 9200 hue=1153 }\n"},
      {"hued tile image",
       Item(ItemTilePic).At(5, 6).Image(3821).Hue(34),
       {"AddItem(5, 6, 3821, 34);"},
       {"builder.AddItem(5, 6, 3821, 34);"},
       {"page 1\ntilepichue 5 6 3821 34\n\n"},
       {"\"tilepichue 5 6 3821 34\"\n"},
       "{ nodispose }{ page 0 }{ page 1 }{ tilepichue 5 6 3821 34 }\n"},
      {"tile image of partial hue",
       Item(ItemTilePic).At(5, 6).Image(3821).Hue(kPartialHueFlag | 34),
       {"AddItem(5, 6, 3821, 32802);"},
       {"builder.AddItem(5, 6, 3821, 32802);"},
       {"page 1\ntilepichue 5 6 3821 32802\n\n"},
       {"\"tilepichue 5 6 3821 32802\"\n"},
       "{ nodispose }{ page 0 }{ page 1 }{ tilepichue 5 6 3821 32802 }\n"},
      {"tiled image",
       Item(ItemTiledPic).At(1, 2).Size(30, 40).Image(2624),
       {"AddImageTiled(1, 2, 30, 40, 2624);"},
       {"builder.AddImageTiled(1, 2, 30, 40, 2624);"},
       {"page 1\ngumppictiled 1 2 30 40 2624\n\n"},
       {"\"gumppictiled 1 2 30 40 2624\"\n"},
       "{ nodispose }{ page 0 }{ page 1 }{ gumppictiled 1 2 30 40 2624 }\n"},
      {"alpha region",
       Item(ItemAlphaRegion).At(1, 2).Size(30, 40),
       {"AddAlphaRegion(1, 2, 30, 40);"},
       {"builder.AddAlphaRegion(1, 2, 30, 40);"},
       {"page 1\ncheckertrans 1 2 30 40\n\n"},
       {"\"checkertrans 1 2 30 40\"\n"},
       "{ nodispose }{ page 0 }{ page 1 }{ checkertrans 1 2 30 40 }\n"},
      {"checkbox on",
       Item(ItemCheckbox).At(1, 2).Image(210).Down(211).Checked().Ident(7),
       {"AddCheck(1, 2, 210, 211, true, 7);", "// bool switch7 = info.IsSwitched(7);"},
       {"builder.AddCheckbox(1, 2, 210, 211, true, 7);", "// bool switch7 = info.IsSwitched(7);"},
       {"page 1\ncheckbox 1 2 210 211 1 7\n\n"},
       {"\"checkbox 1 2 210 211 1 7\"\n"},
       "{ nodispose }{ page 0 }{ page 1 }{ checkbox 1 2 210 211 1 7 }\n"},
      {"radio off, its group started",
       Item(ItemRadio).At(1, 2).Image(208).Down(209).Ident(8).Group(3),
       {"AddPage(1);\n            AddGroup(3);\n            AddRadio(1, 2, 208, 209, false, 8);"},
       {"builder.AddGroup(3);\n            builder.AddRadio(1, 2, 208, 209, false, 8);"},
       {"page 1\ngroup 3\nradio 1 2 208 209 0 8\n\n"},
       {"\"page 1\",\n    \"group 3\",\n    \"radio 1 2 208 209 0 8\"\n"},
       "{ nodispose }{ page 0 }{ page 1 }{ group 3 }{ radio 1 2 208 209 0 8 }\n"},
      {"text entry",
       Item(ItemTextEntry).At(1, 2).Size(150, 20).Param(33).Ident(4).Text("na\"me"),
       {"AddTextEntry(1, 2, 150, 20, 33, 4, \"na\\\"me\");",
        "// string entry4 = info.GetTextEntry(4)?.Text ?? \"\";"},
       {"builder.AddTextEntry(1, 2, 150, 20, 33, 4, \"na\\\"me\");",
        "// string entry4 = info.GetTextEntry(4) ?? \"\";"},
       {"page 1\ntextentry 1 2 150 20 33 4 0\n\n", "TEXT]\nna\"me\n\n"},
       {"\"textentry 1 2 150 20 33 4 0\"\n", "var data := array{\n    \"na\\\"me\"\n  };"},
       "{ nodispose }{ page 0 }{ page 1 }{ textentry 1 2 150 20 33 4 0 }\nna\"me\n"},
      {"limited text entry",
       Item(ItemTextEntry).At(1, 2).Size(150, 20).Param(33).Ident(4).Text("x").Limit(239),
       {"AddTextEntry(1, 2, 150, 20, 33, 4, \"x\", 239);"},
       {"builder.AddTextEntryLimited(1, 2, 150, 20, 33, 4, \"x\", 239);"},
       {"page 1\ntextentrylimited 1 2 150 20 33 4 0 239\n\n", "TEXT]\nx\n\n"},
       {"\"textentrylimited 1 2 150 20 33 4 0 239\"\n", "array{\n    \"x\"\n  };"},
       "{ nodispose }{ page 0 }{ page 1 }{ textentrylimited 1 2 150 20 33 4 0 239 }\nx\n"},
      {"HTML area",
       Item(ItemHtml).At(1, 2).Size(200, 60).Text("<b>hi</b><br>x").Background().Scrollbar(),
       {"AddHtml(1, 2, 200, 60, \"<b>hi</b><br>x\", true, true);"},
       {"builder.AddHtml(1, 2, 200, 60, \"<b>hi</b><br>x\", background: true, scrollbar: true);"},
       {"page 1\nhtmlgump 1 2 200 60 0 1 1\n\n", "TEXT]\n<b>hi</b><br>x\n\n"},
       {"\"htmlgump 1 2 200 60 0 1 1\"\n", "array{\n    \"<b>hi</b><br>x\"\n  };"},
       "{ nodispose }{ page 0 }{ page 1 }{ htmlgump 1 2 200 60 0 1 1 }\n<b>hi</b><br>x\n"},
      {"HTML area without frame or bar",
       Item(ItemHtml).At(1, 2).Size(200, 60).Text("t"),
       {"AddHtml(1, 2, 200, 60, \"t\", false, false);"},
       {"builder.AddHtml(1, 2, 200, 60, \"t\", background: false, scrollbar: false);"},
       {"page 1\nhtmlgump 1 2 200 60 0 0 0\n\n"},
       {"\"htmlgump 1 2 200 60 0 0 0\"\n"},
       "{ nodispose }{ page 0 }{ page 1 }{ htmlgump 1 2 200 60 0 0 0 }\nt\n"},
      {"localized HTML",
       Item(ItemLocalizedHtml).At(1, 2).Size(200, 60).Cliloc(1011036).Scrollbar(),
       {"AddHtmlLocalized(1, 2, 200, 60, 1011036, false, true);"},
       {"builder.AddHtmlLocalized(1, 2, 200, 60, 1011036, false, true);"},
       {"page 1\nxmfhtmlgump 1 2 200 60 1011036 0 1\n\n"},
       {"\"xmfhtmlgump 1 2 200 60 1011036 0 1\"\n"},
       "{ nodispose }{ page 0 }{ page 1 }{ xmfhtmlgump 1 2 200 60 1011036 0 1 }\n"},
      {"localized HTML in colour",
       Item(ItemLocalizedHtml).At(1, 2).Size(200, 60).Cliloc(1011036).Colour(0x7C00).Background(),
       {"AddHtmlLocalized(1, 2, 200, 60, 1011036, 31744, true, false);"},
       {"builder.AddHtmlLocalized(1, 2, 200, 60, 1011036, 31744, true, false);"},
       {"page 1\nxmfhtmlgumpcolor 1 2 200 60 1011036 1 0 31744\n\n"},
       {"\"xmfhtmlgumpcolor 1 2 200 60 1011036 1 0 31744\"\n"},
       "{ nodispose }{ page 0 }{ page 1 }{ xmfhtmlgumpcolor 1 2 200 60 1011036 1 0 31744 }\n"},
      {"tooltip after its element",
       Item(ItemAlphaRegion).At(1, 2).Size(30, 40).Tooltip(1011037),
       {"AddAlphaRegion(1, 2, 30, 40);\n            AddTooltip(1011037);\n"},
       {"builder.AddAlphaRegion(1, 2, 30, 40);\n            builder.AddTooltip(1011037);\n"},
       // Sphere refuses a tooltip line with one argument.
       {"page 1\ncheckertrans 1 2 30 40\ntooltip 1011037 @@\n\n"},
       {"\"checkertrans 1 2 30 40\",\n    \"tooltip 1011037\"\n  };"},
       "{ nodispose }{ page 0 }{ page 1 }{ checkertrans 1 2 30 40 }{ tooltip 1011037 }\n"},
  };
  for (const Case& c : cases) {
    // Each element sits alone on page 1.
    const Document design = Design({{1, c.item}});
    ExpectInOrder(Export(design, "runuo"), c.runUo, std::string("runuo: ") + c.name);
    ExpectInOrder(Export(design, "modernuo"), c.modernUo, std::string("modernuo: ") + c.name);
    ExpectInOrder(Export(design, "sphere"), c.sphere, std::string("sphere: ") + c.name);
    ExpectInOrder(Export(design, "pol"), c.pol, std::string("pol: ") + c.name);
    EXPECT_EQ(Export(design, "layout"), c.layout) << c.name;
    for (const std::string& key : kServerFormats) {
      const std::vector<std::string> problems = ExportProblems(design, Format(key));
      // front() is only evaluated when the expectation fails, that is, when problems is not empty.
      EXPECT_TRUE(problems.empty()) << c.name << " in " << key << ": " << problems.front();
    }
  }
}

// The client keeps radios exclusive among all that follow one group start,
// across pages: every run of radios of one group on each page starts anew.
TEST(ServerExport, EachRunOfRadiosStartsItsGroupOnEachPage) {
  const auto radio = [](int32_t id, int32_t group) {
    return Item(ItemRadio).At(id, 0).Image(208).Down(209).Ident(id).Group(group);
  };
  const Document design = Design({
      {0, radio(1, 5)},
      {1, radio(2, 5)},
      {1, Text("between")},
      {1, Item(ItemCheckbox).At(9, 9).Image(210).Down(211).Ident(20)},
      {1, radio(3, 5)},
      {1, radio(4, 6)},
      {1, radio(5, 5)},
      {2, radio(6, 5)},
  });
  // The layout must match exactly. Pages 0, 1 and 2 each restart group 5, and the text and
  // checkbox between radios leave group 5 open. Group 6 and the return to 5 add two more starts,
  // five in all.
  EXPECT_EQ(Export(design, "layout"),
            "{ nodispose }{ page 0 }{ group 5 }{ radio 1 0 208 209 0 1 }"
            "{ page 1 }{ group 5 }{ radio 2 0 208 209 0 2 }{ text 1 2 0 0 }"
            "{ checkbox 9 9 210 211 0 20 }{ radio 3 0 208 209 0 3 }"
            "{ group 6 }{ radio 4 0 208 209 0 4 }{ group 5 }{ radio 5 0 208 209 0 5 }"
            "{ page 2 }{ group 5 }{ radio 6 0 208 209 0 6 }\nbetween\n");
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"runuo",
       {"AddPage(0);\n            AddGroup(5);\n            AddRadio(1, ",
        "AddPage(1);\n            AddGroup(5);\n            AddRadio(2, ", "AddCheck(9, ",
        "AddRadio(3, ", "AddGroup(6);\n            AddRadio(4, ",
        "AddGroup(5);\n            AddRadio(5, ", "AddPage(2);\n            AddGroup(5);\n"}},
      {"modernuo",
       {"builder.AddGroup(5);\n            builder.AddRadio(1, ", "builder.AddPage(1);\n",
        "builder.AddGroup(5);\n            builder.AddRadio(2, ", "builder.AddRadio(3, ",
        "builder.AddGroup(6);\n", "builder.AddGroup(5);\n            builder.AddRadio(5, ",
        "builder.AddPage(2);\n            builder.AddGroup(5);\n"}},
      {"sphere",
       {"nodispose\ngroup 5\nradio 1 0 208 209 0 1\npage 1\ngroup 5\nradio 2 0 208 209 0 2\n"
        "text 1 2 0 0\ncheckbox 9 9 210 211 0 20\nradio 3 0 208 209 0 3\ngroup 6\n"
        "radio 4 0 208 209 0 4\ngroup 5\nradio 5 0 208 209 0 5\npage 2\ngroup 5\n"
        "radio 6 0 208 209 0 6\n\n"}},
      {"pol",
       {"\"page 0\",\n    \"group 5\",\n    \"radio 1 0 208 209 0 1\",\n    \"page 1\",\n"
        "    \"group 5\",\n",
        "\"radio 3 0 208 209 0 3\",\n    \"group 6\",\n", "\"group 5\",\n    \"radio 5 ",
        "\"page 2\",\n    \"group 5\",\n    \"radio 6 0 208 209 0 6\"\n  };"}},
  };
  for (const auto& [key, fragments] : cases) {
    const std::string out = Export(design, key);
    ExpectInOrder(out, fragments, key);
    // C# starts a group with "AddGroup(" and the script forms with "group ".
    const std::string group = key == "runuo" || key == "modernuo" ? "AddGroup(" : "group ";
    std::size_t starts = 0;
    // Searching again from at + 1 counts every occurrence, including ones that follow each other
    // directly.
    for (auto at = out.find(group); at != std::string::npos; at = out.find(group, at + 1)) {
      ++starts;
    }
    EXPECT_EQ(starts, 5U) << key << ": one group start a run, no more\n" << out;
  }
}

// A tooltip belongs to the control before it: it follows its element (after
// a radio, not between the group start and the radio), and goes where its
// element goes.
TEST(ServerExport, TooltipFollowsItsElement) {
  const Document design = Design({
      {1, Item(ItemRadio).At(1, 1).Image(208).Down(209).Ident(1).Group(2).Tooltip(500)},
      {1, PushButton("OK", 3).At(2, 2).Tooltip(501)},
      {1, Item(ItemText).At(3, 3).Text(" ").Tooltip(502)},
      {1, Item(ItemTextEntry).At(4, 4).Size(50, 20).Ident(9).Tooltip(503)},
  });
  // The text " " is text 0 and the empty entry takes text 1, so the layout's text lines are a
  // space and then an empty line.
  EXPECT_EQ(Export(design, "layout"),
            "{ nodispose }{ page 0 }{ page 1 }{ group 2 }{ radio 1 1 208 209 0 1 }{ tooltip 500 }"
            "{ button 2 2 247 248 1 0 3 }{ tooltip 501 }{ text 3 3 0 0 }{ tooltip 502 }"
            "{ textentry 4 4 50 20 0 9 1 }{ tooltip 503 }\n \n\n");
  ExpectInOrder(Export(design, "pol"),
                {"\"group 2\",\n    \"radio 1 1 208 209 0 1\",\n    \"tooltip 500\",\n",
                 "\"button 2 2 247 248 1 0 \" + OK,\n    \"tooltip 501\",\n",
                 "\"text 3 3 0 0\",\n    \"tooltip 502\",\n",
                 "\"textentry 4 4 50 20 0 9 1\",\n    \"tooltip 503\"\n"},
                "pol");
  ExpectInOrder(Export(design, "runuo"),
                {"AddGroup(2);\n            AddRadio(1, 1, 208, 209, false, 1);\n"
                 "            AddTooltip(500);\n",
                 "GumpButtonType.Reply, 0);\n            AddTooltip(501);\n",
                 "AddLabel(3, 3, 0, \" \");\n            AddTooltip(502);\n",
                 "AddTextEntry(4, 4, 50, 20, 0, 9, \"\");\n            AddTooltip(503);\n"},
                "runuo");
  // Sphere leaves the blank text out, and its tooltip with it: on its own it
  // would go to the button. The blank entry takes its text on its line.
  EXPECT_NE(Export(design, "sphere")
                .find("page 1\ngroup 2\nradio 1 1 208 209 0 1\ntooltip 500 @@\n"
                      "button 2 2 247 248 1 0 3\ntooltip 501 @@\n"
                      "// The empty text at 3, 3 draws nothing.\n"
                      "dtextentry 4 4 50 20 0 9\ntooltip 503 @@\n\n"),
            std::string::npos)
      << Export(design, "sphere");
}

// Sphere skips blank lines, so a blank entry or HTML text cannot be a TEXT
// line: those take the d-form, whose text is on its own line, and the TEXT
// lines of the others keep their numbers.
TEST(ServerExport, SphereWritesBlankEntryAndHtmlTextsInTheirLines) {
  const Document design = Design({
      {1, Item(ItemTextEntry).At(1, 1).Size(50, 20).Param(5).Ident(1)},
      {1, Text("a")},
      {1, Item(ItemHtml).At(3, 3).Size(60, 40).Text("  ").Background().Scrollbar(2)},
      {1, Item(ItemTextEntry).At(4, 4).Size(50, 20).Ident(2).Limit(10).Text("b")},
      {1, Item(ItemTextEntry).At(5, 5).Size(50, 20).Ident(3).Limit(12)},
  });
  // Trace: the blank entry becomes dtextentry without a text index, and "a" is text 0. The
  // all-space HTML becomes dhtmlgump with background 1 and scroll bar 2. "b" is text 1 in the
  // limited entry, and the blank limited entry writes dtextentrylimited with its limit last.
  ExpectInOrder(Export(design, "sphere"),
                {"page 1\ndtextentry 1 1 50 20 5 1\ntext 1 2 0 0\ndhtmlgump 3 3 60 40 1 2\n"
                 "textentrylimited 4 4 50 20 0 2 1 10\ndtextentrylimited 5 5 50 20 0 3 12\n\n",
                 "TEXT]\na\nb\n\n"},
                "sphere");
  EXPECT_TRUE(ExportProblems(design, Format("sphere")).empty());
}

// Each case lists the formats that must report exactly one problem and the phrases that problem
// must contain. The ini format never reports, and a server format not listed must report nothing.
TEST(ExportProblems, EachNamesTheItemsForTheFormatsItStops) {
  const std::set<std::string> all(kServerFormats.begin(), kServerFormats.end());
  std::vector<Placed> manyControls;
  for (int n = 0; n < 1100; ++n) {
    // 1100 images over pages 1 to 9. The reported 1110 shows that more than the images count
    // toward Sphere's limit of 1024 controls.
    manyControls.push_back({1 + n % 9, Item(ItemGumpPic).Image(1)});
  }
  std::vector<Placed> manyTexts;
  for (int n = 0; n < 600; ++n) {
    manyTexts.push_back({1, Text("t")});
  }
  // Each tooltip is a control of its own.
  std::vector<Placed> manyTooltips;
  for (int n = 0; n < 600; ++n) {
    manyTooltips.push_back({1, Item(ItemAlphaRegion).Size(1, 1).Tooltip(1000 + n)});
  }
  // A blank entry's text is a text too, though not a TEXT line.
  std::vector<Placed> manyEntries;
  for (int n = 0; n < 520; ++n) {
    // Ids 1 to 520 never repeat, so only the text count over 512 is reported.
    manyEntries.push_back({1, Item(ItemTextEntry).Size(9, 9).Ident(n + 1)});
  }
  const auto checkbox = [](int32_t id) {
    return Item(ItemCheckbox).Image(210).Down(211).Ident(id);
  };
  // The text defaults to empty, which is why messages name these as text entry "".
  const auto entry = [](int32_t id, std::string text = {}) {
    return Item(ItemTextEntry).Size(50, 20).Ident(id).Text(std::move(text));
  };
  struct Case {
    const char* name;
    Document design;
    std::set<std::string> formats;  // the formats that report it, once
    std::vector<std::string> mentions;
  };
  // Duplicate codes give one message naming A, B and C in page order and leaving OTHER out. The
  // code -3 is named as the unsigned 4294967293 against 2147483647. Messages show each line-break
  // character as a space, so "a\r\nb" reads "a  b". In the C# cases, scroll bar value 2 is
  // reported while the localized area's value 1 is not. A text at a negative position raises
  // nothing beside the tile image.
  const Case cases[] = {
      {"code 0",
       Design({{1, PushButton("FINE", 1)}, {2, PushButton("ZERO", 0).At(4, 5)}}),
       all,
       {"push button \"ZERO\" (code 0) at 4, 5 on page 2", "gump closed"}},
      {"duplicate codes",
       Design({{1, PushButton("A", 4).At(1, 1)},
               {1, PushButton("OTHER", 5)},
               {1, PushButton("B", 4).At(2, 2)},
               {3, PushButton("C", 4).At(3, 3)}}),
       all,
       {"\"A\" (code 4) at 1, 1 on page 1, ", "\"B\" (code 4) at 2, 2 on page 1 and ",
        "\"C\" (code 4) at 3, 3 on page 3", "share code 4"}},
      {"code beyond int",
       Design({{1, PushButton("BIG", -3)}}),
       all,
       {"\"BIG\" (code 4294967293)", "2147483647"}},
      {"page button to a missing page",
       Design({{1, Item(ItemPageButton).At(6, 7).Image(1).Down(2).Param(12)}}),
       all,
       {"page button to page 12 at 6, 7 on page 1", "does not have"}},
      {"image beyond a signed int",
       Design({{0, Item(ItemGumpPic).At(1, 1).Image(2147483648u)}}),
       all,
       {"gump image 2147483648 at 1, 1 on page 0", "2147483647"}},
      {"pressed image beyond a signed int",
       Design({{1, PushButton("P", 1).Down(4294967295u)}}),
       all,
       {"\"P\"", "2147483647"}},
      {"line break", Design({{1, Text("a\nb")}}), {"sphere", "pol", "layout"}, {"text \"a b\""}},
      {"comment in a Sphere text",
       Design({{1, Item(ItemSizedText).At(8, 9).Text("see http://x")}}),
       {"sphere"},
       {"sized text \"see http://x\" at 8, 9 on page 1", "//"}},
      {"section in a Sphere text", Design({{1, Text(" [x]")}}), {"sphere"}, {"\" [x]\"", "["}},
      {"negative position in Sphere",
       Design({{1, Item(ItemTilePic).At(-5, 2).Image(3)}, {1, Text("fine", -5, 2)}}),
       {"sphere"},
       {"tile image 3 at -5, 2 on page 1", "negative"}},
      {"Sphere page button to page 0",
       Design({{1, Item(ItemPageButton).Image(1).Down(2).Param(0)}}),
       {"sphere"},
       {"page button to page 0"}},
      {"Sphere's controls", Design(manyControls), {"sphere"}, {"1110 controls", "1024"}},
      {"Sphere's texts", Design(manyTexts), {"sphere"}, {"600 texts", "512"}},
      {"Sphere's controls with tooltips",
       Design(manyTooltips),
       {"sphere"},
       {"1202 controls", "1024"}},
      {"Sphere's texts with blank entries", Design(manyEntries), {"sphere"}, {"520 texts", "512"}},
      {"switch ids shared",
       Design({{1, checkbox(3).At(1, 1)},
               {2, Item(ItemRadio).At(2, 2).Image(208).Down(209).Ident(3).Group(1)},
               {2, checkbox(4)}}),
       all,
       {"The checkbox (switch id 3) at 1, 1 on page 1 and radio button (switch id 3, group 1) "
        "at 2, 2 on page 2 share switch id 3; a server cannot tell them apart."}},
      {"entry ids shared",
       Design({{1, entry(2, "a").At(1, 1)}, {1, entry(2, "b").At(2, 2)}, {1, entry(5)}}),
       all,
       {"The text entry \"a\" (entry id 2) at 1, 1 on page 1 and text entry \"b\" (entry id 2) "
        "at 2, 2 on page 1 share entry id 2; a server cannot tell them apart."}},
      {"a code, a switch id and an entry id on one number",
       Design({{1, PushButton("OK", 4)}, {1, checkbox(4).At(1, 1)}, {2, entry(4).At(2, 2)}}),
       {"pol"},
       {"The push button \"OK\" (code 4) at 0, 0 on page 1, checkbox (switch id 4) at 1, 1 on "
        "page 1 and text entry \"\" (entry id 4) at 2, 2 on page 2 share key 4 of the reply"}},
      {"a switch id and an entry id on one number",
       Design({{1, checkbox(6)}, {1, entry(6)}}),
       {"pol"},
       {"checkbox (switch id 6)", "text entry \"\" (entry id 6)", "share key 6"}},
      {"switch id 0, the key of the button pressed",
       Design({{1, checkbox(0).At(3, 4)}}),
       {"pol"},
       {"The checkbox (switch id 0) at 3, 4 on page 1 has id 0"}},
      {"entry id 0, the key of the button pressed",
       Design({{1, entry(0)}}),
       {"pol"},
       {"text entry \"\" (entry id 0)", "id 0"}},
      {"switch id beyond 16 bits",
       Design({{1, Item(ItemRadio).Image(208).Down(209).Ident(65536)}}),
       all,
       {"radio button (switch id 65536, group 0)", "65535"}},
      {"negative entry id", Design({{1, entry(-1)}}), all, {"(entry id -1)", "65535"}},
      {"entry limit beyond the servers'",
       Design({{1, entry(1).Limit(240)}}),
       all,
       {"text entry \"\" (entry id 1)", "limited to 240", "239"}},
      {"negative entry limit", Design({{1, entry(1).Limit(-1)}}), all, {"limited to -1"}},
      {"entry text longer than the servers take",
       Design({{1, entry(1, std::string(240, 'x'))}}),
       all,
       {"starts with 240 characters", "239"}},
      {"gump image hue beyond 16 bits",
       Design({{1, Item(ItemGumpPic).At(1, 1).Image(5).Hue(65536)}}),
       all,
       {"gump image 5 at 1, 1 on page 1", "hue 65536"}},
      {"negative tile image hue",
       Design({{1, Item(ItemTilePic).Image(5).Hue(-1)}}),
       all,
       {"tile image 5", "hue -1"}},
      {"colour not RGB555",
       Design({{1, Item(ItemLocalizedHtml).Size(9, 9).Cliloc(1011036).Colour(0x8000)}}),
       all,
       {"localized HTML 1011036", "32768"}},
      {"checkbox image beyond a signed int",
       Design({{1, checkbox(1).Down(2147483648u)}}),
       all,
       {"checkbox (switch id 1)", "2147483647"}},
      {"flag-style scroll bar in C#",
       Design({{1, Item(ItemHtml).Size(9, 9).Text("x").Scrollbar(2)},
               {1, Item(ItemLocalizedHtml).Size(9, 9).Cliloc(5).Scrollbar(1)}}),
       {"runuo", "modernuo"},
       {"HTML area \"x\"", "flag-style"}},
      {"localized flag-style scroll bar in C#",
       Design({{1, Item(ItemLocalizedHtml).Size(9, 9).Cliloc(5).Scrollbar(2)}}),
       {"runuo", "modernuo"},
       {"localized HTML 5", "flag-style"}},
      {"line break in an entry",
       Design({{1, entry(1, "a\r\nb")}}),
       {"sphere", "pol", "layout"},
       {"text entry \"a  b\"", "line break"}},
      {"line break in HTML",
       Design({{1, Item(ItemHtml).Size(9, 9).Text("a\nb")}}),
       {"sphere", "pol", "layout"},
       {"HTML area \"a b\"", "line break"}},
      {"comment in a Sphere HTML text",
       Design({{1, Item(ItemHtml).Size(9, 9).Text("<a href=\"http://x\">")}}),
       {"sphere"},
       {"HTML area", "//"}},
      {"section in a Sphere entry text",
       Design({{1, entry(1, "[x")}}),
       {"sphere"},
       {"\"[x\"", "["}},
      // An entry with a text reaches the client as it is; a blank one and a
      // checkbox are controls Sphere rewrites.
      {"negative position of a Sphere control",
       Design({{1, checkbox(1).At(-1, 2)}, {1, entry(2, "x").At(-3, 0)}}),
       {"sphere"},
       {"checkbox (switch id 1) at -1, 2", "negative"}},
      {"negative position of a blank Sphere entry",
       Design({{1, entry(2).At(0, -3)}}),
       {"sphere"},
       {"text entry \"\" (entry id 2) at 0, -3", "negative"}},
  };
  for (const Case& c : cases) {
    // The ini format reports nothing for any of these designs.
    EXPECT_TRUE(ExportProblems(c.design, Format("ini")).empty()) << c.name;
    for (const std::string& key : kServerFormats) {
      const std::vector<std::string> problems = ExportProblems(c.design, Format(key));
      if (c.formats.count(key) == 0) {
        EXPECT_TRUE(problems.empty()) << c.name << " in " << key << ": " << problems.front();
        continue;
      }
      // ASSERT, so problems[0] below is read only when there is exactly one message.
      ASSERT_EQ(problems.size(), 1U) << c.name << " in " << key;
      for (const std::string& mention : c.mentions) {
        EXPECT_NE(problems[0].find(mention), std::string::npos)
            << c.name << " in " << key << ": " << problems[0] << "\nlacks: " << mention;
      }
    }
  }
}

}  // namespace
