/*
 * Builds the fixed set of dialog layouts the program shows and serves them by id. Each layout is a
 * DialogTemplate with id, title, size, font and an ordered list of controls. Small builders such
 * as Control, Static and Arrows make single controls. AppendCoordinateGroup, TooltipRow and the
 * row helpers append shared blocks, so dialogs keep the same positions and ids. MakeTemplates runs
 * once behind DialogTemplates, and FindDialogTemplate and FindControl search the resulting lists,
 * returning pointers into them or nullptr.
 */
#include "resources/dialog_templates.h"

#include <algorithm>

namespace {

using enum ControlKind;

// Every template in this file uses this font name and point size.
constexpr std::string_view kFontName = "MS Sans Serif";
constexpr int kPointSize = 8;

// Limits carried by spin controls: positions may be negative, sizes start at 0, frame sizes at 20
// and image ids at 0, all up to 32767.
constexpr ControlRange kCoordinateRange{-32767, 32767};
constexpr ControlRange kSizeRange{0, 32767};
constexpr ControlRange kFrameSizeRange{20, 32767};
constexpr ControlRange kImageIdRange{0, 32767};

// Flag sets reused below. Number fields are right-aligned, digit-only and bordered, and text
// fields are bordered with horizontal auto-scroll. Plain image id arrows are built without
// kWritingSpin.
constexpr uint32_t kNumberField = FlagRightAligned | FlagDigitsOnly | FlagBorder;
constexpr uint32_t kWritingSpin = FlagSpinSetsBuddy | FlagSpinWraps;
constexpr uint32_t kTextField = FlagBorder | FlagAutoHScroll;

// Every control is built here, taking DialogControl fields in order: id, kind, text, rect, flags,
// range. Flags default to none and range to its default.
DialogControl Control(int id, ControlKind kind, std::string_view text, DialogRect rect,
                      uint32_t flags = 0, ControlRange range = {}) {
  return DialogControl{id, kind, text, rect, flags, range};
}

// All labels share kUnnamedControl, which FindControl never returns.
DialogControl Static(std::string_view text, DialogRect rect) {
  return Control(kUnnamedControl, Label, text, rect);
}

// Spin controls carry no text, only a range and flags.
DialogControl Arrows(int id, DialogRect rect, ControlRange range, uint32_t flags = 0) {
  return Control(id, Spin, {}, rect, flags, range);
}

// The position and size fields every item dialog opens with. The dialogs
// differ only in where the box sits, where the size spins are given and the
// size spins' range.
struct CoordinateLayout {
  // Default layout, used by every dialog that passes {}: a group box 170 wide at (5, 5) with size
  // spins at x 170.
  DialogRect box{5, 5, 170, 40};
  int sizeSpinLeft = 170;
  ControlRange sizeRange = kSizeRange;
};

// Appends thirteen controls in a fixed order. First come the two position labels and the X and Y
// fields, each followed by its spin. Then come the size labels and the width and height fields,
// each followed by its spin, and the group box comes last. Only the size spins' x, their range and
// the group box come from layout.
void AppendCoordinateGroup(std::vector<DialogControl>& controls, const CoordinateLayout& layout) {
  const int s = layout.sizeSpinLeft;
  const std::vector<DialogControl> group = {
      Static("X Coord :", {15, 15, 30, 10}),
      Static("Y Coord :", {15, 30, 30, 10}),
      Control(kIdX, Edit, {}, {51, 15, 38, 10}, kNumberField),
      Arrows(kIdXSpin, {87, 15, 11, 10}, kCoordinateRange, kWritingSpin),
      Control(kIdY, Edit, {}, {51, 30, 38, 10}, kNumberField),
      Arrows(kIdYSpin, {87, 30, 11, 10}, kCoordinateRange, kWritingSpin),
      Static("Width :", {101, 15, 25, 10}),
      Static("Height :", {101, 30, 25, 10}),
      Control(kIdWidth, Edit, {}, {131, 15, 38, 10}, kNumberField),
      Arrows(kIdWidthSpin, {s, 15, 11, 10}, layout.sizeRange, kWritingSpin),
      Control(kIdHeight, Edit, {}, {131, 30, 38, 10}, kNumberField),
      Arrows(kIdHeightSpin, {s, 30, 11, 10}, layout.sizeRange, kWritingSpin),
      Control(kUnnamedControl, GroupBox, "Coordinates", layout.box),
  };
  controls.insert(controls.end(), group.begin(), group.end());
}

// Appends more after the existing controls, keeping their order.
void AppendControls(std::vector<DialogControl>& controls, const std::vector<DialogControl>& more) {
  controls.insert(controls.end(), more.begin(), more.end());
}

// The last valid id of an image id field. It is never shown; the rectangle
// is the field's own.
DialogControl HiddenCopy(int id, DialogRect fieldRect) {
  // Shares the visible field's rectangle and number flags, adding FlagHidden.
  return Control(id, Edit, {}, fieldRect, FlagHidden | kNumberField);
}

// Fixed height 118 with the default coordinate layout. The text, colour and size rows follow, then
// the tooltip at y 85 and the buttons at y 100.
DialogTemplate TextDialog() {
  DialogTemplate t{DialogText, "Text Properties", 182, 118, kFontName, kPointSize, {}};
  AppendCoordinateGroup(t.controls, {});
  const std::vector<DialogControl> rest = {
      Static("Text :", {5, 55, 25, 10}),
      Control(kIdText, Edit, {}, {35, 55, 140, 12}, kTextField),
      Static("Color:", {5, 70, 25, 10}),
      Control(kIdHue, Edit, {}, {65, 70, 38, 10}, FlagDigitsOnly | FlagBorder),
      Arrows(kIdImageSpin, {101, 70, 11, 10}, {0, 100}, kWritingSpin),
      Control(kIdHueSwatch, OwnerDrawn, {}, {35, 70, 25, 10}, FlagDisabled | FlagFlat),
      Control(kIdSpecifySize, CheckBox, "&Specify Size", {120, 70, 55, 10}, FlagTextLeft),
  };
  t.controls.insert(t.controls.end(), rest.begin(), rest.end());
  AppendControls(t.controls, TooltipRow(5, 65, 85));
  AppendControls(t.controls, {
                                 Control(kIdOk, DefaultButton, "OK", {65, 100, 50, 14}),
                                 Control(kIdCancel, Button, "Cancel", {121, 100, 50, 14}),
                             });
  return t;
}

// `partialHue`: the tile image's "Partial hue" box, on a row of its own
// under the hue.
DialogTemplate ImageDialog(int dialogId, std::string_view title, std::string_view label, int left,
                           int fieldId, int copyId, bool partialHue) {
  // The partial hue row adds 15 units and pushes the tooltip and buttons down: the dialog is 117
  // high without it and 132 with it.
  const int rowsBelowHue = partialHue ? 15 : 0;
  DialogTemplate t{dialogId, title, 182, 117 + rowsBelowHue, kFontName, kPointSize, {}};
  CoordinateLayout coordinates;
  // The box's right edge stays at 175: left 7 gives {7, 5, 168, 40}, and left 5 gives a width of
  // 170.
  coordinates.box = {left, 5, 175 - left, 40};
  AppendCoordinateGroup(t.controls, coordinates);
  // Shared by the id field and its hidden copy, so both get one rectangle.
  constexpr DialogRect kField{65, 55, 36, 10};
  AppendControls(t.controls, {
                                 Static(label, {left, 55, 55, 10}),
                                 Control(fieldId, Edit, {}, kField, kNumberField),
                                 Arrows(kIdImageSpin, {93, 65, 11, 10}, kImageIdRange),
                                 Control(kIdBrowse, Button, ">>", {101, 55, 15, 10}),
                                 Static("Hue :", {left, 70, 55, 10}),
                                 Control(kIdImageHue, Edit, {}, {65, 70, 36, 10}, kNumberField),
                                 Control(kIdHuePickerButton, Button, "Hues...", {104, 70, 35, 10}),
                             });
  if (partialHue) {
    AppendControls(t.controls, {Control(kIdPartialHue, CheckBox, "Partial hue", {65, 85, 60, 10})});
  }
  // below is 85 or 100. The tooltip sits there, with OK and Cancel 15 units lower.
  const int below = 85 + rowsBelowHue;
  AppendControls(t.controls, TooltipRow(left, 65, below));
  AppendControls(t.controls, {
                                 Control(kIdOk, DefaultButton, "OK", {65, below + 15, 50, 14}),
                                 Control(kIdCancel, Button, "Cancel", {121, below + 15, 50, 14}),
                                 HiddenCopy(copyId, kField),
                             });
  return t;
}

DialogTemplate SelectImageDialog() {
  // The picker has no coordinate group; its controls are listed whole at a fixed size of 277 x
  // 193.
  DialogTemplate t{DialogSelectImage, "Select Image", 277, 193, kFontName, kPointSize, {}};
  t.controls = {
      Control(kIdOk, DefaultButton, "OK", {165, 175, 50, 14}),
      Control(kIdCancel, Button, "Cancel", {221, 175, 50, 14}),
      Control(kIdPickerList, ListBox, {}, {5, 15, 75, 150},
              FlagBorder | FlagVScroll | FlagSorted | FlagTabStops | FlagNotifySelection),
      Static("Image ID :", {5, 5, 75, 10}),
      Control(kIdPickerPreview, OwnerDrawn, {}, {85, 15, 185, 150}, FlagDisabled | FlagFlat),
      Control(kIdPickerColour, Button, {}, {142, 175, 18, 14}),
  };
  return t;
}

DialogTemplate ResizeImageDialog() {
  DialogTemplate t{
      DialogResizeImage, "Resize Image Properties", 182, 117, kFontName, kPointSize, {}};
  CoordinateLayout coordinates;
  // Only this dialog's size spins start at 20.
  coordinates.sizeRange = kFrameSizeRange;
  AppendCoordinateGroup(t.controls, coordinates);
  constexpr DialogRect kField{43, 69, 48, 10};
  const std::vector<DialogControl> rest = {
      Static("Image ID :", {5, 55, 35, 10}),
      Control(kIdGumpImage, Edit, {}, kField, kNumberField),
      Arrows(kIdImageSpin, {111, 69, 11, 10}, kImageIdRange),
      Control(kIdBrowse, Button, ">>", {91, 69, 15, 10}),
  };
  t.controls.insert(t.controls.end(), rest.begin(), rest.end());
  // TooltipRow(5, 43, 84) gives a label 35 wide that ends 3 units before the field.
  AppendControls(t.controls, TooltipRow(5, 43, 84));
  AppendControls(t.controls,
                 {
                     Control(kIdOk, DefaultButton, "OK", {65, 99, 50, 14}),
                     Control(kIdCancel, Button, "Cancel", {121, 99, 50, 14}),
                     HiddenCopy(kIdGumpImageCopy, kField),
                     Control(kIdFrameStyle, DropDownList, {}, {43, 53, 132, 145}, FlagVScroll),
                 });
  return t;
}

DialogTemplate ButtonDialog() {
  // The group box is 172 wide with size spins at x 169. Two image id rows at y 55 and 70 each have
  // a hidden copy. The push and page radio rows follow, then the tooltip at y 160 and the buttons
  // at y 179.
  DialogTemplate t{DialogButton, "Button Properties", 182, 198, kFontName, kPointSize, {}};
  CoordinateLayout coordinates;
  coordinates.box = {5, 5, 172, 40};
  coordinates.sizeSpinLeft = 169;
  AppendCoordinateGroup(t.controls, coordinates);
  constexpr DialogRect kUpField{80, 55, 36, 10};
  constexpr DialogRect kDownField{80, 70, 36, 10};
  const std::vector<DialogControl> rest = {
      Static("Up-State Image ID:", {5, 55, 70, 10}),
      Control(kIdUpImage, Edit, {}, kUpField, kNumberField),
      Arrows(kIdUpSpin, {169, 55, 11, 10}, kImageIdRange),
      Control(kIdUpBrowse, Button, ">>", {116, 55, 15, 10}),
      HiddenCopy(kIdUpImageCopy, kUpField),
      Static("Down-State Image ID:", {5, 70, 70, 10}),
      Control(kIdDownImage, Edit, {}, kDownField, kNumberField),
      Arrows(kIdDownSpin, {169, 70, 11, 10}, kImageIdRange),
      Control(kIdDownBrowse, Button, ">>", {116, 70, 15, 10}),
      HiddenCopy(kIdDownImageCopy, kDownField),
      Control(kIdPushButton, RadioButton, "Push Button", {5, 85, 55, 10}, FlagGroupStart),
      Control(kIdPageButton, RadioButton, "Page Button", {5, 130, 55, 10}),
      Static("ID Name&&Code :", {15, 100, 55, 10}),
      Control(kIdButtonName, Edit, {}, {70, 100, 65, 12}, kTextField),
      Control(kIdButtonCode, Edit, {}, {140, 100, 28, 12}, kNumberField),
      Arrows(kIdButtonCodeSpin, {170, 105, 11, 10}, {0, 32767}, kWritingSpin),
      Control(kIdClosesGump, CheckBox, "Closes gump", {70, 114, 60, 10}),
      Static("Page to open :", {15, 145, 53, 10}),
      Control(kIdPageToOpen, DropDownList, {}, {70, 145, 65, 168}),
  };
  t.controls.insert(t.controls.end(), rest.begin(), rest.end());
  AppendControls(t.controls, TooltipRow(5, 80, 160));
  AppendControls(t.controls, {
                                 Control(kIdOk, DefaultButton, "OK", {74, 179, 50, 14}),
                                 Control(kIdCancel, Button, "Cancel", {127, 179, 50, 14}),
                             });
  return t;
}

// The number first, so typing one is what the picker opens for.
DialogTemplate HuePickerDialog() {
  // Hue field, name label and grid, then OK and Cancel, at a fixed size of 281 x 197.
  DialogTemplate t{DialogHuePicker, "Select Hue", 281, 197, kFontName, kPointSize, {}};
  t.controls = {
      Static("Hue :", {5, 7, 20, 10}),
      Control(kIdHueNumber, Edit, {}, {27, 5, 36, 12}, kNumberField),
      Control(kIdHueName, Label, {}, {70, 7, 205, 10}),
      Control(kIdHueGrid, ListBox, {}, {5, 22, 271, 150}, FlagBorder | FlagVScroll),
      Control(kIdOk, DefaultButton, "OK", {165, 178, 50, 14}),
      Control(kIdCancel, Button, "Cancel", {221, 178, 50, 14}),
  };
  return t;
}

// The server elements' dialogs share the first rows' layout: the coordinate
// group, then rows 15 units apart, then the tooltip, OK and Cancel.
constexpr int kFirstRow = 55;
// Row tops therefore run 55, 70, 85 and so on.
constexpr int kRowStep = 15;

// The tooltip row, then OK and Cancel under it.
void AppendTooltipAndOkCancel(DialogTemplate& t, int tooltipTop) {
  // With the field at 70, TooltipRow gives the label a width of 62.
  AppendControls(t.controls, TooltipRow(5, 70, tooltipTop));
  const int top = tooltipTop + 20;
  t.controls.push_back(Control(kIdOk, DefaultButton, "OK", {65, top, 50, 14}));
  t.controls.push_back(Control(kIdCancel, Button, "Cancel", {121, top, 50, 14}));
  t.height = top + 19;
}

void Append(DialogTemplate& t, const std::vector<DialogControl>& controls) {
  t.controls.insert(t.controls.end(), controls.begin(), controls.end());
}

// A labelled image id entry on one row: field, arrows, ">>" and the hidden copy.
void AppendImageIdRow(DialogTemplate& t, int top, std::string_view label, int field, int copy,
                      int spin, int browse) {
  // Shared by the field and its hidden copy.
  const DialogRect fieldRect{70, top, 36, 10};
  Append(t, {
                Static(label, {5, top, 62, 10}),
                Control(field, Edit, {}, fieldRect, kNumberField),
                Arrows(spin, {95, top, 11, 10}, kImageIdRange),
                Control(browse, Button, ">>", {106, top, 15, 10}),
                HiddenCopy(copy, fieldRect),
            });
}

// A labelled number with writing arrows on one row.
void AppendNumberRow(DialogTemplate& t, int top, std::string_view label, int field, int spin,
                     ControlRange range) {
  // Unlike image id arrows, these arrows carry kWritingSpin.
  Append(t, {
                Static(label, {5, top, 62, 10}),
                Control(field, Edit, {}, {70, top, 36, 10}, kNumberField),
                Arrows(spin, {95, top, 11, 10}, range, kWritingSpin),
            });
}

// One image row at 55, tooltip at 70 and buttons at 90, giving a height of 109.
DialogTemplate TiledImageDialog() {
  DialogTemplate t{DialogTiledImage, "Tiled Image Properties", 182, 0, kFontName, kPointSize, {}};
  AppendCoordinateGroup(t.controls, {});
  AppendImageIdRow(t, kFirstRow, "Gump Image ID :", kIdTiledImage, kIdTiledImageCopy, kIdImageSpin,
                   kIdBrowse);
  AppendTooltipAndOkCancel(t, kFirstRow + kRowStep);
  return t;
}

// Only the coordinate group: tooltip at 55 and buttons at 75, giving a height of 94.
DialogTemplate AlphaRegionDialog() {
  DialogTemplate t{DialogAlphaRegion, "Alpha Region Properties", 182, 0, kFontName, kPointSize, {}};
  AppendCoordinateGroup(t.controls, {});
  AppendTooltipAndOkCancel(t, kFirstRow);
  return t;
}

// Check boxes and radio buttons; a radio has a group row as well.
DialogTemplate SwitchDialog(int dialogId, std::string_view title, bool radio) {
  DialogTemplate t{dialogId, title, 182, 0, kFontName, kPointSize, {}};
  AppendCoordinateGroup(t.controls, {});
  // Rows at 55, 70 and 85, with the initially checked box sharing the switch id row. The check box
  // dialog ends with the tooltip at 100 and a height of 139. The radio dialog adds a group row at
  // 100, moving the tooltip to 115 and the height to 154.
  int top = kFirstRow;
  AppendImageIdRow(t, top, "Off Image ID :", kIdOffImage, kIdOffImageCopy, kIdOffSpin,
                   kIdOffBrowse);
  top += kRowStep;
  AppendImageIdRow(t, top, "On Image ID :", kIdOnImage, kIdOnImageCopy, kIdOnSpin, kIdOnBrowse);
  top += kRowStep;
  AppendNumberRow(t, top, "Switch ID :", kIdSwitchId, kIdSwitchIdSpin, {0, 32767});
  t.controls.push_back(
      Control(kIdInitiallyChecked, CheckBox, "Initially &checked", {112, top, 65, 10}));
  if (radio) {
    top += kRowStep;
    AppendNumberRow(t, top, "Group :", kIdGroup, kIdGroupSpin, {0, 32767});
  }
  AppendTooltipAndOkCancel(t, top + kRowStep);
  return t;
}

// Rows at 55, 72 and 87 rather than the 15-unit step. The tooltip at 102 gives a height of 141.
DialogTemplate TextEntryDialog() {
  DialogTemplate t{DialogTextEntry, "Text Entry Properties", 182, 0, kFontName, kPointSize, {}};
  AppendCoordinateGroup(t.controls, {});
  Append(t, {
                Static("Text :", {5, 55, 25, 10}),
                Control(kIdEntryText, Edit, {}, {35, 55, 140, 12}, kTextField),
                Static("Color:", {5, 72, 25, 10}),
                Control(kIdHue, Edit, {}, {65, 72, 38, 10}, FlagDigitsOnly | FlagBorder),
                Arrows(kIdImageSpin, {101, 72, 11, 10}, {0, 100}, kWritingSpin),
                Control(kIdHueSwatch, OwnerDrawn, {}, {35, 72, 25, 10}, FlagDisabled | FlagFlat),
                Static("Entry ID :", {110, 72, 33, 10}),
                Control(kIdEntryId, Edit, {}, {143, 72, 32, 10}, kNumberField),
                Arrows(kIdEntryIdSpin, {164, 72, 11, 10}, {0, 32767}, kWritingSpin),
                Control(kIdLimitLength, CheckBox, "&Limit length to", {5, 87, 60, 10}),
                Control(kIdLimit, Edit, {}, {65, 87, 38, 10}, kNumberField),
                Arrows(kIdLimitSpin, {101, 87, 11, 10}, {1, 239}, kWritingSpin),
                Static("characters", {110, 87, 60, 10}),
            });
  AppendTooltipAndOkCancel(t, 102);
  return t;
}

// The scroll bar list of both HTML dialogs.
void AppendBackgroundAndScrollbar(DialogTemplate& t, int top) {
  Append(t, {
                Control(kIdHtmlBackground, CheckBox, "&Background", {5, top, 55, 10}),
                Static("Scroll bar :", {65, top, 38, 10}),
                Control(kIdScrollbar, DropDownList, {}, {105, top, 70, 50}),
            });
}

// Multi-line text 50 high from y 55, the background and scroll bar row at 110 and the tooltip at
// 125, giving a height of 164.
DialogTemplate HtmlDialog() {
  DialogTemplate t{DialogHtml, "HTML Properties", 182, 0, kFontName, kPointSize, {}};
  AppendCoordinateGroup(t.controls, {});
  Append(t,
         {
             Static("Text :", {5, 55, 25, 10}),
             Control(kIdHtmlText, MultiLineEdit, {}, {35, 55, 140, 50}, FlagBorder | FlagVScroll),
         });
  AppendBackgroundAndScrollbar(t, 110);
  AppendTooltipAndOkCancel(t, 125);
  return t;
}

// Number row at 55, background row at 70, colour row at 85 and tooltip at 100, giving a height of
// 139.
DialogTemplate LocalizedHtmlDialog() {
  DialogTemplate t{
      DialogLocalizedHtml, "Localized HTML Properties", 182, 0, kFontName, kPointSize, {}};
  AppendCoordinateGroup(t.controls, {});
  Append(t, {
                Static("Cliloc Number :", {5, 55, 55, 10}),
                Control(kIdCliloc, Edit, {}, {65, 55, 50, 10}, kNumberField),
            });
  AppendBackgroundAndScrollbar(t, 70);
  Append(t,
         {
             Control(kIdColoured, CheckBox, "C&olor :", {5, 85, 55, 10}),
             Control(kIdColour, Edit, {}, {65, 85, 38, 10}, kNumberField),
             Arrows(kIdColourSpin, {101, 85, 11, 10}, {0, 32767}, kWritingSpin),
             Control(kIdColourSwatch, OwnerDrawn, {}, {106, 85, 25, 10}, FlagDisabled | FlagFlat),
             Control(kIdChooseColour, Button, "...", {135, 85, 15, 10}),
         });
  AppendTooltipAndOkCancel(t, 100);
  return t;
}

// Text of the About dialog's read-only credits box.
constexpr std::string_view kCredits =
    "Thanks to\n"
    "Orrin Vale, for publishing the details of the client's files,\n"
    "and Maela Thorn, for testing.\n"
    "\n"
    "Release notes\n"
    "This version saves a gump as a design (.mgump) to load it later, "
    "and exports it to an .ini script, which it can load as well.\n"
    "The export covers every kind of item: texts, gump images, tile images, "
    "resize images and buttons.";

// The layout is our own: the lines stacked in the upper half, the credits
// below them and OK centred at the bottom.
DialogTemplate AboutDialog() {
  // Fixed size of 221 x 200 with no coordinate group.
  DialogTemplate t{DialogAbout, "About", 221, 200, kFontName, kPointSize, {}};
  // Each line is an unnamed centred label 9 high, spanning x 5 to 216.
  auto line = [](std::string_view text, int top) {
    return Control(kUnnamedControl, CentredLabel, text, {5, top, 211, 9});
  };
  // Among the text controls, only the client line and the credits box have ids; the client line
  // has no text in the template.
  t.controls = {
      line("Morvane, 2024 - 2025", 7),
      line("v 0.2", 17),
      line("by Kestrin", 31),
      line("kestrin@morvane.example.org", 41),
      line("https://morvane.example.org/", 51),
      line("Please send me an e-mail with your comments.", 65),
      line("Released 14 March 2025", 75),
      Control(kIdAboutClient, CentredLabel, {}, {5, 89, 211, 9}),
      Control(kIdCredits, MultiLineEdit, kCredits, {10, 102, 201, 70},
              FlagCentred | FlagReadOnly | FlagBorder | FlagVScroll),
      Control(kIdOk, DefaultButton, "OK", {85, 179, 50, 14}),
  };
  return t;
}

// Built in this order; FindDialogTemplate returns the first template with a matching id.
std::vector<DialogTemplate> MakeTemplates() {
  std::vector<DialogTemplate> all;
  all.push_back(TextDialog());
  all.push_back(ImageDialog(DialogGumpImage, "Gump Image Properties", "Gump Image ID :", 7,
                            kIdGumpImage, kIdGumpImageCopy, false));
  all.push_back(SelectImageDialog());
  all.push_back(ImageDialog(DialogTileImage, "Tile Image Properties", "Tile Image ID :", 5,
                            kIdTileImage, kIdTileImageCopy, true));
  all.push_back(ResizeImageDialog());
  all.push_back(ButtonDialog());
  all.push_back(AboutDialog());
  all.push_back(HuePickerDialog());
  all.push_back(TiledImageDialog());
  all.push_back(AlphaRegionDialog());
  all.push_back(SwitchDialog(DialogCheckbox, "Check Box Properties", false));
  all.push_back(SwitchDialog(DialogRadio, "Radio Button Properties", true));
  all.push_back(TextEntryDialog());
  all.push_back(HtmlDialog());
  all.push_back(LocalizedHtmlDialog());
  return all;
}

}  // namespace

