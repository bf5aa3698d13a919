#include "persist/script_import.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "document/button_identifiers.h"

namespace {

// A skipped line is quoted up to this many bytes in its message.
constexpr std::size_t kQuotedLineLength = 80;
// Text hues are indices into the client's hue table of 101 entries.
constexpr int64_t kLastHue = 100;
// Newer clients hold ids above 65535; the export writes ids as signed
// 32-bit numbers.
constexpr int64_t kLastImageId = std::numeric_limits<int32_t>::max();

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Keys, keywords and section names are compared as Windows compares .ini
// keys: without regard to the case of ASCII letters.
bool SameWord(std::string_view text, std::string_view lowerCase) {
  return text.size() == lowerCase.size() &&
         std::equal(text.begin(), text.end(), lowerCase.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
         });
}

// The lines of the bytes, numbered from 1. A line ends at a line feed; one
// carriage return before it belongs to the line end, so CR LF and LF files
// read alike.
class LineWalk {
 public:
  explicit LineWalk(std::string_view bytes) : rest_(bytes) {}

  bool Next(std::string_view& line) {
    if (rest_.empty()) {
      return false;
    }
    const std::size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    ++number_;
    return true;
  }
  int number() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
};

enum class Section { kNone, kVersion, kCommand, kData, kOther };

// The section a "[name]" line opens, or nothing for any other line.
std::optional<Section> SectionHeader(std::string_view trimmed) {
  if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') {
    return std::nullopt;
  }
  const std::string_view name = Trim(trimmed.substr(1, trimmed.size() - 2));
  if (SameWord(name, "version")) {
    return Section::kVersion;
  }
  if (SameWord(name, "command")) {
    return Section::kCommand;
  }
  if (SameWord(name, "data")) {
    return Section::kData;
  }
  return Section::kOther;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view word) {
  Number value{};
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  if (word.empty() || error != std::errc{} || stop != end) {
    return std::nullopt;
  }
  return value;
}

// A "line<N>=value" line of the [Command] or [Data] section. The value is
// everything after the first equals sign, untouched: a text keeps its
// spaces.
struct KeyLine {
  uint32_t number = 0;
  std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view key = Trim(line.substr(0, equals));
  if (key.size() <= 4 || !SameWord(key.substr(0, 4), "line")) {
    return std::nullopt;
  }
  const std::optional<uint32_t> number = ParseNumber<uint32_t>(key.substr(4));
  if (!number) {
    return std::nullopt;
  }
  return KeyLine{*number, line.substr(equals + 1)};
}

// The texts of the [Data] section by their number. When a number comes
// twice the first line holds it and the later ones are skipped.
class DataTexts {
 public:
  void Add(uint32_t number, int line, std::string_view text) {
    texts_.push_back({number, line, text});
  }
  void Seal() {
    std::stable_sort(texts_.begin(), texts_.end(),
                     [](const Entry& a, const Entry& b) { return a.number < b.number; });
    texts_.erase(std::unique(texts_.begin(), texts_.end(),
                             [](const Entry& a, const Entry& b) { return a.number == b.number; }),
                 texts_.end());
  }
  // The text of the number and the line it stands on, or nothing.
  const std::pair<int, std::string_view>* Find(uint32_t number) const {
    const auto at =
        std::lower_bound(texts_.begin(), texts_.end(), number,
                         [](const Entry& entry, uint32_t wanted) { return entry.number < wanted; });
    return at != texts_.end() && at->number == number ? &at->held : nullptr;
  }

 private:
  struct Entry {
    Entry(uint32_t n, int line, std::string_view text) : number(n), held(line, text) {}
    uint32_t number;
    std::pair<int, std::string_view> held;
  };
  std::vector<Entry> texts_;
};

// The words of a command, split at blanks. A command has at most nine
// words; a tenth is kept only to tell that there were too many.
struct Words {
  std::array<std::string_view, 10> word;
  std::size_t count = 0;
};

