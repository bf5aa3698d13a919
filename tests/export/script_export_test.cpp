/*
 * Tests the ini-style gump script writer. FormatGumpScript turns a Document into the version
 * block, a [Command] section of numbered layout lines and a [Data] section of numbered texts,
 * every line ending in CRLF. ExportGumpScript writes that same text to a file. Format tests start
 * from EmptyDocument, place items on chosen pages and search the output for exact runs of lines,
 * because each command's number counts every line written before it. File tests run in a fixture
 * that gives each test its own scratch directory and counts its entries, to show that no temporary
 * file is left after success or failure.
 */
#include "export/script_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/item_builders.h"
#include "support/worked_example.h"

#if defined(__unix__)
#include <sys/resource.h>
#include <csignal>
#endif

namespace {

namespace fs = std::filesystem;

// A reference, so every expected string starts with exactly the block the writer uses. The
// empty-document test appends "\r\n[Command]" right after it.
const std::string& kVersionLines = kScriptVersionBlock;

// The hue goes in as Param. The writer puts it third in "text x y hue n", where n is the text's
// number in [Data].
GumpItem Text(int32_t x, int32_t y, int32_t hue, std::string text) {
  return Item(ItemText).At(x, y).Param(hue).Text(std::move(text));
}

// The tests index pages 0 to 9 straight after this, so they rely on SetUpDocument giving at least
// ten pages. An empty document formats to ten page lines.
Document EmptyDocument() {
  Document document;
  SetUpDocument(document);
  return document;
}

// Returns the script from "[Command]" on. The marker's leading CRLF ends the version block, so at
// + 2 skips it. A script without the marker only records a failure here, and the test goes on.
std::string CommandAndData(const std::string& script) {
  const std::string marker = "\r\n[Command]\r\n";
  const auto at = script.find(marker);
  EXPECT_NE(at, std::string::npos);
  return script.substr(at + 2);
}

// Binary mode keeps each CRLF as two bytes, so comparisons with FormatGumpScript are byte for
// byte.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets a directory under the system temp path, named from the run's random seed and the
// test's name, so tests never see each other's files.
class ScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ =
        fs::temp_directory_path() /
        ("morvane-export-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left under the same name before the directory is created afresh.
    fs::remove_all(directory_);
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  // Counts direct entries, files and directories alike. Where one target is expected, a count of 1
  // shows that no temporary file was left beside it.
  std::size_t FilesInDirectory() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(directory_), fs::directory_iterator()));
  }

  fs::path directory_;
};

// The whole worked example, compared against the stored text it must match exactly.
TEST(ScriptFormat, WorkedExampleByteForByte) {
  const std::string script = FormatGumpScript(WorkedExampleDesign());
  EXPECT_EQ(script, kWorkedExampleScript);
}

TEST(ScriptFormat, EmptyDocument) {
  // With nothing placed, line0 is nodispose and pages 0 to 9 are line1 to line10. [Data] is empty
  // and follows a blank line.
  std::string expected = kVersionLines + "\r\n[Command]\r\nline0=nodispose\r\n";
  for (int page = 0; page < 10; ++page) {
    expected += "line" + std::to_string(page + 1) + "=page " + std::to_string(page) + "\r\n";
  }
  expected += "\r\n[Data]\r\n";
  EXPECT_EQ(FormatGumpScript(EmptyDocument()), expected);
}

// Items go on page 3 before page 1, but numbering follows page order. Trace: line2 is page 1, so
// "first" is line3 with text 0. Line4 and line5 are pages 2 and 3, so "third-a" and "third-b" are
// line6 and line7 with texts 1 and 2. [Data] lists the texts in that same order.
TEST(ScriptFormat, TextsNumberedInPageOrderInBothSections) {
  Document document = EmptyDocument();
  AppendItem(document.pages[3], Text(1, 1, 0, "third-a"));
  AppendItem(document.pages[3], Text(2, 2, 0, "third-b"));
  AppendItem(document.pages[1], Text(3, 3, 5, "first"));
  const std::string script = CommandAndData(FormatGumpScript(document));
  EXPECT_NE(script.find("line3=text 3 3 5 0\r\n"), std::string::npos) << script;
  EXPECT_NE(script.find("line6=text 1 1 0 1\r\nline7=text 2 2 0 2\r\n"), std::string::npos)
      << script;
  EXPECT_NE(script.find("[Data]\r\nline0=first\r\nline1=third-a\r\nline2=third-b\r\n"),
            std::string::npos)
      << script;
}

