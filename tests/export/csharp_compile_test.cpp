// Compiles the C# exports with Mono's mcs against stubs of the servers' gump
// APIs: a design the servers cannot compile is a design the exporter got
// wrong. scripts/deps.sh installs mcs (Debian's mono-mcs).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "export/export_formats.h"
#include "support/item_builders.h"

// Handed to posix_spawnp so that mcs runs with this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Set by the build: the directory holding the server API stubs and the expected exports.
const std::string kData = MORVANE_EXPORT_TEST_DATA;

// ran stays false when mcs could not be started or waited for. status is the exit code, or -1 when
// the child did not exit normally.
struct Compiled {
  bool ran = false;
  int status = -1;
  std::string output;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs mcs with these arguments, no shell between: the file names go to it
// as they are. Its messages (on standard output and error) are kept.
Compiled RunMcs(const std::vector<std::string>& arguments, const fs::path& log) {
  // argv points into the strings held by words, so words must outlive the spawn. The trailing
  // nullptr ends the argument list.
  std::vector<std::string> words = {"mcs"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, the log is opened as standard output, truncating any earlier run. Standard error
  // is then duplicated onto it, so the order of these two actions matters.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  Compiled result;
  // posix_spawnp searches PATH for mcs and reports failure through its return value, not through
  // errno.
  const int spawned = posix_spawnp(&child, "mcs", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return result;
  }
  int status = 0;
  // Only a successful wait sets ran. A child ended by a signal gets status -1.
  if (waitpid(child, &status, 0) == child) {
    result.ran = true;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  result.output = ReadAll(log);
  return result;
}

class CSharpCompileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and tests out of each other's files. Any
    // leftover from an earlier run is removed first.
    directory_ = fs::temp_directory_path() /
                 ("morvane-mcs-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(directory_);
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  // Compiles `source` with the stub of one server's API as a library, as
  // C# 7.2, warnings counting as errors.
  Compiled Compile(const std::string& stub, const std::string& name, const std::string& source) {
    const fs::path file = directory_ / (name + ".cs");
    // The temporary stream is flushed and closed at the end of this statement, before mcs reads
    // the file.
    std::ofstream(file, std::ios::binary) << source;
    // The stub comes before the source on the command line. The dll and log are written beside the
    // source in the test's directory.
    return RunMcs({"-target:library", "-langversion:7.2", "-codepage:utf8", "-warnaserror+",
                   "-nologo", "-out:" + (directory_ / (name + ".dll")).string(),
                   kData + "/stubs/" + stub, file.string()},
                  directory_ / (name + ".log"));
  }

  fs::path directory_;
};

// Every item type on page 0 and beyond, texts that need escaping, button
// names that are not C# names, buttons that close and that keep the gump
// open, hued images, radio groups on two pages, limited and unlimited
// entries, both kinds of HTML, tooltips.
Document EveryItemType() {
  Document document;
  SetUpDocument(document);
  AppendItem(document.pages[0], Item(ItemResizePic).At(0, 0).Size(400, 300).Image(9200));
  AppendItem(document.pages[0], Item(ItemGumpPic).At(-5, 10).Image(1417));
  AppendItem(document.pages[0], Item(ItemTilePic).At(20, 20).Image(3821));
  AppendItem(document.pages[1], Item(ItemText).At(30, 40).Param(1152).Text(
                                    "say \"hi\" C:\\dir\\ // [x] caf\xE9 \x80 \x01 a\r\nb"));
  AppendItem(document.pages[1],
             Item(ItemSizedText).At(30, 60).Size(200, 20).Param(33).Text("\\\"\\\""));
  AppendItem(document.pages[1], Item(ItemText).At(30, 80).Text(""));
  AppendItem(
      document.pages[1],
      Item(ItemPushButton).At(30, 100).Image(4005).Down(4007).Name("class").Param(1).Closes());
  AppendItem(document.pages[1],
             Item(ItemPushButton).At(30, 130).Image(4005).Down(4007).Name("2 next").Param(2));
  AppendItem(document.pages[1], Item(ItemPageButton).At(30, 160).Image(4014).Down(4016).Param(2));
  AppendItem(document.pages[2],
             Item(ItemPushButton).At(30, 100).Image(4005).Down(4007).Param(2147483647));
  AppendItem(document.pages[2], Item(ItemPageButton).At(30, 160).Image(4014).Down(4016).Param(1));

  AppendItem(document.pages[0], Item(ItemGumpPic).At(5, 5).Image(1417).Hue(1153).Tooltip(1011036));
  AppendItem(document.pages[0], Item(ItemTilePic).At(50, 20).Image(3821).Hue(kPartialHueFlag | 34));
  AppendItem(document.pages[0], Item(ItemTiledPic).At(0, 0).Size(400, 10).Image(2624));
  AppendItem(document.pages[0], Item(ItemAlphaRegion).At(10, 10).Size(380, 280));
  AppendItem(document.pages[1],
             Item(ItemCheckbox).At(200, 40).Image(210).Down(211).Ident(1).Checked().Tooltip(1));
  AppendItem(document.pages[1], Item(ItemRadio).At(200, 60).Image(208).Down(209).Ident(2).Group(1));
  AppendItem(document.pages[1], Item(ItemRadio).At(200, 80).Image(208).Down(209).Ident(3).Group(2));
  AppendItem(
      document.pages[1],
      Item(ItemTextEntry).At(30, 190).Size(150, 20).Param(0).Ident(1).Text("name \"x\" caf\xE9"));
  AppendItem(document.pages[1],
             Item(ItemTextEntry).At(30, 210).Size(150, 20).Param(33).Ident(2).Limit(20));
  AppendItem(document.pages[1], Item(ItemHtml)
                                    .At(30, 230)
                                    .Size(200, 60)
                                    .Text("<b>bold</b><br><basefont color=#FF0000>red \\ \"q\"")
                                    .Background()
                                    .Scrollbar());
  AppendItem(document.pages[1], Item(ItemHtml).At(30, 300).Size(200, 20));
  AppendItem(document.pages[2], Item(ItemLocalizedHtml).At(30, 230).Size(200, 60).Cliloc(1011036));
  AppendItem(document.pages[2], Item(ItemLocalizedHtml)
                                    .At(30, 300)
                                    .Size(200, 60)
                                    .Cliloc(1011037)
                                    .Colour(0x7FFF)
                                    .Background()
                                    .Scrollbar()
                                    .Tooltip(1011038));
  AppendItem(document.pages[2], Item(ItemRadio).At(200, 60).Image(208).Down(209).Ident(4).Group(1));
  return document;
}

// A missing format records a failure and yields empty source. Export problems are reported as
// failures, but the export still runs, so the compile check still happens.
std::string Export(const char* key, const Document& document, const std::string& name) {
  const ExportFormat* format = FindExportFormat(key);
  if (format == nullptr) {
    ADD_FAILURE() << "no format " << key;
    return {};
  }
  EXPECT_TRUE(ExportProblems(document, *format).empty()) << key;
  return format->format(document, ExportOptions{name});
}

TEST_F(CSharpCompileTest, ExportsCompileAgainstTheirServersApi) {
  Document empty;
  SetUpDocument(empty);
  struct Case {
    std::string what;
    std::string stub;
    std::string name;
    std::string source;
  };
  // The empty designs test class names made from a name starting with a digit and containing a
  // space, and from an empty name. The expected files are compiled too, so they stay valid C# for
  // the tests that compare against them.
  const Case cases[] = {
      {"RunUO, every item type", "runuo_gump_api.cs", "EveryItem",
       Export("runuo", EveryItemType(), "EveryItem")},
      {"ModernUO, every item type", "modernuo_gump_api.cs", "EveryItem",
       Export("modernuo", EveryItemType(), "EveryItem")},
      {"RunUO, empty design, class name from an odd file name", "runuo_gump_api.cs", "odd",
       Export("runuo", empty, "2 Gump")},
      {"ModernUO, empty design", "modernuo_gump_api.cs", "odd", Export("modernuo", empty, "")},
      {"RunUO, the worked example as expected", "runuo_gump_api.cs", "worked",
       ReadAll(kData + "/expected/worked_example.runuo.cs")},
      {"ModernUO, the worked example as expected", "modernuo_gump_api.cs", "worked",
       ReadAll(kData + "/expected/worked_example.modernuo.cs")},
  };
  for (const Case& c : cases) {
    const Compiled compiled = Compile(c.stub, c.name, c.source);
    // A missing compiler stops the test at the first case rather than failing every case.
    ASSERT_TRUE(compiled.ran) << "mcs did not run; scripts/deps.sh installs mono-mcs";
    EXPECT_EQ(compiled.status, 0) << c.what << ": mcs says\n"
                                  << compiled.output << "\nof:\n"
                                  << c.source;
  }
}

// The stubs tell the servers apart: each server's export fails against the
// other's API, and the failure reaches the test.
TEST_F(CSharpCompileTest, AnExportForTheOtherServerFails) {
  const Compiled runUoOnModern =
      Compile("modernuo_gump_api.cs", "cross1", Export("runuo", EveryItemType(), "Cross"));
  ASSERT_TRUE(runUoOnModern.ran);
  EXPECT_NE(runUoOnModern.status, 0);
  // Looking for a compiler error code, on top of a non-zero status, keeps a crash or a missing
  // file from passing as the expected rejection.
  EXPECT_NE(runUoOnModern.output.find("error CS"), std::string::npos) << runUoOnModern.output;

  const Compiled modernOnRunUo =
      Compile("runuo_gump_api.cs", "cross2", Export("modernuo", EveryItemType(), "Cross"));
  ASSERT_TRUE(modernOnRunUo.ran);
  EXPECT_NE(modernOnRunUo.status, 0);
  EXPECT_NE(modernOnRunUo.output.find("error CS"), std::string::npos) << modernOnRunUo.output;
}

}  // namespace
