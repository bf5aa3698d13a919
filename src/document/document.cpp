/*
 * Implements the page operations that keep each GumpPage's item count, slot vector and zeroed
 * spare slots in agreement, plus selection helpers and document setup. Growing and compacting go
 * through Reallocate or ReplaceItems, which get any new memory before touching the page, so an
 * allocation failure leaves the page unchanged. A page starts with kFirstPageSlots slots, grows by
 * kPageGrowth, and shrinks to its item count plus 8 once 24 or more slots sit spare. Selection
 * order numbers rank items by when they joined the selection. SetUpDocument resets every page and
 * editor value before AppendSampleItems fills page 1.
 */
#include "document/document.h"

#include <algorithm>
#include <limits>
#include <new>

// Replaces the page's array by one of newCapacity zero slots holding the
// items `keep` accepts, in order. Returns false, leaving the page as it was,
// when the memory cannot be had.
template <typename Keep>
bool Reallocate(GumpPage& page, uint32_t newCapacity, Keep keep) {
  // newCapacity must be at least the number of items kept, since kept items are written by index;
  // the slots after them stay default items, which keeps spare slots zero.
  std::vector<GumpItem> fresh;
  try {
    fresh.resize(newCapacity);
  } catch (const std::bad_alloc&) {
    return false;
  }
  uint32_t kept = 0;
  for (GumpItem& item : page) {
    if (keep(item)) {
      // The page's own items are moved from, but the page takes the new vector right after, so
      // nothing reads the moved-from slots.
      fresh[kept++] = std::move(item);
    }
  }
  page.slots_ = std::move(fresh);
  page.count_ = kept;
  return true;
}

namespace {

bool KeepAll(const GumpItem&) {
  return true;
}

}  // namespace

void InitPage(GumpPage& page) {
  // A page that already has slots keeps them and its items, so only a slotless page is given its
  // first slots.
  if (!page.slots_.empty()) {
    return;
  }
  page.slots_.assign(kFirstPageSlots, GumpItem{});
  page.count_ = 0;
}

int AppendItem(GumpPage& page, const GumpItem& item) {
  // The cap comes first, so a page never goes past kMaxItemsPerPage items whatever its capacity.
  if (page.count_ >= kMaxItemsPerPage) {
    return -1;
  }
  // Example: the ninth item on a full 8-slot page grows it to 24 slots; the return value is the
  // new item's index.
  if (page.count_ + 1 > page.capacity() &&
      !Reallocate(page, page.capacity() + kPageGrowth, KeepAll)) {
    return -1;
  }
  page.slots_[page.count_] = item;
  return static_cast<int>(page.count_++);
}

void RemoveSelectedItems(GumpPage& page) {
  if (page.capacity() == 0 || page.empty()) {
    return;
  }
  // Reallocating at the same capacity packs the unselected items to the front in their order and
  // zeroes the rest.
  if (!Reallocate(page, page.capacity(), [](const GumpItem& item) { return item.selected == 0; })) {
    return;
  }
  // Runs even when nothing was removed, so a page left with many spare
  // slots by earlier removals gives them back.
  if (page.capacity() >= page.count_ + 24) {
    // Example: 40 slots left holding 10 items meets 40 >= 34, so the page drops to 18 slots.
    Reallocate(page, page.count_ + 8, KeepAll);
  }
}

int MoveItem(GumpPage& page, uint32_t index, int64_t target) {
  if (index >= page.count_) {
    return -1;
  }
  // The target is a gap: 0 is before the first item and count_ after the last; out-of-range
  // targets land at either end.
  const int64_t clamped = std::clamp<int64_t>(target, 0, page.count_);
  const auto to = static_cast<uint32_t>(clamped);
  auto begin = page.slots_.begin();
  // Gaps index and index + 1 border the item itself, so it stays where it is.
  if (to == index || to == index + 1) {
    return static_cast<int>(index);
  }
  if (to < index) {
    // Example: item 5 to gap 2 rotates slots 2..5, putting it at 2 and shifting items 2..4 up one.
    std::rotate(begin + to, begin + index, begin + index + 1);
    return static_cast<int>(to);
  }
  std::rotate(begin + index, begin + index + 1, begin + to);
  // Example: item 1 to gap 4 rotates slots 1..3, and the item ends at 3 because taking it out
  // shifted the gap down one.
  return static_cast<int>(to - 1);
}

