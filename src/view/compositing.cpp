#include "view/compositing.h"

#include <algorithm>

#include "data/art_images.h"
#include "data/client_data.h"
#include "data/font_atlas.h"
#include "data/gump_images.h"
#include "document/document.h"
#include "raster/colour.h"
#include "raster/raster_ops.h"
#include "view/selection_marks.h"

namespace {

// The clipped canvas rectangle of (x, y, w, h), in 64-bit so no argument overflows.
struct Span {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return left >= right || top >= bottom; }
};

Span ClipToCanvas(int x, int y, int w, int h) {
  Span span;
  span.left = static_cast<int>(std::clamp<int64_t>(x, 0, kCanvasWidth));
  span.top = static_cast<int>(std::clamp<int64_t>(y, 0, kCanvasHeight));
  span.right = static_cast<int>(std::clamp<int64_t>(int64_t{x} + w, 0, kCanvasWidth));
  span.bottom = static_cast<int>(std::clamp<int64_t>(int64_t{y} + h, 0, kCanvasHeight));
  return span;
}

void DrawImageItem(const DrawTarget& target, const DecodedImage* image, const GumpItem& item,
                   int originX, int originY, bool inverted, HitMap* hitMap, uint32_t reference) {
  if (image == nullptr) {
    return;
  }
  BlitMasked(target.canvas, *image, item.x + originX, item.y + originY,
             static_cast<int>(image->width), static_cast<int>(image->height), inverted, hitMap,
             reference);
}

void DrawFrame(const DrawTarget& target, const GumpItem& item, int originX, int originY,
               HitMap* hitMap, uint32_t reference) {
  const uint32_t id = item.imageId;
  const ImageEntry* pieces[9];
  for (uint32_t i = 0; i < 9; ++i) {
    pieces[i] = FindImageEntry(target.data.gumpIndex, id + i);
    if (pieces[i] == nullptr) {
      return;
    }
  }
  const int cw0 = static_cast<int>(pieces[0]->width);
  const int ch0 = static_cast<int>(pieces[0]->height);
  const int cw8 = static_cast<int>(pieces[8]->width);
  const int ch8 = static_cast<int>(pieces[8]->height);
  const int x = item.x + originX;
  const int y = item.y + originY;
  const int x1 = x + cw0;
  const int midW = (x + item.width - cw8) - x1;
  const int x2 = x + item.width - cw8;
  const int y1 = y + ch0;
  const int midH = (y + item.height - ch8) - y1;
  const int y2 = y + item.height - ch8;
  const bool inverted = item.selected != 0;

  struct Piece {
    int px, py, w, h;
    bool tiled;
    bool skip;
  };
  const Piece layout[9] = {
      {x, y, cw0, ch0, false, false},
      {x1, y, midW, ch0, true, midW < 0},
      {x2, y, cw8, ch0, false, false},
      {x, y1, cw0, midH, true, midH < 0},
      {x1, y1, midW, midH, true, midW < 0 || midH < 0},
      {x2, y1, cw8, midH, true, midH < 0},
      {x, y2, cw0, ch8, false, false},
      {x1, y2, midW, ch8, true, midW < 0},
      {x2, y2, cw8, ch8, false, false},
  };
  for (uint32_t i = 0; i < 9; ++i) {
    const Piece& piece = layout[i];
    if (piece.skip) {
      continue;
    }
    const DecodedImage* image = GetGumpImage(target.data, id + i);
    if (image == nullptr) {
      continue;
    }
    if (piece.tiled) {
      BlitTiled(target.canvas, *image, piece.px, piece.py, piece.w, piece.h, inverted, hitMap,
                reference);
    } else {
      BlitMasked(target.canvas, *image, piece.px, piece.py, piece.w, piece.h, inverted, hitMap,
                 reference);
    }
  }
}

