#include "persist/design_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>
#include <utility>

#include "document/atomic_file.h"
#include "document/text_encoding.h"

namespace {

using Json = nlohmann::json;
// Written in this order, so the file reads top-down as the design does.
using OrderedJson = nlohmann::ordered_json;

// What a kind of item keeps besides its place and size.
struct KindFields {
  ItemType type;
  std::string_view name;
  bool image;     // imageId
  bool down;      // downImageId
  bool text;      // hue and text
  bool button;    // code, name and closesGump
  bool pageLink;  // page to open
};

constexpr std::array<KindFields, 7> kKinds = {{
    {ItemGumpPic, "gumppic", true, false, false, false, false},
    {ItemResizePic, "resizepic", true, false, false, false, false},
    {ItemTilePic, "tilepic", true, false, false, false, false},
    {ItemText, "text", false, false, true, false, false},
    {ItemSizedText, "sizedtext", false, false, true, false, false},
    {ItemPushButton, "pushbutton", true, true, false, true, false},
    {ItemPageButton, "pagebutton", true, true, false, false, true},
}};

const KindFields* KindOf(ItemType type) {
  for (const KindFields& kind : kKinds) {
    if (kind.type == type) {
      return &kind;
    }
  }
  return nullptr;
}

const KindFields* KindNamed(std::string_view name) {
  for (const KindFields& kind : kKinds) {
    if (kind.name == name) {
      return &kind;
    }
  }
  return nullptr;
}

// Our format has five levels; anything far deeper is not a design, and
// refusing it before parsing keeps a hostile file from building a huge tree.
constexpr int kMaxNesting = 32;

OrderedJson ItemJson(const GumpItem& item, const KindFields& kind) {
  OrderedJson out;
  out["type"] = kind.name;
  out["x"] = item.x;
  out["y"] = item.y;
  out["width"] = item.width;
  out["height"] = item.height;
  if (kind.image) {
    out["imageId"] = item.imageId;
  }
  if (kind.down) {
    out["downImageId"] = item.downImageId;
  }
  if (kind.text) {
    out["hue"] = item.param;
    out["text"] = DecodeWindows1252ToUtf8(item.text);
  }
  if (kind.button) {
    out["code"] = item.param;
    out["name"] = DecodeWindows1252ToUtf8(item.name);
    out["closesGump"] = item.closesGump != 0;
  }
  if (kind.pageLink) {
    out["page"] = item.param;
  }
  return out;
}

// The first problem found in a parsed tree; thrown inside this file only.
struct BadDesign {
  std::string cause;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw BadDesign{where.empty() ? what : where + ": " + what};
}

std::string Quoted(std::string_view key) {
  std::string out = "\"";
  out += key;
  out += '"';
  return out;
}

const Json& Member(const Json& object, std::string_view key, const std::string& where) {
  const auto found = object.find(key);
  if (found == object.end()) {
    Fail(where, Quoted(key) + " is missing");
  }
  return *found;
}

// `what` names the value in a problem: a quoted key or a list entry.
int64_t WholeValue(const Json& value, const std::string& what, int64_t lowest, int64_t highest,
                   const std::string& where) {
  const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    // nlohmann keeps every non-negative number unsigned, so the lower bound
    // matters here too.
    if (highest < 0 || number > static_cast<uint64_t>(highest) ||
        (lowest > 0 && number < static_cast<uint64_t>(lowest))) {
      Fail(where, what + " must be " + range + ", not " + std::to_string(number));
    }
    return static_cast<int64_t>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    if (number < lowest || number > highest) {
      Fail(where, what + " must be " + range + ", not " + std::to_string(number));
    }
    return number;
  }
  Fail(where, what + " is not a whole number");
}

int64_t WholeNumber(const Json& object, std::string_view key, int64_t lowest, int64_t highest,
                    const std::string& where) {
  return WholeValue(Member(object, key, where), Quoted(key), lowest, highest, where);
}

int32_t Int32Value(const Json& value, const std::string& what, const std::string& where) {
  return static_cast<int32_t>(WholeValue(value, what, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max(), where));
}

int32_t Int32(const Json& object, std::string_view key, const std::string& where) {
  return Int32Value(Member(object, key, where), Quoted(key), where);
}

uint32_t UInt32Value(const Json& value, const std::string& what, const std::string& where) {
  return static_cast<uint32_t>(
      WholeValue(value, what, 0, std::numeric_limits<uint32_t>::max(), where));
}

uint32_t UInt32(const Json& object, std::string_view key, const std::string& where) {
  return UInt32Value(Member(object, key, where), Quoted(key), where);
}

bool Flag(const Json& object, std::string_view key, const std::string& where) {
  const Json& value = Member(object, key, where);
  if (!value.is_boolean()) {
    Fail(where, Quoted(key) + " is not true or false");
  }
  return value.get<bool>();
}