Words SplitWords(std::string_view text) {
  Words words;
  std::size_t at = 0;
  while (words.count < words.word.size()) {
    while (at < text.size() && IsBlank(text[at])) {
      ++at;
    }
    if (at == text.size()) {
      break;
    }
    const std::size_t start = at;
    while (at < text.size() && !IsBlank(text[at])) {
      ++at;
    }
    words.word[words.count++] = text.substr(start, at - start);
  }
  return words;
}

struct Range {
  int64_t low;
  int64_t high;
};
constexpr Range kCoordinate{std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max()};
constexpr Range kImageId{0, kLastImageId};
constexpr Range kSize{0, std::numeric_limits<int32_t>::max()};
constexpr Range kHue{0, kLastHue};
constexpr Range kTextNumber{0, std::numeric_limits<uint32_t>::max()};
constexpr Range kFlag{0, 1};
constexpr Range kZero{0, 0};
constexpr Range kPage{0, kPageCount - 1};
// Hues of images and text entries as the layout sends them: 16 bits, the
// partial-hue flag of tile images among them.
constexpr Range kItemHue{0, 0xFFFF};
// Switch, entry, group, cliloc and tooltip numbers.
constexpr Range kNumber{0, std::numeric_limits<int32_t>::max()};
constexpr Range kLimit{0, kMaxTextEntryLimit};
constexpr Range kScrollbar{0, 2};
constexpr Range kColour{0, 0x7FFF};
// The export writes a code as a signed number; one written unsigned, as the
// button dialog accepts it, means the same code.
constexpr Range kCode{std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max()};

enum class Outcome { kRead, kSkipped, kPageFull };

// Where an item was placed: its page and index.
struct ItemPlace {
  int page;
  uint32_t index;
};

// Turns command lines into items on the pages of a fresh document.
class DesignBuilder {
 public:
  DesignBuilder(const DataTexts& texts, const ImageSizeLookup& gumpSize,
                const ImageSizeLookup& artSize, const TextSizeLookup& textSize)
      : texts_(texts), gumpSize_(gumpSize), artSize_(artSize), textSize_(textSize) {
    SetUpDocument(document_);
  }

  // A line of the [Command] section.
  Outcome Command(std::string_view text) {
    const std::optional<ItemPlace> previous = std::exchange(lastItem_, std::nullopt);
    const Words words = SplitWords(text);
    if (words.count == 0) {
      return Outcome::kSkipped;
    }
    const std::string_view keyword = words.word[0];
    const std::size_t arguments = words.count - 1;
    if (SameWord(keyword, "nodispose")) {
      return arguments == 0 ? Outcome::kRead : Outcome::kSkipped;
    }
    if (SameWord(keyword, "page")) {
      if (!Read(words, {kPage})) {
        return Outcome::kSkipped;
      }
      page_ = static_cast<int>(values_[0]);
      group_ = 0;
      return Outcome::kRead;
    }
    if (SameWord(keyword, "group")) {
      if (!Read(words, {kNumber})) {
        return Outcome::kSkipped;
      }
      group_ = Signed(values_[0]);
      return Outcome::kRead;
    }
    if (SameWord(keyword, "tooltip")) {
      return Tooltip(words, previous);
    }
    if (SameWord(keyword, "gumppic")) {
      return GumpPic(words);
    }
    if (SameWord(keyword, "tilepic") || SameWord(keyword, "tilepichue")) {
      const bool hued = SameWord(keyword, "tilepichue");
      if (hued ? !Read(words, {kCoordinate, kCoordinate, kImageId, kItemHue})
               : !Read(words, {kCoordinate, kCoordinate, kImageId})) {
        return Outcome::kSkipped;
      }
      GumpItem item = Placed(ItemTilePic);
      item.imageId = Unsigned(values_[2]);
      item.hue = hued ? Signed(values_[3]) : 0;
      SizeFrom(item, artSize_);
      return Append(item);
    }
    if (SameWord(keyword, "gumppictiled")) {
      if (!Read(words, {kCoordinate, kCoordinate, kSize, kSize, kImageId})) {
        return Outcome::kSkipped;
      }
      GumpItem item = Placed(ItemTiledPic);
      item.width = Signed(values_[2]);
      item.height = Signed(values_[3]);
      item.imageId = Unsigned(values_[4]);
      return Append(item);
    }
    if (SameWord(keyword, "checkertrans")) {
      if (!Read(words, {kCoordinate, kCoordinate, kSize, kSize})) {
        return Outcome::kSkipped;
      }
      GumpItem item = Placed(ItemAlphaRegion);
      item.width = Signed(values_[2]);
      item.height = Signed(values_[3]);
      return Append(item);
    }
    if (SameWord(keyword, "checkbox") || SameWord(keyword, "radio")) {
      return Toggle(words, SameWord(keyword, "radio"));
    }
    if (SameWord(keyword, "textentry") || SameWord(keyword, "textentrylimited")) {
      return TextEntry(words, SameWord(keyword, "textentrylimited"));
    }
    if (SameWord(keyword, "htmlgump")) {
      return Html(words);
    }
    if (SameWord(keyword, "xmfhtmlgump") || SameWord(keyword, "xmfhtmlgumpcolor")) {
      return LocalizedHtml(words, SameWord(keyword, "xmfhtmlgumpcolor"));
    }
    if (SameWord(keyword, "resizepic")) {
      if (!Read(words, {kCoordinate, kCoordinate, kImageId, kSize, kSize})) {
        return Outcome::kSkipped;
      }
      GumpItem item = Placed(ItemResizePic);
      item.imageId = Unsigned(values_[2]);
      item.width = Signed(values_[3]);
      item.height = Signed(values_[4]);
      return Append(item);
    }
    if (SameWord(keyword, "text")) {
      return Text(words);
    }
    if (SameWord(keyword, "button")) {
      return Button(words);
    }
    return Outcome::kSkipped;
  }

