#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Codes of the item kinds. The gaps (0, 1, 7) are codes no item ever takes.
enum ItemType : int32_t {
  ItemNone = 0,
  ItemGumpPic = 2,
  ItemResizePic = 3,
  ItemTilePic = 4,
  ItemText = 5,
  ItemSizedText = 6,
  ItemPushButton = 8,
  ItemPageButton = 9,
  ItemTiledPic = 10,       // gumppictiled: imageId repeated over width x height
  ItemAlphaRegion = 11,    // checkertrans: darkens what lies under it
  ItemCheckbox = 12,       // imageId off, downImageId on, checked, ident = switch id
  ItemRadio = 13,          // as a checkbox, plus group
  ItemTextEntry = 14,      // param = hue, ident = entry id, text, limit (0: none)
  ItemHtml = 15,           // htmlgump: text, background, scrollbar
  ItemLocalizedHtml = 16,  // xmfhtmlgump(color): cliloc, background, scrollbar, colour
};

// Item kinds whose width and height the user sets (and the mouse resizes);
// the others take their image's or text's size.
inline constexpr bool ItemHasSize(int32_t type) {
  return type == ItemResizePic || type == ItemSizedText || type == ItemTiledPic ||
         type == ItemAlphaRegion || type == ItemTextEntry || type == ItemHtml ||
         type == ItemLocalizedHtml;
}

// Hues as the layout sends them. A tile image's hue H is drawn with record
// H - 1 of hues.mul; bit 0x8000 of it asks for a partial hue (only grey
// pixels change). A gump image's hue H is drawn with record H; 0 and 1 show
// no hue.
inline constexpr int32_t kPartialHueFlag = 0x8000;
// What servers accept of a text entry's text.
inline constexpr int32_t kMaxTextEntryLimit = 239;

// When an item joined the selection, for the commands that act relative to
// the item selected first: a larger number joined later, equal numbers
// joined together. It is not part of the design, so two items that differ
// only here are equal, and neither design files nor the clipboard carry it.
struct SelectionOrder {
  uint32_t value = 0;
  bool operator==(const SelectionOrder&) const { return true; }
};

// One placed item, copied by value: the property dialogs edit a copy and the
// shell copies it back. A field its type does not use stays 0 / empty.
struct GumpItem {
  std::string name;  // push-button identifier, at most kMaxButtonNameLength characters
  ItemType type = ItemNone;
  uint8_t selected = 0;
  int32_t x = 0;
  int32_t y = 0;
  uint32_t imageId = 0;
  uint32_t downImageId = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t param = 0;              // text hue, button code or page to open
  std::string text;               // text items only
  int32_t closesGump = 0;         // push buttons only
  int32_t hue = 0;                // gump and tile images; kPartialHueFlag on tiles
  int32_t ident = 0;              // switch id (checkbox, radio) or entry id (text entry)
  int32_t group = 0;              // radios: the group number
  int32_t limit = 0;              // text entries: most characters, 0 for no limit
  int32_t cliloc = 0;             // localized HTML: the cliloc number shown
  int32_t colour = 0;             // localized HTML: RGB555 colour, used when `coloured`
  int32_t tooltip = 0;            // any item: the tooltip's cliloc number, 0 for none
  uint8_t checked = 0;            // checkbox, radio: on at first
  uint8_t background = 0;         // HTML: drawn over the client's default frame
  uint8_t scrollbar = 0;          // HTML: 0 none, 1 scroll bar, 2 flag-style
  uint8_t coloured = 0;           // localized HTML: xmfhtmlgumpcolor with `colour`
  SelectionOrder selectionOrder;  // meaningful while `selected` is set

  bool operator==(const GumpItem&) const = default;
};

inline constexpr std::size_t kMaxButtonNameLength = 15;

// The hit map keeps an item index in 12 bits, so a page never holds more.
inline constexpr uint32_t kMaxItemsPerPage = 4096;

inline constexpr uint32_t kFirstPageSlots = 8;
inline constexpr uint32_t kPageGrowth = 16;

