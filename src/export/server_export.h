#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/document.h"

// What the exporters for the servers share: which pages a gump gets, the
// items in the order the client must get them, the raw layout commands they
// become, the names of the push buttons' constants and the problems that
// stop every server format.

// One command of a page's layout: an item, the start of a radio group
// before it, or the tooltip after it.
struct LayoutStep {
  enum Kind { kItem, kGroup, kTooltip };
  Kind kind = kItem;
  const GumpItem* item = nullptr;  // the item, the radio it starts the group of, or the tooltip's
  int32_t number = 0;              // the group's number or the tooltip's cliloc
};

// The items of one exported page, in layer order, and the commands they
// become in that order.
struct ExportedPage {
  int number = 0;
  std::vector<const GumpItem*> items;
  // Each run of radios of one group starts a group, as the client makes
  // radios exclusive among all that follow one group start, on every page;
  // a tooltip follows its item, as it belongs to the control before it.
  std::vector<LayoutStep> steps;
};

// Page 0 first, then every page from 1 to 9 that holds items or that a page
// button opens (an empty page still has to exist for its button to show
// nothing but the background). Items of no known type are left out.
std::vector<ExportedPage> ExportedPages(const Document& document);

// The raw layout command of a step that is not an item: `group n` or
// `tooltip cliloc`.
std::string RawStepCommand(const LayoutStep& step);

// The raw layout command of an item, without the braces, its text (if it has
// one) being text line `textIndex`; `code` stands in place of a push
// button's code when not empty (eScript puts the constant's name there).
std::string RawLayoutCommand(const GumpItem& item, int textIndex, std::string_view code = {});

// Whether the item refers to a line of the text table: texts, sized texts,
// text entries (their first text) and HTML areas.
bool HasText(const GumpItem& item);

// An item as a problem message names it: `push button "OK" (code 1) at 80,
// 200 on page 1`. Texts and names are shown as UTF-8.
std::string DescribeItem(const GumpItem& item, int page);

// A push button and the name its constant gets in the written code.
struct NamedButton {
  const GumpItem* item = nullptr;
  std::string constant;
};

// How a language spells its names: which words it reserves and whether it
// tells upper and lower case apart.
struct IdentifierRules {
  std::span<const std::string_view> reserved;
  bool caseSensitive = true;
};

// `raw` made a name the language takes: every character but ASCII letters,
// digits and '_' becomes '_', a leading digit gets a '_' before it, a
// reserved word a '_' after it; `fallback` when nothing is left.
std::string MakeIdentifier(std::string_view raw, std::string_view fallback,
                           const IdentifierRules& rules);

// Every push button in page order with a constant name of its own made from
// its identifier (BUTTON_<code> when it has none); a name that two buttons
// would share gets the code appended.
std::vector<NamedButton> NameButtons(const Document& document, const IdentifierRules& rules);

// The constants of NameButtons' buttons, looked up by item.
std::unordered_map<const GumpItem*, std::string> ConstantsByItem(
    const std::vector<NamedButton>& buttons);

// How the server's reply keeps the ids the player's choices come back with.
enum class ReplyKeys {
  // Button codes, switch ids and entry ids each have a list of their own.
  kApart,
  // One dictionary for all three, whose key 0 holds the button pressed (POL).
  kOneSpace,
};

// What stops a design on every server: a push button with code 0 (a reply
// with button 0 means the gump was closed), two push buttons sharing a code,
// two checkboxes or radios sharing a switch id, two text entries sharing an
// entry id (with ReplyKeys::kOneSpace: any two of them sharing a number, or
// a switch or entry id 0), a code or image number beyond the servers' signed
// 32 bits, a page button to a page outside 0 to 9, a hue, switch or entry id
// beyond the client's 16 bits, a text entry longer than the servers take, a
// colour that is not RGB555.
std::vector<std::string> ServerProblems(const Document& document,
                                        ReplyKeys keys = ReplyKeys::kApart);

// Texts holding a line break, for the formats that write a text as a line
// of its own (`formatName` says which).
void AddLineBreakProblems(const Document& document, std::string_view formatName,
                          std::vector<std::string>& problems);

// A document text (Windows-1252) as UTF-8.
std::string TextAsUtf8(std::string_view text);

// The first line of every file the servers' exporters write.
inline constexpr std::string_view kMadeWithLine = "Made with Morvane from a gump design.";
