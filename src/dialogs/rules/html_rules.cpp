/*
 * Converts text between the edit and the layout by swapping line breaks for "<br>", converts
 * 15-bit colours to and from COLORREF, and checks the HTML and Localized HTML dialogs. Both accept
 * functions work on a copy `built` of the item and assign it back only after every check has
 * passed, so a refusal leaves `item` as it was.
 */
#include "dialogs/rules/html_rules.h"

#include <algorithm>

#include "dialogs/rules/field_rules.h"
#include "dialogs/rules/tooltip_rules.h"

namespace {

constexpr std::string_view kLineBreak = "<br>";

// Only ASCII A to Z are folded, and kLineBreak is lower case, so "<BR>" matches while "<br/>" does
// not.
bool StartsWithLineBreak(std::string_view text) {
  if (text.size() < kLineBreak.size()) {
    return false;
  }
  for (std::size_t i = 0; i < kLineBreak.size(); ++i) {
    const char c = text[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != kLineBreak[i]) {
      return false;
    }
  }
  return true;
}

uint32_t WidenChannel(int32_t channel) {
  // The top bits repeat into the low three: 31 gives 248 | 7 = 255, 16 gives 128 | 4 = 132.
  const auto c = static_cast<uint32_t>(channel & 0x1F);
  return (c << 3) | (c >> 2);
}

int32_t NarrowChannel(uint32_t channel) {
  // Rounds to the nearest 5-bit value: 255 gives 8032 / 255 = 31, 132 gives 4219 / 255 = 16, so
  // widened channels come back unchanged.
  return static_cast<int32_t>(((channel & 0xFF) * 31 + 127) / 255);
}

uint8_t ScrollbarOfLine(int line) {
  // An out-of-range line is clamped rather than refused: -1 becomes 0 ("None"), 7 becomes 2.
  return static_cast<uint8_t>(std::clamp(line, 0, kScrollbarLineCount - 1));
}

}  // namespace

std::string HtmlFromTyped(std::string_view typed) {
  std::string html;
  html.reserve(typed.size());
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if (c == '\r' || c == '\n') {
      html += kLineBreak;
      // CR LF makes one "<br>"; LF CR is two breaks, since the pair is only skipped in that order.
      if (c == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') {
        ++i;
      }
    } else {
      html += c;
    }
  }
  return html;
}

std::string TypedFromHtml(std::string_view html) {
  std::string typed;
  typed.reserve(html.size());
  for (std::size_t i = 0; i < html.size();) {
    // Every match turns into a lone '\n', so a typed "\r\n" comes back as "\n".
    if (StartsWithLineBreak(html.substr(i))) {
      typed += '\n';
      i += kLineBreak.size();
    } else {
      typed += html[i];
      ++i;
    }
  }
  return typed;
}

std::optional<DialogMessage> AcceptHtmlDialog(const HtmlValues& values, GumpItem& item) {
  // Checked before the area, so an empty text is refused even when the size is also bad.
  if (values.text.empty()) {
    return DialogMessage{"Text field is empty !", kHtmlDialogTitle};
  }
  GumpItem built = item;
  if (std::optional<DialogMessage> refusal =
          ReadElementArea(values.area, kHtmlDialogTitle, built)) {
    return refusal;
  }
  if (std::optional<DialogMessage> refusal =
          ReadTooltipInto(values.tooltip, kHtmlDialogTitle, built)) {
    return refusal;
  }
  built.text = HtmlFromTyped(values.text);
  built.background = values.background ? 1 : 0;
  built.scrollbar = ScrollbarOfLine(values.scrollbarLine);
  item = built;
  return std::nullopt;
}

uint32_t ColorRefFromRgb555(int32_t colour) {
  // Red sits in bits 10 to 14 and lands in the low byte, blue in bits 0 to 4 lands in bits 16 to
  // 23: 0x7FFF gives 0x00FFFFFF.
  return WidenChannel(colour >> 10) | (WidenChannel(colour >> 5) << 8) |
         (WidenChannel(colour) << 16);
}

int32_t Rgb555FromColorRef(uint32_t colorRef) {
  return (NarrowChannel(colorRef) << 10) | (NarrowChannel(colorRef >> 8) << 5) |
         NarrowChannel(colorRef >> 16);
}

std::optional<DialogMessage> AcceptLocalizedHtmlDialog(const LocalizedHtmlValues& values,
                                                       GumpItem& item) {
  GumpItem built = item;
  // No sign is allowed, so "-5" fails to parse; 0 parses but is below 1, and both bring the same
  // message.
  const std::optional<int64_t> cliloc = ParseFieldNumber(values.cliloc, false);
  if (!cliloc || *cliloc < 1 || *cliloc > kMaxElementNumber) {
    return DialogMessage{"Cliloc number must be from 1 to 2147483647 !", kLocalizedHtmlDialogTitle};
  }
  built.cliloc = static_cast<int32_t>(*cliloc);
  built.coloured = values.coloured ? 1 : 0;
  // Cleared first, so an item that loses its colour keeps 0 instead of its old value.
  built.colour = 0;
  if (values.coloured) {
    const std::optional<int64_t> colour = ParseFieldNumber(values.colour, false);
    // An empty colour field parses as nothing and is refused, unlike an empty hue field elsewhere.
    if (!colour || *colour > kMaxRgb555) {
      return DialogMessage{"Color must be a number from 0 to 32767 (15-bit RGB) !",
                           kLocalizedHtmlDialogTitle};
    }
    built.colour = static_cast<int32_t>(*colour);
  }
  if (std::optional<DialogMessage> refusal =
          ReadElementArea(values.area, kLocalizedHtmlDialogTitle, built)) {
    return refusal;
  }
  if (std::optional<DialogMessage> refusal =
          ReadTooltipInto(values.tooltip, kLocalizedHtmlDialogTitle, built)) {
    return refusal;
  }
  built.background = values.background ? 1 : 0;
  built.scrollbar = ScrollbarOfLine(values.scrollbarLine);
  item = built;
  return std::nullopt;
}
