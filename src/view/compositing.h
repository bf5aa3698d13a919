#pragma once

#include <cstdint>

#include "raster/raster_ops.h"
#include "view/hit_map.h"
#include "view/view_state.h"

struct ClientData;
struct DecodedImage;
class GumpPage;

// Everything one composition draws with.
struct DrawTarget {
  Surface& canvas;
  ClientData& data;
  const SystemColours& colours;
  // Texts as the client draws them (ViewState::clientText).
  bool clientText = false;
};

// The gumps an HTML area is drawn with: the nine pieces of its background
// frame from kHtmlFrameId, and the scroll bar's arrows, thumb and track
// (kFlagThumbId the thumb of the flag-style bar).
inline constexpr uint32_t kHtmlFrameId = 0x2486;
inline constexpr uint32_t kScrollUpId = 250;
inline constexpr uint32_t kScrollDownId = 252;
inline constexpr uint32_t kScrollThumbId = 254;
inline constexpr uint32_t kScrollTrackId = 256;
inline constexpr uint32_t kFlagThumbId = 0x828;
// The columns a scroll bar takes from an HTML area's right side.
inline constexpr int32_t kScrollBarWidth = 16;

// Composes the canvas and hit map from the view's pages and colour: fill,
// background page (drawn, never hit), edited page (drawn and recorded).
void ComposePage(ViewState& view);

void DrawItems(const DrawTarget& target, const GumpPage& page, Coord originX, Coord originY,
               HitMap* hitMap, bool showButtonSelection);

// Draws the image's top-left w x h pixels at (x, y) through its mask (the
// negative when inverted). With a hit map, the whole area is marked with the
// mask repeated over it, so an area larger than the image is hit beyond the
// image's own pixels.
void BlitMasked(Surface& canvas, const DecodedImage& image, Coord x, Coord y, Coord w, Coord h,
                bool inverted, HitMap* hitMap, uint32_t reference);
// Fills the area with copies of the image side by side from (x, y), the last
// ones cut to fit, and marks it as BlitMasked does.
void BlitTiled(Surface& canvas, const DecodedImage& image, Coord x, Coord y, Coord w, Coord h,
               bool inverted, HitMap* hitMap, uint32_t reference);
