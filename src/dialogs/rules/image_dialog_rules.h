#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/client_data.h"
#include "dialogs/rules/dialog_message.h"
#include "document/document.h"

// The Gump Image, Tile Image and Resize Image dialogs.

// The greatest hue the Hue field takes. A gump image's hue is any 16-bit
// number; a tile image keeps bit 15 for its partial hue, so its hue field
// stops below it.
inline constexpr int64_t kMaxGumpImageHue = 0xFFFF;
inline constexpr int64_t kMaxTileImageHue = kPartialHueFlag - 1;

// What the Gump Image and Tile Image dialogs show when they open: the id in
// the field and its hidden copy, the position, and the image's size (0 x 0
// when the id has no image) in the disabled Width and Height; the hue (a
// tile image's without its partial flag, which `partialHue` shows) and the
// tooltip.
struct ImageDialogOpening {
  uint32_t imageId = 0;
  int32_t x = 0;
  int32_t y = 0;
  ImageSize size;
  int32_t hue = 0;
  bool partialHue = false;
  int32_t tooltip = 0;
};
// `index` is the gump index for the gump dialog, the art index for the tile
// dialog; an ItemTilePic's hue is split into hue and partial flag.
ImageDialogOpening OpenImageDialog(const ImageIndex& index, const GumpItem& item);

// The entries as they stand when OK is pressed, as typed.
struct ImageDialogValues {
  std::string imageId;
  std::string x;
  std::string y;
  std::string hue;
  bool partialHue = false;  // the tile dialog's box; the gump dialog has none
  std::string tooltip;
};

// OK of the Gump Image dialog, in order: refuses an id without a gump image
// with "Gump image doesn't exist !", a hue above kMaxGumpImageHue, then a
// tooltip ReadTooltipField refuses. Otherwise sets `imageId`, `x`, `y`, the
// image's own size, `hue` (an empty field is 0, no hue) and `tooltip`,
// keeping every other field. `item` is untouched on refusal.
std::optional<DialogMessage> AcceptGumpImageDialog(const ClientData& data,
                                                   const ImageDialogValues& values, GumpItem& item);

// OK of the Tile Image dialog, the same over the art index ("Tile image
// doesn't exist !") with hues up to kMaxTileImageHue; a partial hue needs a
// hue, and is kept as kPartialHueFlag in `hue`.
std::optional<DialogMessage> AcceptTileImageDialog(const ClientData& data,
                                                   const ImageDialogValues& values, GumpItem& item);

// A frame's smallest size as the spins and the opening show it.
inline constexpr int32_t kMinFrameSize = 20;

// The lines of the frame style list: the rows of `frameStyles` before the
// end marker, at most 255, each with its name and first gump id.
std::vector<FrameStyle> FrameStyleLines(const std::vector<FrameStyle>& frameStyles);

// The line the style list selects for an id: the first whose id equals it
// (the "Custom" line's -1 never does), else line 0, "Custom".
int FrameStyleLineForId(const std::vector<FrameStyle>& frameStyles, uint64_t id);

// The id a chosen line puts into the id field and its hidden copy; nothing
// for "Custom" (the id stays as it was).
std::optional<uint32_t> IdForFrameStyleLine(const std::vector<FrameStyle>& frameStyles, int line);

// What the Resize Image dialog shows when it opens: a size below 20 shows as
// 20, and the style list follows the id.
struct ResizeDialogOpening {
  uint32_t imageId = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = kMinFrameSize;
  int32_t height = kMinFrameSize;
  int styleLine = 0;
  int32_t tooltip = 0;
};
ResizeDialogOpening OpenResizeImageDialog(const ClientData& data, const GumpItem& item);

struct ResizeDialogValues {
  std::string imageId;
  std::string x;
  std::string y;
  std::string width;
  std::string height;
  std::string tooltip;
};

// OK of the Resize Image dialog, in order: the id needs a gump image ("Gump
// image doesn't exist !"), then so do each of the eight ids after it ("Gump
// image isn't proper for resize image !"), then the tooltip must be one
// ReadTooltipField takes. Then `imageId`, `x`, `y`, `width`, `height` and
// `tooltip` are set as read; a size below 20 is kept as typed.
std::optional<DialogMessage> AcceptResizeImageDialog(const ClientData& data,
                                                     const ResizeDialogValues& values,
                                                     GumpItem& item);