  // A line that is no command: a tooltip after it has nothing to attach to.
  void OtherLine() { lastItem_.reset(); }

  int page() const { return page_; }

  // Push buttons are named in the order of the pages, not of the lines, so
  // a design exported and read again names every button as before.
  Document TakeDocument() {
    DefaultButtonNames names(document_, kDefaultButtonBaseName, kMaxButtonNameLength);
    for (GumpPage& page : document_.pages) {
      for (GumpItem& item : page) {
        if (item.type == ItemPushButton) {
          item.name = names.Take();
        }
      }
    }
    return std::move(document_);
  }

 private:
  // Reads the words after the keyword into values_, each within its range;
  // false when their number or any of them is wrong.
  bool Read(const Words& words, std::initializer_list<Range> ranges) {
    if (words.count != ranges.size() + 1) {
      return false;
    }
    std::size_t index = 0;
    for (const Range& range : ranges) {
      const std::optional<int64_t> value = ParseNumber<int64_t>(words.word[index + 1]);
      if (!value || *value < range.low || *value > range.high) {
        return false;
      }
      values_[index++] = *value;
    }
    return true;
  }

  static int32_t Signed(int64_t value) { return static_cast<int32_t>(value); }
  static uint32_t Unsigned(int64_t value) { return static_cast<uint32_t>(value); }

  GumpItem Placed(ItemType type) const {
    GumpItem item;
    item.type = type;
    item.x = Signed(values_[0]);
    item.y = Signed(values_[1]);
    return item;
  }

  // An item whose width and height follow its place on the line.
  GumpItem Sized(ItemType type) const {
    GumpItem item = Placed(type);
    item.width = Signed(values_[2]);
    item.height = Signed(values_[3]);
    return item;
  }

  static void SizeFrom(GumpItem& item, const ImageSizeLookup& lookup) {
    const ImageSize size = (lookup ? lookup(item.imageId) : std::nullopt).value_or(ImageSize{});
    item.width = size.width;
    item.height = size.height;
  }

