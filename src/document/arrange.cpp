/*
 * Arranges the items of a page. Small helpers read and write an item's near edge and size along
 * one direction in 64-bit arithmetic and clamp to int32 when writing back. AlignSelection takes
 * the line of the earliest selected item and places every selected item on it. DistributeSelection
 * sorts the selection by near edge and shares the free space out evenly. MoveItemsToLayer builds
 * the complete new order first and only then hands it to ReplaceItems.
 */
#include "document/arrange.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

namespace {

// Rounds toward negative infinity, unlike /. For example, -7 / 2 is -3 in C++, but FloorDiv gives
// -4.
int64_t FloorDiv(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Clamping keeps a computed edge beyond the int32 range from wrapping when it is stored in the
// item.
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The indices come out in page order, which is layer order.
std::vector<uint32_t> SelectedIndices(const GumpPage& page) {
  std::vector<uint32_t> indices;
  for (uint32_t i = 0; i < page.size(); ++i) {
    if (page[i].selected != 0) {
      indices.push_back(i);
    }
  }
  return indices;
}

// The near edge and the size of an item along one direction.
int64_t Near(const GumpItem& item, Direction direction) {
  return direction == Direction::Horizontal ? item.x : item.y;
}

int64_t Extent(const GumpItem& item, Direction direction) {
  return direction == Direction::Horizontal ? item.width : item.height;
}

void SetNear(GumpItem& item, Direction direction, int64_t value) {
  (direction == Direction::Horizontal ? item.x : item.y) = Clamp32(value);
}

// Where the item's near edge goes for its line to lie at `target`.
int64_t NearFor(AlignLine line, int64_t target, int64_t size) {
  switch (line) {
    case AlignLine::Right:
    case AlignLine::Bottom:
      // For example, target 100 with size 30 puts the near edge at 70.
      return target - size;
    case AlignLine::HorizontalCentre:
    case AlignLine::VerticalCentre:
      // For example, size 31 halves to 15, so target 100 gives a near edge of 85, and LineOf gives
      // 85 + 15 = 100 back.
      return target - FloorDiv(size, 2);
    default:
      return target;
  }
}

int64_t LineOf(AlignLine line, int64_t near, int64_t size) {
  switch (line) {
    case AlignLine::Right:
    case AlignLine::Bottom:
      return near + size;
    case AlignLine::HorizontalCentre:
    case AlignLine::VerticalCentre:
      return SpanCentre(near, size);
    default:
      return near;
  }
}

}  // namespace

int64_t SpanCentre(int64_t near, int64_t size) {
  return near + FloorDiv(size, 2);
}

bool AlignSelection(GumpPage& page, AlignLine line) {
  if (CountSelected(page) < 2) {
    return false;
  }
  const Direction direction =
      (line == AlignLine::Left || line == AlignLine::Right || line == AlignLine::HorizontalCentre)
          ? Direction::Horizontal
          : Direction::Vertical;
  // The key item is moved too, but NearFor undoes LineOf for its own size, so it stays where it
  // is.
  const GumpItem& key = page[static_cast<uint32_t>(EarliestSelected(page))];
  const int64_t target = LineOf(line, Near(key, direction), Extent(key, direction));
  for (GumpItem& item : page) {
    if (item.selected != 0) {
      SetNear(item, direction, NearFor(line, target, Extent(item, direction)));
    }
  }
  return true;
}

bool DistributeSelection(GumpPage& page, Direction direction) {
  std::vector<uint32_t> order = SelectedIndices(page);
  const std::size_t count = order.size();
  if (count < 3) {
    return false;
  }
  // The stable sort keeps page order among items whose near edges are equal.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return Near(page[a], direction) < Near(page[b], direction);
  });
  const GumpItem& first = page[order.front()];
  const GumpItem& last = page[order.back()];
  int64_t inner = 0;  // the sizes of the items between the two
  for (std::size_t k = 1; k + 1 < count; ++k) {
    inner += Extent(page[order[k]], direction);
  }
  const int64_t start = Near(first, direction) + Extent(first, direction);
  // This is the free space between the first item's far edge and the last item's near edge. It is
  // negative when the items overlap, and FloorDiv still rounds down then.
  const int64_t gaps = Near(last, direction) - start - inner;
  const auto spaces = static_cast<int64_t>(count - 1);
  int64_t before = 0;  // the sizes of the inner items already placed
  for (std::size_t k = 1; k + 1 < count; ++k) {
    GumpItem& item = page[order[k]];
    // For example, first at 0 with size 10, last at 100, and two inner items of size 10 give start
    // 10, gaps 70 and spaces 3. The inner items land at 10 + 23 = 33 and 20 + 46 = 66, leaving
    // gaps of 23, 23 and 24.
    SetNear(item, direction, start + before + FloorDiv(gaps * static_cast<int64_t>(k), spaces));
    before += Extent(item, direction);
  }
  return true;
}

bool MatchSelectionSize(GumpPage& page, Direction direction) {
  if (CountSelected(page) < 2) {
    return false;
  }
  const GumpItem& key = page[static_cast<uint32_t>(EarliestSelected(page))];
  const int32_t size = direction == Direction::Horizontal ? key.width : key.height;
  for (GumpItem& item : page) {
    // Kinds without a size of their own are skipped even when selected, while the key's size is
    // read whatever its kind.
    if (item.selected != 0 && ItemHasSize(item.type)) {
      (direction == Direction::Horizontal ? item.width : item.height) = size;
    }
  }
  return true;
}

bool MoveItemsToLayer(GumpPage& page, std::span<const uint32_t> indices, uint32_t position) {
  const uint32_t count = page.size();
  if (position > count) {
    return false;
  }
  std::vector<GumpItem> items;
  try {
    std::vector<bool> moving(count, false);
    for (const uint32_t index : indices) {
      // An out-of-range or repeated index is refused before anything is written, so the page stays
      // as it was.
      if (index >= count || moving[index]) {
        return false;
      }
      moving[index] = true;
    }
    items.reserve(count);
    // The loop runs to count inclusive, so position == count puts the moving block after every
    // other item. For example, with 4 items and indices {0, 2}, position 4 gives 1, 3, 0, 2, and
    // position 1 gives 0, 2, 1, 3.
    for (uint32_t i = 0; i <= count; ++i) {
      if (i == position) {
        for (uint32_t j = 0; j < count; ++j) {
          if (moving[j]) {
            items.push_back(page[j]);
          }
        }
      }
      if (i < count && !moving[i]) {
        items.push_back(page[i]);
      }
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The whole new order replaces all count items at once, and ReplaceItems' result is returned as
  // it is.
  return ReplaceItems(page, 0, count, items);
}
