/*
 * Shared work of the server exporters. ExportedPages chooses the pages to write and orders each
 * page's items into layout steps: group starts, items and tooltips. RawStepCommand and
 * RawLayoutCommand turn those steps into client layout command strings. NameButtons gives push
 * buttons unique constant names, while ServerProblems and AddLineBreakProblems gather messages
 * about values the servers or client cannot take, each naming its item through DescribeItem.
 * Pages, steps and named buttons hold pointers into the document, so they stay valid only while
 * that document is unchanged.
 */
#include "export/server_export.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "document/text_encoding.h"

namespace {

// The client reads gump and item numbers as 16 bits.
// Newer clients hold gumps and art above 65535; the servers keep image numbers
// in a signed 32-bit int.
constexpr uint32_t kLargestImageId = 0x7FFFFFFF;

// Items of any other type are dropped by ExportedPages, and they fall to the default case in
// RawLayoutCommand and DescribeItem.
bool IsKnownType(ItemType type) {
  switch (type) {
    case ItemGumpPic:
    case ItemResizePic:
    case ItemTilePic:
    case ItemText:
    case ItemSizedText:
    case ItemPushButton:
    case ItemPageButton:
    case ItemTiledPic:
    case ItemAlphaRegion:
    case ItemCheckbox:
    case ItemRadio:
    case ItemTextEntry:
    case ItemHtml:
    case ItemLocalizedHtml:
      return true;
    default:
      return false;
  }
}

// Types whose imageId ServerProblems range-checks; text, alpha region and HTML items are not
// checked.
bool UsesImage(ItemType type) {
  switch (type) {
    case ItemGumpPic:
    case ItemResizePic:
    case ItemTilePic:
    case ItemPushButton:
    case ItemPageButton:
    case ItemTiledPic:
    case ItemCheckbox:
    case ItemRadio:
      return true;
    default:
      return false;
  }
}

bool UsesDownImage(ItemType type) {
  return type == ItemPushButton || type == ItemPageButton || type == ItemCheckbox ||
         type == ItemRadio;
}

bool IsSwitch(ItemType type) {
  return type == ItemCheckbox || type == ItemRadio;
}

// The client reads hues, switch ids and entry ids as 16 bits.
constexpr int32_t kLargestClientNumber = 0xFFFF;
// 15 bits, five each for red, green and blue, giving 0 to 32767.
constexpr int32_t kLargestRgb555 = 0x7FFF;

// Joins the values with single spaces and no trailing space: {10, 20, 5} gives "10 20 5". Using
// int64_t lets unsigned image numbers and signed fields share one list.
std::string Numbers(std::initializer_list<int64_t> values) {
  std::string out;
  for (const int64_t value : values) {
    if (!out.empty()) {
      out += ' ';
    }
    out += std::to_string(value);
  }
  return out;
}

// Casts each char to unsigned char before std::tolower, since a negative char argument is
// undefined behaviour.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// The form in which names are compared: folded to lower case for a case-insensitive language, so
// "Ok" and "OK" collide there.
std::string Key(std::string_view name, const IdentifierRules& rules) {
  return rules.caseSensitive ? std::string(name) : Lower(name);
}

// Decodes to UTF-8, then turns CR and LF into spaces so a problem message stays on one line.
// Quotes inside the text are not escaped.
std::string Quoted(std::string_view text) {
  std::string shown = TextAsUtf8(text);
  std::replace(shown.begin(), shown.end(), '\r', ' ');
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  return "\"" + shown + "\"";
}

// Visits pages 0 to kPageCount - 1 in order and each page's items in stored order, passing the
// page index along.
template <typename Visit>
void ForEachItem(const Document& document, Visit visit) {
  for (int page = 0; page < kPageCount; ++page) {
    for (const GumpItem& item : document.pages[static_cast<std::size_t>(page)]) {
      visit(item, page);
    }
  }
}

}  // namespace

