/*
 * Holds the rules of the element dialogs beyond text, images and buttons. They read a position and
 * size, choose default ids for new elements, and check and apply OK for the tiled image, alpha
 * region, switch and text entry dialogs. Each Accept function works on a copy of the item, returns
 * the first refusal, and writes the item only when every check has passed. The area, number and
 * tooltip readers are shared by these dialogs, so their refusals read alike.
 */
#include "dialogs/rules/element_rules.h"

#include <algorithm>

#include "dialogs/rules/field_rules.h"
#include "dialogs/rules/image_id_rules.h"
#include "dialogs/rules/text_rules.h"
#include "dialogs/rules/tooltip_rules.h"

namespace {

// An id, group or cliloc field: 0 to kMaxElementNumber; nothing when empty.
std::optional<int32_t> ReadElementNumber(std::string_view text) {
  // Text that does not parse gives nothing, and so does a number above kMaxElementNumber.
  const std::optional<int64_t> number = ParseFieldNumber(text, false);
  if (!number || *number > kMaxElementNumber) {
    return std::nullopt;
  }
  return static_cast<int32_t>(*number);
}

DialogMessage NumberRefusal(const std::string& what, const char* title) {
  // `what` names the field, for example "Switch ID" or "Group".
  return DialogMessage{what + " must be a number from 0 to 2147483647 !", title};
}

}  // namespace

std::optional<DialogMessage> ReadElementArea(const AreaValues& values, const char* title,
                                             GumpItem& item) {
  // Both sizes are read before either is checked, so one message covers a bad width, a bad height
  // or both.
  const int32_t width = ReadSizeField(values.width);
  const int32_t height = ReadSizeField(values.height);
  // A zero or negative size refuses before x or y is written, so the record passed in keeps its
  // position too.
  if (width < 1 || height < 1) {
    return DialogMessage{"Width and height must be at least 1 !", title};
  }
  item.x = ReadSignedField(values.x);
  item.y = ReadSignedField(values.y);
  item.width = width;
  item.height = height;
  return std::nullopt;
}

int32_t NextFreeElementId(const Document& document) {
  // Starting at 0 gives 1 for a design with no numbered elements.
  int64_t largest = 0;
  for (const GumpPage& page : document.pages) {
    for (const GumpItem& item : page) {
      switch (item.type) {
        case ItemPushButton:
          // Push buttons keep their code in param while switches and text entries use ident, so
          // all of them share one number space: a push button with code 7 and a checkbox with
          // ident 3 give 8.
          largest = std::max<int64_t>(largest, item.param);
          break;
        case ItemCheckbox:
        case ItemRadio:
        case ItemTextEntry:
          largest = std::max<int64_t>(largest, item.ident);
          break;
        default:
          break;
      }
    }
  }
  // A design using the largest id already gets nothing free above it; the
  // dialog's check on the number then has the last word.
  return static_cast<int32_t>(std::min<int64_t>(largest + 1, kMaxElementNumber));
}

GumpItem NewElement(ItemType type, const Document& document) {
  // Fields not set in the switch keep GumpItem's defaults.
  GumpItem item;
  item.type = type;
  switch (type) {
    case ItemTiledPic:
    case ItemAlphaRegion:
      // A tiled image and an alpha region start at 100 by 100.
      item.width = 100;
      item.height = 100;
      break;
    case ItemCheckbox:
      item.imageId = kCheckboxOffImage;
      item.downImageId = kCheckboxOnImage;
      // Each new switch or text entry gets the next free id from across all pages.
      item.ident = NextFreeElementId(document);
      break;
    case ItemRadio:
      item.imageId = kRadioOffImage;
      item.downImageId = kRadioOnImage;
      item.ident = NextFreeElementId(document);
      break;
    case ItemTextEntry:
      item.width = 100;
      item.height = 20;
      item.ident = NextFreeElementId(document);
      break;
    case ItemHtml:
    case ItemLocalizedHtml:
      item.width = 200;
      item.height = 100;
      break;
    default:
      break;
  }
  return item;
}

std::optional<DialogMessage> AcceptTiledImageDialog(const ClientData& data,
                                                    const TiledImageValues& values,
                                                    GumpItem& item) {
  // Unlike the Button dialog, the record starts as a copy of the item, so fields this dialog does
  // not show keep their values.
  GumpItem built = item;
  const std::optional<uint32_t> id = ReadExistingImageId(data.gumpIndex, values.imageId);
  if (!id) {
    // The image is checked before the area, so a missing image is reported first.
    return DialogMessage{"Gump image doesn't exist !", kTiledImageDialogTitle};
  }
  built.imageId = *id;
  if (std::optional<DialogMessage> refusal =
          ReadElementArea(values.area, kTiledImageDialogTitle, built)) {
    return refusal;
  }
  if (std::optional<DialogMessage> refusal =
          ReadTooltipInto(values.tooltip, kTiledImageDialogTitle, built)) {
    return refusal;
  }
  item = built;
  return std::nullopt;
}

