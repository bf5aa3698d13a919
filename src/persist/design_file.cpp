#include "persist/design_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "document/atomic_file.h"
#include "document/text_encoding.h"

namespace {

using Json = nlohmann::json;
// Written in this order, so the file reads top-down as the design does.
using OrderedJson = nlohmann::ordered_json;

// What a kind of item keeps besides its place and size. Every kind may also
// carry a tooltip, written only when it has one.
struct KindFields {
  ItemType type;
  std::string_view name;
  bool image = false;     // imageId
  bool down = false;      // downImageId
  bool imageHue = false;  // hue, written only when not 0, so older designs keep their bytes
  bool textHue = false;   // hue of the text, kept in param
  bool text = false;      // text
  bool button = false;    // code, name and closesGump
  bool pageLink = false;  // page to open
  bool toggle = false;    // checked and switch id
  bool group = false;     // radio group
  bool entry = false;     // entry id and length limit
  bool cliloc = false;    // cliloc number and its colour
  bool frame = false;     // background and scroll bar
};

constexpr std::array<KindFields, 14> kKinds = {{
    {.type = ItemGumpPic, .name = "gumppic", .image = true, .imageHue = true},
    {.type = ItemResizePic, .name = "resizepic", .image = true},
    {.type = ItemTilePic, .name = "tilepic", .image = true, .imageHue = true},
    {.type = ItemText, .name = "text", .textHue = true, .text = true},
    {.type = ItemSizedText, .name = "sizedtext", .textHue = true, .text = true},
    {.type = ItemPushButton, .name = "pushbutton", .image = true, .down = true, .button = true},
    {.type = ItemPageButton, .name = "pagebutton", .image = true, .down = true, .pageLink = true},
    {.type = ItemTiledPic, .name = "gumppictiled", .image = true},
    {.type = ItemAlphaRegion, .name = "checkertrans"},
    {.type = ItemCheckbox, .name = "checkbox", .image = true, .down = true, .toggle = true},
    {.type = ItemRadio,
     .name = "radio",
     .image = true,
     .down = true,
     .toggle = true,
     .group = true},
    {.type = ItemTextEntry, .name = "textentry", .textHue = true, .text = true, .entry = true},
    {.type = ItemHtml, .name = "htmlgump", .text = true, .frame = true},
    {.type = ItemLocalizedHtml, .name = "xmfhtmlgump", .cliloc = true, .frame = true},
}};

// Hues as the layout sends them: 16 bits, the partial-hue flag among them.
constexpr int64_t kHighestHue = 0xFFFF;
// Colours of localized HTML are 15-bit RGB555.
constexpr int64_t kHighestColour = 0x7FFF;
// No scroll bar, a scroll bar, or the flag-style one.
constexpr int64_t kHighestScrollbar = 2;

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

// Our format has five levels; anything far deeper is not a design.
constexpr std::size_t kMaxNesting = 32;

// One object on one line, keys in the order they are given.
class InlineObject {
 public:
  explicit InlineObject(std::string& out) : out_(out) { out_ += '{'; }
  ~InlineObject() { out_ += '}'; }
  InlineObject(const InlineObject&) = delete;
  InlineObject& operator=(const InlineObject&) = delete;

