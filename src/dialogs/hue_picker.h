#pragma once

#include <cstdint>
#include <optional>

#include "dialogs/rules/hue_rules.h"

class DialogRunner;
class HueTable;
class QWidget;

// "Select Hue", modal over `owner`: every record of `hues` as a swatch of its
// 32 colours with its hue number under it (number and name as its tooltip),
// in rows that scroll, and a number field. The picker opens on `current`,
// selected and scrolled to; typing a number selects its swatch, clicking a
// swatch puts its number in the field, a double click takes it at once.
// Gives the hue number in the item's `numbering`, or nothing on Cancel.
std::optional<uint32_t> RunHuePicker(QWidget* owner, DialogRunner& runner, const HueTable& hues,
                                     HueNumbering numbering, uint32_t current);