// A push button writes "button x y up down flag 0 code", and any nonzero closes value is written
// as flag 1 (7 gives 1). A page button writes one number fewer: 0 and then its page.
TEST(ScriptFormat, PushButtonClosesFlagAndPageButtons) {
  struct Case {
    ItemType type;
    int32_t closesGump;
    const char* expectedLine;
  };
  const Case cases[] = {
      {ItemPushButton, 0, "line2=button 5 6 247 248 0 0 -3\r\n"},
      {ItemPushButton, 1, "line2=button 5 6 247 248 1 0 -3\r\n"},
      {ItemPushButton, 7, "line2=button 5 6 247 248 1 0 -3\r\n"},
      {ItemPageButton, 0, "line2=button 5 6 247 248 0 -3\r\n"},
  };
  for (const Case& c : cases) {
    Document document = EmptyDocument();
    AppendItem(document.pages[0],
               Item(c.type).At(5, 6).Image(247).Down(248).Param(-3).Closes(c.closesGump));
    // The button is line2 because line0 is nodispose and line1 is page 0.
    EXPECT_NE(FormatGumpScript(document).find(c.expectedLine), std::string::npos) << c.expectedLine;
  }
}

// Negative positions are written signed. The item of no type writes no line and uses no number, so
// the text is line4 and page 1 follows at line5. The text "a=b;c" goes into [Data] unchanged.
TEST(ScriptFormat, OtherLinesAndNegativeNumbers) {
  Document document = EmptyDocument();
  AppendItem(document.pages[0], Item(ItemGumpPic).At(-10, -20).Image(60970));
  AppendItem(document.pages[0], Item(ItemTilePic).At(0, 250).Image(16411));
  AppendItem(document.pages[0], Item(ItemNone).At(1, 1));  // writes nothing
  AppendItem(document.pages[0], Text(0, 0, 100, "a=b;c"));
  const std::string script = CommandAndData(FormatGumpScript(document));
  EXPECT_NE(script.find("line1=page 0\r\nline2=gumppic -10 -20 60970\r\n"
                        "line3=tilepic 0 250 16411\r\nline4=text 0 0 100 0\r\nline5=page 1\r\n"),
            std::string::npos)
      << script;
  EXPECT_NE(script.find("[Data]\r\nline0=a=b;c\r\n"), std::string::npos) << script;
}

// The command lines from line 2 on (after nodispose and page 0) until page 1.
std::string NumberedFromLine2(const std::vector<std::string>& commands) {
  // Starts at page 0 so the search pins the first command to line2. With no commands it yields
  // line2=page 1, which shows that the item wrote nothing.
  std::string lines = "line1=page 0\r\n";
  int number = 2;
  for (const std::string& command : commands) {
    lines += "line" + std::to_string(number++) + "=" + command + "\r\n";
  }
  return lines + "line" + std::to_string(number) + "=page 1\r\n";
}

// Built as the exact tail of the script: "[Data]" and then the texts numbered from 0. With no
// texts it is the header alone.
std::string DataLines(const std::vector<std::string>& texts) {
  std::string lines = "[Data]\r\n";
  for (std::size_t n = 0; n < texts.size(); ++n) {
    lines += "line" + std::to_string(n) + "=" + texts[n] + "\r\n";
  }
  return lines;
}