// The items of one page in layer order: index 0 is drawn first (bottommost).
// The page owns a block of slots that grows and shrinks in the steps the
// editor has always used; the slots past the items are spare and zero. Only
// the page functions below change the slots, so the item count, the slot
// count and the items themselves cannot disagree.
class GumpPage {
 public:
  using iterator = std::vector<GumpItem>::iterator;
  using const_iterator = std::vector<GumpItem>::const_iterator;

  GumpPage() = default;
  // An empty page with the given number of spare slots.
  explicit GumpPage(uint32_t slots) : slots_(slots) {}

  uint32_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  uint32_t capacity() const { return static_cast<uint32_t>(slots_.size()); }

  // Unchecked, as for any array; an index at or past size() is a caller's bug.
  GumpItem& operator[](uint32_t index) { return slots_[index]; }
  const GumpItem& operator[](uint32_t index) const { return slots_[index]; }

  iterator begin() { return slots_.begin(); }
  iterator end() { return slots_.begin() + count_; }
  const_iterator begin() const { return slots_.begin(); }
  const_iterator end() const { return slots_.begin() + count_; }

  // Every slot, the spare ones included (named apart from Qt's `slots` keyword).
  const std::vector<GumpItem>& storage() const { return slots_; }

 private:
  friend void InitPage(GumpPage& page);
  friend int AppendItem(GumpPage& page, const GumpItem& item);
  friend void RemoveSelectedItems(GumpPage& page);
  friend int MoveItem(GumpPage& page, uint32_t index, int64_t target);
  friend bool ReplaceItems(GumpPage& page, uint32_t first, uint32_t count,
                           std::span<const GumpItem> items);
  template <typename Keep>
  friend bool Reallocate(GumpPage& page, uint32_t newCapacity, Keep keep);

  std::vector<GumpItem> slots_;
  uint32_t count_ = 0;
};

inline constexpr int kPageCount = 10;

struct Document {
  std::array<GumpPage, kPageCount> pages;
  int currentPageNumber = 1;
  uint8_t showBackground = 1;
  uint32_t backgroundColour = 0;  // COLORREF 0x00BBGGRR
  std::array<uint32_t, 16> customColours{};
  GumpItem editItem;
  std::string editButtonName;
  int32_t editButtonCode = 0;

  GumpPage& currentPage() { return pages[static_cast<std::size_t>(currentPageNumber)]; }
  const GumpPage& currentPage() const { return pages[static_cast<std::size_t>(currentPageNumber)]; }
};

void InitPage(GumpPage& page);
int AppendItem(GumpPage& page, const GumpItem& item);
void RemoveSelectedItems(GumpPage& page);
int MoveItem(GumpPage& page, uint32_t index, int64_t target);
// Replaces the `count` items from index `first` by copies of `items`, keeping
// the order of the rest; the slots grow in the same steps as AppendItem's and
// give back spare ones as RemoveSelectedItems does. False, with the page as it
// was, when the run is not on the page, the page would hold more than
// kMaxItemsPerPage items, or the memory cannot be had.
bool ReplaceItems(GumpPage& page, uint32_t first, uint32_t count, std::span<const GumpItem> items);

uint32_t CountSelected(const GumpPage& page);
void ClearSelection(GumpPage& page);
int FirstSelected(const GumpPage& page);
// The order number for items joining the page's selection now: later than
// every selected item's.
uint32_t NextSelectionOrder(const GumpPage& page);
// Selects the item as the latest to join the selection; a selected item
// keeps its place.
void AddToSelection(GumpPage& page, uint32_t index);
// The selected item that joined the selection first; of items that joined
// together, the lowest in layer order. -1 when nothing is selected.
int EarliestSelected(const GumpPage& page);

// Empties every page, gives each its first slots and sets the editor-wide
// values to their start-up state.
void SetUpDocument(Document& document);

// The size of an image as the index tables record it; nothing when the id
// has no entry.
struct ImageSize {
  int32_t width = 0;
  int32_t height = 0;
};
using ImageSizeLookup = std::function<std::optional<ImageSize>(uint32_t id)>;

// Appends the four items every new session starts with to page 1. An image
// the client files lack gets the size 0 x 0.
void AppendSampleItems(Document& document, const ImageSizeLookup& gumpSize,
                       const ImageSizeLookup& artSize);
