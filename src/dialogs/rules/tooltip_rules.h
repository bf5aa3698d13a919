#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "dialogs/rules/dialog_message.h"

struct GumpItem;

// The tooltip field every item dialog has: the cliloc number of the text the
// client shows over the element, 0 (or an empty field) for none.

// Cliloc numbers are kept as signed 32-bit values, as the layout sends them.
inline constexpr int64_t kMaxTooltipCliloc = 2147483647;

// The number the item keeps, or nothing when the field holds no number from
// 0 to kMaxTooltipCliloc.
std::optional<int32_t> ReadTooltipField(std::string_view fieldText);

// OK with a field ReadTooltipField refuses: the message under the dialog's title.
DialogMessage TooltipRefusal(const char* dialogTitle);

// Every dialog's tooltip check: the field read into item.tooltip, or the
// refusal under `dialogTitle` with the item as it was.
std::optional<DialogMessage> ReadTooltipInto(std::string_view fieldText, const char* dialogTitle,
                                             GumpItem& item);