// Each server element, hue and tooltip as the layout language's own lines.
TEST(ScriptFormat, ServerElementLines) {
  struct Case {
    const char* what;
    GumpItem item;
    std::vector<std::string> commands;
    std::vector<std::string> texts;
  };
  // A zero hue keeps the plain form. A hued tile image becomes tilepichue with the whole hue
  // number, where 32806 is the flag and 38 together. A nonzero checked value writes 1, and a radio
  // is preceded by its group line. An entry writes hue, id and text number, and a limit turns it
  // into textentrylimited with the limit last. Htmlgump writes the text number, the background and
  // the scroll bar value as given.
  const Case cases[] = {
      {"gump image without hue as before",
       Item(ItemGumpPic).At(1, 2).Image(60970),
       {"gumppic 1 2 60970"},
       {}},
      {"hued gump image",
       Item(ItemGumpPic).At(1, 2).Image(60970).Hue(1153),
       {"gumppic 1 2 60970 hue=1153"},
       {}},
      {"tile image without hue as before",
       Item(ItemTilePic).At(-1, 2).Image(16411),
       {"tilepic -1 2 16411"},
       {}},
      {"hued tile image, partial hue kept in the number",
       Item(ItemTilePic).At(-1, 2).Image(16411).Hue(kPartialHueFlag | 38),
       {"tilepichue -1 2 16411 32806"},
       {}},
      {"tiled image",
       Item(ItemTiledPic).At(3, 4).Size(300, 20).Image(2624),
       {"gumppictiled 3 4 300 20 2624"},
       {}},
      {"alpha region",
       Item(ItemAlphaRegion).At(3, 4).Size(300, 20),
       {"checkertrans 3 4 300 20"},
       {}},
      {"checkbox on",
       Item(ItemCheckbox).At(5, 6).Image(210).Down(211).Checked(7).Ident(12),
       {"checkbox 5 6 210 211 1 12"},
       {}},
      {"checkbox off",
       Item(ItemCheckbox).At(5, 6).Image(210).Down(211).Ident(0),
       {"checkbox 5 6 210 211 0 0"},
       {}},
      {"radio after its group",
       Item(ItemRadio).At(5, 6).Image(208).Down(209).Group(3).Ident(4),
       {"group 3", "radio 5 6 208 209 0 4"},
       {}},
      {"text entry",
       Item(ItemTextEntry).At(7, 8).Size(200, 20).Param(33).Ident(9).Text("name"),
       {"textentry 7 8 200 20 33 9 0"},
       {"name"}},
      {"limited text entry",
       Item(ItemTextEntry).At(7, 8).Size(200, 20).Param(0).Ident(9).Limit(239).Text(""),
       {"textentrylimited 7 8 200 20 0 9 0 239"},
       {""}},
      {"html",
       Item(ItemHtml).At(9, 10).Size(250, 100).Text("<b>a</b><br>b").Background().Scrollbar(2),
       {"htmlgump 9 10 250 100 0 1 2"},
       {"<b>a</b><br>b"}},
      {"localized html",
       Item(ItemLocalizedHtml).At(9, 10).Size(250, 40).Cliloc(1061000).Scrollbar(1),
       {"xmfhtmlgump 9 10 250 40 1061000 0 1"},
       {}},
      {"coloured localized html",
       Item(ItemLocalizedHtml).At(9, 10).Size(250, 40).Cliloc(1061000).Colour(0x7FFF).Background(),
       {"xmfhtmlgumpcolor 9 10 250 40 1061000 1 0 32767"},
       {}},
      {"uncoloured localized html keeps its colour out",
       [] {
         // Colour stores a colour. Clearing coloured afterwards shows that the flag, not the
         // stored colour, selects xmfhtmlgumpcolor.
         GumpItem item = Item(ItemLocalizedHtml).Size(1, 1).Cliloc(5).Colour(31);
         item.coloured = 0;
         return item;
       }(),
       {"xmfhtmlgump 0 0 1 1 5 0 0"},
       {}},
      {"tooltip after its item",
       Item(ItemGumpPic).At(1, 2).Image(60970).Hue(2).Tooltip(1061000),
       {"gumppic 1 2 60970 hue=2", "tooltip 1061000"},
       {}},
      {"tooltip after a text entry",
       Item(ItemTextEntry).Size(1, 1).Param(0).Ident(1).Text("t").Tooltip(5),
       {"textentry 0 0 1 1 0 1 0", "tooltip 5"},
       {"t"}},
      {"tooltip after a radio",
       Item(ItemRadio).Image(208).Down(209).Tooltip(6),
       {"group 0", "radio 0 0 208 209 0 0", "tooltip 6"},
       {}},
      {"no tooltip for what writes no line", Item(ItemNone).Tooltip(7), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Document document = EmptyDocument();
    AppendItem(document.pages[0], c.item);
    const std::string script = FormatGumpScript(document);
    // The item's commands must sit between page 0 and page 1, with nothing else in between.
    EXPECT_NE(script.find(NumberedFromLine2(c.commands)), std::string::npos) << script;
    // [Data] must run to the end of the script and hold exactly the item's texts.
    EXPECT_EQ(script.substr(script.find("[Data]")), DataLines(c.texts));
  }
}

// A group line opens each page's radios and each change of group from the
// radio before; other items between radios of one group leave it open.
TEST(ScriptFormat, RadioGroupsStartOnEachPageAndAtEachChange) {
  // Trace: the checkbox between the first two group 1 radios writes no group line, and the switch
  // to group 2 and back to 1 each write one. Page 2 starts group 1 again, although the last radio
  // before it was also in group 1. The default radio on page 3 gets group 0.
  Document document = EmptyDocument();
  // Group and ident stay at their defaults, both written as 0.
  const GumpItem radio = Item(ItemRadio).Image(208).Down(209);
  for (const GumpItem& item : {
           // Build() gives every element the same type, so the braced list deduces as a list of
           // GumpItem.
           Item(ItemRadio).Image(208).Down(209).Group(1).Ident(1).Build(),
           Item(ItemCheckbox).Image(210).Down(211).Ident(2).Build(),
           Item(ItemRadio).Image(208).Down(209).Group(1).Ident(3).Build(),
           Item(ItemRadio).Image(208).Down(209).Group(2).Ident(4).Build(),
           Item(ItemRadio).Image(208).Down(209).Group(1).Ident(5).Build(),
       }) {
    AppendItem(document.pages[1], item);
  }
  AppendItem(document.pages[2], Item(ItemGumpPic).Image(1));
  AppendItem(document.pages[2], Item(ItemRadio).Image(208).Down(209).Group(1).Ident(6));
  AppendItem(document.pages[3], radio);
  const std::string script = CommandAndData(FormatGumpScript(document));
  EXPECT_NE(script.find("line1=page 0\r\nline2=page 1\r\n"
                        "line3=group 1\r\nline4=radio 0 0 208 209 0 1\r\n"
                        "line5=checkbox 0 0 210 211 0 2\r\n"
                        "line6=radio 0 0 208 209 0 3\r\n"
                        "line7=group 2\r\nline8=radio 0 0 208 209 0 4\r\n"
                        "line9=group 1\r\nline10=radio 0 0 208 209 0 5\r\n"
                        "line11=page 2\r\nline12=gumppic 0 0 1\r\n"
                        "line13=group 1\r\nline14=radio 0 0 208 209 0 6\r\n"
                        "line15=page 3\r\nline16=group 0\r\nline17=radio 0 0 208 209 0 0\r\n"
                        "line18=page 4\r\n"),
            std::string::npos)
      << script;
}

// Text entries and HTML take their text numbers from the one counter the
// text items use, in the order of the lines.
TEST(ScriptFormat, EntryAndHtmlTextsShareTheTextNumbers) {
  // Trace: "label" is text 0 and the htmlgump takes text 1, followed by background 0 and scroll
  // bar 0. The localized HTML writes its cliloc and takes no text number. On page 2 the limited
  // entry writes hue 0, id 1, text 2 and limit 5, and the sized text writes "text x y w h hue 3".
  Document document = EmptyDocument();
  AppendItem(document.pages[1], Text(1, 1, 0, "label"));
  AppendItem(document.pages[1], Item(ItemHtml).Size(9, 9).Text("<i>html</i>"));
  AppendItem(document.pages[1], Item(ItemLocalizedHtml).Size(9, 9).Cliloc(3));
  AppendItem(document.pages[2], Item(ItemTextEntry).Size(9, 9).Ident(1).Limit(5).Text("entry"));
  AppendItem(document.pages[2], Item(ItemSizedText).Size(9, 9).Text("sized"));
  const std::string script = CommandAndData(FormatGumpScript(document));
  EXPECT_NE(script.find("line3=text 1 1 0 0\r\nline4=htmlgump 0 0 9 9 1 0 0\r\n"
                        "line5=xmfhtmlgump 0 0 9 9 3 0 0\r\nline6=page 2\r\n"
                        "line7=textentrylimited 0 0 9 9 0 1 2 5\r\nline8=text 0 0 9 9 0 3\r\n"),
            std::string::npos)
      << script;
  EXPECT_NE(script.find(DataLines({"label", "<i>html</i>", "entry", "sized"})), std::string::npos)
      << script;
}

// Places 1100 texts over the ten pages by i % 10. Page 9 holds texts 9, 19 and so on up to 1099,
// and it is written last, after the 990 texts of pages 0 to 8. Its final text is therefore
// numbered 1099 and must end the script.
TEST(ScriptFormat, WritesEveryTextBeyondAThousand) {
  Document document = EmptyDocument();
  for (int i = 0; i < 1100; ++i) {
    AppendItem(document.pages[static_cast<std::size_t>(i % 10)], Text(i, 0, 0, std::to_string(i)));
  }
  const std::string script = FormatGumpScript(document);
  // Page 9 comes last, so the final text is the last one placed on it.
  const std::string lastLine = "\r\nline1099=1099\r\n";
  ASSERT_GT(script.size(), lastLine.size());
  EXPECT_EQ(script.substr(script.size() - lastLine.size()), lastLine);
}

// The old file is 5000 bytes, longer than the script, so an exact match shows the file was
// replaced and not overwritten in part.
TEST_F(ScriptFileTest, WritesTheScriptAndReplacesAnOldFile) {
  const fs::path target = directory_ / "gump.ini";
  { std::ofstream(target, std::ios::binary) << std::string(5000, 'x'); }
  // The result tests as true when the write succeeds.
  ASSERT_TRUE(ExportGumpScript(WorkedExampleDesign(), target.string()));
  EXPECT_EQ(ReadFile(target), FormatGumpScript(WorkedExampleDesign()));
  EXPECT_EQ(FilesInDirectory(), 1U) << "no temporary file is left behind";
}

// The parent folder does not exist, so the call fails and creates nothing.
TEST_F(ScriptFileTest, MissingDirectoryGivesFalse) {
  const fs::path target = directory_ / "no-such-folder" / "gump.ini";
  EXPECT_FALSE(ExportGumpScript(WorkedExampleDesign(), target.string()));
  EXPECT_FALSE(fs::exists(target));
}

// A directory already holds the target path. The export fails, the directory and its file stay,
// and nothing else appears beside them.
TEST_F(ScriptFileTest, TargetThatIsADirectoryGivesFalseAndSurvives) {
  const fs::path target = directory_ / "taken";
  fs::create_directory(target);
  std::ofstream(target / "inside.txt") << "keep";
  EXPECT_FALSE(ExportGumpScript(WorkedExampleDesign(), target.string()));
  EXPECT_EQ(ReadFile(target / "inside.txt"), "keep");
  EXPECT_EQ(FilesInDirectory(), 1U);
}

#if defined(__unix__)
// A write that fails half-way (here: the file-size limit, as a full disk
// would) must neither report success nor damage the script already there.
TEST_F(ScriptFileTest, FailedWriteKeepsTheExistingFile) {
  const fs::path target = directory_ / "gump.ini";
  const std::string original = "the script written yesterday\r\n";
  std::ofstream(target, std::ios::binary) << original;

  Document big = EmptyDocument();
  for (int i = 0; i < 200; ++i) {
    AppendItem(big.pages[1], Text(i, i, 0, std::string(100, 'a')));
  }

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Ignoring SIGXFSZ makes a write past the limit return an error instead of ending the process.
  // The old handler is kept so it can be put back.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit changes, so the saved value can be restored afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileWriteResult written = ExportGumpScript(big, target.string());
  // Both settings are restored straight after the call, before any expectation writes output or
  // TearDown removes files.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(written.error, FileWriteError::kWriteFailed);
  EXPECT_EQ(ReadFile(target), original);
  EXPECT_EQ(FilesInDirectory(), 1U) << "the partial temporary file is removed";
}
#endif

}  // namespace
