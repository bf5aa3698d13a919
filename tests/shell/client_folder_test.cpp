/*
 * Drives the designer's start-up and its Client Folder command through a ScriptedRunner. The
 * runner answers message boxes from its answers list, hands each dialog to the next queued
 * dialogSteps entry, and records every message it shows. Each test builds throwaway client folders
 * with WriteSmallClient, and may delete one file to force a failure. Settings are cleared before
 * every test, so SavedFolder reflects only what that test's start-up or command stored under
 * kClientFolderKey. The checks cover which folder start-up picks, when that folder is remembered,
 * how a missing file offers another folder, that switching clients keeps the design and redraws
 * it, and what the About box reports.
 */
#include <QAbstractButton>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QSettings>
#include <QTest>

#include "data/image_caches.h"
#include "raster/colour.h"
#include "resources/dialog_templates.h"
#include "resources/menus.h"
#include "sample_client/sample_client.h"
#include "shell/start_up.h"
#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "support/item_builders.h"
#include "test_registry.h"
#include "view/image_sizes.h"
#include "widget_helpers.h"

namespace {

namespace fs = std::filesystem;

// Goes through path::string(), so comparisons with QString are made on the path's native text
// form.
QString Q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// The absolute, lexically normalised form that the window reports as clientFolder and that lands
// in the settings. For example, a relative "a/./b" becomes "<cwd>/a/b". The disk is not consulted,
// so symlinks are left as they are.
fs::path Normal(const fs::path& path) {
  return fs::absolute(path).lexically_normal();
}

// An absent key yields an empty QString, which is what the tests expect whenever nothing should
// have been saved.
QString SavedFolder() {
  return QSettings().value(QLatin1String(kClientFolderKey)).toString();
}

// What a folder dialog was opened with.
struct FolderDialogSeen {
  // True when the dialog was in Directory mode, that is, picking folders rather than files.
  bool foldersOnly = false;
  // The absolute path of the directory the dialog showed when it was handed to the step.
  QString startedIn;
};

// Picks `folder` in the folder dialog.
ScriptedRunner::DialogStep ChooseFolder(const fs::path& folder, FolderDialogSeen* seen = nullptr) {
  // The lambda copies folder and the seen pointer, so the step can run after this call returns;
  // the FolderDialogSeen it points to must still exist when the runner reaches this step.
  return [folder, seen](QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    // A step handed some other kind of dialog rejects it instead of using a null pointer, so a
    // dialog arriving out of order shows up in the test's later checks.
    if (files == nullptr) {
      return int{QDialog::Rejected};
    }
    // Recorded before selectFile, so startedIn is where the dialog opened, not the folder chosen.
    if (seen != nullptr) {
      seen->foldersOnly = files->fileMode() == QFileDialog::Directory;
      seen->startedIn = files->directory().absolutePath();
    }
    files->selectFile(Q(folder));
    return Accept(dialog);
  };
}

// Rejects the dialog and returns its resulting code, which serves as the step's return value. It
// is queued as a step on its own and also ends other steps.
int CancelDialog(QDialog& dialog) {
  dialog.reject();
  return dialog.result();
}

// The caption of the missing-file message's second button, read while the
// box is shown.
void RecordChooseCaption(ScriptedRunner& runner, QStringList& captions) {
  // Captures captions by reference, so the list must outlive the runner's use of onMessage. Open
  // is the button the missing-file message uses for choosing a folder. "(none)" is recorded when
  // the box lacks that button, so the caption count still equals the message count.
  runner.onMessage = [&captions](QMessageBox& box) {
    const QAbstractButton* choose = box.button(QMessageBox::Open);
    captions << (choose != nullptr ? choose->text() : QStringLiteral("(none)"));
  };
}

QString AboutClientLine(MainWindow& window, ScriptedRunner& runner) {
  QString line = QStringLiteral("(no About box)");
  // Queued before RunCommand so that this step is the one the About box receives. It finds the
  // label whose object name is kIdAboutClient written as a number, then cancels. Without that
  // label, the default text stays and the comparison shows it.
  runner.dialogSteps.push_back([&line](QDialog& dialog) {
    if (const auto* label = dialog.findChild<QLabel*>(QString::number(kIdAboutClient))) {
      line = label->text();
    }
    return CancelDialog(dialog);
  });
  window.RunCommand(kCmdAbout);
  return line;
}

// kBlue is what the small sample client's gump reads back as at kGumpX, kGumpY. kYellow15 is
// handed to WriteSmallClient, and kYellow is the canvas value expected once that client is in use.
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint16_t kYellow15 = 0x7FE0;
constexpr uint32_t kYellow = 0xFFFF00;
// A pixel of the sample gump over the frame alone (the static item lies
// under most of the gump), and one of the frame beside it.
constexpr int kGumpX = 88, kGumpY = 303;
constexpr int kFrameX = 60, kFrameY = 200;

}  // namespace