  Outcome Text(const Words& words) {
    const bool sized = words.count == 7;
    if (sized ? !Read(words, {kCoordinate, kCoordinate, kSize, kSize, kHue, kTextNumber})
              : !Read(words, {kCoordinate, kCoordinate, kHue, kTextNumber})) {
      return Outcome::kSkipped;
    }
    const int64_t textNumber = sized ? values_[5] : values_[3];
    const auto* text = texts_.Find(Unsigned(textNumber));
    if (text == nullptr) {
      return Outcome::kSkipped;
    }
    GumpItem item = Placed(sized ? ItemSizedText : ItemText);
    item.text = std::string(text->second);
    if (sized) {
      item.width = Signed(values_[2]);
      item.height = Signed(values_[3]);
      item.param = Signed(values_[4]);
    } else {
      item.param = Signed(values_[2]);
      const ImageSize size = textSize_ ? textSize_(item.text) : ImageSize{};
      item.width = size.width;
      item.height = size.height;
    }
    return Append(item);
  }

  // "gumppic x y id", or with a fourth word "hue=H".
  Outcome GumpPic(const Words& words) {
    Words place = words;
    std::optional<int64_t> hue;
    if (words.count == 5) {
      const std::string_view last = words.word[4];
      constexpr std::string_view kHueKey = "hue=";
      if (last.size() <= kHueKey.size() || !SameWord(last.substr(0, kHueKey.size()), kHueKey)) {
        return Outcome::kSkipped;
      }
      hue = ParseNumber<int64_t>(last.substr(kHueKey.size()));
      if (!hue || *hue < kItemHue.low || *hue > kItemHue.high) {
        return Outcome::kSkipped;
      }
      place.count = 4;
    }
    if (!Read(place, {kCoordinate, kCoordinate, kImageId})) {
      return Outcome::kSkipped;
    }
    GumpItem item = Placed(ItemGumpPic);
    item.imageId = Unsigned(values_[2]);
    item.hue = Signed(hue.value_or(0));
    SizeFrom(item, gumpSize_);
    return Append(item);
  }

  // Checkboxes and radios: "x y off on state switch"; a radio takes the
  // group of the last group line on its page.
  Outcome Toggle(const Words& words, bool radio) {
    if (!Read(words, {kCoordinate, kCoordinate, kImageId, kImageId, kFlag, kNumber})) {
      return Outcome::kSkipped;
    }
    GumpItem item = Placed(radio ? ItemRadio : ItemCheckbox);
    item.imageId = Unsigned(values_[2]);
    item.downImageId = Unsigned(values_[3]);
    item.checked = static_cast<uint8_t>(values_[4]);
    item.ident = Signed(values_[5]);
    item.group = radio ? group_ : 0;
    SizeFrom(item, gumpSize_);
    return Append(item);
  }

  // "x y w h hue entry text", and the limit last when limited.
  Outcome TextEntry(const Words& words, bool limited) {
    if (limited ? !Read(words, {kCoordinate, kCoordinate, kSize, kSize, kItemHue, kNumber,
                                kTextNumber, kLimit})
                : !Read(words,
                        {kCoordinate, kCoordinate, kSize, kSize, kItemHue, kNumber, kTextNumber})) {
      return Outcome::kSkipped;
    }
    const auto* text = texts_.Find(Unsigned(values_[6]));
    if (text == nullptr) {
      return Outcome::kSkipped;
    }
    GumpItem item = Sized(ItemTextEntry);
    item.param = Signed(values_[4]);
    item.ident = Signed(values_[5]);
    item.text = std::string(text->second);
    item.limit = limited ? Signed(values_[7]) : 0;
    return Append(item);
  }

  // "x y w h text background scrollbar".
  Outcome Html(const Words& words) {
    if (!Read(words, {kCoordinate, kCoordinate, kSize, kSize, kTextNumber, kFlag, kScrollbar})) {
      return Outcome::kSkipped;
    }
    const auto* text = texts_.Find(Unsigned(values_[4]));
    if (text == nullptr) {
      return Outcome::kSkipped;
    }
    GumpItem item = Sized(ItemHtml);
    item.text = std::string(text->second);
    item.background = static_cast<uint8_t>(values_[5]);
    item.scrollbar = static_cast<uint8_t>(values_[6]);
    return Append(item);
  }