  void Number(std::string_view key, int64_t value) {
    Key(key);
    out_ += std::to_string(value);
  }
  void Flag(std::string_view key, bool value) {
    Key(key);
    out_ += value ? "true" : "false";
  }
  // `text` in Windows-1252, as the document holds it.
  void Text(std::string_view key, std::string_view text) {
    Key(key);
    out_ +=
        Json(DecodeWindows1252ToUtf8(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
  }

 private:
  void Key(std::string_view key) {
    out_ += first_ ? "\"" : ", \"";
    first_ = false;
    out_ += key;
    out_ += "\": ";
  }

  std::string& out_;
  bool first_ = true;
};

void WriteItem(std::string& out, const GumpItem& item, const KindFields& kind) {
  InlineObject object(out);
  object.Text("type", kind.name);
  object.Number("x", item.x);
  object.Number("y", item.y);
  object.Number("width", item.width);
  object.Number("height", item.height);
  if (kind.image) {
    object.Number("imageId", item.imageId);
  }
  if (kind.down) {
    object.Number("downImageId", item.downImageId);
  }
  if (kind.imageHue && item.hue != 0) {
    object.Number("hue", item.hue);
  }
  if (kind.textHue) {
    object.Number("hue", item.param);
  }
  if (kind.text) {
    object.Text("text", item.text);
  }
  if (kind.button) {
    object.Number("code", item.param);
    object.Text("name", item.name);
    object.Flag("closesGump", item.closesGump != 0);
  }
  if (kind.pageLink) {
    object.Number("page", item.param);
  }
  if (kind.toggle) {
    object.Flag("checked", item.checked != 0);
    object.Number("switchId", item.ident);
  }
  if (kind.group) {
    object.Number("group", item.group);
  }
  if (kind.entry) {
    object.Number("entryId", item.ident);
    object.Number("limit", item.limit);
  }
  if (kind.cliloc) {
    object.Number("cliloc", item.cliloc);
    object.Flag("coloured", item.coloured != 0);
    object.Number("colour", item.colour);
  }
  if (kind.frame) {
    object.Flag("background", item.background != 0);
    object.Number("scrollbar", item.scrollbar);
  }
  if (item.tooltip != 0) {
    object.Number("tooltip", item.tooltip);
  }
}

// A value on one line with a space after each colon and comma. Texts stay
// UTF-8 as they are.
std::string Inline(const OrderedJson& value) {
  if (value.is_object()) {
    std::string out = "{";
    for (const auto& [key, member] : value.items()) {
      out += (out.size() > 1 ? ", " : "") + Inline(OrderedJson(key)) + ": " + Inline(member);
    }
    return out + "}";
  }
  if (value.is_array()) {
    std::string out = "[";
    for (const OrderedJson& element : value) {
      out += (out.size() > 1 ? ", " : "") + Inline(element);
    }
    return out + "]";
  }
  return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// Where each object of the parsed text began and where each of its keys
// stood, kept in a member of the object itself under a key no design uses.
// nlohmann's tree has no positions of its own.
constexpr std::string_view kLinesKey = "\x01lines";
constexpr std::string_view kOpenKey = "\x01{";

// The line of a key of `object`, else of the object's opening brace, else 0.
int LineOf(const Json& object, std::string_view key = kOpenKey) {
  if (!object.is_object()) {
    return 0;
  }
  const auto lines = object.find(kLinesKey);
  if (lines == object.end() || !lines->is_object()) {
    return 0;
  }
  auto found = lines->find(key);
  if (found == lines->end()) {
    found = lines->find(kOpenKey);
  }
  return found != lines->end() && found->is_number_integer() ? found->get<int>() : 0;
}

// The first problem found in a parsed tree; thrown inside this file only.
struct BadDesign {
  std::string cause;
  int line = 0;
};

// What is being read ("page 3, item 12") and the line it stands on.
struct Spot {
  std::string where;
  int line = 0;
};

[[noreturn]] void Fail(const Spot& spot, const std::string& what) {
  throw BadDesign{spot.where.empty() ? what : spot.where + ": " + what, spot.line};
}

std::string Quoted(std::string_view key) {
  std::string out = "\"";
  out += key;
  out += '"';
  return out;
}

// The spot of a member of the object read at `spot`: its key's line.
Spot AtKey(const Json& object, std::string_view key, const Spot& spot) {
  const int line = LineOf(object, key);
  return Spot{spot.where, line != 0 ? line : spot.line};
}

const Json& Member(const Json& object, std::string_view key, const Spot& spot) {
  const auto found = object.find(key);
  if (found == object.end()) {
    Fail(spot, Quoted(key) + " is missing");
  }
  return *found;
}

// `what` names the value in a problem: a quoted key or a list entry.
// The number when it is whole and in range; nothing otherwise.
std::optional<int64_t> InRange(const Json& value, int64_t lowest, int64_t highest) {
  if (value.is_number_unsigned()) {
    // nlohmann keeps every non-negative number unsigned, so the lower bound
    // matters here too.
    const auto number = value.get<uint64_t>();
    if (highest < 0 || number > static_cast<uint64_t>(highest) ||
        (lowest > 0 && number < static_cast<uint64_t>(lowest))) {
      return std::nullopt;
    }
    return static_cast<int64_t>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    if (number < lowest || number > highest) {
      return std::nullopt;
    }
    return number;
  }
  return std::nullopt;
}

[[noreturn]] void FailNumber(const Json& value, const std::string& what, int64_t lowest,
                             int64_t highest, const Spot& spot) {
  if (!value.is_number_unsigned() && !value.is_number_integer()) {
    Fail(spot, what + " is not a whole number");
  }
  Fail(spot, what + " must be " + std::to_string(lowest) + " to " + std::to_string(highest) +
                 ", not " + value.dump());
}

// `what` names the value in a problem: a quoted key or a list entry.
int64_t WholeValue(const Json& value, const std::string& what, int64_t lowest, int64_t highest,
                   const Spot& spot) {
  if (const std::optional<int64_t> number = InRange(value, lowest, highest)) {
    return *number;
  }
  FailNumber(value, what, lowest, highest, spot);
}

int64_t WholeNumber(const Json& object, std::string_view key, int64_t lowest, int64_t highest,
                    const Spot& spot) {
  const Json& value = Member(object, key, spot);
  if (const std::optional<int64_t> number = InRange(value, lowest, highest)) {
    return *number;
  }
  FailNumber(value, Quoted(key), lowest, highest, AtKey(object, key, spot));
}

constexpr int64_t kInt32Lowest = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Highest = std::numeric_limits<int32_t>::max();
constexpr int64_t kUInt32Highest = std::numeric_limits<uint32_t>::max();

int32_t Int32Value(const Json& value, const std::string& what, const Spot& spot) {
  return static_cast<int32_t>(WholeValue(value, what, kInt32Lowest, kInt32Highest, spot));
}

int32_t Int32(const Json& object, std::string_view key, const Spot& spot) {
  return static_cast<int32_t>(WholeNumber(object, key, kInt32Lowest, kInt32Highest, spot));
}

uint32_t UInt32Value(const Json& value, const std::string& what, const Spot& spot) {
  return static_cast<uint32_t>(WholeValue(value, what, 0, kUInt32Highest, spot));
}

uint32_t UInt32(const Json& object, std::string_view key, const Spot& spot) {
  return static_cast<uint32_t>(WholeNumber(object, key, 0, kUInt32Highest, spot));
}

bool Flag(const Json& object, std::string_view key, const Spot& spot) {
  const Json& value = Member(object, key, spot);
  if (!value.is_boolean()) {
    Fail(AtKey(object, key, spot), Quoted(key) + " is not true or false");
  }
  return value.get<bool>();
}

const std::string& String(const Json& object, std::string_view key, const Spot& spot) {
  const Json& value = Member(object, key, spot);
  if (!value.is_string()) {
    Fail(AtKey(object, key, spot), Quoted(key) + " is not a text");
  }
  return value.get_ref<const std::string&>();
}

// The text as the document holds it: Windows-1252 bytes.
std::string Text(const Json& object, std::string_view key, const Spot& spot) {
  return EncodeWindows1252FromUtf8(String(object, key, spot));
}

const Json& Array(const Json& object, std::string_view key, const Spot& spot) {
  const Json& value = Member(object, key, spot);
  if (!value.is_array()) {
    Fail(AtKey(object, key, spot), Quoted(key) + " is not a list");
  }
  return value;
}

// A number a file may leave out, 0 then.
int64_t OptionalNumber(const Json& object, std::string_view key, int64_t lowest, int64_t highest,
                       const Spot& spot) {
  return object.contains(key) ? WholeNumber(object, key, lowest, highest, spot) : 0;
}

GumpItem ReadItem(const Json& value, Spot spot) {
  if (!value.is_object()) {
    Fail(spot, "not an object");
  }
  spot.line = LineOf(value);
  const std::string& typeName = String(value, "type", spot);
  const KindFields* kind = KindNamed(typeName);
  if (kind == nullptr) {
    // A long name would swamp the message; the line still finds it.
    Fail(AtKey(value, "type", spot), typeName.size() <= 32 ? "unknown item type " + Quoted(typeName)
                                                           : std::string("unknown item type"));
  }
  GumpItem item;
  item.type = kind->type;
  item.x = Int32(value, "x", spot);
  item.y = Int32(value, "y", spot);
  item.width = Int32(value, "width", spot);
  item.height = Int32(value, "height", spot);
  if (kind->image) {
    item.imageId = UInt32(value, "imageId", spot);
  }
  if (kind->down) {
    item.downImageId = UInt32(value, "downImageId", spot);
  }
  if (kind->imageHue) {
    item.hue = static_cast<int32_t>(OptionalNumber(value, "hue", 0, kHighestHue, spot));
  }
  if (kind->textHue) {
    // Text entries are new enough to be held to the hues the layout can send.
    item.param = kind->entry ? static_cast<int32_t>(WholeNumber(value, "hue", 0, kHighestHue, spot))
                             : Int32(value, "hue", spot);
  }
  if (kind->text) {
    item.text = Text(value, "text", spot);
  }
  if (kind->button) {
    item.param = Int32(value, "code", spot);
    item.name = Text(value, "name", spot);
    if (item.name.size() > kMaxButtonNameLength) {
      Fail(AtKey(value, "name", spot),
           "\"name\" is longer than " + std::to_string(kMaxButtonNameLength) + " characters");
    }
    item.closesGump = Flag(value, "closesGump", spot) ? 1 : 0;
  }
  if (kind->pageLink) {
    item.param = Int32(value, "page", spot);
  }
  if (kind->toggle) {
    item.checked = Flag(value, "checked", spot) ? 1 : 0;
    item.ident = static_cast<int32_t>(WholeNumber(value, "switchId", 0, kInt32Highest, spot));
  }
  if (kind->group) {
    item.group = static_cast<int32_t>(WholeNumber(value, "group", 0, kInt32Highest, spot));
  }
  if (kind->entry) {
    item.ident = static_cast<int32_t>(WholeNumber(value, "entryId", 0, kInt32Highest, spot));
    item.limit = static_cast<int32_t>(WholeNumber(value, "limit", 0, kMaxTextEntryLimit, spot));
  }
  if (kind->cliloc) {
    item.cliloc = static_cast<int32_t>(WholeNumber(value, "cliloc", 0, kInt32Highest, spot));
    item.coloured = Flag(value, "coloured", spot) ? 1 : 0;
    item.colour = static_cast<int32_t>(WholeNumber(value, "colour", 0, kHighestColour, spot));
  }
  if (kind->frame) {
    item.background = Flag(value, "background", spot) ? 1 : 0;
    item.scrollbar =
        static_cast<uint8_t>(WholeNumber(value, "scrollbar", 0, kHighestScrollbar, spot));
  }
  item.tooltip = static_cast<int32_t>(OptionalNumber(value, "tooltip", 0, kInt32Highest, spot));
  return item;
}

std::vector<int32_t> ReadGuides(const Json& guides, std::string_view key, Spot spot) {
  const Json& list = Array(guides, key, spot);
  spot = AtKey(guides, key, spot);
  if (list.size() > kMaxDesignGuides) {
    Fail(spot, Quoted(key) + " holds " + std::to_string(list.size()) + " guides, more than " +
                   std::to_string(kMaxDesignGuides));
  }
  std::vector<int32_t> out;
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    out.push_back(Int32Value(list[i], Quoted(key) + " entry " + std::to_string(i), spot));
  }
  return out;
}

Design ReadDesign(const Json& root) {
  const Spot top{"", LineOf(root)};
  if (!root.is_object()) {
    Fail(top, "the file is JSON but not a design (no object at the top)");
  }
  const Json& format = Member(root, "format", top);
  if (!format.is_string() || format.get_ref<const std::string&>() != kDesignFormatName) {
    Fail(AtKey(root, "format", top), "the file is not a Morvane design (\"format\" is not \"" +
                                         std::string(kDesignFormatName) + "\")");
  }
  const Json& version = Member(root, "version", top);
  const Spot versionSpot = AtKey(root, "version", top);
  if (version.is_number_unsigned() && version.get<uint64_t>() > kDesignFormatVersion) {
    // Told apart from a bad number: the file may be fine, only newer than us.
    Fail(versionSpot, "the design was written in format version " +
                          std::to_string(version.get<uint64_t>()) +
                          " by a newer Morvane; this one reads up to version " +
                          std::to_string(kDesignFormatVersion));
  }
  WholeValue(version, "\"version\"", 1, kDesignFormatVersion, versionSpot);

  Design design;
  Document& document = design.document;
  SetUpDocument(document);
  document.currentPageNumber =
      static_cast<int>(WholeNumber(root, "currentPage", 0, kPageCount - 1, top));
  document.showBackground = Flag(root, "showBackground", top) ? 1 : 0;
  document.backgroundColour = UInt32(root, "backgroundColour", top);
  const Json& colours = Array(root, "customColours", top);
  const Spot coloursSpot = AtKey(root, "customColours", top);
  if (colours.size() != document.customColours.size()) {
    Fail(coloursSpot, "\"customColours\" holds " + std::to_string(colours.size()) +
                          " colours, not " + std::to_string(document.customColours.size()));
  }
  for (std::size_t i = 0; i < colours.size(); ++i) {
    document.customColours[i] =
        UInt32Value(colours[i], "\"customColours\" entry " + std::to_string(i), coloursSpot);
  }

  const Json& guides = Member(root, "guides", top);
  if (!guides.is_object()) {
    Fail(AtKey(root, "guides", top), "\"guides\" is not an object");
  }
  const Spot guidesSpot{"guides", LineOf(guides)};
  design.guides.vertical = ReadGuides(guides, "vertical", guidesSpot);
  design.guides.horizontal = ReadGuides(guides, "horizontal", guidesSpot);

  const Json& pages = Array(root, "pages", top);
  const int pagesLine = LineOf(root, "pages");
  std::array<bool, kPageCount> seen{};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const Json& page = pages[p];
    const Spot entrySpot{"pages entry " + std::to_string(p),
                         page.is_object() ? LineOf(page) : pagesLine};
    if (!page.is_object()) {
      Fail(entrySpot, "not an object");
    }
    const auto number =
        static_cast<std::size_t>(WholeNumber(page, "page", 0, kPageCount - 1, entrySpot));
    if (seen[number]) {
      Fail(AtKey(page, "page", entrySpot), "page " + std::to_string(number) + " appears twice");
    }
    seen[number] = true;
    const Spot pageSpot{"page " + std::to_string(number), entrySpot.line};
    const Json& items = Array(page, "items", pageSpot);
    const Spot itemsSpot = AtKey(page, "items", pageSpot);
    if (items.size() > kMaxItemsPerPage) {
      Fail(itemsSpot, "holds " + std::to_string(items.size()) + " items, more than " +
                          std::to_string(kMaxItemsPerPage));
    }
    GumpPage& target = document.pages[number];
    for (std::size_t i = 0; i < items.size(); ++i) {
      const GumpItem item =
          ReadItem(items[i], Spot{pageSpot.where + ", item " + std::to_string(i), itemsSpot.line});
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

// Hands the text to nlohmann's parser byte by byte and tells `read` how far
// it has got, so the tree builder knows the line it stands on.
class CountingIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator() = default;
  CountingIterator(const char* at, const char** read) : at_(at), read_(read) {}

  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    ++at_;
    if (read_ != nullptr) {
      *read_ = at_;
    }
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator old = *this;
    ++*this;
    return old;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_ = nullptr;
  const char** read_ = nullptr;
};

// Line numbers of byte offsets that only grow, counted once.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}

  int LineAt(std::size_t offset) {
    while (counted_ < offset && counted_ < text_.size()) {
      line_ += text_[counted_] == '\n' ? 1 : 0;
      ++counted_;
    }
    return line_;
  }

 private:
  std::string_view text_;
  std::size_t counted_ = 0;
  int line_ = 1;
};

// Builds the tree as nlohmann's own parser would, and notes in each object
// the lines of its opening brace and of its keys (see LineOf). Stops at the
// first syntax error, or where nesting goes deeper than any design does,
// which keeps a hostile file from building a huge tree.
class LinedTreeBuilder {
 public:
  LinedTreeBuilder(std::string_view text, const char* const& read)
      : text_(text), read_(read), lines_(text) {}

  bool null() { return Add(Json(nullptr)) != nullptr; }
  bool boolean(bool value) { return Add(Json(value)) != nullptr; }
  bool number_integer(Json::number_integer_t value) { return Add(Json(value)) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)) != nullptr; }
  bool number_float(Json::number_float_t value, const std::string&) {
    return Add(Json(value)) != nullptr;
  }
  bool string(std::string& value) { return Add(Json(std::move(value))) != nullptr; }
  bool binary(Json::binary_t&) { return Add(Json()) != nullptr; }