// The text as the document holds it: Windows-1252 bytes.
std::string Text(const Json& object, std::string_view key, const std::string& where) {
  const Json& value = Member(object, key, where);
  if (!value.is_string()) {
    Fail(where, Quoted(key) + " is not a text");
  }
  return EncodeWindows1252FromUtf8(value.get_ref<const std::string&>());
}

const Json& Array(const Json& object, std::string_view key, const std::string& where) {
  const Json& value = Member(object, key, where);
  if (!value.is_array()) {
    Fail(where, Quoted(key) + " is not a list");
  }
  return value;
}

GumpItem ReadItem(const Json& value, const std::string& where) {
  if (!value.is_object()) {
    Fail(where, "not an object");
  }
  const Json& typeValue = Member(value, "type", where);
  if (!typeValue.is_string()) {
    Fail(where, "\"type\" is not a text");
  }
  const std::string& typeName = typeValue.get_ref<const std::string&>();
  const KindFields* kind = KindNamed(typeName);
  if (kind == nullptr) {
    // A long name would swamp the message; the position still finds it.
    Fail(where, typeName.size() <= 32 ? "unknown item type " + Quoted(typeName)
                                      : std::string("unknown item type"));
  }
  GumpItem item;
  item.type = kind->type;
  item.x = Int32(value, "x", where);
  item.y = Int32(value, "y", where);
  item.width = Int32(value, "width", where);
  item.height = Int32(value, "height", where);
  if (kind->image) {
    item.imageId = UInt32(value, "imageId", where);
  }
  if (kind->down) {
    item.downImageId = UInt32(value, "downImageId", where);
  }
  if (kind->text) {
    item.param = Int32(value, "hue", where);
    item.text = Text(value, "text", where);
  }
  if (kind->button) {
    item.param = Int32(value, "code", where);
    item.name = Text(value, "name", where);
    if (item.name.size() > kMaxButtonNameLength) {
      Fail(where,
           "\"name\" is longer than " + std::to_string(kMaxButtonNameLength) + " characters");
    }
    item.closesGump = Flag(value, "closesGump", where) ? 1 : 0;
  }
  if (kind->pageLink) {
    item.param = Int32(value, "page", where);
  }
  return item;
}

std::vector<int32_t> ReadGuides(const Json& guides, std::string_view key) {
  const std::string where = "guides";
  const Json& list = Array(guides, key, where);
  if (list.size() > kMaxDesignGuides) {
    Fail(where, Quoted(key) + " holds " + std::to_string(list.size()) + " guides, more than " +
                    std::to_string(kMaxDesignGuides));
  }
  std::vector<int32_t> out;
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    out.push_back(Int32Value(list[i], Quoted(key) + " entry " + std::to_string(i), where));
  }
  return out;
}

Design ReadDesign(const Json& root) {
  if (!root.is_object()) {
    Fail("", "the file is JSON but not a design (no object at the top)");
  }
  const Json& format = Member(root, "format", "");
  if (!format.is_string() || format.get_ref<const std::string&>() != kDesignFormatName) {
    Fail("", "the file is not a Morvane design (\"format\" is not \"" +
                 std::string(kDesignFormatName) + "\")");
  }
  const Json& version = Member(root, "version", "");
  if (version.is_number_unsigned() && version.get<uint64_t>() > kDesignFormatVersion) {
    // Told apart from a bad number: the file may be fine, only newer than us.
    Fail("", "the design was written in format version " + std::to_string(version.get<uint64_t>()) +
                 " by a newer Morvane; this one reads up to version " +
                 std::to_string(kDesignFormatVersion));
  }
  WholeValue(version, "\"version\"", 1, kDesignFormatVersion, "");

  Design design;
  Document& document = design.document;
  SetUpDocument(document);
  document.currentPageNumber =
      static_cast<int>(WholeNumber(root, "currentPage", 0, kPageCount - 1, ""));
  document.showBackground = Flag(root, "showBackground", "") ? 1 : 0;
  document.backgroundColour = UInt32(root, "backgroundColour", "");
  const Json& colours = Array(root, "customColours", "");
  if (colours.size() != document.customColours.size()) {
    Fail("", "\"customColours\" holds " + std::to_string(colours.size()) + " colours, not " +
                 std::to_string(document.customColours.size()));
  }
  for (std::size_t i = 0; i < colours.size(); ++i) {
    document.customColours[i] =
        UInt32Value(colours[i], "\"customColours\" entry " + std::to_string(i), "");
  }

  const Json& guides = Member(root, "guides", "");
  if (!guides.is_object()) {
    Fail("", "\"guides\" is not an object");
  }
  design.guides.vertical = ReadGuides(guides, "vertical");
  design.guides.horizontal = ReadGuides(guides, "horizontal");

  const Json& pages = Array(root, "pages", "");
  std::array<bool, kPageCount> seen{};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const Json& page = pages[p];
    const std::string pageWhere = "pages entry " + std::to_string(p);
    if (!page.is_object()) {
      Fail(pageWhere, "not an object");
    }
    const auto number =
        static_cast<std::size_t>(WholeNumber(page, "page", 0, kPageCount - 1, pageWhere));
    if (seen[number]) {
      Fail(pageWhere, "page " + std::to_string(number) + " appears twice");
    }
    seen[number] = true;
    const std::string where = "page " + std::to_string(number);
    const Json& items = Array(page, "items", where);
    if (items.size() > kMaxItemsPerPage) {
      Fail(where, "holds " + std::to_string(items.size()) + " items, more than " +
                      std::to_string(kMaxItemsPerPage));
    }
    GumpPage& target = document.pages[number];
    for (std::size_t i = 0; i < items.size(); ++i) {
      const GumpItem item = ReadItem(items[i], where + ", item " + std::to_string(i));
      if (AppendItem(target, item) < 0) {
        throw std::bad_alloc();
      }
    }
  }
  return design;
}

