#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/client_data.h"
#include "dialogs/rules/dialog_message.h"
#include "document/document.h"

// The property dialogs of the server elements beyond the first set: tiled
// image, alpha region, check box and radio button, text entry, HTML and
// localized HTML. Each OK either rewrites the fields of `item` its element
// uses, its tooltip among them, keeping the others (the selection), or
// refuses with the first check that failed and leaves `item` alone. The
// tooltip field is checked last.

inline constexpr const char* kTiledImageDialogTitle = "Tiled Image Properties";
inline constexpr const char* kAlphaRegionDialogTitle = "Alpha Region Properties";
inline constexpr const char* kCheckboxDialogTitle = "Check Box Properties";
inline constexpr const char* kRadioDialogTitle = "Radio Button Properties";
inline constexpr const char* kTextEntryDialogTitle = "Text Entry Properties";
inline constexpr const char* kHtmlDialogTitle = "HTML Properties";
inline constexpr const char* kLocalizedHtmlDialogTitle = "Localized HTML Properties";

// The client's own images of a check box and a radio button, offered to a new one.
inline constexpr uint32_t kCheckboxOffImage = 210;
inline constexpr uint32_t kCheckboxOnImage = 211;
inline constexpr uint32_t kRadioOffImage = 208;
inline constexpr uint32_t kRadioOnImage = 209;

// The largest number an id, group or cliloc field takes: the item keeps them
// as signed 32-bit values.
inline constexpr int64_t kMaxElementNumber = 2147483647;
// Hues are 16-bit numbers wherever the layout carries them.
inline constexpr int64_t kMaxEntryHue = 65535;

// An id no push button, check box, radio button or text entry of the design
// has yet: one above the largest. Servers that keep the three kinds of id
// in one table (POL) then never see a clash.
int32_t NextFreeElementId(const Document& document);

// The item Insert hands to the dialog of a kind of this set: the client's
// images for check boxes and radio buttons, a free switch or entry id, and
// a size to start from for the kinds that have one. Any other kind gets an
// item of that type, all else zero.
GumpItem NewElement(ItemType type, const Document& document);

// Position and size, as typed. A sized element must be at least 1 x 1.
struct AreaValues {
  std::string x;
  std::string y;
  std::string width;
  std::string height;
};
// Sets the item's position and size as read, or refuses a size below 1 x 1
// ("Width and height must be at least 1 !") under `title`.
std::optional<DialogMessage> ReadElementArea(const AreaValues& values, const char* title,
                                             GumpItem& item);

struct TiledImageValues {
  AreaValues area;
  std::string imageId;
  std::string tooltip;
};
// Refuses an id without a gump image, then a size below 1 x 1.
std::optional<DialogMessage> AcceptTiledImageDialog(const ClientData& data,
                                                    const TiledImageValues& values, GumpItem& item);

struct AlphaRegionValues {
  AreaValues area;
  std::string tooltip;
};
// Refuses a size below 1 x 1.
std::optional<DialogMessage> AcceptAlphaRegionDialog(const AlphaRegionValues& values,
                                                     GumpItem& item);

// Check boxes and radio buttons; `item.type` tells which.
struct SwitchValues {
  std::string x;
  std::string y;
  std::string offImageId;
  std::string onImageId;
  std::string switchId;
  std::string group;  // radio buttons only
  bool checked = false;
  std::string tooltip;
};
// In order: the off image, the on image, the switch id and, for a radio
// button, the group. The size becomes the off image's.
std::optional<DialogMessage> AcceptSwitchDialog(const ClientData& data, const SwitchValues& values,
                                                GumpItem& item);

// The text entry's hue field works as the Text dialog's: the spin steps
// through 0 to 100 and its swatch shows the hue the spin stands on. A typed
// hue is taken as it is up to 65535 (an imported entry keeps its hue);
// beyond, or with the field empty, the spin's position is taken.
int32_t TextEntryHue(std::string_view hueField, int32_t lastPosition);

struct TextEntryValues {
  AreaValues area;
  std::string text;  // 8-bit, as stored
  std::string hue;
  int32_t lastHuePosition = 0;
  std::string entryId;
  bool limited = false;
  std::string limit;
  std::string tooltip;
};
// In order: the size, the entry id, then with a limit: 1 to 239, and no
// shorter than the initial text. Without one, the item's limit becomes 0.
std::optional<DialogMessage> AcceptTextEntryDialog(const TextEntryValues& values, GumpItem& item);
