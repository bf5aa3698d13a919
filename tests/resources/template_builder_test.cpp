/*
 * Checks that dialogs built from the dialog template table come out as the templates describe.
 * Covered areas are template data, widget kinds and pixel geometry, window flags, tab order and
 * keys, spin arrows, digit-only fields and accepting or rejecting. Build creates a QDialog, fills
 * it through BuildDialog and then computes dialog base units from the dialog's font. Tests turn
 * template rectangles into pixels with those units and compare them with widget geometry. Data
 * functions built on AddTemplateRows run the data-driven tests once per template, keyed by the
 * template id.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <memory>
#include <set>
#include <string>

#include "resources/dialog_templates.h"
#include "resources/template_builder.h"
#include "test_registry.h"
#include "widget_helpers.h"

namespace {

// Bundles what one build yields. The widgets reached through controls belong to dialog, so they
// are usable only while this Built lives.
struct Built {
  std::unique_ptr<QDialog> dialog;
  DialogControls controls;
  DialogBaseUnits units;
};

// The units are computed after BuildDialog, so they come from whatever font the dialog carries
// once it has been built.
Built Build(const DialogTemplate& dialogTemplate) {
  Built built;
  built.dialog = std::make_unique<QDialog>();
  built.controls = BuildDialog(*built.dialog, dialogTemplate);
  built.units = ComputeDialogBaseUnits(built.dialog->font());
  return built;
}

// qFatal ends the whole run when the id is absent, so callers always get a valid reference and
// need no null check.
const DialogTemplate& Template(int id) {
  const DialogTemplate* dialogTemplate = FindDialogTemplate(id);
  if (dialogTemplate == nullptr) {
    qFatal("no template %d", id);
  }
  return *dialogTemplate;
}

// Maps each control kind to the widget class the builder must make for it. Label and CentredLabel
// share QLabel, and Button and DefaultButton share QPushButton. The final return false covers a
// value outside the listed enumerators.
bool MadeAs(const QWidget* widget, ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
    case ControlKind::CentredLabel:
      return qobject_cast<const QLabel*>(widget) != nullptr;
    case ControlKind::Edit:
      return qobject_cast<const QLineEdit*>(widget) != nullptr;
    case ControlKind::MultiLineEdit:
      return qobject_cast<const QTextEdit*>(widget) != nullptr;
    case ControlKind::Spin:
      return qobject_cast<const SpinArrows*>(widget) != nullptr;
    case ControlKind::Button:
    case ControlKind::DefaultButton:
      return qobject_cast<const QPushButton*>(widget) != nullptr;
    case ControlKind::CheckBox:
      return qobject_cast<const QCheckBox*>(widget) != nullptr;
    case ControlKind::RadioButton:
      return qobject_cast<const QRadioButton*>(widget) != nullptr;
    case ControlKind::DropDownList:
      return qobject_cast<const QComboBox*>(widget) != nullptr;
    case ControlKind::ListBox:
      return qobject_cast<const QListView*>(widget) != nullptr;
    case ControlKind::OwnerDrawn:
      return qobject_cast<const OwnerDrawnArea*>(widget) != nullptr;
    case ControlKind::GroupBox:
      return qobject_cast<const QGroupBox*>(widget) != nullptr;
  }
  return false;
}

// A control is a spin's field when the next control in the template is a Spin.
// templatesAreConsistent requires every Spin to follow an Edit. The index + 1 bound keeps the last
// control from reading past the end.
bool IsSpinField(const DialogTemplate& dialogTemplate, std::size_t index) {
  return index + 1 < dialogTemplate.controls.size() &&
         dialogTemplate.controls[index + 1].kind == ControlKind::Spin;
}

}  // namespace

class TemplateBuilderTest : public QObject {
  Q_OBJECT

 private:
  // Adds one data row per template, named by its id in decimal, so a failure report shows which
  // template broke.
  static void AddTemplateRows() {
    QTest::addColumn<int>("templateId");
    for (const DialogTemplate& dialogTemplate : DialogTemplates()) {
      QTest::newRow(std::to_string(dialogTemplate.id).c_str()) << dialogTemplate.id;
    }
  }

 private slots:
  void templatesAreConsistent_data() { AddTemplateRows(); }
  // Checks template data without building anything.
  void templatesAreConsistent() {
    QFETCH(int, templateId);
    const DialogTemplate& t = Template(templateId);
    QCOMPARE(t.fontName, std::string_view("MS Sans Serif"));
    QCOMPARE(t.pointSize, 8);
    // Named ids must be unique, and FindControl must return that very element (the same address),
    // not a copy or an earlier duplicate.
    std::set<int> ids;
    int defaultButtons = 0;
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
      const DialogControl& c = t.controls[i];
      if (c.id != kUnnamedControl) {
        QVERIFY2(ids.insert(c.id).second, qPrintable(QStringLiteral("id %1 twice").arg(c.id)));
        QCOMPARE(FindControl(t, c.id), &c);
      }
      QVERIFY(c.rect.left >= 0 && c.rect.top >= 0 && c.rect.width > 0 && c.rect.height > 0);
      // Only the right edge and the top are bounded here; the bottom edge is checked next, for
      // every kind except drop-down lists.
      QVERIFY2(c.rect.left + c.rect.width <= t.width && c.rect.top < t.height,
               qPrintable(QStringLiteral("control %1 outside the dialog").arg(c.id)));
      // A drop-down list's template height may reach past the dialog's bottom, as its built height
      // is checked to be shorter than the template rectangle in everyTemplateBuilds.
      if (c.kind != ControlKind::DropDownList) {
        QVERIFY(c.rect.top + c.rect.height <= t.height);
      }
      if (c.kind == ControlKind::Spin) {
        QVERIFY(i > 0 && t.controls[i - 1].kind == ControlKind::Edit);
        QVERIFY(c.range.low < c.range.high);
      }
      // Every template must have exactly one default button, and it must be OK.
      if (c.kind == ControlKind::DefaultButton) {
        ++defaultButtons;
        QCOMPARE(c.id, kIdOk);
      }
    }
    QCOMPARE(defaultButtons, 1);
    // Unnamed controls share kUnnamedControl, so looking that id up must find nothing rather than
    // an arbitrary one of them.
    QVERIFY(FindControl(t, kUnnamedControl) == nullptr);
  }

  void unknownTemplateIsNotFound() {
    // Neither id is in the table, so lookup must report absence with nullptr.
    QVERIFY(FindDialogTemplate(106) == nullptr);
    QVERIFY(FindDialogTemplate(0) == nullptr);
  }

  void everyTemplateBuilds_data() { AddTemplateRows(); }
  // Builds and shows each template, then checks the dialog and every named control against the
  // template.
  void everyTemplateBuilds() {
    QFETCH(int, templateId);
    const DialogTemplate& t = Template(templateId);
    Built built = Build(t);
    QDialog& dialog = *built.dialog;
    QVERIFY(ShowActive(dialog));

    QCOMPARE(dialog.windowTitle().toStdString(), std::string(t.title));
    // The dialog size is the template size in dialog units, converted with the same base units the
    // builder used.
    QCOMPARE(dialog.size(), QSize(HorizontalUnitsToPixels(t.width, built.units),
                                  VerticalUnitsToPixels(t.height, built.units)));
    const Qt::WindowFlags flags = dialog.windowFlags();
    // Masking with WindowType_Mask isolates the window type, which must be Tool. The title bar
    // stays, but the close button and system menu are off.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));

    std::size_t named = 0;
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
      const DialogControl& c = t.controls[i];
      if (c.id == kUnnamedControl) {
        continue;
      }
      ++named;
      const QString name = QString::number(c.id);
      // Controls are found by object name, which must be the decimal control id.
      QWidget* widget = dialog.findChild<QWidget*>(name);
      QVERIFY2(widget != nullptr, qPrintable(name));
      // The map returned by BuildDialog must point to the same widget that findChild locates.
      QCOMPARE(built.controls.at(c.id), widget);
      QVERIFY2(MadeAs(widget, c.kind), qPrintable(name));
      QCOMPARE(widget->isHidden(), c.Has(FlagHidden));
      QCOMPARE(widget->isEnabled(), !c.Has(FlagDisabled));

      const QRect pixels = DialogRectToPixels(c.rect, built.units);
      // Spins, drop-down lists and spin fields are reshaped by the builder, so exact template
      // geometry is checked only for the rest. spinsSitInsideTheirFields and the combo check below
      // cover the reshaped ones.
      if (c.kind != ControlKind::Spin && c.kind != ControlKind::DropDownList &&
          !IsSpinField(t, i)) {
        QCOMPARE(widget->geometry(), pixels);
      }
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE((edit->alignment() & Qt::AlignRight) != 0, c.Has(FlagRightAligned));
      }
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QCOMPARE(button->text().toStdString(), std::string(c.text));
      }
      if (auto* push = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(push->isDefault(), c.kind == ControlKind::DefaultButton);
      }
      if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        QCOMPARE(check->layoutDirection() == Qt::RightToLeft, c.Has(FlagTextLeft));
      }
      if (auto* text = qobject_cast<QTextEdit*>(widget)) {
        QCOMPARE(text->isReadOnly(), c.Has(FlagReadOnly));
        QCOMPARE(text->toPlainText().toStdString(), std::string(c.text));
      }
      if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // A drop-down keeps the template's top-left, but its closed height is below the template
        // height, and it must show more than one item when open.
        QCOMPARE(combo->geometry().topLeft(), pixels.topLeft());
        QVERIFY(combo->height() < pixels.height());
        QVERIFY(combo->maxVisibleItems() > 1);
      }
      if (auto* list = qobject_cast<QListView*>(widget); list && c.Has(FlagTabStops)) {
        auto* delegate = qobject_cast<TabStopDelegate*>(list->itemDelegate());
        QVERIFY(delegate != nullptr);
        // A list with FlagTabStops must draw through a TabStopDelegate whose stop is kListTabStop
        // dialog units converted to pixels.
        QCOMPARE(delegate->TabStopPixels(), HorizontalUnitsToPixels(kListTabStop, built.units));
      }
      // Nothing made later (a group box, say) covers a control.
      if (!widget->isHidden() && c.kind != ControlKind::GroupBox) {
        // The hit may be a child of the control (an inner viewport, say), so a descendant also
        // counts.
        QWidget* hit = dialog.childAt(widget->geometry().center());
        QVERIFY2(hit == widget || widget->isAncestorOf(hit), qPrintable(name));
      }
    }
    // The control map holds exactly one entry per named control, with nothing extra.
    QCOMPARE(built.controls.size(), named);
  }

  void labelsShowAmpersandsAsThePlatformDoes() {
    // The label text is checked as stored, with its ampersand kept. All label texts are joined
    // with '|' for the failure message.
    Built built = Build(Template(DialogButton));
    QStringList texts;
    for (const QLabel* label : built.dialog->findChildren<QLabel*>()) {
      texts << label->text();
    }
    QVERIFY2(texts.contains(QStringLiteral("ID Name&Code :")), qPrintable(texts.join('|')));
  }

  void dialogUnitsFollowFontMetrics_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("template font") << QStringLiteral("MS Sans Serif") << 8;
    QTest::newRow("larger") << QStringLiteral("DejaVu Sans") << 14;
    QTest::newRow("serif") << QStringLiteral("DejaVu Serif") << 10;
  }
  // Swaps the font of the text dialog and checks that base units, dialog size and one control's
  // rectangle follow the new metrics.
  void dialogUnitsFollowFontMetrics() {
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    DialogTemplate t = Template(DialogText);
    const std::string familyName = family.toStdString();
    t.fontName = familyName;
    t.pointSize = pointSize;

    const QFontMetrics metrics(DialogFont(t));
    // The horizontal unit is the advance of the 52 letters divided by 52 and rounded, and the
    // vertical unit is the font height.
    const int averageWidth = qRound(metrics.horizontalAdvance(QStringLiteral(
                                        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                                    52.0);
    const int height = metrics.height();
    const DialogBaseUnits units = ComputeDialogBaseUnits(DialogFont(t));
    QCOMPARE(units.x, averageWidth);
    QCOMPARE(units.y, height);

    Built built = Build(t);
    // One horizontal dialog unit is a quarter of the horizontal base unit, and a vertical one is
    // an eighth of the vertical unit. With an average width of 6 and a height of 13, 182 by 118
    // units gives 273 by qRound(191.75) = 192 pixels.
    QCOMPARE(built.dialog->size(),
             QSize(qRound(182 * averageWidth / 4.0), qRound(118 * height / 8.0)));
    // OK is at (65, 100, 50, 14).
    QCOMPARE(built.controls.at(kIdOk)->geometry(),
             QRect(qRound(65 * averageWidth / 4.0), qRound(100 * height / 8.0),
                   qRound(50 * averageWidth / 4.0), qRound(14 * height / 8.0)));
  }

  void dialogUnitsRoundLikeThePlatform_data() {
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    // Horizontal is units*base/4 and vertical is units*base/8, both rounded to the nearest
    // integer. Row "exact": 8*6/4 = 12 and 8*6/8 = 6.
    QTest::newRow("exact") << 8 << 6 << 12 << 6;
    // 15*6/4 = 22.5 rounds up to 23, and 15*6/8 = 11.25 rounds down to 11.
    QTest::newRow("half rounds up") << 15 << 6 << 23 << 11;
    // 30*13/4 = 97.5 gives 98, and 30*13/8 = 48.75 gives 49.
    QTest::newRow("fractions") << 30 << 13 << 98 << 49;
    // -3*6/4 = -4.5 rounds away from zero to -5, and -3*6/8 = -2.25 rounds to -2.
    QTest::newRow("negative half rounds away from zero") << -3 << 6 << -5 << -2;
    QTest::newRow("zero") << 0 << 13 << 0 << 0;
  }
  void dialogUnitsRoundLikeThePlatform() {
    QFETCH(int, units);
    QFETCH(int, base);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    const DialogBaseUnits b{base, base};
    QCOMPARE(HorizontalUnitsToPixels(units, b), horizontal);
    QCOMPARE(VerticalUnitsToPixels(units, b), vertical);
  }

  void tabOrderFollowsTemplate_data() {
    QTest::addColumn<int>("templateId");
    QTest::addColumn<int>("firstFocus");
    for (const DialogTemplate& dialogTemplate : DialogTemplates()) {
      // The first control to get focus is X, except in the three templates named below.
      int first = kIdX;
      if (dialogTemplate.id == DialogSelectImage) {
        first = kIdOk;
      } else if (dialogTemplate.id == DialogAbout) {
        first = kIdCredits;
      } else if (dialogTemplate.id == DialogHuePicker) {
        first = kIdHueNumber;
      }
      QTest::newRow(std::to_string(dialogTemplate.id).c_str()) << dialogTemplate.id << first;
    }
  }
  void tabOrderFollowsTemplate() {
    QFETCH(int, templateId);
    QFETCH(int, firstFocus);
    const DialogTemplate& t = Template(templateId);
    Built built = Build(t);
    QVERIFY(ShowActive(*built.dialog));
    // Showing the dialog must place focus on the expected first control.
    QCOMPARE(QApplication::focusWidget(), built.controls.at(firstFocus));

    QList<QWidget*> expected;
    for (const DialogControl& c : t.controls) {
      // The expected order is template order, restricted to named controls that accept Tab focus.
      if (c.id != kUnnamedControl && (built.controls.at(c.id)->focusPolicy() & Qt::TabFocus)) {
        expected << built.controls.at(c.id);
      }
    }
    QVERIFY(expected.size() >= 2);
    QList<QWidget*> chain;
    // Walks the circular focus chain from the first expected widget and keeps only the expected
    // ones. The size cap ends the walk if the chain never returns to the start; an overlong chain
    // then fails the comparison.
    QWidget* w = expected.front();
    do {
      if (expected.contains(w)) {
        chain << w;
      }
      w = w->nextInFocusChain();
    } while (w != expected.front() && chain.size() <= expected.size());
    QCOMPARE(chain, expected);
  }

  void tabKeyWalksTheTextDialog() {
    Built built = Build(Template(DialogText));
    QVERIFY(ShowActive(*built.dialog));
    // Starting from the initial focus on X, ten Tab presses visit these controls in turn, and the
    // last one wraps back to X.
    const int order[] = {kIdY,           kIdWidth,   kIdHeight, kIdText,   kIdHue,
                         kIdSpecifySize, kIdTooltip, kIdOk,     kIdCancel, kIdX};
    for (const int id : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), built.controls.at(id));
    }
  }

  void spinsSitInsideTheirFields_data() { AddTemplateRows(); }
  // Each spin must be attached to the control before it, take its range from the template, and sit
  // over that field's right end.
  void spinsSitInsideTheirFields() {
    QFETCH(int, templateId);
    const DialogTemplate& t = Template(templateId);
    Built built = Build(t);
    for (std::size_t i = 1; i < t.controls.size(); ++i) {
      const DialogControl& c = t.controls[i];
      if (c.kind != ControlKind::Spin) {
        continue;
      }
      const DialogControl& fieldControl = t.controls[i - 1];
      auto* spin = ControlWidget<SpinArrows>(built.controls, c.id);
      QWidget* field = built.controls.at(fieldControl.id);
      QVERIFY(spin != nullptr);
      QCOMPARE(spin->Buddy(), field);
      QCOMPARE(spin->Range().low, c.range.low);
      QCOMPARE(spin->Range().high, c.range.high);

      const QRect template_ = DialogRectToPixels(fieldControl.rect, built.units);
      const int spinWidth = HorizontalUnitsToPixels(c.rect.width, built.units);
      // QRect::right() is left + width - 1, so right() + 1 - spinWidth puts the spin flush with
      // the field's right edge. A field at x 100, 50 wide, with a 15-pixel spin gives a spin at x
      // 135.
      QCOMPARE(spin->geometry(), QRect(template_.right() + 1 - spinWidth, template_.top(),
                                       spinWidth, template_.height()));
      // The field keeps its top-left and height but loses the spin's width, 35 pixels in the
      // example above.
      QCOMPARE(field->geometry(), QRect(template_.topLeft(),
                                        QSize(template_.width() - spinWidth, template_.height())));
    }
  }

  void spinArrowsReportStepsWithoutTouchingTheField() {
    // The spin covers the field's rightmost 20 pixels.
    QWidget host;
    auto* field = new QLineEdit(QStringLiteral("40000"), &host);
    field->setGeometry(0, 0, 80, 20);
    auto* spin = new SpinArrows(&host);
    spin->setGeometry(60, 0, 20, 20);
    spin->SetBuddy(field);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy steps(spin, &SpinArrows::stepped);

    // A click in the upper half (y 3) steps +1 and one in the lower half (y 17) steps -1. Up and
    // Down typed in the buddy field step the same way.
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(10, 3));
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(10, 17));
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Down);
    QCOMPARE(steps.size(), 4);
    QCOMPARE(steps.at(0).at(0).toInt(), 1);
    QCOMPARE(steps.at(1).at(0).toInt(), -1);
    QCOMPARE(steps.at(2).at(0).toInt(), 1);
    QCOMPARE(steps.at(3).at(0).toInt(), -1);
    // The arrows only emit steps; the field's text is left for the receiver to change.
    QCOMPARE(field->text(), QStringLiteral("40000"));

    // Once disabled, neither clicks nor the buddy's arrow keys produce steps.
    spin->setEnabled(false);
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(10, 3));
    QTest::keyClick(field, Qt::Key_Up);
    QCOMPARE(steps.size(), 4);
  }

  // Holding an arrow repeats its step until it is released. As the
  // platform's arrows do, the repeat pauses while the pointer is off the
  // pressed arrow, and takes up again when the pointer comes back.
  void heldArrowRepeatsWhileThePointerIsOnIt_data() {
    // leaves chooses whether the pointer wanders during the hold, and away is where it goes. (10,
    // 3) lies on the up arrow, while the press is on the down arrow.
    QTest::addColumn<bool>("leaves");
    QTest::addColumn<QPoint>("away");
    QTest::newRow("held in place") << false << QPoint();
    QTest::newRow("off the arrows and back") << true << QPoint(10, 40);
    QTest::newRow("onto the other arrow and back") << true << QPoint(10, 3);
  }
  void heldArrowRepeatsWhileThePointerIsOnIt() {
    QFETCH(bool, leaves);
    QFETCH(QPoint, away);
    QWidget host;
    auto* spin = new SpinArrows(&host);
    spin->setGeometry(0, 0, 20, 20);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy steps(spin, &SpinArrows::stepped);
    // Builds the move event by hand so it reports the left button as still held while the pointer
    // moves.
    const auto moveTo = [spin](QPoint to) {
      QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(spin->mapToGlobal(to)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(spin, &move);
    };

    const QPoint down(10, 17);
    QTest::mousePress(spin, Qt::LeftButton, {}, down);
    // Pressing steps once at once, before any repeat delay passes.
    QCOMPARE(steps.size(), 1);
    if (leaves) {
      moveTo(away);
      // Waiting the initial delay plus four intervals would give several repeats if the pointer
      // were still on the arrow, so the count must stay at 1.
      QTest::qWait(SpinArrows::kRepeatDelayMs + 4 * SpinArrows::kRepeatIntervalMs);
      QCOMPARE(steps.size(), 1);
      moveTo(down);
    }
    // Back on the pressed arrow, repeats resume until at least three steps exist.
    QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= 3, 5000);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, down);
    const auto released = steps.size();
    // Every step, including any made while over the up arrow, must be the pressed down arrow's -1.
    for (const QList<QVariant>& step : steps) {
      QCOMPARE(step.at(0).toInt(), -1);
    }
    // After release, a full repeat delay passes with no further steps.
    QTest::qWait(SpinArrows::kRepeatDelayMs);
    QCOMPARE(steps.size(), released);
  }

  // Clicking an arrow puts the keyboard in its field, so Up and Down go on
  // from there.
  void clickedArrowGivesItsFieldTheKeyboard() {
    QWidget host;
    auto* other = new QLineEdit(&host);
    other->setGeometry(0, 30, 80, 20);
    auto* field = new QLineEdit(&host);
    field->setGeometry(0, 0, 80, 20);
    auto* spin = new SpinArrows(&host);
    spin->setGeometry(60, 0, 20, 20);
    spin->SetBuddy(field);
    QVERIFY(ShowActive(host));
    // Focus starts on an unrelated field, so the move to the spin's field is caused by the click.
    other->setFocus();
    QSignalSpy steps(spin, &SpinArrows::stepped);

    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(10, 3));
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Three steps come from the click (+1), then Up (+1) and Down (-1) typed in the field that now
    // has the keyboard.
    QCOMPARE(steps.size(), 3);
    QCOMPARE(steps.at(1).at(0).toInt(), 1);
    QCOMPARE(steps.at(2).at(0).toInt(), -1);

    // Arrows without a field of their own leave the keyboard where it is.
    auto* alone = new SpinArrows(&host);
    alone->setGeometry(100, 0, 20, 20);
    alone->show();
    QTest::mouseClick(alone, Qt::LeftButton, {}, QPoint(10, 3));
    QCOMPARE(QApplication::focusWidget(), field);
  }

  void holdingLongerStepsFurther_data() {
    QTest::addColumn<qint64>("heldMs");
    QTest::addColumn<int>("step");
    // The step grows with hold time: 1 below 2000 ms, 5 from 2000 up to 4999 ms, and 20 from 5000
    // ms onward. Both thresholds are inclusive.
    QTest::newRow("start") << qint64{0} << 1;
    QTest::newRow("just under two seconds") << qint64{1999} << 1;
    QTest::newRow("two seconds") << qint64{2000} << 5;
    QTest::newRow("just under five seconds") << qint64{4999} << 5;
    QTest::newRow("five seconds") << qint64{5000} << 20;
    QTest::newRow("a minute") << qint64{60000} << 20;
  }
  void holdingLongerStepsFurther() {
    QFETCH(qint64, heldMs);
    QFETCH(int, step);
    QCOMPARE(SpinArrows::StepForHeldTime(heldMs), step);
  }

  void digitFieldsTakeOnlyDigitKeys_data() { AddTemplateRows(); }
  // Types a mix of digits, letters, a sign and a space into every visible line edit. Digit-only
  // fields keep "123", and every other line edit keeps the whole string.
  void digitFieldsTakeOnlyDigitKeys() {
    QFETCH(int, templateId);
    const DialogTemplate& t = Template(templateId);
    Built built = Build(t);
    QVERIFY(ShowActive(*built.dialog));
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
      const DialogControl& c = t.controls[i];
      auto* edit = ControlWidget<QLineEdit>(built.controls, c.id);
      if (edit == nullptr || c.Has(FlagHidden)) {
        continue;
      }
      edit->clear();
      QTest::keyClicks(edit, QStringLiteral("1a-2 b3"));
      if (c.Has(FlagDigitsOnly)) {
        QCOMPARE(edit->text(), QStringLiteral("123"));
        // Only a spin field whose range goes below zero gets the negative-value check.
        if (!IsSpinField(t, i) || t.controls[i + 1].range.low >= 0) {
          continue;
        }
        // A negative value the spin wrote stays and can be typed after.
        edit->setText(QStringLiteral("-5"));
        // The cursor goes to the end so the typed keys append after "-5". The x is dropped, the 7
        // is kept, and backspace removes only the 7, leaving the sign.
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("7x"));
        QCOMPARE(edit->text(), QStringLiteral("-57"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("-5"));
      } else {
        QCOMPARE(edit->text(), QStringLiteral("1a-2 b3"));
      }
    }
  }

  // Text that does not come from the keys: an input method's commit, a
  // drop, a paste. A digit-only field takes digits only; one whose spin
  // reaches below zero (X, Y) also a number with a leading '-', the only
  // other text it may show.
  void digitFieldsTakeDigitsOnlyHoweverTextArrives_data() {
    // before is the field text first, arriving is the inserted text, and the two "after" columns
    // give the expected result for an unsigned field and for a field whose spin goes below zero.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("arriving");
    QTest::addColumn<QString>("unsignedAfter");
    QTest::addColumn<QString>("signedAfter");
    struct Arrival {
      const char* name;
      const char* before;
      const char* arriving;
      const char* unsignedAfter;
      const char* signedAfter;
    };
    // A '-' is accepted only as the first character of a whole number arriving in a signed field.
    // "-" after "5" is refused even there, and "-12" into an empty signed field stays.
    const Arrival arrivals[] = {
        {"letters and a sign", "", "x-", "", ""},
        {"a sign after digits", "5", "-", "5", "5"},
        {"a negative number", "", "-12", "", "-12"},
        {"a space", "1", " ", "1", "1"},
        {"digits", "", "42", "42", "42"},
        {"digits after a digit", "5", "7", "57", "57"},
    };
    // Every arrival is tried through each of the three ways, giving eighteen rows.
    for (const char* way : {"input method", "drop", "paste"}) {
      for (const Arrival& a : arrivals) {
        QTest::addRow("%s: %s", way, a.name)
            << QString::fromLatin1(way) << QString::fromLatin1(a.before)
            << QString::fromLatin1(a.arriving) << QString::fromLatin1(a.unsignedAfter)
            << QString::fromLatin1(a.signedAfter);
      }
    }
  }
  void digitFieldsTakeDigitsOnlyHoweverTextArrives() {
    QFETCH(QString, way);
    QFETCH(QString, before);
    QFETCH(QString, arriving);
    QFETCH(QString, unsignedAfter);
    QFETCH(QString, signedAfter);
    int signedFields = 0;
    // Every template is built, and every digit-only line edit in it is tested with this row.
    for (const DialogTemplate& t : DialogTemplates()) {
      Built built = Build(t);
      for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const DialogControl& c = t.controls[i];
        auto* edit = ControlWidget<QLineEdit>(built.controls, c.id);
        if (edit == nullptr || !c.Has(FlagDigitsOnly)) {
          continue;
        }
        // Signed-ness follows the attached spin's range: low below zero means a leading '-' is
        // allowed.
        const bool isSigned = IsSpinField(t, i) && t.controls[i + 1].range.low < 0;
        signedFields += isSigned ? 1 : 0;
        const QString after = isSigned ? signedAfter : unsignedAfter;
        edit->setText(before);
        if (way == QStringLiteral("input method")) {
          QInputMethodEvent commit;
          commit.setCommitString(arriving);
          QApplication::sendEvent(edit, &commit);
        } else if (way == QStringLiteral("drop")) {
          QMimeData dragged;
          dragged.setText(arriving);
          // The drop point is the field's right end, so dropped text lands after the existing
          // text.
          const QPoint end(edit->width() - 1, edit->height() / 2);
          // The drag-enter event is sent before the drop so the edit has entered a drag before the
          // drop arrives.
          QDragEnterEvent enter(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
          QApplication::sendEvent(edit, &enter);
          QDropEvent drop(QPointF(end), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
          QApplication::sendEvent(edit, &drop);
        } else {
          // The paste path inserts at the end, matching where the other two ways place their text.
          edit->end(false);
          edit->insert(arriving);
        }
        QVERIFY2(edit->text() == after, qPrintable(QStringLiteral("template %1, control %2: \"%3\"")
                                                       .arg(t.id)
                                                       .arg(c.id)
                                                       .arg(edit->text())));
      }
    }
    // Guards that the signed column is exercised by at least one field, not just the unsigned one.
    QVERIFY(signedFields > 0);
  }

  void enterAcceptsAndEscapeRejects_data() { AddTemplateRows(); }
  void enterAcceptsAndEscapeRejects() {
    QFETCH(int, templateId);
    const DialogTemplate& t = Template(templateId);
    // Return and keypad Enter accept, and Escape rejects.
    const struct {
      Qt::Key key;
      int result;
    } cases[] = {{Qt::Key_Return, QDialog::Accepted},
                 {Qt::Key_Enter, QDialog::Accepted},
                 {Qt::Key_Escape, QDialog::Rejected}};
    for (const auto& keyCase : cases) {
      // Each key closes the dialog, so every case builds a fresh one.
      Built built = Build(t);
      QVERIFY(ShowActive(*built.dialog));
      // -1 is neither Accepted nor Rejected, so an unchanged result shows that the key did
      // nothing.
      built.dialog->setResult(-1);
      QTest::keyClick(QApplication::focusWidget(), keyCase.key);
      QCOMPARE(built.dialog->result(), keyCase.result);
      QVERIFY(!built.dialog->isVisible());
    }
    // Enter in any control but a push button (which presses itself) is OK;
    // a multi-line edit one can type in takes it as a line break.
    for (const DialogControl& c : t.controls) {
      // Skips controls the user cannot reach: unnamed, hidden, disabled, or push buttons.
      if (c.id == kUnnamedControl || c.Has(FlagHidden) || c.Has(FlagDisabled) ||
          c.kind == ControlKind::Button || c.kind == ControlKind::DefaultButton) {
        continue;
      }
      Built built = Build(t);
      QWidget* control = built.controls.at(c.id);
      // Controls that Tab cannot reach are skipped as well.
      if ((control->focusPolicy() & Qt::TabFocus) == 0) {
        continue;
      }
      QVERIFY(ShowActive(*built.dialog));
      control->setFocus();
      built.dialog->setResult(-1);
      QTest::keyClick(control, Qt::Key_Return);
      // A writable multi-line edit keeps Return as a newline and leaves the result at -1. A
      // read-only one passes Enter on and accepts like any other control.
      if (c.kind == ControlKind::MultiLineEdit && !c.Has(FlagReadOnly)) {
        QVERIFY2(built.dialog->result() == -1, qPrintable(control->objectName()));
        QVERIFY(qobject_cast<QTextEdit*>(control)->toPlainText().contains(QLatin1Char('\n')));
        continue;
      }
      QVERIFY2(built.dialog->result() == QDialog::Accepted, qPrintable(control->objectName()));
    }
    // Only templates with a Cancel button get the click check, and clicking it must reject.
    if (FindControl(t, kIdCancel) != nullptr) {
      Built built = Build(t);
      QVERIFY(ShowActive(*built.dialog));
      built.dialog->setResult(-1);
      QTest::mouseClick(built.controls.at(kIdCancel), Qt::LeftButton);
      QCOMPARE(built.dialog->result(), int{QDialog::Rejected});
    }
  }

  void mnemonicReachesItsCheckBox() {
    Built built = Build(Template(DialogText));
    QVERIFY(ShowActive(*built.dialog));
    auto* specifySize = ControlWidget<QCheckBox>(built.controls, kIdSpecifySize);
    QVERIFY(!specifySize->isChecked());
    // Alt+S is sent to the dialog, not to a control, and must move focus to the Specify Size check
    // box.
    QTest::keyClick(built.dialog.get(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), specifySize);
    // The mnemonic clicks with the button's short press animation.
    QTRY_VERIFY(specifySize->isChecked());
  }

  void radioButtonsExcludeEachOther() {
    Built built = Build(Template(DialogButton));
    QVERIFY(ShowActive(*built.dialog));
    // Clicking the second radio button must uncheck the first, so the two form one exclusive
    // group.
    auto* push = ControlWidget<QRadioButton>(built.controls, kIdPushButton);
    auto* page = ControlWidget<QRadioButton>(built.controls, kIdPageButton);
    QTest::mouseClick(push, Qt::LeftButton);
    QVERIFY(push->isChecked());
    QTest::mouseClick(page, Qt::LeftButton);
    QVERIFY(page->isChecked());
    QVERIFY(!push->isChecked());
  }

  void ownerDrawnAreaPaintsThroughItsPainter() {
    Built built = Build(Template(DialogSelectImage));
    auto* preview = ControlWidget<OwnerDrawnArea>(built.controls, kIdPickerPreview);
    QVERIFY(preview != nullptr);
    QRect painted;
    // The painter records the area it was given and fills it with a known colour.
    preview->SetPainter([&painted](QPainter& painter, const QRect& area) {
      painted = area;
      painter.fillRect(area, QColor(0x12, 0x34, 0x56));
    });
    // grab() renders the widget at once, so the painter has run before the checks below.
    const QImage image = preview->grab().toImage();
    // The area passed to the painter is the whole widget rectangle in local coordinates.
    QCOMPARE(painted, preview->rect());
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(0x12, 0x34, 0x56));
  }
};

// A namespace-scope static, so its constructor runs during static initialisation, before main.
static const RegisterTest<TemplateBuilderTest> registered("TemplateBuilderTest");

#include "template_builder_test.moc"
