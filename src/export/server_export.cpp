#include "export/server_export.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

#include "document/text_encoding.h"

namespace {

// The client reads gump and item numbers as 16 bits.
// Newer clients hold gumps and art above 65535; the servers keep image numbers
// in a signed 32-bit int.
constexpr uint32_t kLargestImageId = 0x7FFFFFFF;

bool IsKnownType(ItemType type) {
  switch (type) {
    case ItemGumpPic:
    case ItemResizePic:
    case ItemTilePic:
    case ItemText:
    case ItemSizedText:
    case ItemPushButton:
    case ItemPageButton:
      return true;
    default:
      return false;
  }
}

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

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string Key(std::string_view name, const IdentifierRules& rules) {
  return rules.caseSensitive ? std::string(name) : Lower(name);
}

std::string Quoted(std::string_view text) {
  std::string shown = TextAsUtf8(text);
  std::replace(shown.begin(), shown.end(), '\r', ' ');
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  return "\"" + shown + "\"";
}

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
    if (item.type == ItemPageButton && item.param > 0 && item.param < kPageCount) {
      opened[static_cast<std::size_t>(item.param)] = true;
    }
  });
  std::vector<ExportedPage> pages;
  for (int number = 0; number < kPageCount; ++number) {
    const GumpPage& page = document.pages[static_cast<std::size_t>(number)];
    if (number != 0 && page.empty() && !opened[static_cast<std::size_t>(number)]) {
      continue;
    }
    ExportedPage exported{number, {}};
    for (const GumpItem& item : page) {
      if (IsKnownType(item.type)) {
        exported.items.push_back(&item);
      }
    }
    pages.push_back(std::move(exported));
  }
  return pages;
}

bool HasText(const GumpItem& item) {
  return item.type == ItemText || item.type == ItemSizedText;
}

std::string RawLayoutCommand(const GumpItem& item, int textIndex, std::string_view code) {
  const int64_t x = item.x;
  const int64_t y = item.y;
  const int64_t id = item.imageId;
  switch (item.type) {
    case ItemGumpPic:
      return "gumppic " + Numbers({x, y, id});
    case ItemResizePic:
      return "resizepic " + Numbers({x, y, id, item.width, item.height});
    case ItemTilePic:
      return "tilepic " + Numbers({x, y, id});
    case ItemText:
      return "text " + Numbers({x, y, item.param, textIndex});
    case ItemSizedText:
      return "croppedtext " + Numbers({x, y, item.width, item.height, item.param, textIndex});
    case ItemPushButton: {
      // Type 1 replies with the code; the page is not used.
      const std::string command = "button " + Numbers({x, y, id, item.downImageId, 1, 0});
      return command + " " + (code.empty() ? std::to_string(item.param) : std::string(code));
    }
    case ItemPageButton:
      return "button " + Numbers({x, y, id, item.downImageId, 0, item.param, 0});
    default:
      return {};
  }
}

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
      return "push button " + Quoted(item.name) + " (code " +
             std::to_string(static_cast<uint32_t>(item.param)) + ")" + where;
    case ItemPageButton:
      return "page button to page " + std::to_string(item.param) + where;
    default:
      return "item" + where;
  }
}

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

std::unordered_map<const GumpItem*, std::string> ConstantsByItem(
    const std::vector<NamedButton>& buttons) {
  std::unordered_map<const GumpItem*, std::string> constants;
  for (const NamedButton& button : buttons) {
    constants.emplace(button.item, button.constant);
  }
  return constants;
}

std::vector<std::string> ServerProblems(const Document& document) {
  std::vector<std::string> problems;
  std::map<int32_t, std::vector<std::string>> byCode;
  ForEachItem(document, [&](const GumpItem& item, int page) {
    if (item.type == ItemPushButton) {
      if (item.param == 0) {
        problems.push_back("The " + DescribeItem(item, page) +
                           " has code 0, which every server reads as the gump closed.");
      } else if (item.param < 0) {
        problems.push_back("The " + DescribeItem(item, page) +
                           " has a code beyond 2147483647, the largest the servers read.");
      } else {
        byCode[item.param].push_back(DescribeItem(item, page));
      }
    }
    if (item.type == ItemPageButton && (item.param < 0 || item.param >= kPageCount)) {
      problems.push_back("The " + DescribeItem(item, page) +
                         " opens a page the design does not have (pages 0 to 9).");
    }
    const bool hasImages = IsKnownType(item.type) && !HasText(item);
    const bool hasDownImage = item.type == ItemPushButton || item.type == ItemPageButton;
    if ((hasImages && item.imageId > kLargestImageId) ||
        (hasDownImage && item.downImageId > kLargestImageId)) {
      problems.push_back("The " + DescribeItem(item, page) +
                         " uses an image number beyond 2147483647, the largest the servers read.");
    }
  });
  for (const auto& [code, buttons] : byCode) {
    if (buttons.size() < 2) {
      continue;
    }
    std::string message = "The ";
    for (std::size_t n = 0; n < buttons.size(); ++n) {
      if (n > 0) {
        message += n + 1 == buttons.size() ? " and " : ", ";
      }
      message += buttons[n];
    }
    message += " share code " + std::to_string(code) + "; a server cannot tell them apart.";
    problems.push_back(std::move(message));
  }
  return problems;
}

void AddLineBreakProblems(const Document& document, std::string_view formatName,
                          std::vector<std::string>& problems) {
  ForEachItem(document, [&](const GumpItem& item, int page) {
    if (HasText(item) && item.text.find_first_of("\r\n") != std::string::npos) {
      problems.push_back("The " + DescribeItem(item, page) + " holds a line break, which " +
                         std::string(formatName) + " cannot write in one text line.");
    }
  });
}

std::string TextAsUtf8(std::string_view text) {
  return DecodeWindows1252ToUtf8(text);
}
