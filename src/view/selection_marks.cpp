/*
 * Draws the selection decoration of a page onto the canvas: for each selected item, in page order,
 * a hatched band around it and eight square handles on that band. Handles of items whose type has
 * a size are filled with the highlight colour and, when a hit map is given, recorded in it so that
 * a click finds the item and the edges a handle moves. Other items get outlined handles and no
 * hit-map entries.
 */
#include "view/selection_marks.h"

#include <algorithm>

#include "document/document.h"
#include "raster/raster_ops.h"

namespace {

// The band is the window colour overlaid with an opaque hatch whose gaps are
// white, so the hatch alone gives every pixel.
void Band(Surface& canvas, Coord left, Coord top, Coord right, Coord bottom) {
  HatchRect(canvas, left, top, right, bottom, kMarkColour, kWhite);
}

// A handle that cannot be dragged: the square filled with the window colour, then its four
// one-pixel sides in the mark colour.
void OutlinedHandle(Surface& canvas, Coord left, Coord top, const SystemColours& colours) {
  FillRect(canvas, left, top, left + kMarkWidth, top + kMarkWidth, colours.window);
  FillRect(canvas, left, top, left + kMarkWidth, top + 1, kMarkColour);
  FillRect(canvas, left, top + kMarkWidth - 1, left + kMarkWidth, top + kMarkWidth, kMarkColour);
  FillRect(canvas, left, top, left + 1, top + kMarkWidth, kMarkColour);
  FillRect(canvas, left + kMarkWidth - 1, top, left + kMarkWidth, top + kMarkWidth, kMarkColour);
}

void DrawMarks(Surface& canvas, const SystemColours& colours, const GumpItem& item, uint32_t index,
               Coord originX, Coord originY, HitMap* hitMap) {
  const Coord x = item.x + originX;
  const Coord y = item.y + originY;
  const Coord w = item.width;
  const Coord h = item.height;
  // The top and bottom bands run the full width, corners included; the side bands cover only the
  // item's height, so no pixel is hatched twice.
  Band(canvas, x - kMarkWidth, y - kMarkWidth, x + w + kMarkWidth, y);
  Band(canvas, x - kMarkWidth, y + h, x + w + kMarkWidth, y + h + kMarkWidth);
  Band(canvas, x - kMarkWidth, y, x, y + h);
  Band(canvas, x + w, y, x + w + kMarkWidth, y + h);

  // Centres the middle handles: for x = 100 and w = 40, mx = 117, so the 7-pixel handle covers
  // 117..123 and its middle column is 120, the item's middle.
  const Coord mx = x + w / 2 - kHandleCentring;
  const Coord my = y + h / 2 - kHandleCentring;
  struct Handle {
    Coord left, top;
    uint32_t code;
  };
  const Handle handles[8] = {
      {x - kMarkWidth, y - kMarkWidth, HandleTop | HandleLeft},
      {mx, y - kMarkWidth, HandleTop},
      {x + w, y - kMarkWidth, HandleTop | HandleRight},
      {x - kMarkWidth, my, HandleLeft},
      {x + w, my, HandleRight},
      {x - kMarkWidth, y + h, HandleBottom | HandleLeft},
      {mx, y + h, HandleBottom},
      {x + w, y + h, HandleBottom | HandleRight},
  };
  const bool live = ItemHasSize(item.type);
  for (const Handle& handle : handles) {
    if (!live) {
      OutlinedHandle(canvas, handle.left, handle.top, colours);
      continue;
    }
    FillRect(canvas, handle.left, handle.top, handle.left + kMarkWidth, handle.top + kMarkWidth,
             colours.highlight);
    if (hitMap != nullptr) {
      MarkRect(*hitMap, handle.left, handle.top, kMarkWidth, kMarkWidth, index | handle.code);
    }
  }
}

}  // namespace

void DrawSelectionMarks(Surface& canvas, const SystemColours& colours, const GumpPage& page,
                        Coord originX, Coord originY, HitMap* hitMap) {
  const uint32_t count = page.size();
  for (uint32_t index = 0; index < count; ++index) {
    const GumpItem& item = page[index];
    if (item.selected != 0) {
      DrawMarks(canvas, colours, item, index, originX, originY, hitMap);
    }
  }
}