std::vector<ExportedPage> ExportedPages(const Document& document) {
  std::array<bool, kPageCount> opened{};
  ForEachItem(document, [&](const GumpItem& item, int) {
    // Only targets from 1 to kPageCount - 1 are marked. Page 0 is always written, and out-of-range
    // targets are reported by ServerProblems.
    if (item.type == ItemPageButton && item.param > 0 && item.param < kPageCount) {
      opened[static_cast<std::size_t>(item.param)] = true;
    }
  });
  std::vector<ExportedPage> pages;
  for (int number = 0; number < kPageCount; ++number) {
    const GumpPage& page = document.pages[static_cast<std::size_t>(number)];
    // A page is skipped only when it is not page 0, holds no items and no page button opens it.
    if (number != 0 && page.empty() && !opened[static_cast<std::size_t>(number)]) {
      continue;
    }
    ExportedPage exported{number, {}, {}};
    std::optional<int32_t> group;
    for (const GumpItem& item : page) {
      if (!IsKnownType(item.type)) {
        continue;
      }
      exported.items.push_back(&item);
      // An empty optional never matches, so each page's first radio starts a group even when the
      // previous page ended with the same group.
      if (item.type == ItemRadio && group != item.group) {
        group = item.group;
        exported.steps.push_back({LayoutStep::kGroup, &item, item.group});
      }
      exported.steps.push_back({LayoutStep::kItem, &item, 0});
      if (item.tooltip != 0) {
        exported.steps.push_back({LayoutStep::kTooltip, &item, item.tooltip});
      }
    }
    pages.push_back(std::move(exported));
  }
  return pages;
}

// Returns an empty string for kItem steps, which go through RawLayoutCommand instead.
std::string RawStepCommand(const LayoutStep& step) {
  switch (step.kind) {
    case LayoutStep::kGroup:
      return "group " + std::to_string(step.number);
    case LayoutStep::kTooltip:
      return "tooltip " + std::to_string(step.number);
    default:
      return {};
  }
}

bool HasText(const GumpItem& item) {
  return item.type == ItemText || item.type == ItemSizedText || item.type == ItemTextEntry ||
         item.type == ItemHtml;
}

std::string RawLayoutCommand(const GumpItem& item, int textIndex, std::string_view code) {
  const int64_t x = item.x;
  const int64_t y = item.y;
  // Widened to int64_t, so an image number above 2147483647 is written as its unsigned value.
  const int64_t id = item.imageId;
  switch (item.type) {
    case ItemGumpPic:
      // The client reads the hue only as hue=H, and takes 0 for no hue.
      return "gumppic " + Numbers({x, y, id}) +
             (item.hue != 0 ? " hue=" + std::to_string(item.hue) : std::string());
    case ItemResizePic:
      return "resizepic " + Numbers({x, y, id, item.width, item.height});
    case ItemTilePic:
      return item.hue != 0 ? "tilepichue " + Numbers({x, y, id, item.hue})
                           : "tilepic " + Numbers({x, y, id});
    case ItemText:
      return "text " + Numbers({x, y, item.param, textIndex});
    case ItemSizedText:
      return "croppedtext " + Numbers({x, y, item.width, item.height, item.param, textIndex});
    // With x 10, y 20, images 100/101 and code "OK_ID", this gives "button 10 20 100 101 1 0
    // OK_ID". With an empty code, param is written instead.
    case ItemPushButton: {
      // Type 1 replies with the code; the page is not used.
      const std::string command = "button " + Numbers({x, y, id, item.downImageId, 1, 0});
      return command + " " + (code.empty() ? std::to_string(item.param) : std::string(code));
    }
    case ItemPageButton:
      // Type 0 with the target page in param and reply code 0.
      return "button " + Numbers({x, y, id, item.downImageId, 0, item.param, 0});
    case ItemTiledPic:
      return "gumppictiled " + Numbers({x, y, item.width, item.height, id});
    case ItemAlphaRegion:
      return "checkertrans " + Numbers({x, y, item.width, item.height});
    case ItemCheckbox:
    case ItemRadio:
      return (item.type == ItemCheckbox ? "checkbox " : "radio ") +
             Numbers({x, y, id, item.downImageId, item.checked != 0 ? 1 : 0, item.ident});
    case ItemTextEntry: {
      const std::string numbers =
          Numbers({x, y, item.width, item.height, item.param, item.ident, textIndex});
      return item.limit != 0 ? "textentrylimited " + numbers + " " + std::to_string(item.limit)
                             : "textentry " + numbers;
    }
    case ItemHtml:
      return "htmlgump " + Numbers({x, y, item.width, item.height, textIndex,
                                    item.background != 0 ? 1 : 0, item.scrollbar});
    case ItemLocalizedHtml: {
      const std::string numbers = Numbers({x, y, item.width, item.height, item.cliloc,
                                           item.background != 0 ? 1 : 0, item.scrollbar});
      return item.coloured != 0 ? "xmfhtmlgumpcolor " + numbers + " " + std::to_string(item.colour)
                                : "xmfhtmlgump " + numbers;
    }
    default:
      return {};
  }
}

