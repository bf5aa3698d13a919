#include "view/compositing.h"

#include <algorithm>
#include <string>

#include "data/art_images.h"
#include "data/client_data.h"
#include "data/font_atlas.h"
#include "data/gump_images.h"
#include "data/hued_images.h"
#include "data/unicode_font.h"
#include "document/document.h"
#include "document/text_encoding.h"
#include "raster/colour.h"
#include "raster/raster_ops.h"
#include "view/selection_marks.h"
#include "view/text_drawing.h"

namespace {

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

void DrawImageItem(const DrawTarget& target, const DecodedImage* image, const GumpItem& item,
                   Coord originX, Coord originY, bool inverted, HitMap* hitMap,
                   uint32_t reference) {
  if (image == nullptr) {
    return;
  }
  BlitMasked(target.canvas, *image, item.x + originX, item.y + originY, image->width, image->height,
             inverted, hitMap, reference);
}

// The nine pieces of the frame `id` over the area; nothing when a piece has
// no index entry.
void DrawFrameAt(const DrawTarget& target, uint32_t id, Coord x, Coord y, Coord width, Coord height,
                 bool inverted, HitMap* hitMap, uint32_t reference) {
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
  const Coord x1 = x + cw0;
  const Coord midW = (x + width - cw8) - x1;
  const Coord x2 = x + width - cw8;
  const Coord y1 = y + ch0;
  const Coord midH = (y + height - ch8) - y1;
  const Coord y2 = y + height - ch8;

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

void DrawFrame(const DrawTarget& target, const GumpItem& item, Coord originX, Coord originY,
               HitMap* hitMap, uint32_t reference) {
  DrawFrameAt(target, item.imageId, item.x + originX, item.y + originY, item.width, item.height,
              item.selected != 0, hitMap, reference);
}

// How a text item is cut and hit: a plain text shows and hits its whole run;
// a sized text is cut to its box and hit over the run's width and the box's
// height; a text entry is cut to its box and hit over the whole box, so an
// empty one can be picked.
enum class TextBox : uint8_t { None, Cut, CutAndHit };

TextBox BoxOf(const GumpItem& item) {
  return item.type == ItemText        ? TextBox::None
         : item.type == ItemSizedText ? TextBox::Cut
                                      : TextBox::CutAndHit;
}

void DrawAtlasText(const DrawTarget& target, const GumpItem& item, uint16_t hue, Coord originX,
                   Coord originY, HitMap* hitMap, uint32_t reference) {
  const TextBox box = BoxOf(item);
  const Coord x = item.x + originX;
  const Coord y = item.y + originY;
  if (box == TextBox::CutAndHit && hitMap != nullptr) {
    MarkRect(*hitMap, x, y, item.width, item.height, reference);
  }
  const FontAtlas* atlas = GetFontAtlas(target.data, hue);
  if (atlas == nullptr || item.text.empty()) {
    return;
  }
  const bool sized = box != TextBox::None;
  const bool inverted = item.selected != 0;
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
  if (hitMap != nullptr && box != TextBox::CutAndHit) {
    const Coord height = sized ? Coord{item.height} : Coord{atlas->atlasHeight};
    MarkRect(*hitMap, x, y, advance, height, reference);
  }
}

// The text in unifont1.mul, colour 30 of its hue's record, with the black
// border; cut and hit as DrawAtlasText does.
void DrawClientText(const DrawTarget& target, const GumpItem& item, Coord originX, Coord originY,
                    HitMap* hitMap, uint32_t reference) {
  const TextBox box = BoxOf(item);
  const Coord x = item.x + originX;
  const Coord y = item.y + originY;
  if (box == TextBox::CutAndHit && hitMap != nullptr) {
    MarkRect(*hitMap, x, y, item.width, item.height, reference);
  }
  // As in the fonts.mul look, a text ends at its first zero byte.
  const std::u32string codes = DecodeWindows1252(item.text.substr(0, item.text.find('\0')));
  std::u16string text;
  text.reserve(codes.size());
  for (const char32_t code : codes) {
    text.push_back(static_cast<char16_t>(code));
  }
  const uint32_t colour = ClientTextColour(target.data, item.param).value_or(0);
  const DecodedImage image = DrawUnicodeText(*target.data.unicodeFont, text, colour);
  Coord w = image.width;
  Coord h = image.height;
  if (box != TextBox::None) {
    w = std::min<Coord>(w, item.width);
    h = std::min<Coord>(h, item.height);
  }
  if (w <= 0 || h <= 0) {
    return;
  }
  DrawOnce(target.canvas, image, x, y, w, h, item.selected != 0);
  if (hitMap != nullptr && box != TextBox::CutAndHit) {
    MarkRect(*hitMap, x, y, w, box == TextBox::None ? h : Coord{item.height}, reference);
  }
}

void DrawText(const DrawTarget& target, const GumpItem& item, Coord originX, Coord originY,
              HitMap* hitMap, uint32_t reference) {
  if (ClientTextAvailable(target.data, target.clientText)) {
    DrawClientText(target, item, originX, originY, hitMap, reference);
    return;
  }
  uint16_t hue = static_cast<uint16_t>(item.param & 0xFFFF);
  // Entries take hues of hues.mul, mostly beyond the designer's text hues:
  // their text still shows, in hue 0.
  if (item.type == ItemTextEntry &&
      (item.param < 0 || item.param >= static_cast<int32_t>(kHueCount))) {
    hue = 0;
  }
  DrawAtlasText(target, item, hue, originX, originY, hitMap, reference);
}

// The image of a gump image item: record H of hues.mul for its hue H, hues 0
// and 1 showing none.
const DecodedImage* GumpPicImage(ClientData& data, const GumpItem& item) {
  if (item.hue <= 1) {
    return GetGumpImage(data, item.imageId);
  }
  return GetHuedImage(data, HuedSource::Gump, item.imageId, static_cast<uint32_t>(item.hue),
                      HueMode::Full);
}

// The image of a tile image item: record H - 1 for its hue H (the low 15
// bits), only the grey pixels changed when the partial-hue bit is set.
const DecodedImage* TilePicImage(ClientData& data, const GumpItem& item) {
  const uint32_t hue = static_cast<uint32_t>(item.hue) & 0x7FFF;
  if (hue == 0) {
    return GetArtImage(data, item.imageId);
  }
  const HueMode mode = (item.hue & kPartialHueFlag) != 0 ? HueMode::Partial : HueMode::Full;
  return GetHuedImage(data, HuedSource::Art, item.imageId, hue - 1, mode);
}

// The client lays a half-transparent black over the area: every pixel drawn
// so far there keeps half of each channel. A selected region shows inverted.
void DrawAlphaRegion(Surface& canvas, Coord x, Coord y, Coord w, Coord h, bool inverted) {
  const Coord left = std::clamp<Coord>(x, 0, canvas.width());
  const Coord right = std::clamp<Coord>(x + w, 0, canvas.width());
  const Coord top = std::clamp<Coord>(y, 0, canvas.height());
  const Coord bottom = std::clamp<Coord>(y + h, 0, canvas.height());
  const uint32_t flip = inverted ? kColourBits : 0;
  for (Coord row = top; row < bottom; ++row) {
    uint32_t* pixels = canvas.row(static_cast<int>(row));
    for (Coord column = left; column < right; ++column) {
      pixels[column] = ((pixels[column] >> 1) & 0x7F7F7F) ^ flip;
    }
  }
}

// A piece of the scroll bar centred in its column.
void DrawScrollPiece(const DrawTarget& target, const DecodedImage* image, Coord columnLeft,
                     Coord top, bool inverted) {
  if (image == nullptr) {
    return;
  }
  const Coord left = columnLeft + (kScrollBarWidth - Coord{image->width}) / 2;
  BlitMasked(target.canvas, *image, left, top, image->width, image->height, inverted, nullptr, 0);
}

// The bar in the area's rightmost columns, scrolled to the top: the track
// repeated down the column, the up arrow above it and the down arrow below,
// the thumb at the track's top. The flag-style bar has no arrows and the
// flag for a thumb.
void DrawScrollBar(const DrawTarget& target, Coord right, Coord top, Coord height, bool flag,
                   bool inverted) {
  const Coord left = right - kScrollBarWidth;
  const DecodedImage* up = flag ? nullptr : GetGumpImage(target.data, kScrollUpId);
  const DecodedImage* down = flag ? nullptr : GetGumpImage(target.data, kScrollDownId);
  const DecodedImage* track = GetGumpImage(target.data, kScrollTrackId);
  const DecodedImage* thumb = GetGumpImage(target.data, flag ? kFlagThumbId : kScrollThumbId);
  const Coord trackTop = top + (up != nullptr ? up->height : 0);
  const Coord trackBottom = top + height - (down != nullptr ? down->height : 0);
  if (track != nullptr && trackBottom > trackTop) {
    BlitTiled(target.canvas, *track, left + (kScrollBarWidth - Coord{track->width}) / 2, trackTop,
              track->width, trackBottom - trackTop, inverted, nullptr, 0);
  }
  DrawScrollPiece(target, up, left, top, inverted);
  if (down != nullptr) {
    DrawScrollPiece(target, down, left, trackBottom, inverted);
  }
  DrawScrollPiece(target, thumb, left, trackTop, inverted);
}

// An HTML area: the default frame when it has a background, the text wrapped
// to the width the scroll bar leaves and cut to the area, then the bar.
// Localized HTML shows its cliloc number as "#number", in its colour when it
// has one; other text starts black. The whole area is hit.
void DrawHtml(const DrawTarget& target, const GumpItem& item, Coord originX, Coord originY,
              HitMap* hitMap, uint32_t reference) {
  const Coord x = item.x + originX;
  const Coord y = item.y + originY;
  const Coord w = item.width;
  const Coord h = item.height;
  const bool inverted = item.selected != 0;
  if (item.background != 0) {
    DrawFrameAt(target, kHtmlFrameId, x, y, w, h, inverted, nullptr, 0);
  }
  const Coord textWidth = w - (item.scrollbar != 0 ? kScrollBarWidth : 0);
  if (textWidth > 0 && h > 0) {
    std::u32string text;
    uint32_t colour = 0;
    if (item.type == ItemHtml) {
      text = DecodeWindows1252(item.text);
    } else {
      text.push_back(U'#');
      for (const char c : std::to_string(item.cliloc)) {
        text.push_back(static_cast<unsigned char>(c));
      }
      if (item.coloured != 0) {
        colour = WidenPixel(static_cast<uint16_t>(item.colour & kClientColourBits));
      }
    }
    const TextClip clip{std::max<Coord>(x, 0), std::max<Coord>(y, 0),
                        std::min<Coord>(x + textWidth, kCanvasWidth),
                        std::min<Coord>(y + h, kCanvasHeight)};
    if (clip.left < clip.right && clip.top < clip.bottom) {
      DrawHtmlText(target.canvas, target.data, target.clientText, text, x, y,
                   static_cast<int>(std::min<Coord>(textWidth, Coord{1} << 30)), colour, inverted,
                   clip);
    }
  }
  if (item.scrollbar != 0) {
    DrawScrollBar(target, x + w, y, h, item.scrollbar == 2, inverted);
  }
  if (hitMap != nullptr) {
    MarkRect(*hitMap, x, y, w, h, reference);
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
  const DrawTarget target{view.canvas, *view.data, view.colours, view.clientText};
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
        DrawImageItem(target, GumpPicImage(target.data, item), item, originX, originY, selected,
                      hitMap, index);
        break;
      case ItemTilePic:
        DrawImageItem(target, TilePicImage(target.data, item), item, originX, originY, selected,
                      hitMap, index);
        break;
      case ItemTiledPic:
        if (const DecodedImage* image = GetGumpImage(target.data, item.imageId)) {
          BlitTiled(target.canvas, *image, item.x + originX, item.y + originY, item.width,
                    item.height, selected, hitMap, index);
        }
        break;
      case ItemAlphaRegion:
        DrawAlphaRegion(target.canvas, item.x + originX, item.y + originY, item.width, item.height,
                        selected);
        if (hitMap != nullptr) {
          MarkRect(*hitMap, item.x + originX, item.y + originY, item.width, item.height, index);
        }
        break;
      case ItemCheckbox:
      case ItemRadio:
        DrawImageItem(
            target, GetGumpImage(target.data, item.checked != 0 ? item.downImageId : item.imageId),
            item, originX, originY, selected && showButtonSelection, hitMap, index);
        break;
      case ItemHtml:
      case ItemLocalizedHtml:
        DrawHtml(target, item, originX, originY, hitMap, index);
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
      case ItemTextEntry:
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