bool ReplaceItems(GumpPage& page, uint32_t first, uint32_t count, std::span<const GumpItem> items) {
  const uint32_t size = page.count_;
  // Written as count > size - first and with items.size() checked alone first, so no sum can wrap
  // a 32-bit value.
  if (first > size || count > size - first || items.size() > kMaxItemsPerPage ||
      size - count + items.size() > kMaxItemsPerPage) {
    return false;
  }
  const auto added = static_cast<uint32_t>(items.size());
  const uint32_t newSize = size - count + added;
  uint32_t newCapacity = page.capacity() == 0 ? kFirstPageSlots : page.capacity();
  while (newCapacity < newSize) {
    // Example: 8 slots needing 30 items grow to 24, then 40.
    newCapacity += kPageGrowth;
  }
  // Spare slots are given back as removal does, but only when items went.
  if (added < count && newCapacity >= newSize + 24) {
    newCapacity = newSize + 8;
  }
  // Everything that can fail comes first; the moves after it cannot.
  std::vector<GumpItem> incoming;
  std::vector<GumpItem> fresh;
  try {
    incoming.assign(items.begin(), items.end());
    // With an unchanged capacity the work happens in place and fresh stays empty, which selects
    // the branch below.
    if (newCapacity != page.capacity()) {
      fresh.resize(newCapacity);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  auto slots = page.slots_.begin();
  if (!fresh.empty()) {
    std::move(slots, slots + first, fresh.begin());
    std::move(incoming.begin(), incoming.end(), fresh.begin() + first);
    std::move(slots + first + count, slots + size, fresh.begin() + first + added);
    page.slots_ = std::move(fresh);
  } else {
    if (added > count) {
      // Growing in place moves the tail back-to-front so no item is overwritten before it has
      // moved.
      std::move_backward(slots + first + count, slots + size, slots + newSize);
    } else if (added < count) {
      std::move(slots + first + count, slots + size, slots + first + added);
      // Slots the shrunk run vacated are reset so spare slots stay zero.
      std::fill(slots + newSize, slots + size, GumpItem{});
    }
    std::move(incoming.begin(), incoming.end(), slots + first);
  }
  page.count_ = newSize;
  return true;
}

uint32_t CountSelected(const GumpPage& page) {
  uint32_t selected = 0;
  for (const GumpItem& item : page) {
    selected += item.selected != 0 ? 1U : 0U;
  }
  return selected;
}

void ClearSelection(GumpPage& page) {
  for (GumpItem& item : page) {
    item.selected = 0;
  }
}

int FirstSelected(const GumpPage& page) {
  for (uint32_t i = 0; i < page.size(); ++i) {
    if (page[i].selected != 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

uint32_t NextSelectionOrder(const GumpPage& page) {
  uint32_t latest = 0;
  for (const GumpItem& item : page) {
    if (item.selected != 0) {
      // Only selected items count; an unselected item's leftover order value is ignored.
      latest = std::max(latest, item.selectionOrder.value);
    }
  }
  // Past four billion selections in one go, the newest tie with each other.
  return latest == std::numeric_limits<uint32_t>::max() ? latest : latest + 1;
}

void AddToSelection(GumpPage& page, uint32_t index) {
  GumpItem& item = page[index];
  // An item already selected keeps its number, so selecting it again does not make it the latest.
  if (item.selected == 0) {
    // The number is taken before the flag is set, so the item's own stale value is not counted.
    item.selectionOrder.value = NextSelectionOrder(page);
    item.selected = 1;
  }
}

int EarliestSelected(const GumpPage& page) {
  int earliest = -1;
  for (uint32_t i = 0; i < page.size(); ++i) {
    const GumpItem& item = page[i];
    // The strict < keeps the first index found among equal numbers, giving the lowest in layer
    // order.
    if (item.selected != 0 &&
        (earliest < 0 ||
         item.selectionOrder.value < page[static_cast<uint32_t>(earliest)].selectionOrder.value)) {
      earliest = static_cast<int>(i);
    }
  }
  return earliest;
}

void SetUpDocument(Document& document) {
  for (GumpPage& page : document.pages) {
    // Resetting to a slotless page first is what lets InitPage give it fresh slots instead of
    // keeping old items.
    page = GumpPage{};
    InitPage(page);
  }
  document.currentPageNumber = 1;
  document.showBackground = 1;
  document.backgroundColour = 0;
  document.customColours.fill(0);
  document.editItem = GumpItem{};
  document.editButtonName.clear();
  document.editButtonCode = 0;
}

void AppendSampleItems(Document& document, const ImageSizeLookup& gumpSize,
                       const ImageSizeLookup& artSize) {
  auto sized = [](ItemType type, uint32_t imageId, int32_t x, int32_t y,
                  std::optional<ImageSize> size) {
    GumpItem item;
    item.type = type;
    item.imageId = imageId;
    item.x = x;
    item.y = y;
    // A lookup that finds nothing leaves the item 0 x 0.
    const ImageSize found = size.value_or(ImageSize{});
    item.width = found.width;
    item.height = found.height;
    return item;
  };
  // The items go to pages[1] whatever the current page is.
  GumpPage& page = document.pages[1];
  AppendItem(page, sized(ItemResizePic, 5100, 50, 100, ImageSize{605, 400}));
  AppendItem(page, sized(ItemTilePic, 16411, 50, 250, artSize(16411)));
  AppendItem(page, sized(ItemTilePic, 27, 0, 250, artSize(27)));
  AppendItem(page, sized(ItemGumpPic, 60970, 50, 275, gumpSize(60970)));
}