std::optional<DialogMessage> AcceptAlphaRegionDialog(const AlphaRegionValues& values,
                                                     GumpItem& item) {
  GumpItem built = item;
  if (std::optional<DialogMessage> refusal =
          ReadElementArea(values.area, kAlphaRegionDialogTitle, built)) {
    return refusal;
  }
  if (std::optional<DialogMessage> refusal =
          ReadTooltipInto(values.tooltip, kAlphaRegionDialogTitle, built)) {
    return refusal;
  }
  item = built;
  return std::nullopt;
}

std::optional<DialogMessage> AcceptSwitchDialog(const ClientData& data, const SwitchValues& values,
                                                GumpItem& item) {
  // Radio or checkbox is taken from the item itself, not from the dialog; only a radio reads a
  // group.
  const bool radio = item.type == ItemRadio;
  const char* title = radio ? kRadioDialogTitle : kCheckboxDialogTitle;
  GumpItem built = item;
  const std::optional<uint32_t> off = ReadExistingImageId(data.gumpIndex, values.offImageId);
  if (!off) {
    return DialogMessage{"Gump image (off) doesn't exist !", title};
  }
  const std::optional<uint32_t> on = ReadExistingImageId(data.gumpIndex, values.onImageId);
  if (!on) {
    return DialogMessage{"Gump image (on) doesn't exist !", title};
  }
  const std::optional<int32_t> ident = ReadElementNumber(values.switchId);
  if (!ident) {
    return NumberRefusal("Switch ID", title);
  }
  // A checkbox keeps whatever group it already had in the copied record.
  if (radio) {
    const std::optional<int32_t> group = ReadElementNumber(values.group);
    if (!group) {
      return NumberRefusal("Group", title);
    }
    built.group = *group;
  }
  // Every check, the tooltip included, comes before any field but the group is written.
  if (std::optional<DialogMessage> refusal = ReadTooltipInto(values.tooltip, title, built)) {
    return refusal;
  }
  // The off image gives the size, as the up-state image does for a button.
  const ImageSize size = ShownImageSize(data.gumpIndex, *off);
  built.imageId = *off;
  built.downImageId = *on;
  built.ident = *ident;
  built.checked = values.checked ? 1 : 0;
  built.x = ReadSignedField(values.x);
  built.y = ReadSignedField(values.y);
  built.width = size.width;
  built.height = size.height;
  item = built;
  return std::nullopt;
}

int32_t TextEntryHue(std::string_view hueField, int32_t lastPosition) {
  // A number from 0 to kMaxEntryHue is used as typed; anything else, an empty field included,
  // falls back to ReduceHue of the last hue position.
  const std::optional<int64_t> number = ParseFieldNumber(hueField, false);
  if (number && *number <= kMaxEntryHue) {
    return static_cast<int32_t>(*number);
  }
  return ReduceHue(lastPosition);
}

std::optional<DialogMessage> AcceptTextEntryDialog(const TextEntryValues& values, GumpItem& item) {
  GumpItem built = item;
  if (std::optional<DialogMessage> refusal =
          ReadElementArea(values.area, kTextEntryDialogTitle, built)) {
    return refusal;
  }
  const std::optional<int32_t> ident = ReadElementNumber(values.entryId);
  if (!ident) {
    return NumberRefusal("Entry ID", kTextEntryDialogTitle);
  }
  // Cleared first, so an entry that is no longer limited stores 0.
  built.limit = 0;
  if (values.limited) {
    const std::optional<int64_t> limit = ParseFieldNumber(values.limit, false);
    // Accepted limits run from 1 to kMaxTextEntryLimit.
    if (!limit || *limit < 1 || *limit > kMaxTextEntryLimit) {
      return DialogMessage{"Length limit must be from 1 to 239 !", kTextEntryDialogTitle};
    }
    // The length is compared in bytes: with a limit of 5, "abcdef" is refused.
    if (values.text.size() > static_cast<std::size_t>(*limit)) {
      return DialogMessage{"Text is longer than the length limit !", kTextEntryDialogTitle};
    }
    built.limit = static_cast<int32_t>(*limit);
  }
  if (std::optional<DialogMessage> refusal =
          ReadTooltipInto(values.tooltip, kTextEntryDialogTitle, built)) {
    return refusal;
  }
  // The id, text and hue are written only after every check has passed; a text entry keeps its hue
  // in param.
  built.ident = *ident;
  built.text = values.text;
  built.param = TextEntryHue(values.hue, values.lastHuePosition);
  item = built;
  return std::nullopt;
}
