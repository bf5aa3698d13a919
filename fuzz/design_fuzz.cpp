// Input: a first byte choosing the mode, then either the text of a design
// file (even first byte): whatever the reader accepts must come back
// unchanged through the writer and the reader again; or (odd first byte)
// bytes that build a design, items of every kind with any values a design
// file holds for their fields: the writer's text must read back as that
// design.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persist/design_file.h"

namespace {

// Walks a's pages and compares b's page of the same number item by item with ==, so order and
// every field count; b is assumed to have at least as many pages.
bool SamePages(const Document& a, const Document& b) {
  for (std::size_t page = 0; page < a.pages.size(); ++page) {
    const GumpPage& left = a.pages[page];
    const GumpPage& right = b.pages[page];
    if (left.size() != right.size()) {
      return false;
    }
    for (uint32_t i = 0; i < left.size(); ++i) {
      if (!(left[i] == right[i])) {
        return false;
      }
    }
  }
  return true;
}

// Only the pages, the current page, the background settings, the custom colours and the guides are
// compared; other Document fields play no part.
bool SameDesign(const Design& a, const Design& b) {
  const Document& left = a.document;
  const Document& right = b.document;
  return SamePages(left, right) && left.currentPageNumber == right.currentPageNumber &&
         left.showBackground == right.showBackground &&
         left.backgroundColour == right.backgroundColour &&
         left.customColours == right.customColours && a.guides == b.guides;
}

// Reads past the end yield 0 instead of failing, so any input, however short, still builds a
// design.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Big-endian: bytes 01 02 03 04 give 0x01020304.
  uint32_t Word() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      value = (value << 8) | Byte();
    }
    return value;
  }
  int32_t Signed() { return static_cast<int32_t>(Word()); }
  // Stops at the end of the input, so the string can be shorter than count.
  std::string Bytes(size_t count) {
    std::string out;
    while (count-- > 0 && !empty()) {
      out.push_back(static_cast<char>(Byte()));
    }
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Only the fields each kind keeps, each within what a design file holds;
// the others stay 0 as in any design.
Design BuildDesign(ByteReader& in) {
  // The kind byte picks both the kind and the page: byte 30 gives kind 30 % 14 = 2, ItemTilePic,
  // and page 30 / 14 = 2, taken modulo kPageCount.
  static constexpr ItemType kKinds[] = {
      ItemGumpPic,    ItemResizePic,  ItemTilePic,  ItemText,         ItemSizedText,
      ItemPushButton, ItemPageButton, ItemTiledPic, ItemAlphaRegion,  ItemCheckbox,
      ItemRadio,      ItemTextEntry,  ItemHtml,     ItemLocalizedHtml};
  constexpr unsigned kKindCount = sizeof kKinds / sizeof kKinds[0];
  Design design;
  SetUpDocument(design.document);
  Document& document = design.document;
  document.currentPageNumber = in.Byte() % kPageCount;
  document.showBackground = in.Byte() & 1;
  document.backgroundColour = in.Word();
  for (uint32_t& colour : document.customColours) {
    // A zero byte leaves the colour 0, so both unset and arbitrary colours occur.
    colour = in.Byte() == 0 ? 0 : in.Word();
  }
  // Up to 255 guides in each direction, each any signed value.
  for (size_t count = in.Byte(); count > 0; --count) {
    design.guides.vertical.push_back(in.Signed());
  }
  for (size_t count = in.Byte(); count > 0; --count) {
    design.guides.horizontal.push_back(in.Signed());
  }
  // Clears the top bit so these fields stay non-negative.
  const auto number = [&in] { return static_cast<int32_t>(in.Word() & 0x7FFFFFFF); };
  while (!in.empty()) {
    const uint8_t kindByte = in.Byte();
    GumpItem item;
    item.type = kKinds[kindByte % kKindCount];
    GumpPage& page = document.pages[(kindByte / kKindCount) % kPageCount];
    const ItemType type = item.type;
    const bool texted =
        type == ItemText || type == ItemSizedText || type == ItemTextEntry || type == ItemHtml;
    const bool toggle = type == ItemCheckbox || type == ItemRadio;
    item.x = in.Signed();
    item.y = in.Signed();
    item.width = in.Signed();
    item.height = in.Signed();
    // Only kinds that show an image read an image id; the rest keep 0.
    if (type != ItemText && type != ItemSizedText && type != ItemAlphaRegion &&
        type != ItemTextEntry && type != ItemHtml && type != ItemLocalizedHtml) {
      item.imageId = in.Word();
    }
    if (type == ItemPushButton || type == ItemPageButton || toggle) {
      item.downImageId = in.Word();
    }
    if (type == ItemText || type == ItemSizedText || type == ItemPushButton ||
        type == ItemPageButton) {
      item.param = in.Signed();
    }
    if (type == ItemGumpPic || type == ItemTilePic) {
      item.hue = static_cast<int32_t>(in.Word() & 0xFFFF);
    }
    if (texted) {
      item.text = in.Bytes(in.Byte());
    }
    if (type == ItemPushButton) {
      // The modulo keeps the name within kMaxButtonNameLength; the bool and limit fields likewise
      // use bit masks or modulo to stay in range.
      item.name = in.Bytes(in.Byte() % (kMaxButtonNameLength + 1));
      item.closesGump = in.Byte() & 1;
    }
    if (toggle) {
      item.checked = in.Byte() & 1;
      item.ident = number();
    }
    if (type == ItemRadio) {
      item.group = number();
    }
    // Text entries take param as a 16-bit value; param was not read above for this kind.
    if (type == ItemTextEntry) {
      item.param = static_cast<int32_t>(in.Word() & 0xFFFF);
      item.ident = number();
      item.limit = in.Byte() % (kMaxTextEntryLimit + 1);
    }
    if (type == ItemHtml || type == ItemLocalizedHtml) {
      item.background = in.Byte() & 1;
      item.scrollbar = in.Byte() % 3;
    }
    if (type == ItemLocalizedHtml) {
      item.cliloc = number();
      item.coloured = in.Byte() & 1;
      item.colour = static_cast<int32_t>(in.Word() & 0x7FFF);
    }
    item.tooltip = in.Byte() == 0 ? 0 : number();
    // Items past the page's limit are dropped but their bytes still consumed, so later items still
    // line up with their bytes.
    if (page.size() < kMaxItemsPerPage) {
      AppendItem(page, item);
    }
  }
  return design;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  if ((data[0] & 1) != 0) {
    ByteReader in(data + 1, size - 1);
    const Design built = BuildDesign(in);
    // Whatever was built must survive writing and reading back unchanged.
    const DesignLoad load = ParseDesign(FormatDesign(built.document, built.guides), "built.mgump");
    if (!load.design || !SameDesign(built, *load.design)) {
      std::abort();
    }
    return 0;
  }
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const DesignLoad first = ParseDesign(text, "fuzz.mgump");
  // The reader must give exactly one of a design and a problem cause.
  if (first.design.has_value() != first.problem.cause.empty()) {
    std::abort();  // a design and a problem at once, or neither
  }
  if (!first.design) {
    return 0;
  }
  // A second round trip of what the reader accepted must give the same design, so writing loses
  // nothing the reader keeps.
  const DesignLoad second =
      ParseDesign(FormatDesign(first.design->document, first.design->guides), "again.mgump");
  if (!second.design || !SameDesign(*first.design, *second.design)) {
    std::abort();
  }
  return 0;
}
