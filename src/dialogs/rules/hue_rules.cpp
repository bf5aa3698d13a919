/*
 * Maps hue numbers to hues.mul records under gump or tile numbering, writes swatch tooltips, and
 * reads the picker's number field on opening and on OK. AcceptPickedHue relies on
 * RecordForHueNumber to tell whether a number names a record, and HuePickerUnavailable reports why
 * the button cannot open.
 */
#include "dialogs/rules/hue_rules.h"

#include <limits>

#include "data/hues.h"
#include "dialogs/rules/field_rules.h"

uint32_t HueNumberForRecord(HueNumbering numbering, uint32_t record) {
  // Tile numbering is one above the record: record 0 is hue 1, because a tile's 0 means no hue.
  return numbering == HueNumbering::Tile ? record + 1 : record;
}

std::optional<uint32_t> RecordForHueNumber(HueNumbering numbering, uint64_t number,
                                           uint32_t records) {
  // With 3000 records, tile hue 3000 is record 2999 and 3001 names nothing; gump hues 0 and 1 name
  // nothing, 2 is record 2.
  if (number < kFirstHueNumber(numbering)) {
    return std::nullopt;
  }
  if (numbering == HueNumbering::Tile) {
    --number;
  }
  if (number >= records) {
    return std::nullopt;
  }
  return static_cast<uint32_t>(number);
}

std::string HueSwatchTip(uint32_t number, std::string_view name) {
  std::string tip = std::to_string(number);
  if (!name.empty()) {
    tip += ": ";
    tip += name;
  }
  return tip;
}

uint32_t HuePickerOpening(std::string_view hueField) {
  const std::optional<int64_t> number = ParseFieldNumber(hueField, false);
  // Non-digit text and numbers past 32 bits, saturated ones included, open on 0.
  if (!number || *number > std::numeric_limits<uint32_t>::max()) {
    return 0;
  }
  return static_cast<uint32_t>(*number);
}

std::optional<uint32_t> AcceptPickedHue(HueNumbering numbering, std::string_view numberField,
                                        uint32_t records, std::optional<DialogMessage>& refusal) {
  // An emptied field is no hue, as in the item's own hue field.
  const std::optional<int64_t> number = ParseFieldNumber(numberField, false);
  // The field is parsed first but the empty case is decided here, since parsing gives nothing for
  // both empty and non-digit text.
  if (numberField.empty()) {
    return 0;
  }
  // A number below the first hue is taken without looking at the table: gump "1" is handed back as
  // 1, no hue.
  if (number && *number < kFirstHueNumber(numbering)) {
    return static_cast<uint32_t>(*number);
  }
  // Non-digit text and numbers beyond the table both bring the same refusal.
  if (!number || !RecordForHueNumber(numbering, static_cast<uint64_t>(*number), records)) {
    refusal = DialogMessage{"Hue doesn't exist !", kHuePickerTitle};
    return std::nullopt;
  }
  return static_cast<uint32_t>(*number);
}

std::optional<std::string> HuePickerUnavailable(const ClientData& data) {
  // A missing table and an empty one are told apart so the greyed button can say which.
  if (data.hues == nullptr) {
    return std::string(kHueFileName) + " is missing";
  }
  if (data.hues->empty()) {
    return std::string(kHueFileName) + " holds no hue";
  }
  return std::nullopt;
}
