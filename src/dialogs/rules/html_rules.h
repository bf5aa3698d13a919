#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/rules/dialog_message.h"
#include "dialogs/rules/element_rules.h"
#include "document/document.h"

// The HTML and Localized HTML dialogs.

// The lines of the scroll bar list, in the order of the item's `scrollbar`.
inline constexpr std::string_view kScrollbarLines[] = {"None", "Scroll bar", "Flag-style"};
inline constexpr int kScrollbarLineCount = 3;

// The layout language carries no line breaks: a typed one (LF, CR LF or CR)
// is kept as "<br>".
std::string HtmlFromTyped(std::string_view typed);
// The text as the edit shows it: each "<br>", in any case, as a line break.
std::string TypedFromHtml(std::string_view html);

struct HtmlValues {
  AreaValues area;
  std::string text;  // 8-bit, as typed, line breaks included
  bool background = false;
  int scrollbarLine = 0;
  std::string tooltip;
};
// In order: an empty text, then a size below 1 x 1.
std::optional<DialogMessage> AcceptHtmlDialog(const HtmlValues& values, GumpItem& item);

// Localized HTML colours are 15-bit RGB (0x7FFF is white), not hues.
inline constexpr int32_t kMaxRgb555 = 0x7FFF;
// Each 5-bit channel widened to 8 bits as the client does (the top bits
// repeated below), as a COLORREF 0x00BBGGRR.
uint32_t ColorRefFromRgb555(int32_t colour);
// The nearest 15-bit colour of a COLORREF.
int32_t Rgb555FromColorRef(uint32_t colorRef);

struct LocalizedHtmlValues {
  AreaValues area;
  std::string cliloc;
  bool background = false;
  int scrollbarLine = 0;
  bool coloured = false;
  std::string colour;
  std::string tooltip;
};
// In order: the cliloc number (1 to 2147483647), the colour when one is
// asked for (0 to 32767), the size. Without a colour the item's colour is 0.
std::optional<DialogMessage> AcceptLocalizedHtmlDialog(const LocalizedHtmlValues& values,
                                                       GumpItem& item);