// Built on the first call through a function-local static, which C++ initializes once even under
// concurrent first calls. The reference stays valid for the rest of the program.
const std::vector<DialogTemplate>& DialogTemplates() {
  static const std::vector<DialogTemplate> templates = MakeTemplates();
  return templates;
}

// Linear search that returns nullptr for an unknown id. The result points into the static vector.
const DialogTemplate* FindDialogTemplate(int id) {
  const auto& all = DialogTemplates();
  const auto it =
      std::find_if(all.begin(), all.end(), [id](const DialogTemplate& t) { return t.id == id; });
  return it == all.end() ? nullptr : &*it;
}

// The label width is fieldLeft - labelLeft - 3, leaving a 3-unit gap, so (5, 70) gives 62. Every
// tooltip field is 50 wide and has the id kIdTooltip.
std::vector<DialogControl> TooltipRow(int labelLeft, int fieldLeft, int top) {
  return {
      Static("Tooltip :", {labelLeft, top, fieldLeft - labelLeft - 3, 10}),
      Control(kIdTooltip, Edit, {}, {fieldLeft, top, 50, 10}, kNumberField),
  };
}

const DialogControl* FindControl(const DialogTemplate& dialog, int id) {
  // Many labels share kUnnamedControl, so that id is never looked up. Otherwise the first control
  // with the id is returned, as a pointer into dialog.controls that stays valid while that vector
  // is unchanged.
  if (id == kUnnamedControl) {
    return nullptr;
  }
  const auto it = std::find_if(dialog.controls.begin(), dialog.controls.end(),
                               [id](const DialogControl& c) { return c.id == id; });
  return it == dialog.controls.end() ? nullptr : &*it;
}
