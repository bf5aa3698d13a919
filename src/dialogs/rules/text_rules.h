#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/client_data.h"
#include "dialogs/rules/dialog_message.h"
#include "document/document.h"

// The size of a text in the client font: the sum of the glyph widths and the
// greatest glyph height of the hue-0 atlas over its characters. Codes below
// 32 have no glyph and add nothing; the text ends at its first NUL. 0 x 0
// for an empty text, or when the font cannot be read.
struct TextSize {
  uint32_t width = 0;
  uint32_t height = 0;

  bool operator==(const TextSize&) const = default;
};
TextSize MeasureText(ClientData& data, const std::string& text);

// Hue rules. The hue field holds the spin's position: its number when that
// is 0 to 100, otherwise the last valid position. Wherever a hue is taken it
// is reduced modulo 101.
int32_t ReduceHue(int64_t hue);
int32_t HuePosition(std::string_view hueField, int32_t lastPosition);

// The hue a spin step leads to, (position + step + 101) mod 101: up from 100
// gives 0, down from 0 gives 100. The swatch shows it at once.
int32_t HueAfterStep(int32_t position, int32_t step);

// The swatch colour of a hue, a COLORREF 0x00BBGGRR from textHues.
uint32_t HueSwatchColour(int32_t hue);

// What the dialog shows when it opens. `width` and `height` are the stored
// size of a sized text, else the measured size of its text.
struct TextDialogOpening {
  std::string text;  // 8-bit, as stored
  bool specifySize = false;
  int32_t x = 0;
  int32_t y = 0;
  uint32_t width = 0;  // shown unsigned
  uint32_t height = 0;
  int32_t hue = 0;              // shown in the hue field
  int32_t lastHuePosition = 0;  // the spin's starting position
  int32_t tooltip = 0;
};
TextDialogOpening OpenTextDialog(ClientData& data, const GumpItem& item);

// The dialog's entries as they stand when OK is pressed: the field texts as
// typed, the text already encoded to 8 bits.
struct TextDialogValues {
  std::string text;
  bool specifySize = false;
  std::string x;
  std::string y;
  std::string width;
  std::string height;
  std::string hue;
  int32_t lastHuePosition = 0;
  std::string tooltip;
};

// OK: refuses an empty text with "Text field is empty !", then a tooltip
// ReadTooltipField refuses, and leaves `item` alone; otherwise sets its type
// (ItemSizedText or ItemText), text, hue, position, size and tooltip as the
// fields read, keeping every other field.
std::optional<DialogMessage> AcceptTextDialog(const TextDialogValues& values, GumpItem& item);
