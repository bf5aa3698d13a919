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

void DrawImageItem(const DrawTarget& target, const DecodedImage* image, const GumpItem& item,
                   Coord originX, Coord originY, bool inverted, HitMap* hitMap,
                   uint32_t reference) {
  if (image == nullptr) {
    return;
  }
  BlitMasked(target.canvas, *image, item.x + originX, item.y + originY, image->width, image->height,
             inverted, hitMap, reference);
}

void DrawFrame(const DrawTarget& target, const GumpItem& item, Coord originX, Coord originY,
               HitMap* hitMap, uint32_t reference) {
  const uint32_t id = item.imageId;
  for (uint32_t i = 0; i < 9; ++i) {
    if (FindImageEntry(target.data.gumpIndex, id + i) == nullptr) {
      return;
    }
  }
  const std::optional<ImageDimensions> first = FindImageSize(target.data.gumpIndex, id);
  const std::optional<ImageDimensions> last = FindImageSize(target.data.gumpIndex, id + 8);
  if (!first || !last) {
    return;
  }
  const Coord cw0 = first->width;
  const Coord ch0 = first->height;
  const Coord cw8 = last->width;
  const Coord ch8 = last->height;
  const Coord x = item.x + originX;
  const Coord y = item.y + originY;
  const Coord x1 = x + cw0;
  const Coord midW = (x + item.width - cw8) - x1;
  const Coord x2 = x + item.width - cw8;
  const Coord y1 = y + ch0;
  const Coord midH = (y + item.height - ch8) - y1;
  const Coord y2 = y + item.height - ch8;
  const bool inverted = item.selected != 0;

  struct Piece {
    Coord px, py, w, h;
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

void DrawText(const DrawTarget& target, const GumpItem& item, Coord originX, Coord originY,
              HitMap* hitMap, uint32_t reference) {
  const FontAtlas* atlas = GetFontAtlas(target.data, static_cast<uint16_t>(item.param & 0xFFFF));
  if (atlas == nullptr || item.text.empty()) {
    return;
  }
  const bool sized = item.type == ItemSizedText;
  const bool inverted = item.selected != 0;
  const Coord x = item.x + originX;
  const Coord y = item.y + originY;
  Coord advance = 0;
  for (const char c : item.text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
      break;
    }
    if (byte < 32) {
      continue;
    }
    const uint32_t glyph = byte - 32U;
    Coord w = atlas->glyphWidth[glyph];
    Coord h = atlas->glyphHeight[glyph];
    if (sized) {
      h = std::min<Coord>(h, item.height);
      if (advance + w > item.width) {
        w = std::max<Coord>(item.width - advance, 0);
      }
    }
    BlitMaskedPixels(target.canvas, x + advance, y, atlas->colour, atlas->mask,
                     atlas->glyphX[glyph], 0, w, h, inverted);
    advance += w;
  }
  if (hitMap != nullptr) {
    const Coord height = sized ? Coord{item.height} : Coord{atlas->atlasHeight};
    MarkRect(*hitMap, x, y, advance, height, reference);
  }
}

// The image's top-left w x h pixels at (x, y). An image without transparent
// pixels is a plain copy: the same pixels as the masked formulas give, for
// much less memory traffic.
void DrawOnce(Surface& canvas, const DecodedImage& image, Coord x, Coord y, Coord w, Coord h,
              bool inverted) {
  if (image.opaque) {
    BlitRect(canvas, x, y, image.colour, 0, 0, w, h, inverted ? RasterOp::NotCopy : RasterOp::Copy);
  } else {
    BlitMaskedPixels(canvas, x, y, image.colour, image.mask, 0, 0, w, h, inverted);
  }
}

// Marks the area with the image's mask repeated over it. A mask without
// transparent pixels marks the whole area, which a plain fill does faster.
void MarkImage(HitMap& hitMap, const DecodedImage& image, Coord x, Coord y, Coord w, Coord h,
               uint32_t reference) {
  if (image.opaque && !image.mask.empty()) {
    MarkRect(hitMap, x, y, w, h, reference);
  } else {
    MarkMask(hitMap, image.mask, x, y, w, h, reference);
  }
}

}  // namespace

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
  const bool showButtonSelection = view.viewMode != ViewMode::RenderOnly;
  if (view.backgroundPage != nullptr) {
    DrawItems(target, *view.backgroundPage, 0, 0, nullptr, showButtonSelection);
  }
  if (view.editedPage != nullptr) {
    DrawItems(target, *view.editedPage, 0, 0, &view.hitMap, showButtonSelection);
  }
}

void DrawItems(const DrawTarget& target, const GumpPage& page, Coord originX, Coord originY,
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
  DrawSelectionMarks(target.canvas, target.colours, page, originX, originY, hitMap);
}

void BlitMasked(Surface& canvas, const DecodedImage& image, Coord x, Coord y, Coord w, Coord h,
                bool inverted, HitMap* hitMap, uint32_t reference) {
  DrawOnce(canvas, image, x, y, w, h, inverted);
  if (hitMap != nullptr) {
    MarkImage(*hitMap, image, x, y, w, h, reference);
  }
}

void BlitTiled(Surface& canvas, const DecodedImage& image, Coord x, Coord y, Coord w, Coord h,
               bool inverted, HitMap* hitMap, uint32_t reference) {
  if (x > kCanvasWidth - 1 || y > kCanvasHeight - 1 || x + w < 0 || y + h < 0) {
    return;
  }
  const Coord tw = image.colour.width();
  const Coord th = image.colour.height();
  if (tw <= 0 || th <= 0) {
    return;
  }
  // The canvas edge cuts the right and bottom; copies left of or above the
  // canvas are clipped by the blit itself.
  w = std::min<Coord>(x + w, kCanvasWidth) - x;
  h = std::min<Coord>(y + h, kCanvasHeight) - y;
  // Start at the first copy that reaches the canvas, so an item far to the
  // left or top costs no work for the copies nobody sees.
  const Coord firstX = x < 0 ? (-x / tw) * tw : 0;
  const Coord firstY = y < 0 ? (-y / th) * th : 0;
  for (Coord ty = firstY; ty < h; ty += th) {
    const Coord rowHeight = std::min(th, h - ty);
    for (Coord tx = firstX; tx < w; tx += tw) {
      DrawOnce(canvas, image, x + tx, y + ty, std::min(tw, w - tx), rowHeight, inverted);
    }
  }
  if (hitMap != nullptr) {
    MarkImage(*hitMap, image, x, y, w, h, reference);
  }
}