// The position and page suffix is shared by every case, including unknown types.
std::string DescribeItem(const GumpItem& item, int page) {
  const std::string where = " at " + std::to_string(item.x) + ", " + std::to_string(item.y) +
                            " on page " + std::to_string(page);
  switch (item.type) {
    case ItemGumpPic:
      return "gump image " + std::to_string(item.imageId) + where;
    case ItemResizePic:
      return "frame " + std::to_string(item.imageId) + where;
    case ItemTilePic:
      return "tile image " + std::to_string(item.imageId) + where;
    case ItemText:
      return "text " + Quoted(item.text) + where;
    case ItemSizedText:
      return "sized text " + Quoted(item.text) + where;
    case ItemPushButton:
      // Shown as unsigned, so a param of -1 appears as 4294967295, matching ServerProblems'
      // message about codes beyond 2147483647.
      return "push button " + Quoted(item.name) + " (code " +
             std::to_string(static_cast<uint32_t>(item.param)) + ")" + where;
    case ItemPageButton:
      return "page button to page " + std::to_string(item.param) + where;
    case ItemTiledPic:
      return "tiled image " + std::to_string(item.imageId) + where;
    case ItemAlphaRegion:
      return "alpha region" + where;
    case ItemCheckbox:
      return "checkbox (switch id " + std::to_string(item.ident) + ")" + where;
    case ItemRadio:
      return "radio button (switch id " + std::to_string(item.ident) + ", group " +
             std::to_string(item.group) + ")" + where;
    case ItemTextEntry:
      return "text entry " + Quoted(item.text) + " (entry id " + std::to_string(item.ident) + ")" +
             where;
    case ItemHtml:
      return "HTML area " + Quoted(item.text) + where;
    case ItemLocalizedHtml:
      return "localized HTML " + std::to_string(item.cliloc) + where;
    default:
      return "item" + where;
  }
}

// Works byte by byte, so each byte of 0x80 or above becomes its own '_'. For example, "2 OK"
// becomes "2_OK" and then "_2_OK". Reserved words are matched through Key, so a case-insensitive
// language also catches "Class" against "class". The fallback is used as it is given.
std::string MakeIdentifier(std::string_view raw, std::string_view fallback,
                           const IdentifierRules& rules) {
  std::string name;
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    name += byte < 0x80 && (std::isalnum(byte) != 0 || c == '_') ? c : '_';
  }
  if (name.empty()) {
    name = fallback;
  }
  if (std::isdigit(static_cast<unsigned char>(name.front())) != 0) {
    name.insert(name.begin(), '_');
  }
  const std::string key = Key(name, rules);
  for (const std::string_view word : rules.reserved) {
    if (Key(word, rules) == key) {
      name += '_';
      break;
    }
  }
  return name;
}