void DrawText(const DrawTarget& target, const GumpItem& item, int originX, int originY,
              HitMap* hitMap, uint32_t reference) {
  const FontAtlas* atlas = GetFontAtlas(target.data, static_cast<uint16_t>(item.param & 0xFFFF));
  if (atlas == nullptr || item.text.empty()) {
    return;
  }
  const bool sized = item.type == ItemSizedText;
  const bool inverted = item.selected != 0;
  const int x = item.x + originX;
  const int y = item.y + originY;
  int advance = 0;
  for (const char c : item.text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
      break;
    }
    if (byte < 32) {
      continue;
    }
    const uint32_t glyph = byte - 32U;
    int w = static_cast<int>(atlas->glyphWidth[glyph]);
    int h = static_cast<int>(atlas->glyphHeight[glyph]);
    if (sized) {
      h = std::min(h, item.height);
      if (advance + w > item.width) {
        w = std::max(item.width - advance, 0);
      }
    }
    BlitMaskedPixels(target.canvas, x + advance, y, atlas->colour, atlas->mask,
                     static_cast<int>(atlas->glyphX[glyph]), 0, w, h, inverted);
    advance += w;
  }
  if (hitMap != nullptr) {
    const int height = sized ? item.height : static_cast<int>(atlas->atlasHeight);
    MarkRect(*hitMap, x, y, advance, height, reference);
  }
}

}  // namespace

HitMap MakeHitMap() {
  return HitMap(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight, NoItem);
}

void ComposePage(ViewState& view) {
  if (view.canvas.width() != kCanvasWidth || view.canvas.height() != kCanvasHeight) {
    view.canvas = Surface(kCanvasWidth, kCanvasHeight);
  }
  view.canvas.Fill(ColourFromColorRef(view.backgroundColour));
  if (view.hitMap.size() != static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight) {
    view.hitMap = MakeHitMap();
  } else {
    std::fill(view.hitMap.begin(), view.hitMap.end(), NoItem);
  }
  if (view.data == nullptr) {
    return;
  }
  const DrawTarget target{view.canvas, *view.data, view.colours};
  const bool showButtonSelection = view.viewMode != 2;
  if (view.backgroundPage != nullptr) {
    DrawItems(target, *view.backgroundPage, 0, 0, nullptr, showButtonSelection);
  }
  if (view.editedPage != nullptr) {
    DrawItems(target, *view.editedPage, 0, 0, &view.hitMap, showButtonSelection);
  }
}

void DrawItems(const DrawTarget& target, const GumpPage& page, int originX, int originY,
               HitMap* hitMap, bool showButtonSelection) {
  const uint32_t count = page.size();
  for (uint32_t index = 0; index < count; ++index) {
    const GumpItem& item = page[index];
    const bool selected = item.selected != 0;
    switch (item.type) {
      case ItemGumpPic:
        DrawImageItem(target, GetGumpImage(target.data, item.imageId), item, originX, originY,
                      selected, hitMap, index);
        break;
      case ItemTilePic:
        DrawImageItem(target, GetArtImage(target.data, item.imageId), item, originX, originY,
                      selected, hitMap, index);
        break;
      case ItemPushButton:
      case ItemPageButton:
        DrawImageItem(target, GetGumpImage(target.data, item.imageId), item, originX, originY,
                      selected && showButtonSelection, hitMap, index);
        break;
      case ItemResizePic:
        DrawFrame(target, item, originX, originY, hitMap, index);
        break;
      case ItemText:
      case ItemSizedText:
        DrawText(target, item, originX, originY, hitMap, index);
        break;
      default:
        break;
    }
  }
  DrawSelectionMarks(target, page, originX, originY, hitMap);
}

namespace {

// The hit map's entries laid out like the canvas, or nothing to mark.
uint32_t* Marks(const Surface& canvas, HitMap* hitMap) {
  if (hitMap == nullptr || hitMap->size() != static_cast<std::size_t>(canvas.width()) *
                                                 static_cast<std::size_t>(canvas.height())) {
    return nullptr;
  }
  return hitMap->data();
}

// One copy of the image's top-left w x h pixels. An image without
// transparent pixels is a plain copy and a filled rectangle of entries: the
// same pixels as the masked formulas give, for much less memory traffic.
void CopyOnce(Surface& canvas, const DecodedImage& image, int x, int y, int w, int h, bool inverted,
              HitMap* hitMap, uint32_t* marks, uint32_t reference) {
  if (!image.opaque) {
    BlitMaskedPixelsMarking(canvas, x, y, image.colour, image.mask, 0, 0, w, h, inverted, marks,
                            reference);
    return;
  }
  BlitRect(canvas, x, y, image.colour, 0, 0, w, h, inverted ? RasterOp::NotCopy : RasterOp::Copy);
  if (marks != nullptr) {
    MarkRect(*hitMap, x, y, std::min(w, image.colour.width()), std::min(h, image.colour.height()),
             reference);
  }
}

}  // namespace

