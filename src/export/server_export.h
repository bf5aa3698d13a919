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

// The items of one exported page, in layer order.
struct ExportedPage {
  int number = 0;
  std::vector<const GumpItem*> items;
};

// Page 0 first, then every page from 1 to 9 that holds items or that a page
// button opens (an empty page still has to exist for its button to show
// nothing but the background). Items of no known type are left out.
std::vector<ExportedPage> ExportedPages(const Document& document);

// The raw layout command of an item, without the braces, its text (if it has
// one) being text line `textIndex`; `code` stands in place of a push
// button's code when not empty (eScript puts the constant's name there).
std::string RawLayoutCommand(const GumpItem& item, int textIndex, std::string_view code = {});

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

// What stops a design on every server: a push button with code 0 (a reply
// with button 0 means the gump was closed), two push buttons sharing a code,
// a code beyond the servers' signed 32 bits, an image number beyond the
// client's 16 bits, a page button to a page outside 0 to 9.
std::vector<std::string> ServerProblems(const Document& document);

// Texts holding a line break, for the formats that write a text as a line
// of its own (`formatName` says which).
void AddLineBreakProblems(const Document& document, std::string_view formatName,
                          std::vector<std::string>& problems);

// A document text (Windows-1252) as UTF-8.
std::string TextAsUtf8(std::string_view text);

// The first line of every file the servers' exporters write.
inline constexpr std::string_view kMadeWithLine = "Made with Morvane from a gump design.";
