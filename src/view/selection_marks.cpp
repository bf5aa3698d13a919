#include "view/selection_marks.h"

#include <algorithm>

#include "document/document.h"
#include "raster/raster_ops.h"

namespace {

constexpr int kBand = 7;

// The band is the window colour overlaid with an opaque hatch whose gaps are
// white, so the hatch alone gives every pixel.
void Band(const DrawTarget& target, int left, int top, int right, int bottom) {
  HatchRect(target.canvas, left, top, right, bottom, kMarkColour, kWhite);
}

void OutlinedHandle(Surface& canvas, int left, int top, const SystemColours& colours) {
  FillRect(canvas, left, top, left + kBand, top + kBand, colours.window);
  FillRect(canvas, left, top, left + kBand, top + 1, kMarkColour);
  FillRect(canvas, left, top + kBand - 1, left + kBand, top + kBand, kMarkColour);
  FillRect(canvas, left, top, left + 1, top + kBand, kMarkColour);
  FillRect(canvas, left + kBand - 1, top, left + kBand, top + kBand, kMarkColour);
}

void DrawMarks(const DrawTarget& target, const GumpItem& item, uint32_t index, int originX,
               int originY, HitMap* hitMap) {
  const int x = item.x + originX;
  const int y = item.y + originY;
  const int w = item.width;
  const int h = item.height;
  Band(target, x - kBand, y - kBand, x + w + kBand, y);
  Band(target, x - kBand, y + h, x + w + kBand, y + h + kBand);
  Band(target, x - kBand, y, x, y + h);
  Band(target, x + w, y, x + w + kBand, y + h);

  const int mx = x + w / 2 - 3;
  const int my = y + h / 2 - 3;
  struct Handle {
    int left, top;
    uint32_t code;
  };
  const Handle handles[8] = {
      {x - kBand, y - kBand, HandleTop | HandleLeft},
      {mx, y - kBand, HandleTop},
      {x + w, y - kBand, HandleTop | HandleRight},
      {x - kBand, my, HandleLeft},
      {x + w, my, HandleRight},
      {x - kBand, y + h, HandleBottom | HandleLeft},
      {mx, y + h, HandleBottom},
      {x + w, y + h, HandleBottom | HandleRight},
  };
  const bool live = IsResizable(item.type);
  for (const Handle& handle : handles) {
    if (!live) {
      OutlinedHandle(target.canvas, handle.left, handle.top, target.colours);
      continue;
    }
    FillRect(target.canvas, handle.left, handle.top, handle.left + kBand, handle.top + kBand,
             target.colours.highlight);
    if (hitMap != nullptr) {
      MarkRect(*hitMap, handle.left, handle.top, kBand, kBand, index | handle.code);
    }
  }
}

}  // namespace

bool IsResizable(int32_t type) {
  return type == ItemResizePic || type == ItemSizedText;
}

void DrawSelectionMarks(const DrawTarget& target, const GumpPage& page, int originX, int originY,
                        HitMap* hitMap) {
  const uint32_t count = page.size();
  for (uint32_t index = 0; index < count; ++index) {
    const GumpItem& item = page[index];
    if (item.selected != 0) {
      DrawMarks(target, item, index, originX, originY, hitMap);
    }
  }
}
