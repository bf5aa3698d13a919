#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/client_data.h"
#include "dialogs/rules/dialog_message.h"

// The hue picker over hues.mul's records, and the "Hues..." button that opens it.

inline constexpr const char* kHuePickerTitle = "Select Hue";

// How an item numbers the records: a gump image's hue H is record H, a tile
// image's hue H record H - 1 (its 0 is no hue, and its partial flag is kept
// apart from the number).
enum class HueNumbering { Gump, Tile };

// The lowest number that hues an item; the numbers below it show the image
// unhued. The client leaves a gump image of hue 0 or 1 as it is, so records 0
// and 1 can hue no gump image.
constexpr uint32_t kFirstHueNumber(HueNumbering numbering) {
  return numbering == HueNumbering::Gump ? 2 : 1;
}

// The hue number an item of that numbering takes for a record.
uint32_t HueNumberForRecord(HueNumbering numbering, uint32_t record);

// The record a hue number names in a table of `records` records; nothing for
// a number that names none (one below kFirstHueNumber, or beyond the table).
std::optional<uint32_t> RecordForHueNumber(HueNumbering numbering, uint64_t number,
                                           uint32_t records);

// A swatch's tooltip: "number: name", or the number alone for a nameless record.
std::string HueSwatchTip(uint32_t number, std::string_view name);

// The number the picker opens on for an item's hue field: its number, 0
// when the field holds none.
uint32_t HuePickerOpening(std::string_view hueField);

// The picker's OK: the number field read as the hue handed back, a number
// below kFirstHueNumber (no hue; an empty field is 0) or one naming a record; otherwise "Hue
// doesn't exist !" in `refusal`.
std::optional<uint32_t> AcceptPickedHue(HueNumbering numbering, std::string_view numberField,
                                        uint32_t records, std::optional<DialogMessage>& refusal);

// Why the "Hues..." button is greyed, or nothing when the picker can open:
// the client folder lacks hues.mul, or the file holds no hue.
std::optional<std::string> HuePickerUnavailable(const ClientData& data);
