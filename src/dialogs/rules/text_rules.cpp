/*
 * Holds the text dialog's rules: measuring a text against the hue-0 font atlas, reducing hues
 * modulo kHueCount, and translating between a GumpItem and the dialog's fields. OpenTextDialog
 * fills the opening values from an item and measures the text unless the item carries a size of
 * its own. AcceptTextDialog checks first the text and then the tooltip. It writes the item only
 * when both pass.
 */
#include "dialogs/rules/text_rules.h"

#include <algorithm>
#include <string>

#include "data/font_atlas.h"
#include "dialogs/rules/field_rules.h"
#include "dialogs/rules/tooltip_rules.h"

TextSize MeasureText(ClientData& data, const std::string& text) {
  const FontAtlas* atlas = GetFontAtlas(data, 0);
  TextSize size;
  if (atlas == nullptr) {
    return size;
  }
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code == 0) {
      break;
    }
    if (code < 32) {
      continue;
    }
    // Glyph tables start at code 32, so 'A' (65) reads glyph 33.
    const uint32_t glyph = code - 32U;
    size.width += atlas->glyphWidth[glyph];
    size.height = std::max(size.height, atlas->glyphHeight[glyph]);
  }
  return size;
}

int32_t ReduceHue(int64_t hue) {
  // C++ % keeps the dividend's sign, so with 101 hues, -1 % 101 is -1; adding 101 gives 100.
  const int64_t reduced = hue % kHueCount;
  return static_cast<int32_t>(reduced < 0 ? reduced + kHueCount : reduced);
}

int32_t HuePosition(std::string_view hueField, int32_t lastPosition) {
  return ReduceHue(SpinPosition(hueField, kHueSpinRange, lastPosition));
}

int32_t HueAfterStep(int32_t position, int32_t step) {
  // The sum is formed in 64 bits so it cannot overflow. For example, position 0 with step -1 gives
  // 0 - 1 + 101 = 100.
  return ReduceHue(int64_t{position} + step + kHueCount);
}

uint32_t HueSwatchColour(int32_t hue) {
  return textHues[static_cast<std::size_t>(ReduceHue(hue))];
}

TextDialogOpening OpenTextDialog(ClientData& data, const GumpItem& item) {
  TextDialogOpening opening;
  opening.text = item.text;
  opening.specifySize = item.type == ItemSizedText;
  opening.x = item.x;
  opening.y = item.y;
  if (opening.specifySize) {
    opening.width = static_cast<uint32_t>(item.width);
    opening.height = static_cast<uint32_t>(item.height);
  } else {
    const TextSize measured = MeasureText(data, item.text);
    opening.width = measured.width;
    opening.height = measured.height;
  }
  opening.hue = item.param;
  // The spin starts on the reduced hue, so a stored hue of 205 starts it at 3 while the field
  // still shows 205.
  opening.lastHuePosition = ReduceHue(item.param);
  opening.tooltip = item.tooltip;
  return opening;
}

std::optional<DialogMessage> AcceptTextDialog(const TextDialogValues& values, GumpItem& item) {
  if (values.text.empty()) {
    return DialogMessage{"Text field is empty !", kTextDialogTitle};
  }
  // The tooltip is read before anything else is written, and ReadTooltipInto sets item.tooltip
  // only on success, so a refusal leaves the item untouched.
  if (std::optional<DialogMessage> refusal =
          ReadTooltipInto(values.tooltip, kTextDialogTitle, item)) {
    return refusal;
  }
  item.text = values.text;
  item.type = values.specifySize ? ItemSizedText : ItemText;
  // When SpinPosition does not take the field's number, the spin's last position is used instead,
  // and the result is then reduced.
  item.param = HuePosition(values.hue, values.lastHuePosition);
  item.x = ReadSignedField(values.x);
  item.y = ReadSignedField(values.y);
  item.width = ReadSizeField(values.width);
  item.height = ReadSizeField(values.height);
  return std::nullopt;
}
