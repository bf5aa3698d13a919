/*
 * Checks the Gump Image, Tile Image and Resize Image dialogs and works out what each shows on
 * opening. The gump and tile dialogs share AcceptSingleImage, steered by SingleImageRules, which
 * runs the id, hue, partial hue and tooltip checks before any image field is set. The frame style
 * helpers rebuild the list lines from the client's frameStyles on every call, so a line number
 * means the same row in all three. The resize check needs the chosen id and the eight ids after it
 * to exist in the gump index.
 */
#include "dialogs/rules/image_dialog_rules.h"

#include <algorithm>
#include <string_view>

#include "dialogs/rules/field_rules.h"
#include "dialogs/rules/image_id_rules.h"
#include "dialogs/rules/tooltip_rules.h"

namespace {

// The style list holds at most 255 lines; later rows are never offered.
constexpr std::size_t kMaxFrameStyleLines = 255;
// A resizable frame is the first id and the eight after it.
constexpr uint32_t kFramePieces = 9;

// The hue field: an empty field is 0, no hue.
std::optional<int32_t> ReadHueField(std::string_view text, int64_t maxHue) {
  // Empty means no hue; non-digit text, a sign or a number above maxHue is refused.
  if (text.empty()) {
    return 0;
  }
  const std::optional<int64_t> number = ParseFieldNumber(text, false);
  if (!number || *number > maxHue) {
    return std::nullopt;
  }
  return static_cast<int32_t>(*number);
}

// missingMessage and hueMessage are the refusals for a bad id and a bad hue, maxHue caps the hue
// field, and partialHue says whether the dialog's partial box is read at all.
struct SingleImageRules {
  const char* missingMessage;
  const char* title;
  int64_t maxHue;
  const char* hueMessage;
  bool partialHue;
};

std::optional<DialogMessage> AcceptSingleImage(const ImageIndex& index,
                                               const ImageDialogValues& values, GumpItem& item,
                                               const SingleImageRules& rules) {
  const std::optional<uint32_t> id = ReadExistingImageId(index, values.imageId);
  if (!id) {
    return DialogMessage{rules.missingMessage, rules.title};
  }
  const std::optional<int32_t> hue = ReadHueField(values.hue, rules.maxHue);
  if (!hue) {
    return DialogMessage{rules.hueMessage, rules.title};
  }
  // In the gump dialog rules.partialHue is false, so any partialHue value it passes is ignored.
  const bool partial = rules.partialHue && values.partialHue;
  // A partial hue of 0 would store the flag alone, so "0" with the box ticked is refused.
  if (partial && *hue == 0) {
    return DialogMessage{"Partial hue needs a hue !", rules.title};
  }
  if (std::optional<DialogMessage> refusal = ReadTooltipInto(values.tooltip, rules.title, item)) {
    return refusal;
  }
  // The size comes from the index, not from the disabled fields; an id without a known size gives
  // 0 x 0.
  const ImageSize size = ShownImageSize(index, *id);
  item.imageId = *id;
  // X and Y are never refused: bad or out-of-range text is read as 0.
  item.x = ReadSignedField(values.x);
  item.y = ReadSignedField(values.y);
  item.width = size.width;
  item.height = size.height;
  // The tile hue is capped at kPartialHueFlag - 1, so setting the flag bit cannot disturb the hue:
  // hue 33 with the box ticked is stored as 33 | kPartialHueFlag.
  item.hue = partial ? (*hue | kPartialHueFlag) : *hue;
  return std::nullopt;
}

}  // namespace

ImageDialogOpening OpenImageDialog(const ImageIndex& index, const GumpItem& item) {
  ImageDialogOpening opening{item.imageId, item.x, item.y, ShownImageSize(index, item.imageId)};
  opening.hue = item.hue;
  // Only tile items split off the flag; a gump item's hue is shown whole, since all 16 bits are
  // its hue.
  if (item.type == ItemTilePic) {
    opening.hue = item.hue & ~kPartialHueFlag;
    opening.partialHue = (item.hue & kPartialHueFlag) != 0;
  }
  opening.tooltip = item.tooltip;
  return opening;
}

