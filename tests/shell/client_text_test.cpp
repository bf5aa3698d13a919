/*
 * Checks the Client Text command, which in these cases is enabled only when the client data holds
 * both a hue table and a Unicode font. Otherwise it is greyed, with a tooltip naming the missing
 * file. GiveClientText sets or clears those fields directly, and UpdateClientTextCommand must
 * follow for the action to reflect them. The user's choice lives under the clientText setting and
 * survives a greyed state. Switching client folders evaluates the command again.
 */
#include <QAction>
#include <QFileDialog>
#include <QSettings>
#include <QTest>

#include "data/hues.h"
#include "data/unicode_font.h"
#include "resources/menus.h"
#include "sample_client/hues_writer.h"
#include "sample_client/unicode_font_writer.h"
#include "shell/view_widget.h"
#include "shell_fixture.h"
#include "test_registry.h"
#include "widget_helpers.h"

namespace {

// The settings key the tests read and write directly to set up and check the stored choice.
constexpr const char* kClientTextKey = "clientText";

// The client's optional files as read, or left out as a folder lacking
// them leaves them.
void GiveClientText(ClientData& data, bool hues, bool font, const char* missing = "") {
  // Both fields are cleared first, so passing false leaves that field null, just as a client
  // lacking the file would.
  data.hues = nullptr;
  data.unicodeFont = nullptr;
  if (hues) {
    // A one-entry hue table, built as bytes in memory and read back through HueTable::Read.
    ByteSource file = ByteSource::FromBytes(HueFileBytes({RampHue(0x7FFF, "Grey")}));
    data.hues = std::make_shared<const HueTable>(HueTable::Read(file));
  }
  if (font) {
    // A font with a single glyph for 'A', built and read the same way.
    ByteSource file = ByteSource::FromBytes(UnicodeFontBytes({{u'A', {0, 0, {"#", "#"}}}}));
    data.unicodeFont = std::make_shared<const UnicodeFont>(UnicodeFont::Read(file));
  }
  // The name of the absent file; empty means no name was kept.
  data.missingClientText = missing;
}

// The action's state alongside the view's own flag, read together so a test can see whether the
// two agree.
struct EntryState {
  bool enabled = false;
  bool checked = false;
  QString toolTip;
  bool drawn = false;  // the view's own flag
};

// Read from the kCmdClientText action and the view's current state at the moment of the call.
EntryState Entry(Designer& designer) {
  QAction* action = designer.window().Command(kCmdClientText);
  return {action->isEnabled(), action->isChecked(), action->toolTip(),
          designer.view().state().clientText};
}

}  // namespace

class ClientTextTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseTestSettings(QStringLiteral("client-text")); }
  void init() { QSettings().clear(); }
  void cleanupTestCase() { LeaveTestSettings(); }

  // When missingClientText is set, the tooltip takes its name from it; the "neither" row names
  // hues.mul. With an empty name, the tooltip still says unifont1.mul because the font field is
  // null.
  void greyedWithTheMissingFileNamed_data() {
    QTest::addColumn<bool>("hues");
    QTest::addColumn<bool>("font");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("no hues") << false << true << "hues.mul"
                             << "hues.mul is missing";
    QTest::newRow("no font") << true << false << "unifont1.mul"
                             << "unifont1.mul is missing";
    QTest::newRow("neither") << false << false << "hues.mul"
                             << "hues.mul is missing";
    // A client read before the file names were kept still says what it lacks.
    QTest::newRow("unnamed font") << true << false << ""
                                  << "unifont1.mul is missing";
  }

  void greyedWithTheMissingFileNamed() {
    QFETCH(bool, hues);
    QFETCH(bool, font);
    QFETCH(QString, missing);
    QFETCH(QString, toolTip);
    // The choice is switched on before the designer starts, to show that a greyed entry overrides
    // it without erasing it.
    QSettings().setValue(QLatin1String(kClientTextKey), true);
    Designer designer;
    GiveClientText(designer.window().clientData(), hues, font, qPrintable(missing));
    designer.window().UpdateClientTextCommand();
    const EntryState entry = Entry(designer);
    QVERIFY(!entry.enabled);
    QVERIFY(!entry.checked);
    QVERIFY(!entry.drawn);
    QCOMPARE(entry.toolTip, toolTip);
    // The choice is kept for a client that has the files.
    QVERIFY(QSettings().value(QLatin1String(kClientTextKey)).toBool());
  }

  // Two designers in turn share one settings store. The first starts unchecked and turns the
  // choice on; the second starts checked from the stored choice and turns it off.
  void choiceIsKeptInTheSettingsAndSetsTheView() {
    {
      Designer designer;
      GiveClientText(designer.window().clientData(), true, true);
      designer.window().UpdateClientTextCommand();
      EntryState entry = Entry(designer);
      QVERIFY(entry.enabled);
      QVERIFY(!entry.checked);
      QVERIFY(!entry.toolTip.contains(QLatin1String("missing")));
      designer.window().Command(kCmdClientText)->trigger();
      entry = Entry(designer);
      QVERIFY(entry.checked);
      QVERIFY(entry.drawn);
      QVERIFY(QSettings().value(QLatin1String(kClientTextKey)).toBool());
    }
    {
      Designer designer;
      GiveClientText(designer.window().clientData(), true, true);
      designer.window().UpdateClientTextCommand();
      EntryState entry = Entry(designer);
      QVERIFY(entry.checked);
      QVERIFY(entry.drawn);
      designer.window().Command(kCmdClientText)->trigger();
      entry = Entry(designer);
      QVERIFY(!entry.checked);
      QVERIFY(!entry.drawn);
      QVERIFY(!QSettings().value(QLatin1String(kClientTextKey)).toBool());
    }
  }

  // Another client folder is looked at again: one without the files greys
  // the entry the client before it had enabled.
  void clientFolderEvaluatesTheEntryAgain() {
    // Client text is drawn first, then the client is switched to one lacking hues.mul.
    QSettings().setValue(QLatin1String(kClientTextKey), true);
    Designer designer;
    GiveClientText(designer.window().clientData(), true, true);
    designer.window().UpdateClientTextCommand();
    QVERIFY(Entry(designer).drawn);

    TemporaryDirectory other("client-text-other");
    WriteSmallClient(other.path());
    std::filesystem::remove(other.path() / "hues.mul");
    designer.runner.dialogSteps.push_back([&](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      if (files == nullptr) {
        return int{QDialog::Rejected};
      }
      files->selectFile(QString::fromStdString(other.path().string()));
      return Accept(dialog);
    });
    designer.window().RunCommand(kCmdClientFolder);
    // No error message: a folder lacking hues.mul is still accepted as the client, and only the
    // Client Text entry changes.
    QVERIFY(designer.runner.messages.empty());
    QCOMPARE(designer.window().clientFolder(),
             std::filesystem::absolute(other.path()).lexically_normal());
    const EntryState entry = Entry(designer);
    QVERIFY(!entry.enabled);
    QVERIFY(!entry.drawn);
    QCOMPARE(entry.toolTip, QStringLiteral("hues.mul is missing"));
  }
};

static const RegisterTest<ClientTextTest> registered("ClientTextTest");

#include "client_text_test.moc"