// On a clash the code is appended first, then '_' until the name is free. Buttons named OK with
// codes 1, 2 and 2 get OK, OK_2 and OK_2_.
std::vector<NamedButton> NameButtons(const Document& document, const IdentifierRules& rules) {
  std::vector<NamedButton> buttons;
  std::set<std::string> taken;
  ForEachItem(document, [&](const GumpItem& item, int) {
    if (item.type != ItemPushButton) {
      return;
    }
    const std::string code = std::to_string(static_cast<uint32_t>(item.param));
    std::string constant = MakeIdentifier(item.name, "BUTTON_" + code, rules);
    if (taken.count(Key(constant, rules)) != 0) {
      constant += "_" + code;
    }
    while (taken.count(Key(constant, rules)) != 0) {
      constant += '_';
    }
    taken.insert(Key(constant, rules));
    buttons.push_back({&item, std::move(constant)});
  });
  return buttons;
}

// emplace keeps the first entry for a pointer; each NameButtons entry has its own item.
std::unordered_map<const GumpItem*, std::string> ConstantsByItem(
    const std::vector<NamedButton>& buttons) {
  std::unordered_map<const GumpItem*, std::string> constants;
  for (const NamedButton& button : buttons) {
    constants.emplace(button.item, button.constant);
  }
  return constants;
}

namespace {

// "The A, B and C" for a clash message.
std::string JoinNames(const std::vector<std::string>& names) {
  // {"A", "B", "C"} gives "The A, B and C"; a single name gives "The A".
  std::string message = "The ";
  for (std::size_t n = 0; n < names.size(); ++n) {
    if (n > 0) {
      message += n + 1 == names.size() ? " and " : ", ";
    }
    message += names[n];
  }
  return message;
}

// What an id of the reply is, for the clash check.
enum class IdKind { kCode, kSwitch, kEntry };

// One item using an id, with its real kind kept for the message even when the key kind is merged.
struct IdUser {
  IdKind kind;
  std::string description;
};

void AddRangeProblems(const GumpItem& item, int page, std::vector<std::string>& problems) {
  const auto problem = [&](const std::string& what) {
    problems.push_back("The " + DescribeItem(item, page) + " " + what);
  };
  if ((item.type == ItemGumpPic || item.type == ItemTilePic) &&
      (item.hue < 0 || item.hue > kLargestClientNumber)) {
    problem("has hue " + std::to_string(item.hue) + "; the client reads hues from 0 to 65535.");
  }
  if ((IsSwitch(item.type) || item.type == ItemTextEntry) &&
      (item.ident < 0 || item.ident > kLargestClientNumber)) {
    problem("has an id beyond 0 to 65535, the ids the client reads.");
  }
  if (item.type == ItemTextEntry) {
    if (item.limit < 0 || item.limit > kMaxTextEntryLimit) {
      problem("is limited to " + std::to_string(item.limit) +
              " characters; the servers take 1 to 239 (0: no limit).");
    }
    // Compares the text's byte length, which for Windows-1252 text is its character count.
    if (item.text.size() > static_cast<std::size_t>(kMaxTextEntryLimit)) {
      problem("starts with " + std::to_string(item.text.size()) +
              " characters; the servers refuse a reply whose entry holds more than 239.");
    }
  }
  if (item.type == ItemLocalizedHtml && item.coloured != 0 &&
      (item.colour < 0 || item.colour > kLargestRgb555)) {
    problem("has colour " + std::to_string(item.colour) +
            ", which is not a 15-bit RGB colour (0 to 32767).");
  }
}

// The message names the kind only when every user shares the first user's kind; otherwise it
// speaks of the reply's shared key space.
std::string ClashMessage(int64_t id, const std::vector<IdUser>& users) {
  std::vector<std::string> names;
  bool sameKind = true;
  for (const IdUser& user : users) {
    names.push_back(user.description);
    sameKind = sameKind && user.kind == users.front().kind;
  }
  const std::string number = std::to_string(id);
  if (!sameKind) {
    return JoinNames(names) + " share key " + number +
           " of the reply, which holds each key once for buttons, switches and entries "
           "together.";
  }
  switch (users.front().kind) {
    case IdKind::kSwitch:
      return JoinNames(names) + " share switch id " + number + "; a server cannot tell them apart.";
    case IdKind::kEntry:
      return JoinNames(names) + " share entry id " + number + "; a server cannot tell them apart.";
    default:
      return JoinNames(names) + " share code " + number + "; a server cannot tell them apart.";
  }
}

}  // namespace