void BlitMasked(Surface& canvas, const DecodedImage& image, int x, int y, int w, int h,
                bool inverted, HitMap* hitMap, uint32_t reference) {
  // Only what is drawn takes entries: an area larger than the image shows the
  // canvas beyond the image's edge, so it must not be clickable either.
  CopyOnce(canvas, image, x, y, w, h, inverted, hitMap, Marks(canvas, hitMap), reference);
}

void BlitTiled(Surface& canvas, const DecodedImage& image, int x, int y, int w, int h,
               bool inverted, HitMap* hitMap, uint32_t reference) {
  if (x > kCanvasWidth - 1 || y > kCanvasHeight - 1 || int64_t{x} + w < 0 || int64_t{y} + h < 0) {
    return;
  }
  const int tw = image.colour.width();
  const int th = image.colour.height();
  if (tw <= 0 || th <= 0) {
    return;
  }
  // The canvas edge cuts the right and bottom; copies left of or above the
  // canvas are clipped by the blit itself.
  w = static_cast<int>(std::min<int64_t>(int64_t{x} + w, kCanvasWidth) - x);
  h = static_cast<int>(std::min<int64_t>(int64_t{y} + h, kCanvasHeight) - y);
  // Start at the first copy that reaches the canvas, so an item far to the
  // left or top costs no work for the copies nobody sees. Each copy marks its
  // own opaque pixels, which is the mask repeated over the area.
  uint32_t* marks = Marks(canvas, hitMap);
  const int firstX = x < 0 ? static_cast<int>((-int64_t{x} / tw) * tw) : 0;
  const int firstY = y < 0 ? static_cast<int>((-int64_t{y} / th) * th) : 0;
  for (int ty = firstY; ty < h; ty += th) {
    const int rowHeight = std::min(th, h - ty);
    for (int tx = firstX; tx < w; tx += tw) {
      CopyOnce(canvas, image, x + tx, y + ty, std::min(tw, w - tx), rowHeight, inverted, hitMap,
               marks, reference);
    }
  }
}

void MarkMask(HitMap& hitMap, const Surface& mask, int x, int y, int w, int h, uint32_t reference) {
  const int mw = mask.width();
  const int mh = mask.height();
  const Span span = ClipToCanvas(x, y, w, h);
  if (span.empty() || mw <= 0 || mh <= 0) {
    return;
  }
  for (int row = span.top; row < span.bottom; ++row) {
    const uint32_t* source = mask.row(static_cast<int>((int64_t{row} - y) % mh));
    uint32_t* entries = hitMap.data() + static_cast<std::size_t>(row) * kCanvasWidth;
    // Runs that end at the mask's right edge, each a branch-free loop the
    // compiler can vectorise: this runs over every opaque pixel of a page.
    int cx = span.left;
    auto column = static_cast<int>((int64_t{span.left} - x) % mw);
    while (cx < span.right) {
      const int run = std::min(mw - column, span.right - cx);
      const uint32_t* from = source + column;
      uint32_t* to = entries + cx;
      for (int i = 0; i < run; ++i) {
        to[i] = (from[i] & 0xFF) == 0 ? reference : to[i];
      }
      cx += run;
      column = 0;
    }
  }
}

void MarkRect(HitMap& hitMap, int x, int y, int w, int h, uint32_t reference) {
  const Span span = ClipToCanvas(x, y, w, h);
  if (span.empty()) {
    return;
  }
  for (int row = span.top; row < span.bottom; ++row) {
    uint32_t* entries = hitMap.data() + static_cast<std::size_t>(row) * kCanvasWidth;
    std::fill(entries + span.left, entries + span.right, reference);
  }
}

uint32_t HitTestAt(const HitMap& hitMap, int x, int y) {
  if (x < 0 || y < 0 || x >= kCanvasWidth || y >= kCanvasHeight ||
      hitMap.size() < static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight) {
    return NoItem;
  }
  return hitMap[static_cast<std::size_t>(y) * kCanvasWidth + static_cast<std::size_t>(x)];
}