  bool start_object(std::size_t) {
    Json* object = Open(Json::object());
    if (object == nullptr) {
      return false;
    }
    keyLines_.push_back(Json::object({{std::string(kOpenKey), LineHere()}}));
    return true;
  }
  bool key(std::string& name) {
    keyLines_.back()[name] = LineHere();
    key_ = std::move(name);
    return true;
  }
  bool end_object() {
    (*open_.back())[std::string(kLinesKey)] = std::move(keyLines_.back());
    keyLines_.pop_back();
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return Open(Json::array()) != nullptr; }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& error) {
    errorByte_ = position;
    errorMessage_ = error.what();
    return false;
  }

  Json& root() { return root_; }
  bool tooDeep() const { return tooDeep_; }
  int tooDeepLine() const { return tooDeepLine_; }
  std::size_t errorByte() const { return errorByte_; }
  const std::string& errorMessage() const { return errorMessage_; }

 private:
  // The line of the last byte the parser took.
  int LineHere() {
    const auto consumed = static_cast<std::size_t>(read_ - text_.data());
    return lines_.LineAt(consumed == 0 ? 0 : consumed - 1);
  }

  // Places a value in the open list or object (or as the root); a pointer to
  // it stays good while it is open, as nothing else joins its parent then.
  Json* Add(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    Json& slot = parent[key_];
    slot = std::move(value);
    return &slot;
  }

