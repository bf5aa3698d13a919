#pragma once

#include <cstdint>
#include <span>

#include "document/document.h"

// Lining up, spacing and sizing the selected items of a page, and moving
// items between layers. Alignment and sizing follow the item selected first
// (EarliestSelected). Each function returns whether it applied; with too
// few items selected it leaves the page alone.

// The lines an alignment brings together: an edge, or the centre of the
// item's width (HorizontalCentre) or of its height (VerticalCentre).
enum class AlignLine : uint8_t { Left, Right, Top, Bottom, HorizontalCentre, VerticalCentre };

enum class Direction : uint8_t { Horizontal, Vertical };

// The centre of a span, the half of an odd size rounded down; items are
// centred on one another, and snapped to one another's centres, by it.
int64_t SpanCentre(int64_t near, int64_t size);

// Moves every other selected item so that its line meets the same line of
// the item selected first. Needs two selected items.
bool AlignSelection(GumpPage& page, AlignLine line);

// Spaces the selected items evenly: ordered by their left (top) edges, the
// first and the last stay and the others move so that the gaps between
// neighbours are equal, the odd pixels going to the later gaps. Needs three
// selected items.
bool DistributeSelection(GumpPage& page, Direction direction);

// Gives the selected items whose kind has a size of its own the width
// (Horizontal) or the height (Vertical) of the item selected first; the
// size of the other kinds comes from their image or text. Needs two
// selected items.
bool MatchSelectionSize(GumpPage& page, Direction direction);

// Moves the items at `indices` (distinct, any order) between layers, keeping
// their order among themselves, so that they land between the items now at
// `position` - 1 and `position` (0 = bottommost, size() = topmost). False,
// with the page as it was, for an index or a position not on the page or
// when the memory cannot be had.
bool MoveItemsToLayer(GumpPage& page, std::span<const uint32_t> indices, uint32_t position);