int LineOfByte(std::string_view text, std::size_t byte) {
  const std::size_t end = std::min(byte, text.size());
  return 1 + static_cast<int>(
                 std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// The line where nesting first goes past kMaxNesting, or 0 when it never does.
int LineTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) {
        return LineOfByte(text, i);
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

// The reason after nlohmann's own "[json.exception...] parse error at ...: ".
std::string ParseErrorDetail(const std::string& message) {
  const std::size_t colon = message.find(": ");
  std::string detail = colon == std::string::npos ? message : message.substr(colon + 2);
  return detail;
}

DesignLoad Problem(const std::string& fileName, int line, std::string cause) {
  DesignLoad load;
  load.problem = LoadProblem{fileName, line, std::move(cause)};
  return load;
}

}  // namespace

std::string FormatDesign(const Document& document, const DesignGuides& guides) {
  OrderedJson root;
  root["format"] = kDesignFormatName;
  root["version"] = kDesignFormatVersion;
  root["currentPage"] = document.currentPageNumber;
  root["showBackground"] = document.showBackground != 0;
  root["backgroundColour"] = document.backgroundColour;
  root["customColours"] = document.customColours;
  root["guides"] = OrderedJson{{"vertical", guides.vertical}, {"horizontal", guides.horizontal}};
  OrderedJson pages = OrderedJson::array();
  for (int number = 0; number < kPageCount; ++number) {
    OrderedJson items = OrderedJson::array();
    for (const GumpItem& item : document.pages[static_cast<std::size_t>(number)]) {
      // A kind no item takes has nothing a design could bring back.
      if (const KindFields* kind = KindOf(item.type)) {
        items.push_back(ItemJson(item, *kind));
      }
    }
    OrderedJson page;
    page["page"] = number;
    page["items"] = std::move(items);
    pages.push_back(std::move(page));
  }
  root["pages"] = std::move(pages);
  std::string out = root.dump(2, ' ', false, OrderedJson::error_handler_t::replace);
  out += '\n';
  return out;
}

DesignLoad ParseDesign(std::string_view text, const std::string& fileName) {
  if (const int line = LineTooDeep(text); line != 0) {
    return Problem(fileName, line, "the file nests lists or objects too deeply to be a design");
  }
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& error) {
    const bool atEnd = error.byte >= text.size();
    const int line = LineOfByte(text, error.byte == 0 ? 0 : error.byte - 1);
    if (atEnd) {
      return Problem(fileName, line, "the file ends before the design does (is it cut short?)");
    }
    return Problem(fileName, line, "the file is not valid JSON: " + ParseErrorDetail(error.what()));
  } catch (const Json::exception& error) {
    return Problem(fileName, 0, "the file is not valid JSON: " + ParseErrorDetail(error.what()));
  } catch (const std::bad_alloc&) {
    return Problem(fileName, 0, "there is not enough memory to read the file");
  }
  try {
    DesignLoad load;
    load.design = ReadDesign(root);
    load.problem.file = fileName;
    return load;
  } catch (const BadDesign& bad) {
    return Problem(fileName, 0, bad.cause);
  } catch (const Json::exception& error) {
    return Problem(fileName, 0, ParseErrorDetail(error.what()));
  } catch (const std::bad_alloc&) {
    return Problem(fileName, 0, "there is not enough memory to read the file");
  }
}

bool SaveDesign(const std::string& path, const Document& document, const DesignGuides& guides,
                std::string* error) {
  const FileWriteResult result = WriteFileReplacing(path, FormatDesign(document, guides));
  if (!result && error != nullptr) {
    *error = std::string(DescribeFileWriteError(result.error));
  }
  return static_cast<bool>(result);
}

DesignLoad LoadDesign(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    return Problem(path, 0, "cannot be opened: it is a folder");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return Problem(path, 0, "cannot be opened");
  }
  std::string text;
  std::array<char, 65536> chunk{};
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (text.size() + got > kMaxDesignFileBytes) {
      return Problem(path, 0,
                     "is larger than " + std::to_string(kMaxDesignFileBytes / (1024 * 1024)) +
                         " MiB, far more than any design needs");
    }
    text.append(chunk.data(), got);
  }
  if (in.bad()) {
    return Problem(path, 0, "cannot be read");
  }
  return ParseDesign(text, path);
}
