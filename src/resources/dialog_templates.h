#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The dialogs' layouts as data, in dialog units: a horizontal unit is a
// quarter of the dialog font's average character width, a vertical unit an
// eighth of its height. template_builder turns one into widgets.

enum DialogTemplateId : int {
  DialogText = 105,
  DialogGumpImage = 107,
  DialogSelectImage = 110,
  DialogTileImage = 111,
  DialogResizeImage = 112,
  DialogButton = 116,
  DialogAbout = 119,
  DialogHuePicker = 150,
  // The server elements beyond the first set.
  DialogTiledImage = 160,
  DialogAlphaRegion = 161,
  DialogCheckbox = 162,
  DialogRadio = 163,
  DialogTextEntry = 164,
  DialogHtml = 165,
  DialogLocalizedHtml = 166,
};

// Labels and group boxes that no code addresses.
inline constexpr int kUnnamedControl = -1;

// Control ids the dialogs address.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdText = 1003;
inline constexpr int kIdHue = 1008;
inline constexpr int kIdImageSpin = 1009;  // also the hue spin of the text dialog
inline constexpr int kIdX = 1010;
inline constexpr int kIdXSpin = 1011;
inline constexpr int kIdY = 1012;
inline constexpr int kIdYSpin = 1013;
inline constexpr int kIdWidth = 1014;
inline constexpr int kIdHueSwatch = 1015;   // text dialog
inline constexpr int kIdButtonCode = 1015;  // button dialog
inline constexpr int kIdWidthSpin = 1016;
inline constexpr int kIdHeight = 1017;
inline constexpr int kIdHeightSpin = 1018;
inline constexpr int kIdSpecifySize = 1019;     // text dialog
inline constexpr int kIdButtonCodeSpin = 1019;  // button dialog
inline constexpr int kIdGumpImage = 1020;
inline constexpr int kIdPickerList = 1022;
inline constexpr int kIdPickerPreview = 1031;
inline constexpr int kIdBrowse = 1032;
inline constexpr int kIdGumpImageCopy = 1034;
inline constexpr int kIdPickerColour = 1035;
inline constexpr int kIdTileImage = 1036;
inline constexpr int kIdTileImageCopy = 1037;
inline constexpr int kIdFrameStyle = 1039;
inline constexpr int kIdUpImageCopy = 1046;
inline constexpr int kIdUpImage = 1047;
inline constexpr int kIdUpBrowse = 1048;
inline constexpr int kIdUpSpin = 1049;
inline constexpr int kIdDownImage = 1050;
inline constexpr int kIdDownSpin = 1051;
inline constexpr int kIdDownBrowse = 1052;
inline constexpr int kIdDownImageCopy = 1053;
inline constexpr int kIdPushButton = 1055;
inline constexpr int kIdPageButton = 1056;
inline constexpr int kIdButtonName = 1057;
inline constexpr int kIdClosesGump = 1058;
inline constexpr int kIdPageToOpen = 1060;
inline constexpr int kIdCredits = 1061;
inline constexpr int kIdAboutClient = 1062;  // the client read, filled in by the shell
// The tooltip's cliloc number, on every item dialog.
inline constexpr int kIdTooltip = 1200;
// The hue of a gump or tile image, the button opening the hue picker and the
// tile image's partial hue.
inline constexpr int kIdImageHue = 1201;
inline constexpr int kIdHuePickerButton = 1202;
inline constexpr int kIdPartialHue = 1203;
// The hue picker: the number typed or picked, the picked hue's name and the swatches.
inline constexpr int kIdHueNumber = 1204;
inline constexpr int kIdHueName = 1205;
inline constexpr int kIdHueGrid = 1206;
// The dialogs of the server elements beyond the first set.
inline constexpr int kIdTiledImage = 1300;
inline constexpr int kIdTiledImageCopy = 1301;
inline constexpr int kIdOffImage = 1302;
inline constexpr int kIdOffImageCopy = 1303;
inline constexpr int kIdOffSpin = 1304;
inline constexpr int kIdOffBrowse = 1305;
inline constexpr int kIdOnImage = 1306;
inline constexpr int kIdOnImageCopy = 1307;
inline constexpr int kIdOnSpin = 1308;
inline constexpr int kIdOnBrowse = 1309;
inline constexpr int kIdInitiallyChecked = 1310;
inline constexpr int kIdSwitchId = 1311;
inline constexpr int kIdSwitchIdSpin = 1312;
inline constexpr int kIdGroup = 1313;
inline constexpr int kIdGroupSpin = 1314;
inline constexpr int kIdEntryId = 1315;
inline constexpr int kIdEntryIdSpin = 1316;
inline constexpr int kIdEntryText = 1317;
inline constexpr int kIdLimitLength = 1318;
inline constexpr int kIdLimit = 1319;
inline constexpr int kIdLimitSpin = 1320;
inline constexpr int kIdHtmlText = 1321;
inline constexpr int kIdHtmlBackground = 1322;
inline constexpr int kIdScrollbar = 1323;
inline constexpr int kIdCliloc = 1324;
inline constexpr int kIdColoured = 1325;
inline constexpr int kIdColour = 1326;
inline constexpr int kIdColourSpin = 1327;
inline constexpr int kIdColourSwatch = 1328;
inline constexpr int kIdChooseColour = 1329;