  // "x y w h cliloc background scrollbar", and the colour last when coloured.
  Outcome LocalizedHtml(const Words& words, bool coloured) {
    if (coloured
            ? !Read(words,
                    {kCoordinate, kCoordinate, kSize, kSize, kNumber, kFlag, kScrollbar, kColour})
            : !Read(words, {kCoordinate, kCoordinate, kSize, kSize, kNumber, kFlag, kScrollbar})) {
      return Outcome::kSkipped;
    }
    GumpItem item = Sized(ItemLocalizedHtml);
    item.cliloc = Signed(values_[4]);
    item.background = static_cast<uint8_t>(values_[5]);
    item.scrollbar = static_cast<uint8_t>(values_[6]);
    item.coloured = coloured ? 1 : 0;
    item.colour = coloured ? Signed(values_[7]) : 0;
    return Append(item);
  }

  // Attaches to the item the line before made; skipped after any other line,
  // and after a tooltip line, as an item holds one tooltip.
  Outcome Tooltip(const Words& words, const std::optional<ItemPlace>& previous) {
    if (!previous || !Read(words, {kNumber})) {
      return Outcome::kSkipped;
    }
    document_.pages[static_cast<std::size_t>(previous->page)][previous->index].tooltip =
        Signed(values_[0]);
    return Outcome::kRead;
  }

  Outcome Button(const Words& words) {
    const bool push = words.count == 8;
    if (push ? !Read(words, {kCoordinate, kCoordinate, kImageId, kImageId, kFlag, kZero, kCode})
             : !Read(words, {kCoordinate, kCoordinate, kImageId, kImageId, kZero, kPage})) {
      return Outcome::kSkipped;
    }
    GumpItem item = Placed(push ? ItemPushButton : ItemPageButton);
    item.imageId = Unsigned(values_[2]);
    item.downImageId = Unsigned(values_[3]);
    SizeFrom(item, gumpSize_);
    if (push) {
      item.closesGump = Signed(values_[4]);
      item.param = Signed(values_[6]);
    } else {
      item.param = Signed(values_[5]);
    }
    return Append(item);
  }

  Outcome Append(const GumpItem& item) {
    GumpPage& page = document_.pages[static_cast<std::size_t>(page_)];
    if (page.size() >= kMaxItemsPerPage) {
      return Outcome::kPageFull;
    }
    const int index = AppendItem(page, item);
    if (index < 0) {
      throw std::bad_alloc();  // the page had room, so only memory was missing
    }
    lastItem_ = ItemPlace{page_, static_cast<uint32_t>(index)};
    return Outcome::kRead;
  }

  const DataTexts& texts_;
  const ImageSizeLookup& gumpSize_;
  const ImageSizeLookup& artSize_;
  const TextSizeLookup& textSize_;
  Document document_;
  int page_ = 0;                       // commands before the first "page" line place on page 0
  int32_t group_ = 0;                  // of the radios that follow on the page
  std::optional<ItemPlace> lastItem_;  // made by the command line before
  std::array<int64_t, 8> values_{};
};

void NoteSkipped(ScriptImport& import, int line, std::string_view text) {
  ++import.skippedLineCount;
  if (import.skippedLines.size() >= kMaxListedSkippedLines) {
    return;
  }
  text = Trim(text);
  std::string entry = "line " + std::to_string(line) + ": ";
  if (text.size() > kQuotedLineLength) {
    entry += text.substr(0, kQuotedLineLength);
    entry += "...";
  } else {
    entry += text;
  }
  import.skippedLines.push_back(std::move(entry));
}

ScriptImport Problem(const std::string& fileName, int line, std::string cause) {
  ScriptImport import;
  import.problem = LoadProblem{fileName, line, std::move(cause)};
  return import;
}

std::string TooLarge() {
  return "The file is larger than " + std::to_string(kMaxGumpScriptBytes >> 20) +
         " MiB, too large for a gump script.";
}