std::vector<std::string> ServerProblems(const Document& document, ReplyKeys keys) {
  std::vector<std::string> problems;
  // Keyed by kind and id; with one key space every kind counts as the code's.
  std::map<std::pair<IdKind, int64_t>, std::vector<IdUser>> byId;
  // With kOneSpace every kind is keyed as kCode, so a button code 5 and a switch id 5 land in one
  // list.
  const auto keyKind = [keys](IdKind kind) {
    return keys == ReplyKeys::kOneSpace ? IdKind::kCode : kind;
  };
  ForEachItem(document, [&](const GumpItem& item, int page) {
    if (item.type == ItemPushButton) {
      if (item.param == 0) {
        problems.push_back("The " + DescribeItem(item, page) +
                           " has code 0, which every server reads as the gump closed.");
      } else if (item.param < 0) {
        problems.push_back("The " + DescribeItem(item, page) +
                           " has a code beyond 2147483647, the largest the servers read.");
      } else {
        byId[{IdKind::kCode, item.param}].push_back({IdKind::kCode, DescribeItem(item, page)});
      }
    }
    if (IsSwitch(item.type) || item.type == ItemTextEntry) {
      const IdKind kind = IsSwitch(item.type) ? IdKind::kSwitch : IdKind::kEntry;
      // With kOneSpace, id 0 is reported directly and never entered into byId.
      if (keys == ReplyKeys::kOneSpace && item.ident == 0) {
        problems.push_back("The " + DescribeItem(item, page) +
                           " has id 0, the key under which the reply holds the button pressed.");
      } else {
        // The key uses the merged kind, while the IdUser keeps the real kind so ClashMessage can
        // tell a mixed clash.
        byId[{keyKind(kind), item.ident}].push_back({kind, DescribeItem(item, page)});
      }
    }
    if (item.type == ItemPageButton && (item.param < 0 || item.param >= kPageCount)) {
      problems.push_back("The " + DescribeItem(item, page) +
                         " opens a page the design does not have (pages 0 to 9).");
    }
    if ((UsesImage(item.type) && item.imageId > kLargestImageId) ||
        (UsesDownImage(item.type) && item.downImageId > kLargestImageId)) {
      problems.push_back("The " + DescribeItem(item, page) +
                         " uses an image number beyond 2147483647, the largest the servers read.");
    }
    AddRangeProblems(item, page, problems);
  });
  // Only ids with two or more users produce a message, one per id listing every user.
  for (const auto& [key, users] : byId) {
    if (users.size() >= 2) {
      problems.push_back(ClashMessage(key.second, users));
    }
  }
  return problems;
}

void AddLineBreakProblems(const Document& document, std::string_view formatName,
                          std::vector<std::string>& problems) {
  ForEachItem(document, [&](const GumpItem& item, int page) {
    // Only types that refer to a text line are checked; a lone CR or LF counts as a break.
    if (HasText(item) && item.text.find_first_of("\r\n") != std::string::npos) {
      problems.push_back("The " + DescribeItem(item, page) + " holds a line break, which " +
                         std::string(formatName) + " cannot write in one text line.");
    }
  });
}

// Document texts are held as Windows-1252 and decoded here for every UTF-8 output and message.
std::string TextAsUtf8(std::string_view text) {
  return DecodeWindows1252ToUtf8(text);
}
