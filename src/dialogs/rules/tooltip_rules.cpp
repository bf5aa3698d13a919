/*
 * Turns the tooltip field into a cliloc number. An empty field means 0, and a parsed number is
 * accepted up to kMaxTooltipCliloc. ReadTooltipInto either stores the number in the item or
 * returns the refusal message that every dialog shares.
 */
#include "dialogs/rules/tooltip_rules.h"

#include "dialogs/rules/field_rules.h"
#include "document/document.h"

std::optional<int32_t> ReadTooltipField(std::string_view fieldText) {
  if (fieldText.empty()) {
    return 0;
  }
  const std::optional<int64_t> number = ParseFieldNumber(fieldText, false);
  // The upper bound keeps the value within int32 for the cast below.
  if (!number || *number > kMaxTooltipCliloc) {
    return std::nullopt;
  }
  return static_cast<int32_t>(*number);
}

DialogMessage TooltipRefusal(const char* dialogTitle) {
  return DialogMessage{"Tooltip must be a cliloc number up to 2147483647 (0 for none) !",
                       dialogTitle};
}

std::optional<DialogMessage> ReadTooltipInto(std::string_view fieldText, const char* dialogTitle,
                                             GumpItem& item) {
  const std::optional<int32_t> tooltip = ReadTooltipField(fieldText);
  if (!tooltip) {
    return TooltipRefusal(dialogTitle);
  }
  item.tooltip = *tooltip;
  return std::nullopt;
}
