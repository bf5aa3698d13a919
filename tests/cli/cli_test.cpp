// The commands of morvane-cli on the sample client data set: what each
// writes, its exit status, its one-line errors, and that a failed command
// leaves every file as it was.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "cli/page_render.h"
#include "data/client_data.h"
#include "dialogs/rules/text_rules.h"
#include "export/export_formats.h"
#include "export/script_export.h"
#include "persist/design_file.h"
#include "sample_client/sample_client.h"
#include "support/item_builders.h"
#include "support/temporary_directory.h"
#include "support/worked_example.h"
#include "view/compositing.h"
#include "view/view_state.h"

namespace {

namespace fs = std::filesystem;

// status stays -1 until RunCli returns. out and err hold everything the command wrote to each
// stream.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the command in-process against string streams, so tests can compare the exact text and exit
// status without starting a process.
Outcome RunTool(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  Outcome outcome;
  outcome.status = RunCli(arguments, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, which is what lets the output-file
  // checks compare against "before".
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  // Binary mode keeps the script's "\r\n" line ends as written.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The sample client set, written once for every test.
class CliTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The sample client is written once for the whole suite and shared through the static pointer.
    // WriteClientFiles gives an empty value on success, hence ASSERT_FALSE.
    clientFolder_ = new TemporaryDirectory("cli-client");
    ASSERT_FALSE(WriteClientFiles(clientFolder_->path(), MakeSampleClient()));
  }
  static void TearDownTestSuite() {
    delete clientFolder_;
    clientFolder_ = nullptr;
  }

  // Each test loads its own ClientData from the shared folder, so a test that changes data_ leaves
  // the others unaffected.
  void SetUp() override { ASSERT_FALSE(LoadClientData(data_, client())); }

  static std::string client() { return clientFolder_->path().string(); }
  // Every output goes to this test's own temporary folder, so file names like out.png never meet
  // another test's.
  std::string file(const std::string& name) const { return (folder_ / name).string(); }

  // A design with every kind of item over page 0 and page 2 on a coloured
  // background; three items selected, which a design file does not keep.
  Document RichDocument() {
    Document document;
    SetUpDocument(document);
    document.backgroundColour = 0x00336699;
    document.currentPageNumber = 2;
    // Page 0 holds only the frame. The test cases rely on it appearing beneath other pages or not.
    AppendItem(document.pages[0], Item(ItemResizePic).At(10, 10).Size(500, 400).Image(2620));
    AppendItem(document.pages[2], Item(ItemGumpPic).At(40, 30).Image(9200).Selected());
    AppendItem(document.pages[2], Item(ItemTilePic).At(300, 60).Image(0x4003));
    AppendItem(document.pages[2], Item(ItemText).At(60, 200).Param(33).Text("Hello").Selected());
    AppendItem(document.pages[2], Item(ItemSizedText).At(60, 230).Size(40, 8).Text("Cropped"));
    AppendItem(document.pages[2],
               Item(ItemPushButton).At(80, 260).Image(247).Down(248).Param(1).Selected());
    AppendItem(document.pages[2], Item(ItemPageButton).At(160, 260).Image(4005).Param(1));
    AppendItem(document.pages[1], Item(ItemGumpPic).At(0, 0).Image(210));
    return document;
  }

  // The designer's own composition of a page, nothing selected.
  Surface Composed(Document document, int page, bool background, bool clientText = false) {
    // The document is taken by value, so clearing the selection here leaves the caller's copy
    // selected.
    for (GumpPage& each : document.pages) {
      ClearSelection(each);
    }
    ViewState view;
    view.data = &data_;
    view.viewMode = ViewMode::Editing;
    view.clientText = clientText;
    view.backgroundColour = document.backgroundColour;
    // Page 0 lies beneath the edited page only when background is asked for.
    view.backgroundPage = background ? &document.pages[0] : nullptr;
    view.editedPage = &document.pages[static_cast<std::size_t>(page)];
    ComposePage(view);
    return view.canvas;
  }

  static inline TemporaryDirectory* clientFolder_ = nullptr;
  // temporary_ is declared before folder_ because members initialise in declaration order.
  // Swapped, folder_ would read the path of an unbuilt directory.
  TemporaryDirectory temporary_{"cli-test"};
  fs::path folder_ = temporary_.path();
  ClientData data_;
};

// Compares a PNG file pixel for pixel with a composition; the first
// difference is named.
::testing::AssertionResult SamePicture(const std::string& png, const Surface& expected) {
  QImage image;
  if (!image.load(QString::fromStdString(png), "PNG")) {
    return ::testing::AssertionFailure() << png << " is no PNG";
  }
  // Converted to RGB32 so that every scan line holds one 32-bit value per pixel, whatever format
  // the PNG was stored in.
  image = image.convertToFormat(QImage::Format_RGB32);
  if (image.width() != expected.width() || image.height() != expected.height()) {
    return ::testing::AssertionFailure() << "size " << image.width() << " x " << image.height();
  }
  for (int y = 0; y < expected.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < expected.width(); ++x) {
      // The top byte of an RGB32 pixel is ignored. Only the colour bytes are compared with the
      // composed surface.
      if ((row[x] & 0xFFFFFF) != expected.at(x, y)) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << std::hex << (row[x] & 0xFFFFFF)
               << ", composed " << expected.at(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(CliTest, RenderIsTheDesignersCanvasWithoutSelectionMarks) {
  const Document document = RichDocument();
  ASSERT_TRUE(SaveDesign(file("rich.mgump"), document, {}, nullptr));
  Document hidden = document;
  hidden.showBackground = 0;
  // showBackground 0 lets the design itself turn page 0 off, which the last case checks without
  // --no-background.
  ASSERT_TRUE(SaveDesign(file("hidden.mgump"), hidden, {}, nullptr));

  struct Case {
    const char* design;
    std::vector<std::string> options;
    int page;
    bool background;
  };
  const Case cases[] = {
      {"rich.mgump", {}, 2, true},  // the design's current page over page 0
      {"rich.mgump", {"--page", "2", "--no-background"}, 2, false},
      {"rich.mgump", {"--page", "1"}, 1, true},
      {"rich.mgump", {"--page", "0"}, 0, false},    // page 0 is never beneath itself
      {"hidden.mgump", {"--page", "2"}, 2, false},  // the design hides page 0
  };
  // Every case writes the same out.png, so each comparison reads the file the current case just
  // rendered.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.design) + " page " + std::to_string(c.page));
    std::vector<std::string> arguments = {"render", file(c.design), "--client",
                                          client(), "-o",           file("out.png")};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const Outcome outcome = RunTool(arguments);
    ASSERT_EQ(outcome.status, kExitSuccess) << outcome.err;
    // A successful render prints nothing on either stream.
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(SamePicture(file("out.png"), Composed(document, c.page, c.background)));
  }
}

TEST_F(CliTest, RenderWithClientTextDrawsTextsAsTheClientDoes) {
  const Document document = RichDocument();
  ASSERT_TRUE(SaveDesign(file("rich.mgump"), document, {}, nullptr));
  const Outcome outcome = RunTool(
      {"render", file("rich.mgump"), "--client", client(), "--client-text", "-o", file("out.png")});
  ASSERT_EQ(outcome.status, kExitSuccess) << outcome.err;
  const Surface clientLook = Composed(document, 2, true, true);
  // This guards against a vacuous test: with client text the picture must differ from the plain
  // one, or the PNG comparison would prove nothing.
  EXPECT_NE(clientLook, Composed(document, 2, true));
  EXPECT_TRUE(SamePicture(file("out.png"), clientLook));

  // A client without the files cannot draw client text: said, not ignored.
  TemporaryDirectory bare("cli-bare-client");
  std::vector<SampleClientFile> files = MakeSampleClient();
  // Only unifont1.mul is removed, so the client still loads and the failure can only come from
  // --client-text.
  std::erase_if(files, [](const SampleClientFile& f) { return f.name == "unifont1.mul"; });
  ASSERT_FALSE(WriteClientFiles(bare.path(), files));
  const Outcome refused = RunTool({"render", file("rich.mgump"), "--client", bare.path().string(),
                                   "--client-text", "-o", file("bare.png")});
  EXPECT_EQ(refused.status, kExitFailure);
  EXPECT_NE(refused.err.find("no unifont1.mul for --client-text"), std::string::npos)
      << refused.err;
  // The refused render must not leave a partial PNG behind.
  EXPECT_FALSE(fs::exists(file("bare.png")));
}

// A design file keeps no selection, but a document handed over in memory may
// hold one: its marks and inverted images stay out of the picture.
TEST_F(CliTest, ComposedPageLeavesTheSelectionOut) {
  const Document document = RichDocument();
  GumpPage page = document.pages[2];
  ViewState selected;
  selected.data = &data_;
  selected.backgroundColour = document.backgroundColour;
  selected.editedPage = &page;
  // This view is composed straight from the selected copy, so the selection marks show in its
  // canvas.
  ComposePage(selected);
  const Surface expected = Composed(document, 2, false);
  // This proves the fixture's selection changes the picture, so the equality below means the
  // selection really was left out.
  ASSERT_NE(selected.canvas, expected);  // the fixture's selection shows

  // The page is composed without page 0, and the unchanged selection count shows the document
  // passed in was not altered.
  EXPECT_EQ(ComposeDesignPage(document, data_, 2, false), expected);
  EXPECT_EQ(CountSelected(document.pages[2]), 3U);
}

TEST_F(CliTest, RenderOfAScriptMeasuresItAsTheDesignerOpensIt) {
  WriteAll(file("example.ini"), kWorkedExampleScript);
  ASSERT_EQ(
      RunTool({"render", file("example.ini"), "--client", client(), "-o", file("out.png")}).status,
      kExitSuccess);
  // The script's page 1 holds a frame, a text and a button, over an empty page 0.
  Document document;
  SetUpDocument(document);
  document.currentPageNumber = 1;
  // This is the hand-built equivalent of the worked script. It is composed with the background,
  // which is an empty page 0.
  AppendItem(document.pages[1], Item(ItemResizePic).At(50, 100).Size(605, 400).Image(5100));
  AppendItem(document.pages[1], Item(ItemText).At(70, 120).Param(33).Text("Hello"));
  AppendItem(document.pages[1], Item(ItemPushButton).At(80, 200).Image(247).Down(248).Param(1));
  EXPECT_TRUE(SamePicture(file("out.png"), Composed(document, 1, true)));
}

TEST_F(CliTest, ExportWritesTheChosenFormatToAFileOrStandardOutput) {
  WriteAll(file("example.ini"), kWorkedExampleScript);
  // Importing first lets the loop check that the script and its design file export the same text.
  ASSERT_EQ(RunTool({"import", file("example.ini"), "-o", file("example.mgump")}).status,
            kExitSuccess);

  for (const std::string design : {"example.ini", "example.mgump"}) {
    SCOPED_TRACE(design);
    // Without -o the export goes to standard output, byte for byte the original script.
    const Outcome printed = RunTool({"export", file(design), "--format", "ini"});
    EXPECT_EQ(printed.status, kExitSuccess) << printed.err;
    EXPECT_EQ(printed.out, kWorkedExampleScript);
    EXPECT_EQ(printed.err, "");

    const Outcome written =
        RunTool({"export", file(design), "--format", "ini", "-o", file("out.ini")});
    EXPECT_EQ(written.status, kExitSuccess) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(ReadAll(folder_ / "out.ini"), kWorkedExampleScript);
  }
}

// The worked example in every server format, byte for byte as the exporters'
// own tests expect it; the class or dialog name comes from the file's name.
TEST_F(CliTest, ExportWritesEveryServerFormat) {
  ASSERT_TRUE(SaveDesign(file("worked_example.mgump"), WorkedExampleDesign(), {}, nullptr));
  const std::pair<const char*, const char*> formats[] = {
      {"runuo", "worked_example.runuo.cs"}, {"modernuo", "worked_example.modernuo.cs"},
      {"sphere", "worked_example.scp"},     {"pol", "worked_example.src"},
      {"layout", "worked_example.txt"},
  };
  for (const auto& [key, expectedFile] : formats) {
    SCOPED_TRACE(key);
    // MORVANE_EXPORT_TEST_DATA is a path supplied by the build, where the exporters' own expected
    // files live.
    const std::string expected =
        ReadAll(fs::path(MORVANE_EXPORT_TEST_DATA) / "expected" / expectedFile);
    ASSERT_FALSE(expected.empty());
    const Outcome printed = RunTool({"export", file("worked_example.mgump"), "--format", key});
    EXPECT_EQ(printed.status, kExitSuccess) << printed.err;
    EXPECT_EQ(printed.out, expected);

    // The output name is not the design's name, so the class name is seen to come from the design
    // file rather than the output.
    const fs::path written = folder_ / "out" / "worked_example.out";
    fs::create_directories(written.parent_path());
    const Outcome outcome =
        RunTool({"export", file("worked_example.mgump"), "--format", key, "-o", written.string()});
    EXPECT_EQ(outcome.status, kExitSuccess) << outcome.err;
    EXPECT_EQ(ReadAll(written), expected);
  }
}

// What a server cannot take is told problem by problem, one line each, and
// nothing is written; the gump script has no such limits.
TEST_F(CliTest, ExportRefusesWhatTheServerCannotTake) {
  Document document;
  SetUpDocument(document);
  // The buttons give one with code 0 and two sharing code 5, the inputs RunUO export refuses.
  AppendItem(document.pages[1], Item(ItemPushButton).At(1, 1).Image(247).Name("CLOSED").Param(0));
  AppendItem(document.pages[1], Item(ItemPushButton).At(1, 30).Image(247).Name("ONE").Param(5));
  AppendItem(document.pages[1], Item(ItemPushButton).At(1, 60).Image(247).Name("TWO").Param(5));
  ASSERT_TRUE(SaveDesign(file("bad.mgump"), document, {}, nullptr));
  const std::string out = file("bad.cs");
  // The existing output must survive the refused export unchanged.
  WriteAll(out, "before");

  const Outcome refused = RunTool({"export", file("bad.mgump"), "--format", "runuo", "-o", out});
  EXPECT_EQ(refused.status, kExitFailure);
  EXPECT_EQ(refused.out, "");
  std::istringstream lines(refused.err);
  std::vector<std::string> messages;
  for (std::string line; std::getline(lines, line);) {
    // Every line must start with the program name and the design's path.
    EXPECT_EQ(line.rfind("morvane-cli: " + file("bad.mgump") + ": ", 0), 0U) << line;
    messages.push_back(line);
  }
  // There are exactly two lines, and between them they name code 0, CLOSED and ONE.
  ASSERT_EQ(messages.size(), 2U) << refused.err;
  EXPECT_NE(refused.err.find("code 0"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("CLOSED"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("ONE"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadAll(out), "before");

  // The same design exports to the gump script without complaint.
  const Outcome script = RunTool({"export", file("bad.mgump"), "--format", "ini"});
  EXPECT_EQ(script.status, kExitSuccess) << script.err;
}

TEST_F(CliTest, ExportFailsWhenStandardOutputCannotBeWritten) {
  WriteAll(file("example.ini"), kWorkedExampleScript);
  // A stream with no buffer sets badbit on every write, so the command sees its output fail.
  std::ostream closed(nullptr);  // every write fails, as on a full disk or a closed pipe
  std::ostringstream err;
  EXPECT_EQ(RunCli({"export", file("example.ini"), "--format", "ini"}, closed, err), kExitFailure);
  EXPECT_EQ(err.str(), "morvane-cli: standard output: could not be written\n");
}

TEST_F(CliTest, ExportOffersEveryFormatOfTheTable) {
  const Outcome help = RunTool({"export", "--help"});
  EXPECT_EQ(help.status, kExitSuccess);
  // Every key of the format table must appear in the export help, so a new format cannot be left
  // out of it.
  for (const ExportFormat& format : ExportFormats()) {
    EXPECT_NE(help.out.find(std::string(format.key)), std::string::npos) << format.key;
  }
}

TEST_F(CliTest, ImportTakesTextSizesFromTheClientWhenGiven) {
  WriteAll(file("example.ini"), kWorkedExampleScript);
  // This is the width and height the client fonts give "Hello"; it must be nonzero for the
  // with-client case to mean anything.
  const TextSize hello = MeasureText(data_, "Hello");
  ASSERT_GT(hello.width, 0U);

  struct Case {
    bool withClient;
    int32_t width;
    int32_t height;
  };
  for (const Case c :
       {Case{true, static_cast<int32_t>(hello.width), static_cast<int32_t>(hello.height)},
        Case{false, 0, 0}}) {
    SCOPED_TRACE(c.withClient ? "with the client" : "without a client");
    std::vector<std::string> arguments = {"import", file("example.ini"), "-o", file("out.mgump")};
    if (c.withClient) {
      arguments.insert(arguments.end(), {"--client", client()});
    }
    const Outcome outcome = RunTool(arguments);
    ASSERT_EQ(outcome.status, kExitSuccess) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const DesignLoad load = LoadDesign(file("out.mgump"));
    ASSERT_TRUE(load.design) << load.problem.cause;
    const GumpPage& page = load.design->document.pages[1];
    ASSERT_EQ(page.size(), 3U);
    EXPECT_EQ(page[1].text, "Hello");
    // With --client the text item takes the measured size; without one the size stays 0 × 0.
    EXPECT_EQ(page[1].width, c.width);
    EXPECT_EQ(page[1].height, c.height);
    // The frame's image sizes come from the script itself either way.
    EXPECT_EQ(page[0].width, 605);
    // Either way the imported design formats back to exactly the original script.
    EXPECT_EQ(FormatGumpScript(load.design->document), kWorkedExampleScript);
  }
}

TEST_F(CliTest, ImportTellsSkippedLinesAndStillSucceeds) {
  std::string script = kWorkedExampleScript;
  // An unknown command is inserted just before line6, in the script's own "\r\n" form.
  script.insert(script.find("line6="), "line5b=frobnicate 1 2\r\n");
  WriteAll(file("odd.ini"), script);
  const Outcome outcome = RunTool({"import", file("odd.ini"), "-o", file("out.mgump")});
  EXPECT_EQ(outcome.status, kExitSuccess);
  EXPECT_NE(outcome.err.find(file("odd.ini") + ": line "), std::string::npos) << outcome.err;
  // The skipped line is reported on standard error with its file and line, yet the import still
  // succeeds and writes its output.
  EXPECT_NE(outcome.err.find("frobnicate 1 2 (skipped)\n"), std::string::npos) << outcome.err;
  EXPECT_TRUE(fs::exists(folder_ / "out.mgump"));
}

TEST_F(CliTest, InfoTellsTheKindTheImagesAndTheFonts) {
  const ClientSummary summary = SummarizeClient(data_);
  ASSERT_GT(summary.gumpImages, 0U);
  ASSERT_GT(summary.artImages, 0U);
  ASSERT_GT(summary.fonts, 0U);
  const Outcome outcome = RunTool({"info", "--client", client()});
  EXPECT_EQ(outcome.status, kExitSuccess);
  // The whole output is compared, so the order and labels of the lines are fixed: client, kind,
  // then the three counts.
  EXPECT_EQ(outcome.out, "client: " + client() +
                             "\nkind: .mul\ngump images: " + std::to_string(summary.gumpImages) +
                             "\nart images: " + std::to_string(summary.artImages) +
                             "\nfonts: " + std::to_string(summary.fonts) + "\n");
  EXPECT_EQ(outcome.err, "");
}

TEST_F(CliTest, InfoTellsAUopClient) {
  const fs::path uop = folder_ / "uop-client";
  // UOP containers are used here in place of .mul files, and info must report that kind.
  ASSERT_EQ(WriteClientFiles(uop, MakeUopSampleClient()), std::nullopt);
  ClientData data;
  ASSERT_EQ(LoadClientData(data, uop), std::nullopt);
  const ClientSummary summary = SummarizeClient(data);
  const Outcome outcome = RunTool({"info", "--client", uop.string()});
  EXPECT_EQ(outcome.status, kExitSuccess);
  EXPECT_NE(outcome.out.find("\nkind: UOP\ngump images: " + std::to_string(summary.gumpImages)),
            std::string::npos)
      << outcome.out;
  EXPECT_EQ(outcome.err, "");
}

TEST_F(CliTest, EveryCommandHasItsHelp) {
  for (const std::string command : {"render", "export", "import", "info"}) {
    // Help goes to standard output and succeeds for every command.
    const Outcome outcome = RunTool({command, "--help"});
    EXPECT_EQ(outcome.status, kExitSuccess) << command;
    EXPECT_NE(outcome.out.find("Usage: morvane-cli " + command), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.err, "");
  }
  const Outcome top = RunTool({"--help"});
  EXPECT_EQ(top.status, kExitSuccess);
  for (const char* command : {"render", "export", "import", "info"}) {
    EXPECT_NE(top.out.find(command), std::string::npos) << command;
  }
}

// Each failure: its exit status, one line on standard error naming the file
// (or the option) and the cause, nothing on standard output, and the output
// file as it was.
TEST_F(CliTest, FailuresAreOneLineAndWriteNothing) {
  const Document document = RichDocument();
  ASSERT_TRUE(SaveDesign(file("good.mgump"), document, {}, nullptr));
  WriteAll(file("good.ini"), kWorkedExampleScript);
  WriteAll(file("broken.mgump"), "{\n  \"format\": \"morvane-design\",\n  oops\n}\n");
  WriteAll(file("notscript.ini"), "hello\r\n");
  fs::create_directory(folder_ / "empty-client");
  fs::create_directory(folder_ / "a-folder");
  WriteAll(file("plain-file"), "x");
  const std::string missingFolder = file("no-folder");

  const std::string good = file("good.mgump");
  const std::string out = file("out");
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int status;
    std::string message;  // a part of the one line
  };
  // Usage errors exit with kExitUsage before any file is read; missing or unusable files and
  // folders exit with kExitFailure. Each message is only part of the expected line.
  const Case cases[] = {
      {"no command", {}, kExitUsage, "A subcommand is required"},
      {"unknown command", {"draw", good}, kExitUsage, "draw: no such command"},
      {"render without a client", {"render", good, "-o", out}, kExitUsage, "--client is required"},
      {"render without an output", {"render", good, "--client", client()}, kExitUsage, "--output"},
      {"page out of range",
       {"render", good, "--client", client(), "--page", "10", "-o", out},
       kExitUsage,
       "--page"},
      {"page not a number",
       {"render", good, "--client", client(), "--page", "two", "-o", out},
       kExitUsage,
       "--page"},
      {"unknown format", {"export", good, "--format", "cobol", "-o", out}, kExitUsage, "cobol"},
      {"unknown option", {"info", "--client", client(), "--verbose"}, kExitUsage, "--verbose"},
      {"missing design",
       {"render", file("missing.mgump"), "--client", client(), "-o", out},
       kExitFailure,
       file("missing.mgump") + ": no such file"},
      {"missing script",
       {"import", file("missing.ini"), "-o", out},
       kExitFailure,
       file("missing.ini") + ": no such file"},
      {"invalid design",
       {"export", file("broken.mgump"), "--format", "ini", "-o", out},
       kExitFailure,
       file("broken.mgump") + ": line 3: "},
      {"not a script",
       {"import", file("notscript.ini"), "-o", out},
       kExitFailure,
       file("notscript.ini") + ": "},
      {"design is a folder",
       {"export", file("a-folder"), "--format", "ini", "-o", out},
       kExitFailure,
       file("a-folder") + ": "},
      {"missing client folder",
       {"render", good, "--client", missingFolder, "-o", out},
       kExitFailure,
       missingFolder + ": no such folder"},
      {"client is a file",
       {"info", "--client", file("plain-file")},
       kExitFailure,
       file("plain-file") + ": not a folder"},
      {"client folder without files",
       {"info", "--client", file("empty-client")},
       kExitFailure,
       file("empty-client") + ": Cannot open"},
      {"import with a broken client",
       {"import", file("good.ini"), "--client", file("empty-client"), "-o", out},
       kExitFailure,
       file("empty-client") + ": Cannot open"},
      {"render into a missing folder",
       {"render", good, "--client", client(), "-o", file("no-folder/out.png")},
       kExitFailure,
       file("no-folder/out.png") + ": "},
      {"export into a folder",
       {"export", good, "--format", "ini", "-o", file("a-folder")},
       kExitFailure,
       file("a-folder") + ": "},
      {"import into a missing folder",
       {"import", file("good.ini"), "-o", file("no-folder/out.mgump")},
       kExitFailure,
       file("no-folder/out.mgump") + ": "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The output is reset before each case, so the check after the run catches any case that
    // writes into it.
    WriteAll(out, "before");
    const Outcome outcome = RunTool(c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("morvane-cli: ", 0), 0U) << outcome.err;
    // The first newline must be the last character, so the error is exactly one line.
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    EXPECT_EQ(ReadAll(out), "before");
    // No failed command may create the missing folder it was asked to write into.
    EXPECT_FALSE(fs::exists(folder_ / "no-folder"));
    std::error_code ignored;
    // The error_code form does not throw. It returns false when the folder is missing, so the
    // check also fails if the folder was replaced or removed.
    EXPECT_TRUE(fs::is_empty(folder_ / "a-folder", ignored));
  }
}

// The program itself, as a build runs it: no display, no platform plugin.
TEST_F(CliTest, TheProgramRunsWithoutADisplay) {
  const Document document = RichDocument();
  ASSERT_TRUE(SaveDesign(file("rich.mgump"), document, {}, nullptr));
  // env -u removes every display variable, so the program must render with no windowing system.
  // Paths are single-quoted for the shell.
  const std::string command =
      std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '") + MORVANE_CLI_PROGRAM +
      "' render '" + file("rich.mgump") + "' --client '" + client() + "' -o '" + file("out.png") +
      "' 2>'" + file("err.txt") + "'";
  const int status = std::system(command.c_str());
  // WEXITSTATUS is only meaningful when the program exited normally rather than being killed by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kExitSuccess) << ReadAll(folder_ / "err.txt");
  EXPECT_TRUE(SamePicture(file("out.png"), Composed(document, 2, true)));

  // render with no arguments must end with the usage status, and its output is discarded.
  const int usage = std::system(
      (std::string("'") + MORVANE_CLI_PROGRAM + "' render 2>/dev/null >/dev/null").c_str());
  ASSERT_TRUE(WIFEXITED(usage));
  EXPECT_EQ(WEXITSTATUS(usage), kExitUsage);
}

}  // namespace