  Json* Open(Json value) {
    if (open_.size() >= kMaxNesting) {
      tooDeep_ = true;
      tooDeepLine_ = LineHere();
      return nullptr;
    }
    Json* added = Add(std::move(value));
    open_.push_back(added);
    return added;
  }

  std::string_view text_;
  const char* const& read_;
  LineCounter lines_;
  Json root_;
  std::vector<Json*> open_;
  std::vector<Json> keyLines_;
  std::string key_;
  bool tooDeep_ = false;
  int tooDeepLine_ = 0;
  std::size_t errorByte_ = 0;
  std::string errorMessage_;
};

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
  OrderedJson head;
  head["format"] = kDesignFormatName;
  head["version"] = kDesignFormatVersion;
  head["currentPage"] = document.currentPageNumber;
  head["showBackground"] = document.showBackground != 0;
  head["backgroundColour"] = document.backgroundColour;
  head["customColours"] = document.customColours;
  head["guides"] = OrderedJson{{"vertical", guides.vertical}, {"horizontal", guides.horizontal}};

  // One value per line at the top and one item per line below, so a design
  // reads and compares line by line.
  std::string out = "{\n";
  for (const auto& [key, value] : head.items()) {
    out += "  " + Inline(OrderedJson(key)) + ": " + Inline(value) + ",\n";
  }
  out += "  \"pages\": [\n";
  for (int number = 0; number < kPageCount; ++number) {
    out += "    {\"page\": " + std::to_string(number) + ", \"items\": [";
    bool first = true;
    for (const GumpItem& item : document.pages[static_cast<std::size_t>(number)]) {
      // A kind no item takes has nothing a design could bring back.
      if (const KindFields* kind = KindOf(item.type)) {
        out += first ? "\n" : ",\n";
        out += "      ";
        WriteItem(out, item, *kind);
        first = false;
      }
    }
    out += first ? "]}" : "\n    ]}";
    out += number + 1 < kPageCount ? ",\n" : "\n";
  }
  out += "  ]\n}\n";
  return out;
}

DesignLoad ParseDesign(std::string_view text, const std::string& fileName) {
  try {
    const char* read = text.data();
    LinedTreeBuilder builder(text, read);
    const CountingIterator first(text.data(), &read);
    const CountingIterator last(text.data() + text.size(), nullptr);
    if (!Json::sax_parse(first, last, &builder)) {
      if (builder.tooDeep()) {
        return Problem(fileName, builder.tooDeepLine(),
                       "the file nests lists or objects too deeply to be a design");
      }
      const std::size_t byte = builder.errorByte();
      const int line = LineOfByte(text, byte == 0 ? 0 : byte - 1);
      if (byte >= text.size()) {
        return Problem(fileName, line, "the file ends before the design does (is it cut short?)");
      }
      return Problem(fileName, line,
                     "the file is not valid JSON: " + ParseErrorDetail(builder.errorMessage()));
    }
    DesignLoad load;
    load.design = ReadDesign(builder.root());
    load.problem.file = fileName;
    return load;
  } catch (const BadDesign& bad) {
    return Problem(fileName, bad.line, bad.cause);
  } catch (const Json::exception& error) {
    return Problem(fileName, 0,
                   "the file cannot be read as a design: " + ParseErrorDetail(error.what()));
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
