/*
 * Checks each dialog template against a layout written out by hand. ExpectedDialogs builds one
 * ExpectedDialog per dialog from small helpers, and TemplateLayoutTest runs one data row per
 * entry: it looks the template up by id, then compares its title, its size and every control in
 * order. Controls are matched by position, so the expected list must follow the template's control
 * order exactly, including the Coordinates label that closes each coordinate group. A control with
 * no expected rect must carry FlagHidden. A control is expected to be a spin control exactly when
 * a range is given.
 */
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "resources/dialog_templates.h"
#include "test_registry.h"

// The dialogs' layouts as their design gives them, written out here by hand
// rather than taken from the template data, so that a slip in either shows.

namespace {

// One expected control; its id, its text and, where set, its rect and range are compared against
// the template control at the same position.
struct Expected {
  int id = kUnnamedControl;
  std::string text;
  std::optional<DialogRect> rect;  // none for a hidden value, which has no place
  // Set only for spin controls; when it is absent, the template control must not be a spin
  // control.
  std::optional<ControlRange> range;
};

struct ExpectedDialog {
  int id = 0;
  std::string title;
  int width = 0;
  int height = 0;
  std::vector<Expected> controls;
};

Expected Label(std::string text, DialogRect rect) {
  return {kUnnamedControl, std::move(text), rect, std::nullopt};
}

// A control with an id whose rect is checked; the text defaults to empty, so a control that has
// text must pass it here.
Expected At(int id, DialogRect rect, std::string text = {}) {
  return {id, std::move(text), rect, std::nullopt};
}

// A spin control with no text; its range bounds are compared as well as its rect.
Expected Arrows(int id, DialogRect rect, ControlRange range) {
  return {id, {}, rect, range};
}

// Has neither rect nor range, so only the id, the empty text and the hidden flag are checked,
// along with the control not being a spin control.
Expected Hidden(int id) {
  return {id, {}, std::nullopt, std::nullopt};
}

constexpr ControlRange kCoordinates{-32767, 32767};
constexpr ControlRange kSizes{0, 32767};
constexpr ControlRange kIds{0, 32767};

// The thirteen controls that head most property dialogs, ending with the Coordinates box label.
// Only that box, the left edge of the two size spins and the size range vary: the button dialog
// passes 169 for the spin edge, and the resize dialog passes a lower bound of 20 for the sizes.
std::vector<Expected> CoordinateGroup(DialogRect box, int sizeSpinLeft, ControlRange sizes) {
  return {
      Label("X Coord :", {15, 15, 30, 10}),
      Label("Y Coord :", {15, 30, 30, 10}),
      At(1010, {51, 15, 38, 10}),
      Arrows(1011, {87, 15, 11, 10}, kCoordinates),
      At(1012, {51, 30, 38, 10}),
      Arrows(1013, {87, 30, 11, 10}, kCoordinates),
      Label("Width :", {101, 15, 25, 10}),
      Label("Height :", {101, 30, 25, 10}),
      At(1014, {131, 15, 38, 10}),
      Arrows(1016, {sizeSpinLeft, 15, 11, 10}, sizes),
      At(1017, {131, 30, 38, 10}),
      Arrows(1018, {sizeSpinLeft, 30, 11, 10}, sizes),
      Label("Coordinates", box),
  };
}

ExpectedDialog Dialog(int id, std::string title, int width, int height, std::vector<Expected> group,
                      const std::vector<Expected>& rest) {
  // The group comes first, so in every dialog built here the coordinate controls come before the
  // dialog's own; an empty group leaves only rest.
  group.insert(group.end(), rest.begin(), rest.end());
  return {id, std::move(title), width, height, std::move(group)};
}

// The tooltip row every item dialog has.
std::vector<Expected> TooltipRow(DialogRect label, DialogRect field) {
  return {Label("Tooltip :", label), At(1200, field)};
}

// The gump and tile image dialogs differ in their box, label and ids, and the
// tile dialog's partial hue box on a row of its own.
ExpectedDialog SingleImageDialog(int id, std::string title, DialogRect box, std::string label,
                                 int field, int hiddenCopy, bool partialHue) {
  // The box's left edge also places the image, hue and tooltip labels: 7 for the gump dialog, 5
  // for the tile dialog.
  const int left = box.left;
  std::vector<Expected> rest = {
      Label(std::move(label), {left, 55, 55, 10}), At(field, {65, 55, 36, 10}),
      Arrows(1009, {93, 65, 11, 10}, kIds),        At(1032, {101, 55, 15, 10}, ">>"),
      Label("Hue :", {left, 70, 55, 10}),          At(1201, {65, 70, 36, 10}),
      At(1202, {104, 70, 35, 10}, "Hues..."),
  };
  // With the partial hue row, the tooltip row, OK, Cancel and the dialog height all move down by
  // 15. For the tile dialog the tooltip row sits at top 100, OK and Cancel at 115, and the height
  // is 132 rather than 117.
  const int shift = partialHue ? 15 : 0;
  if (partialHue) {
    rest.push_back(At(1203, {65, 85, 60, 10}, "Partial hue"));
  }
  for (const Expected& e :
       TooltipRow({left, 85 + shift, 62 - left, 10}, {65, 85 + shift, 50, 10})) {
    rest.push_back(e);
  }
  rest.push_back(At(1, {65, 100 + shift, 50, 14}, "OK"));
  rest.push_back(At(2, {121, 100 + shift, 50, 14}, "Cancel"));
  // The hidden control comes last, after OK and Cancel.
  rest.push_back(Hidden(hiddenCopy));
  return Dialog(id, std::move(title), 182, 117 + shift, CoordinateGroup(box, 170, kSizes), rest);
}

// Builds the list afresh on each call. Both the data function and the test call it, and an index
// taken from one is used in the other, so the order must be the same on every call.
std::vector<ExpectedDialog> ExpectedDialogs() {
  return {
      Dialog(105, "Text Properties", 182, 118, CoordinateGroup({5, 5, 170, 40}, 170, kSizes),
             {
                 Label("Text :", {5, 55, 25, 10}),
                 At(1003, {35, 55, 140, 12}),
                 Label("Color:", {5, 70, 25, 10}),
                 At(1008, {65, 70, 38, 10}),
                 Arrows(1009, {101, 70, 11, 10}, {0, 100}),
                 At(1015, {35, 70, 25, 10}),
                 At(1019, {120, 70, 55, 10}, "&Specify Size"),
                 Label("Tooltip :", {5, 85, 57, 10}),
                 At(1200, {65, 85, 50, 10}),
                 At(1, {65, 100, 50, 14}, "OK"),
                 At(2, {121, 100, 50, 14}, "Cancel"),
             }),
      SingleImageDialog(107, "Gump Image Properties", {7, 5, 168, 40}, "Gump Image ID :", 1020,
                        1034, false),
      Dialog(110, "Select Image", 277, 193, {},
             {
                 At(1, {165, 175, 50, 14}, "OK"),
                 At(2, {221, 175, 50, 14}, "Cancel"),
                 At(1022, {5, 15, 75, 150}),
                 Label("Image ID :", {5, 5, 75, 10}),
                 At(1031, {85, 15, 185, 150}),
                 At(1035, {142, 175, 18, 14}),
             }),
      SingleImageDialog(111, "Tile Image Properties", {5, 5, 170, 40}, "Tile Image ID :", 1036,
                        1037, true),
      Dialog(112, "Resize Image Properties", 182, 117,
             CoordinateGroup({5, 5, 170, 40}, 170, {20, 32767}),
             {
                 Label("Image ID :", {5, 55, 35, 10}),
                 At(1020, {43, 69, 48, 10}),
                 Arrows(1009, {111, 69, 11, 10}, kIds),
                 At(1032, {91, 69, 15, 10}, ">>"),
                 Label("Tooltip :", {5, 84, 35, 10}),
                 At(1200, {43, 84, 50, 10}),
                 At(1, {65, 99, 50, 14}, "OK"),
                 At(2, {121, 99, 50, 14}, "Cancel"),
                 Hidden(1034),
                 At(1039, {43, 53, 132, 145}),
             }),
      Dialog(116, "Button Properties", 182, 198, CoordinateGroup({5, 5, 172, 40}, 169, kSizes),
             {
                 Label("Up-State Image ID:", {5, 55, 70, 10}),
                 At(1047, {80, 55, 36, 10}),
                 Arrows(1049, {169, 55, 11, 10}, kIds),
                 At(1048, {116, 55, 15, 10}, ">>"),
                 Hidden(1046),
                 Label("Down-State Image ID:", {5, 70, 70, 10}),
                 At(1050, {80, 70, 36, 10}),
                 Arrows(1051, {169, 70, 11, 10}, kIds),
                 At(1052, {116, 70, 15, 10}, ">>"),
                 Hidden(1053),
                 At(1055, {5, 85, 55, 10}, "Push Button"),
                 At(1056, {5, 130, 55, 10}, "Page Button"),
                 Label("ID Name&&Code :", {15, 100, 55, 10}),
                 At(1057, {70, 100, 65, 12}),
                 At(1015, {140, 100, 28, 12}),
                 Arrows(1019, {170, 105, 11, 10}, {0, 32767}),
                 At(1058, {70, 114, 60, 10}, "Closes gump"),
                 Label("Page to open :", {15, 145, 53, 10}),
                 At(1060, {70, 145, 65, 168}),
                 Label("Tooltip :", {5, 160, 72, 10}),
                 At(1200, {80, 160, 50, 10}),
                 At(1, {74, 179, 50, 14}, "OK"),
                 At(2, {127, 179, 50, 14}, "Cancel"),
             }),
      Dialog(150, "Select Hue", 281, 197, {},
             {
                 Label("Hue :", {5, 7, 20, 10}),
                 At(1204, {27, 5, 36, 12}),
                 At(1205, {70, 7, 205, 10}),
                 At(1206, {5, 22, 271, 150}),
                 At(1, {165, 178, 50, 14}, "OK"),
                 At(2, {221, 178, 50, 14}, "Cancel"),
             }),
  };
}

// Prints a rect as (left, top, width, height) for the mismatch messages.
QString Describe(const DialogRect& r) {
  return QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
}

}  // namespace

class TemplateLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // One row per expected dialog, named by its title and carrying only its index into
  // ExpectedDialogs.
  void templatesFollowTheDesignedLayouts_data() {
    QTest::addColumn<int>("index");
    const std::vector<ExpectedDialog> all = ExpectedDialogs();
    for (std::size_t i = 0; i < all.size(); ++i) {
      QTest::newRow(all[i].title.c_str()) << static_cast<int>(i);
    }
  }
  void templatesFollowTheDesignedLayouts() {
    QFETCH(int, index);
    const ExpectedDialog expected = ExpectedDialogs()[static_cast<std::size_t>(index)];
    // Looked up by the expected id; a null result fails the row before any field is read.
    const DialogTemplate* found = FindDialogTemplate(expected.id);
    QVERIFY(found != nullptr);
    QCOMPARE(std::string(found->title), expected.title);
    QCOMPARE(found->width, expected.width);
    QCOMPARE(found->height, expected.height);
    // The counts must match before the loop, because it indexes found->controls by the expected
    // positions; QCOMPARE returns from the test on failure.
    QCOMPARE(found->controls.size(), expected.controls.size());
    for (std::size_t i = 0; i < expected.controls.size(); ++i) {
      const Expected& want = expected.controls[i];
      const DialogControl& have = found->controls[i];
      // Each failure message names the position and the expected id, then gives the value the
      // template actually has.
      const QString where = QStringLiteral("control %1 (id %2)").arg(i).arg(want.id);
      QVERIFY2(have.id == want.id, qPrintable(where + QStringLiteral(": id %1").arg(have.id)));
      QVERIFY2(
          std::string(have.text) == want.text,
          qPrintable(where + QStringLiteral(": \"%1\"")
                                 .arg(QString::fromUtf8(
                                     have.text.data(), static_cast<qsizetype>(have.text.size())))));
      if (want.rect) {
        const DialogRect r = have.rect;
        const DialogRect w = *want.rect;
        QVERIFY2(r.left == w.left && r.top == w.top && r.width == w.width && r.height == w.height,
                 qPrintable(where + QStringLiteral(": %1, not %2").arg(Describe(r), Describe(w))));
      } else {
        QVERIFY2(have.Has(FlagHidden), qPrintable(where + QStringLiteral(" is not hidden")));
      }
      // A spin control must have an expected range, and any other control must not.
      QCOMPARE(have.kind == ControlKind::Spin, want.range.has_value());
      if (want.range) {
        QVERIFY2(have.range.low == want.range->low && have.range.high == want.range->high,
                 qPrintable(
                     where +
                     QStringLiteral(": range %1 to %2").arg(have.range.low).arg(have.range.high)));
      }
    }
  }
};

// A namespace-scope static, so it is constructed during static initialization, with the class as
// template argument and the class's name as the string.
static const RegisterTest<TemplateLayoutTest> registered("TemplateLayoutTest");

#include "template_layout_test.moc"
