#include "export/script_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/item_builders.h"
#include "support/worked_example.h"

#if defined(__unix__)
#include <sys/resource.h>
#include <csignal>
#endif

namespace {

namespace fs = std::filesystem;

const std::string& kVersionLines = kScriptVersionBlock;

GumpItem Text(int32_t x, int32_t y, int32_t hue, std::string text) {
  return Item(ItemText).At(x, y).Param(hue).Text(std::move(text));
}

Document EmptyDocument() {
  Document document;
  SetUpDocument(document);
  return document;
}

std::string CommandAndData(const std::string& script) {
  const std::string marker = "\r\n[Command]\r\n";
  const auto at = script.find(marker);
  EXPECT_NE(at, std::string::npos);
  return script.substr(at + 2);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ =
        fs::temp_directory_path() /
        ("morvane-export-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(directory_);
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::size_t FilesInDirectory() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(directory_), fs::directory_iterator()));
  }

  fs::path directory_;
};

TEST(ScriptFormat, WorkedExampleByteForByte) {
  const std::string script = FormatGumpScript(WorkedExampleDesign());
  EXPECT_EQ(script, kWorkedExampleScript);
}

TEST(ScriptFormat, EmptyDocument) {
  std::string expected = kVersionLines + "\r\n[Command]\r\nline0=nodispose\r\n";
  for (int page = 0; page < 10; ++page) {
    expected += "line" + std::to_string(page + 1) + "=page " + std::to_string(page) + "\r\n";
  }
  expected += "\r\n[Data]\r\n";
  EXPECT_EQ(FormatGumpScript(EmptyDocument()), expected);
}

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
    EXPECT_NE(FormatGumpScript(document).find(c.expectedLine), std::string::npos) << c.expectedLine;
  }
}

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

TEST_F(ScriptFileTest, WritesTheScriptAndReplacesAnOldFile) {
  const fs::path target = directory_ / "gump.ini";
  { std::ofstream(target, std::ios::binary) << std::string(5000, 'x'); }
  ASSERT_TRUE(ExportGumpScript(WorkedExampleDesign(), target.string()));
  EXPECT_EQ(ReadFile(target), FormatGumpScript(WorkedExampleDesign()));
  EXPECT_EQ(FilesInDirectory(), 1U) << "no temporary file is left behind";
}

TEST_F(ScriptFileTest, MissingDirectoryGivesFalse) {
  const fs::path target = directory_ / "no-such-folder" / "gump.ini";
  EXPECT_FALSE(ExportGumpScript(WorkedExampleDesign(), target.string()));
  EXPECT_FALSE(fs::exists(target));
}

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
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileWriteResult written = ExportGumpScript(big, target.string());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(written.error, FileWriteError::kWriteFailed);
  EXPECT_EQ(ReadFile(target), original);
  EXPECT_EQ(FilesInDirectory(), 1U) << "the partial temporary file is removed";
}
#endif

}  // namespace