ScriptImport Parse(std::string_view bytes, const std::string& fileName,
                   const ImageSizeLookup& gumpSize, const ImageSizeLookup& artSize,
                   const TextSizeLookup& textSize) {
  if (bytes.size() > kMaxGumpScriptBytes) {
    return Problem(fileName, 0, TooLarge());
  }

  // First the texts, which the commands before them refer to by number.
  DataTexts texts;
  bool hasCommands = false;
  Section section = Section::kNone;
  LineWalk walk(bytes);
  std::string_view line;
  while (walk.Next(line)) {
    if (const std::optional<Section> header = SectionHeader(Trim(line))) {
      section = *header;
      hasCommands = hasCommands || section == Section::kCommand;
    } else if (section == Section::kData) {
      if (const std::optional<KeyLine> key = ParseKeyLine(line)) {
        texts.Add(key->number, walk.number(), key->value);
      }
    }
  }
  if (!hasCommands) {
    return Problem(fileName, 0, "The file has no [Command] section, so it is not a gump script.");
  }
  texts.Seal();

  ScriptImport import;
  DesignBuilder builder(texts, gumpSize, artSize, textSize);
  section = Section::kNone;
  walk = LineWalk(bytes);
  while (walk.Next(line)) {
    if (Trim(line).empty()) {
      continue;
    }
    if (const std::optional<Section> header = SectionHeader(Trim(line))) {
      section = *header;
      builder.OtherLine();
      if (section == Section::kOther) {
        NoteSkipped(import, walk.number(), line);
      }
      continue;
    }
    bool skipped = false;
    switch (section) {
      case Section::kVersion:
        break;  // who wrote the script changes nothing in it
      case Section::kCommand: {
        const std::optional<KeyLine> key = ParseKeyLine(line);
        if (!key) {
          builder.OtherLine();
        }
        const Outcome outcome = key ? builder.Command(key->value) : Outcome::kSkipped;
        if (outcome == Outcome::kPageFull) {
          return Problem(fileName, walk.number(),
                         "Page " + std::to_string(builder.page()) + " holds more than " +
                             std::to_string(kMaxItemsPerPage) + " items.");
        }
        skipped = outcome == Outcome::kSkipped;
        break;
      }
      case Section::kData: {
        const std::optional<KeyLine> key = ParseKeyLine(line);
        const auto* text = key ? texts.Find(key->number) : nullptr;
        skipped = text == nullptr || text->first != walk.number();
        break;
      }
      case Section::kNone:
      case Section::kOther:
        skipped = true;
        break;
    }
    if (skipped) {
      NoteSkipped(import, walk.number(), line);
    }
  }
  import.design = Design{builder.TakeDocument(), DesignGuides {}};
  return import;
}

}  // namespace

ScriptImport ParseGumpScript(std::string_view bytes, const std::string& fileName,
                             const ImageSizeLookup& gumpSize, const ImageSizeLookup& artSize,
                             const TextSizeLookup& textSize) {
  try {
    return Parse(bytes, fileName, gumpSize, artSize, textSize);
  } catch (const std::exception&) {
    return Problem(fileName, 0, "There is not enough memory to read the file.");
  }
}

ScriptImport LoadGumpScript(const std::string& path, const ImageSizeLookup& gumpSize,
                            const ImageSizeLookup& artSize, const TextSizeLookup& textSize) {
  try {
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
      return Problem(path, 0,
                     "The file cannot be opened: " +
                         std::error_code(errno, std::generic_category()).message() + ".");
    }
    std::string bytes;
    std::array<char, 1 << 16> buffer;
    for (;;) {
      const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
      bytes.append(buffer.data(), got);
      if (bytes.size() > kMaxGumpScriptBytes) {
        return Problem(path, 0, TooLarge());
      }
      if (got < buffer.size()) {
        break;
      }
    }
    if (std::ferror(file.get()) != 0) {
      return Problem(path, 0,
                     "The file cannot be read: " +
                         std::error_code(errno, std::generic_category()).message() + ".");
    }
    return ParseGumpScript(bytes, path, gumpSize, artSize, textSize);
  } catch (const std::exception&) {
    return Problem(path, 0, "There is not enough memory to read the file.");
  }
}