// init runs before every slot. initTestCase and cleanupTestCase bracket the whole class in a
// separate settings store.
class ClientFolderTest : public QObject {
  Q_OBJECT

 private slots:
  // The folder kept between runs stays apart from any other program's.
  void initTestCase() { UseTestSettings(QStringLiteral("client-folder")); }
  // Clearing before each slot means a folder saved by one test never becomes the next test's start
  // folder.
  void init() { QSettings().clear(); }
  void cleanupTestCase() { LeaveTestSettings(); }

  // Each row gives the command line, the saved setting and the expected start folder. An empty
  // saved leaves the key unset. A given argument wins even over an existing saved folder, and is
  // returned as typed, relative paths included. A saved folder that no longer exists falls back to
  // "." just as having none does.
  void startFolderFromTheCommandLineElseTheLastRunElseTheWorkingDirectory_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("saved");  // "@" stands for an existing folder
    QTest::addColumn<QString>("expected");
    QTest::newRow("given") << QStringList{"morvane", "/given/client"} << "@"
                           << "/given/client";
    QTest::newRow("given, relative") << QStringList{"morvane", "client"} << ""
                                     << "client";
    QTest::newRow("the last run's") << QStringList{"morvane"} << "@"
                                    << "@";
    QTest::newRow("the last run's, gone since") << QStringList{"morvane"} << "/no/such/folder"
                                                << ".";
    QTest::newRow("none kept") << QStringList{"morvane"} << ""
                               << ".";
  }
  void startFolderFromTheCommandLineElseTheLastRunElseTheWorkingDirectory() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, saved);
    QFETCH(QString, expected);
    // Created in every row, so that "@" always has a real folder to stand for.
    TemporaryDirectory existing("shell-last-client");
    const QString existingFolder = Q(existing.path());
    if (!saved.isEmpty()) {
      QSettings().setValue(QLatin1String(kClientFolderKey), saved == "@" ? existingFolder : saved);
    }
    QCommandLineParser parser;
    SetUpCommandLine(parser);
    // Uses the program's own options, so positional arguments are split just as at real start-up.
    QVERIFY(parser.parse(arguments));
    // QCommandLineParser::parse treats the first element as the program name, so "morvane" never
    // reaches StartFolder.
    QCOMPARE(Q(StartFolder(parser.positionalArguments())),
             expected == "@" ? existingFolder : expected);
  }

  // A start that fails on a client lacking art.mul must leave the setting empty. Only the later
  // successful start stores its folder, in normalised form.
  void startUpKeepsTheFolderForTheNextRunOnlyWhenItSucceeds() {
    TemporaryDirectory good("shell-good-client");
    WriteSmallClient(good.path());
    TemporaryDirectory bad("shell-bad-client");
    WriteSmallClient(bad.path());
    fs::remove(bad / "art.mul");

    ScriptedRunner runner;
    DesignerStart failed = StartDesigner(bad.path(), runner);
    // A null window means start-up gave up on the client.
    QVERIFY(!failed.window);
    QCOMPARE(SavedFolder(), QString());

    DesignerStart started = StartDesigner(good.path(), runner);
    QVERIFY(started.window);
    QCOMPARE(Q(started.window->clientFolder()), Q(Normal(good.path())));
    QCOMPARE(SavedFolder(), Q(Normal(good.path())));
  }

  // The message offers another folder; one that lacks a file as well brings
  // the message again, and start-up goes on with the first complete one.
  void missingFileMessageChoosesAnotherClientFolder() {
    // There are two incomplete folders, each missing a different file, so each choice brings a
    // different message, and one complete folder.
    TemporaryDirectory noFonts("shell-no-fonts");
    WriteSmallClient(noFonts.path());
    fs::remove(noFonts / "fonts.mul");
    TemporaryDirectory noGumps("shell-no-gumps");
    WriteSmallClient(noGumps.path());
    fs::remove(noGumps / "gumpart.mul");
    TemporaryDirectory complete("shell-complete");
    WriteSmallClient(complete.path());

    ScriptedRunner runner;
    QStringList captions;
    RecordChooseCaption(runner, captions);
    // There is one Open answer per missing-file message, and each answer is followed by the next
    // queued folder step. The first step also records how its dialog was opened.
    runner.answers = {QMessageBox::Open, QMessageBox::Open};
    FolderDialogSeen first;
    runner.dialogSteps.push_back(ChooseFolder(noGumps.path(), &first));
    runner.dialogSteps.push_back(ChooseFolder(complete.path()));

    // Trace: noFonts fails on fonts.mul and noGumps is chosen; noGumps fails on gumpart.mul and
    // complete is chosen, and start-up succeeds there.
    DesignerStart start = StartDesigner(noFonts.path(), runner);

    QVERIFY(start.window);
    QCOMPARE(runner.messages.size(), std::size_t{2});
    QCOMPARE(runner.messages[0].title, QString("Error"));
    QCOMPARE(runner.messages[0].text, QString("Cannot open fonts.mul"));
    QCOMPARE(runner.messages[1].title, QString("Error"));
    QCOMPARE(runner.messages[1].text, QString("Cannot open gumpart.mul"));
    for (const ScriptedRunner::Message& message : runner.messages) {
      QCOMPARE(message.buttons, QMessageBox::Ok | QMessageBox::Open);
      // Start-up messages have no owner window, unlike the Client Folder command's message, which
      // is owned by the window.
      QVERIFY(message.owner == nullptr);
    }
    QCOMPARE(captions, (QStringList{"Choose Client Folder…", "Choose Client Folder…"}));
    QVERIFY(first.foldersOnly);
    // The first folder dialog opens in the folder that failed.
    QCOMPARE(first.startedIn, Q(Normal(noFonts.path())));
    QCOMPARE(runner.unscripted, 0);

    MainWindow& window = *start.window;
    QCOMPARE(Q(window.clientFolder()), Q(Normal(complete.path())));
    QCOMPARE(SavedFolder(), Q(Normal(complete.path())));
    // The design loaded and drew from the complete client, both its page contents and the gump
    // pixel.
    QCOMPARE(window.document().pages[1].size(), 4u);
    QCOMPARE(window.view()->state().canvas.at(kGumpX, kGumpY), kBlue);
  }

  // OK, or cancelling the folder dialog, ends the program as the message
  // always has.
  void missingFileMessageEndsWithStatusZeroUnlessAFolderIsChosen_data() {
    // The OK row queues nothing. The other row answers Open and then cancels the folder dialog.
    QTest::addColumn<bool>("choose");
    QTest::newRow("OK") << false;
    QTest::newRow("folder dialog cancelled") << true;
  }
  void missingFileMessageEndsWithStatusZeroUnlessAFolderIsChosen() {
    QFETCH(bool, choose);
    TemporaryDirectory directory("shell-missing-choose");
    WriteSmallClient(directory.path());
    fs::remove(directory / "verdata.mul");
    ScriptedRunner runner;
    if (choose) {
      runner.answers = {QMessageBox::Open};
      runner.dialogSteps.push_back(CancelDialog);
    }

    // Status 0 either way: declining to choose a folder ends the program just as OK does.
    QCOMPARE(RunDesigner(directory.path(), runner), 0);

    QCOMPARE(runner.messages.size(), std::size_t{1});
    QCOMPARE(runner.messages[0].text, QString("Cannot open verdata.mul"));
    // dialogsRun counts the message box itself, so the cancelled folder dialog makes it 2.
    QCOMPARE(runner.dialogsRun, choose ? 2 : 1);
    // Every queued step was used up.
    QVERIFY(runner.dialogSteps.empty());
    QCOMPARE(SavedFolder(), QString());
  }

  // Another client's images in place of the first's: the design stays as it
  // is and is drawn from the new client alone.
  void clientFolderCommandSwitchesTheClientAndKeepsTheDesign() {
    Designer designer;
    MainWindow& window = designer.window();
    // Copied before the switch, so the page can be compared item by item afterwards.
    const std::vector<GumpItem> before(designer.page().begin(), designer.page().end());
    // A reference to the live view state, so later reads see the redraw that follows the switch.
    const ViewState& view = designer.view().state();
    QCOMPARE(view.canvas.at(kGumpX, kGumpY), kBlue);
    // The sample gump is already decoded and cached before the switch.
    QVERIFY(window.clientData().gumpImageCache[60970] != nullptr);

    TemporaryDirectory yellow("shell-yellow-client");
    // The same small client, but written with kYellow15 for its gump, so the redraw must read
    // kYellow at the same pixel.
    WriteSmallClient(yellow.path(), kYellow15);
    FolderDialogSeen seen;
    designer.runner.dialogSteps.push_back(ChooseFolder(yellow.path(), &seen));
    window.Command(kCmdClientFolder)->trigger();

    QVERIFY(seen.foldersOnly);
    // The dialog opens in the folder of the client currently in use.
    QCOMPARE(seen.startedIn, Q(Normal(designer.directory.path())));
    QVERIFY(designer.runner.messages.empty());
    QCOMPARE(Q(window.clientFolder()), Q(Normal(yellow.path())));
    QCOMPARE(SavedFolder(), Q(Normal(yellow.path())));
    QCOMPARE(view.canvas.at(kGumpX, kGumpY), kYellow);
    QCOMPARE(std::vector<GumpItem>(designer.page().begin(), designer.page().end()), before);
    // Switching clients is not an edit: the window is not marked modified and no undo step
    // appears.
    QVERIFY(!window.isWindowModified());
    QVERIFY(!window.history().CanUndo());

    // A client without the gump: the item stays, the frame shows through.
    TemporaryDirectory lacking("shell-lacking-client");
    // With std::nullopt, the client is written without the sample gump.
    WriteSmallClient(lacking.path(), std::nullopt);
    designer.runner.dialogSteps.push_back(ChooseFolder(lacking.path()));
    window.Command(kCmdClientFolder)->trigger();

    QVERIFY(designer.runner.messages.empty());
    QCOMPARE(SavedFolder(), Q(Normal(lacking.path())));
    // The gump's index entry is empty and nothing is cached, yet no message appears and the item
    // is kept.
    QVERIFY(window.clientData().gumpIndex[60970] == std::nullopt);
    QCOMPARE(std::vector<GumpItem>(designer.page().begin(), designer.page().end()), before);
    // With no image to draw, the gump pixel equals the frame pixel beside it.
    QCOMPARE(view.canvas.at(kGumpX, kGumpY), view.canvas.at(kFrameX, kFrameY));
    QVERIFY(window.clientData().gumpImageCache[60970] == nullptr);
    QCOMPARE(SavedFolder(), Q(Normal(lacking.path())));
  }

  // Rows name a file whose absence makes the switch fail. Each one is removed from an otherwise
  // complete yellow client.
  void clientFolderLackingAFileKeepsTheClientInUse_data() {
    QTest::addColumn<QString>("missing");
    QTest::newRow("gumps") << "gumpart.mul";
    QTest::newRow("font") << "fonts.mul";
    QTest::newRow("patches") << "verdata.mul";
  }
  void clientFolderLackingAFileKeepsTheClientInUse() {
    QFETCH(QString, missing);
    Designer designer;
    MainWindow& window = designer.window();
    const QString savedBefore = SavedFolder();
    TemporaryDirectory other("shell-other-client");
    WriteSmallClient(other.path(), kYellow15);
    fs::remove(other / missing.toStdString());
    designer.runner.dialogSteps.push_back(ChooseFolder(other.path()));
    window.Command(kCmdClientFolder)->trigger();

    QCOMPARE(designer.runner.messages.size(), std::size_t{1});
    const ScriptedRunner::Message& message = designer.runner.messages[0];
    QCOMPARE(message.title, QString("Error"));
    // Unlike the start-up message, this one also names the folder, in native separators, and is
    // owned by the window.
    QCOMPARE(message.text, QStringLiteral("Cannot open %1\nin %2")
                               .arg(missing, QDir::toNativeSeparators(Q(other.path()))));
    QVERIFY(message.owner == &window);
    // The previous client folder and setting stay as they were.
    QCOMPARE(Q(window.clientFolder()), Q(Normal(designer.directory.path())));
    QCOMPARE(SavedFolder(), savedBefore);
    // The old client still draws, decoding again from its files.
    FreeImageCaches(window.clientData());
    // The caches were freed first, so this refresh has to decode the gump again from the old
    // client's files. Blue then proves those files are still the ones in use.
    designer.view().Send({GVM_REFRESH, nullptr, 0, 0});
    QCOMPARE(designer.view().state().canvas.at(kGumpX, kGumpY), kBlue);
  }

  // Cancelling is the only dialog; it shows no message and leaves folder, setting and cached gump
  // as they were.
  void cancelledFolderDialogChangesNothing() {
    Designer designer;
    MainWindow& window = designer.window();
    const QString savedBefore = SavedFolder();
    designer.runner.dialogSteps.push_back(CancelDialog);
    window.Command(kCmdClientFolder)->trigger();
    QCOMPARE(designer.runner.dialogsRun, 1);
    QVERIFY(designer.runner.messages.empty());
    QCOMPARE(Q(window.clientFolder()), Q(Normal(designer.directory.path())));
    QCOMPARE(SavedFolder(), savedBefore);
    QVERIFY(window.clientData().gumpImageCache[60970] != nullptr);
  }

  // The lacking client drops one gump image, so the count goes from 10 to 9 while art stays at 2.
  void aboutBoxSaysWhichClientWasRead() {
    Designer designer;
    MainWindow& window = designer.window();
    // The frame's nine pieces and the sample gump; the land tile and the
    // static item.
    QCOMPARE(AboutClientLine(window, designer.runner),
             QString("Client: .mul, 10 gump and 2 art images"));

    TemporaryDirectory lacking("shell-about-lacking");
    WriteSmallClient(lacking.path(), std::nullopt);
    designer.runner.dialogSteps.push_back(ChooseFolder(lacking.path()));
    window.Command(kCmdClientFolder)->trigger();
    QCOMPARE(AboutClientLine(window, designer.runner),
             QString("Client: .mul, 9 gump and 2 art images"));
  }

  // The same images as UOP containers: the canvas stays as it was, the
  // About box names the other kind, and the gump above 65535 that only the
  // containers hold is drawn like the one it copies.
  void switchingFromTheMulToTheUopSampleSet() {
    // Both sets must be written without an error, which is shown by WriteClientFiles returning
    // nullopt.
    TemporaryDirectory mul("shell-mul-set");
    QCOMPARE(WriteClientFiles(mul.path(), MakeSampleClient()), std::nullopt);
    TemporaryDirectory uop("shell-uop-set");
    QCOMPARE(WriteClientFiles(uop.path(), MakeUopSampleClient()), std::nullopt);
    ScriptedRunner runner;
    DesignerStart start = StartDesigner(mul.path(), runner);
    QVERIFY(start.window);
    MainWindow& window = *start.window;
    // The counts are taken from the loaded data rather than fixed, so the About line is checked
    // against what the mul client actually holds.
    const ClientSummary mulSummary = SummarizeClient(window.clientData());
    QCOMPARE(AboutClientLine(window, runner),
             QStringLiteral("Client: .mul, %1 gump and %2 art images")
                 .arg(mulSummary.gumpImages)
                 .arg(mulSummary.artImages));
    // A copy, to compare pixel by pixel after the switch.
    const Surface mulCanvas = window.view()->state().canvas;

    runner.dialogSteps.push_back(ChooseFolder(uop.path()));
    window.RunCommand(kCmdClientFolder);

    QVERIFY(runner.messages.empty());
    // The UOP set holds one more gump, the high id, while art is unchanged.
    QCOMPARE(AboutClientLine(window, runner),
             QStringLiteral("Client: UOP, %1 gump and %2 art images")
                 .arg(mulSummary.gumpImages + 1)
                 .arg(mulSummary.artImages));
    const ViewState& view = window.view()->state();
    QVERIFY(view.canvas == mulCanvas);

    // The current page is replaced wholesale: the sample gump at the origin and the high-id gump
    // 300 pixels below it, then redrawn.
    GumpPage& page = window.document().currentPage();
    page = GumpPage{};
    InitPage(page);
    AppendItem(page, Item(ItemGumpPic).At(0, 0).Image(60970));
    AppendItem(page, Item(ItemGumpPic).At(0, 300).Image(kSampleHighGumpId));
    window.view()->Send({GVM_REFRESH, nullptr, 0, 0});
    const std::optional<ImageSize> size = IndexedImageSize(window.clientData().gumpIndex, 60970);
    QVERIFY(size.has_value() && size->width > 0 && size->height > 0);
    const std::optional<ImageSize> high =
        IndexedImageSize(window.clientData().gumpIndex, kSampleHighGumpId);
    QVERIFY(high.has_value());
    QCOMPARE(QSize(high->width, high->height), QSize(size->width, size->height));
    // The two copies must not overlap, or the row-by-row comparison could compare one copy with
    // itself.
    QVERIFY(size->height < 300);
    // For every (x, y) inside the gump, the pixel is compared with (x, 300 + y). Any difference is
    // counted.
    int differing = 0;
    for (int y = 0; y < size->height; ++y) {
      for (int x = 0; x < size->width; ++x) {
        differing += view.canvas.at(x, y) != view.canvas.at(x, 300 + y) ? 1 : 0;
      }
    }
    QCOMPARE(differing, 0);
    // The middle of the high copy is not background, so a match cannot come from two empty areas.
    QVERIFY(view.canvas.at(size->width / 2, 300 + size->height / 2) !=
            ColourFromColorRef(view.backgroundColour));
  }

  // Newer clients hold gumps above 65535; an index made that large by hand
  // stands in for one until such a client is read.
  void canvasDrawsGumpsAbove65535() {
    // Index and cache are both grown to 70000 entries, so id 69971 is in range for both. Its index
    // entry is copied from 60970, so it points at the sample gump's image.
    Designer designer;
    ClientData& data = designer.window().clientData();
    data.gumpIndex.resize(70000);
    data.gumpImageCache.resize(70000);
    data.gumpIndex[69971] = data.gumpIndex[60970];
    designer.ReplacePage(
        {Item(ItemGumpPic).At(100, 100).Size(kSampleGumpWidth, kSampleGumpHeight).Image(69971)});
    const ViewState& view = designer.view().state();
    // Drawn in blue at (110, 110), inside the item, and hit-testing returns index 0, the page's
    // only item.
    QCOMPARE(view.canvas.at(110, 110), kBlue);
    QCOMPARE(designer.HitTest(110, 110), int64_t{0});
  }
};

static RegisterTest<ClientFolderTest> registration("ClientFolderTest");

#include "client_folder_test.moc"