enum class ControlKind : uint8_t {
  Label,          // static text, left-aligned
  CentredLabel,   // static text, centred
  Edit,           // single-line edit
  MultiLineEdit,  // multi-line edit (flags say read-only, scroll bar)
  Spin,           // up/down arrows attached to the control just before it
  Button,
  DefaultButton,
  CheckBox,
  RadioButton,
  DropDownList,  // not editable; the height includes the dropped list
  ListBox,
  OwnerDrawn,  // an area its dialog paints: swatch, preview
  GroupBox,
};

enum ControlFlag : uint32_t {
  FlagDisabled = 1u << 0,
  FlagHidden = 1u << 1,
  FlagRightAligned = 1u << 2,
  FlagCentred = 1u << 3,
  FlagDigitsOnly = 1u << 4,
  FlagReadOnly = 1u << 5,
  FlagBorder = 1u << 6,
  FlagAutoHScroll = 1u << 7,
  FlagVScroll = 1u << 8,
  FlagTextLeft = 1u << 9,  // check box with its text left of the box
  FlagGroupStart = 1u << 10,
  FlagFlat = 1u << 11,
  FlagSorted = 1u << 12,           // list box
  FlagTabStops = 1u << 13,         // list box: a tab stop every kListTabStop units
  FlagNotifySelection = 1u << 14,  // list box reports selection changes
  FlagSpinSetsBuddy = 1u << 15,    // the spin's steps are written into its field
  FlagSpinWraps = 1u << 16,
};

inline constexpr int kListTabStop = 32;

struct DialogRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A spin's inclusive range, low to high.
struct ControlRange {
  int low = 0;
  int high = 0;
};

struct DialogControl {
  int id = kUnnamedControl;
  ControlKind kind = ControlKind::Label;
  // With '&' mnemonics as the platform reads them ("&&" is a literal '&').
  std::string_view text;
  DialogRect rect;
  uint32_t flags = 0;
  ControlRange range;  // spins only

  bool Has(uint32_t flag) const { return (flags & flag) != 0; }
};

struct DialogTemplate {
  int id = 0;
  std::string_view title;
  int width = 0;
  int height = 0;
  std::string_view fontName;
  int pointSize = 0;
  // Template order, which is also the tab order.
  std::vector<DialogControl> controls;
};

// Every dialog template, in id order.
const std::vector<DialogTemplate>& DialogTemplates();

// The template with that id, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);

// The control with that id in a template, or nullptr; unnamed controls are
// not found.
const DialogControl* FindControl(const DialogTemplate& dialog, int id);

// The tooltip row of an item dialog, its label at `labelLeft` and its field
// at `fieldLeft`, `top` units down: a row of its own, 15 units high with the
// gap below it.
std::vector<DialogControl> TooltipRow(int labelLeft, int fieldLeft, int top);