std::optional<DialogMessage> AcceptGumpImageDialog(const ClientData& data,
                                                   const ImageDialogValues& values,
                                                   GumpItem& item) {
  return AcceptSingleImage(data.gumpIndex, values, item,
                           {"Gump image doesn't exist !", kGumpImageDialogTitle, kMaxGumpImageHue,
                            "Hue must be a number up to 65535 (0 for none) !", false});
}

std::optional<DialogMessage> AcceptTileImageDialog(const ClientData& data,
                                                   const ImageDialogValues& values,
                                                   GumpItem& item) {
  return AcceptSingleImage(data.artIndex, values, item,
                           {"Tile image doesn't exist !", kTileImageDialogTitle, kMaxTileImageHue,
                            "Hue must be a number up to 32767 (0 for none) !", true});
}

std::vector<FrameStyle> FrameStyleLines(const std::vector<FrameStyle>& frameStyles) {
  std::vector<FrameStyle> lines;
  for (const FrameStyle& style : frameStyles) {
    // Stops at the end marker or the 255th line, whichever comes first; rows after the marker are
    // never read.
    if (style.baseId == kFrameStyleEnd || lines.size() == kMaxFrameStyleLines) {
      break;
    }
    lines.push_back(style);
  }
  return lines;
}

int FrameStyleLineForId(const std::vector<FrameStyle>& frameStyles, uint64_t id) {
  const std::vector<FrameStyle> lines = FrameStyleLines(frameStyles);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    // A negative baseId, such as the "Custom" line's -1, is skipped before the cast so it cannot
    // turn into a huge unsigned id that matches.
    if (lines[line].baseId >= 0 && static_cast<uint64_t>(lines[line].baseId) == id) {
      return static_cast<int>(line);
    }
  }
  return 0;
}

std::optional<uint32_t> IdForFrameStyleLine(const std::vector<FrameStyle>& frameStyles, int line) {
  const std::vector<FrameStyle> lines = FrameStyleLines(frameStyles);
  if (line <= 0 || static_cast<std::size_t>(line) >= lines.size()) {
    return std::nullopt;
  }
  const int32_t id = lines[static_cast<std::size_t>(line)].baseId;
  if (id < 0) {
    return std::nullopt;
  }
  return static_cast<uint32_t>(id);
}

ResizeDialogOpening OpenResizeImageDialog(const ClientData& data, const GumpItem& item) {
  ResizeDialogOpening opening;
  opening.imageId = item.imageId;
  opening.x = item.x;
  opening.y = item.y;
  // Only the shown size is raised to 20; the item itself is left as it is.
  opening.width = std::max(item.width, kMinFrameSize);
  opening.height = std::max(item.height, kMinFrameSize);
  opening.styleLine = FrameStyleLineForId(data.frameStyles, item.imageId);
  opening.tooltip = item.tooltip;
  return opening;
}

std::optional<DialogMessage> AcceptResizeImageDialog(const ClientData& data,
                                                     const ResizeDialogValues& values,
                                                     GumpItem& item) {
  const std::optional<uint32_t> id = ReadExistingImageId(data.gumpIndex, values.imageId);
  if (!id) {
    return DialogMessage{"Gump image doesn't exist !", kResizeImageDialogTitle};
  }
  // For id 100, ids 101 to 108 must all have entries, or the id is refused.
  for (uint32_t piece = 1; piece < kFramePieces; ++piece) {
    const uint32_t next = *id + piece;
    if (FindImageEntry(data.gumpIndex, next) == nullptr) {
      return DialogMessage{"Gump image isn't proper for resize image !", kResizeImageDialogTitle};
    }
  }
  if (std::optional<DialogMessage> refusal =
          ReadTooltipInto(values.tooltip, kResizeImageDialogTitle, item)) {
    return refusal;
  }
  item.imageId = *id;
  item.x = ReadSignedField(values.x);
  item.y = ReadSignedField(values.y);
  // The sizes are not checked: bad text reads as 0, and a size below 20 is stored as typed.
  item.width = ReadSizeField(values.width);
  item.height = ReadSizeField(values.height);
  return std::nullopt;
}
