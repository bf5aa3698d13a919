/*
 * Holds the rules of the Button dialog apart from its widgets. ButtonControlsFor maps a kind to
 * the controls it enables. OpenButtonDialog turns a stored item into the values the dialog opens
 * with. AcceptButtonDialog checks the typed values in a fixed order into a fresh record; only
 * Finish copies that record into the item, after the tooltip has been read, so a refusal at any
 * step leaves the item unchanged.
 */
#include "dialogs/rules/button_rules.h"

#include "dialogs/rules/field_rules.h"
#include "dialogs/rules/image_id_rules.h"
#include "dialogs/rules/tooltip_rules.h"

namespace {

DialogMessage ButtonMessage(const char* text) {
  return DialogMessage{text, kButtonDialogTitle};
}

// The last check, the tooltip, then the built record replaces the item.
std::optional<DialogMessage> Finish(const ButtonDialogValues& values, GumpItem& built,
                                    GumpItem& item) {
  // The tooltip is read into the built record; on a refusal the function returns before the item
  // is overwritten.
  if (std::optional<DialogMessage> refusal =
          ReadTooltipInto(values.tooltip, kButtonDialogTitle, built)) {
    return refusal;
  }
  item = built;
  return std::nullopt;
}

}  // namespace

ButtonControlsEnabled ButtonControlsFor(ButtonKind kind) {
  // The two kinds enable disjoint controls: a push button gets only the identifier, a page button
  // only the page list.
  return kind == ButtonKind::Push ? ButtonControlsEnabled{true, false}
                                  : ButtonControlsEnabled{false, true};
}

std::string PageListLine(int page) {
  return "Page " + std::to_string(page);
}

ButtonDialogOpening OpenButtonDialog(const ClientData& data, const Document& document,
                                     const GumpItem& item) {
  ButtonDialogOpening opening;
  opening.upImageId = item.imageId;
  opening.downImageId = item.downImageId;
  // The size shown is that of the up-state image.
  opening.size = ShownImageSize(data.gumpIndex, item.imageId);
  opening.x = item.x;
  opening.y = item.y;
  opening.closesGump = item.closesGump != 0;
  opening.tooltip = item.tooltip;
  if (item.type == ItemPageButton) {
    opening.kind = ButtonKind::Page;
    // A stored page outside 0 to kPageCount-1 opens with no line selected: with ten pages, a param
    // of 12 gives -1.
    opening.pageLine = item.param >= 0 && item.param < kPageCount ? item.param : -1;
  } else {
    opening.kind = ButtonKind::Push;
    // A push button's param holds its code, not a page, so the page list opens on its first line.
    opening.pageLine = 0;
  }
  // A page button's param is a page, not a code, so it is offered a fresh identifier, as is a push
  // button without a name.
  if (item.type == ItemPageButton || item.name.empty()) {
    const ButtonIdentifier offered =
        MakeDefaultButtonIdentifier(document, kDefaultButtonBaseName, kMaxButtonNameLength);
    opening.name = offered.name;
    opening.code = offered.code;
  } else {
    opening.name = item.name;
    // The code is kept in the signed param and is read back here through an unsigned cast.
    opening.code = static_cast<uint32_t>(item.param);
  }
  return opening;
}

std::optional<DialogMessage> AcceptButtonDialog(const ClientData& data, const Document& document,
                                                const ButtonDialogValues& values, GumpItem& item) {
  // Built from a default record, so every field not set below takes GumpItem's default value
  // rather than the item's old one.
  GumpItem built;

  const std::optional<uint32_t> up = ReadExistingImageId(data.gumpIndex, values.upImageId);
  if (!up) {
    return ButtonMessage("Gump image (up-state) doesn't exist !");
  }
  // Width and height come from the up-state image, not from any typed value.
  const ImageSize size = ShownImageSize(data.gumpIndex, *up);
  built.imageId = *up;
  built.x = ReadSignedField(values.x);
  built.y = ReadSignedField(values.y);
  built.width = size.width;
  built.height = size.height;

  const std::optional<uint32_t> down = ReadExistingImageId(data.gumpIndex, values.downImageId);
  if (!down) {
    return ButtonMessage("Gump image (down-state) doesn't exist !");
  }
  built.downImageId = *down;

  if (values.kind == ButtonKind::Page) {
    built.type = ItemPageButton;
    // The page is checked only after both images exist, so an image refusal is shown first.
    if (values.pageLine < 0 || values.pageLine >= kPageCount) {
      return ButtonMessage("Please select a page to open when button is pressed !");
    }
    built.param = values.pageLine;
    return Finish(values, built, item);
  }

  built.type = ItemPushButton;
  // Length is checked before emptiness, and both before the name is looked up in the document.
  if (values.name.size() > kMaxButtonNameLength) {
    return ButtonMessage("Button identifier name is too long (max 15 chars allowed) !");
  }
  if (values.name.empty()) {
    return ButtonMessage("Button identifier name field is empty !");
  }
  if (ButtonNameTaken(document, values.name)) {
    return ButtonMessage("Button identifier name exists !");
  }
  built.name = values.name;
  // The code is stored into the signed param by a cast, and OpenButtonDialog reads it back with
  // the matching unsigned cast.
  const uint32_t code = ReadUnsignedField(values.code);
  if (ButtonCodeTaken(document, code)) {
    return ButtonMessage("Button identifier code exists !");
  }
  built.param = static_cast<int32_t>(code);
  built.closesGump = values.closesGump ? 1 : 0;
  return Finish(values, built, item);
}
