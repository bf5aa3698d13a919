/*
 * Builds and serves the image picker's list. PickerIds collects the occupied ids of the index in
 * ascending order, and PickerLineText formats each one as a line. PickerPreselectedRow and
 * PickerResult translate between ids and row numbers over that same list, so both rely on it
 * staying in the order PickerIds gives. DrawPickerPreview paints the selected image.
 */
#include "dialogs/rules/picker_rules.h"

#include <algorithm>
#include <cstdio>

#include "raster/colour.h"
#include "raster/raster_ops.h"

std::vector<uint32_t> PickerIds(const ImageIndex& index) {
  std::vector<uint32_t> ids;
  for (std::size_t id = 0; id < index.size(); ++id) {
    if (index[id].has_value()) {
      ids.push_back(static_cast<uint32_t>(id));
    }
  }
  return ids;
}

std::string PickerLineText(uint32_t id, bool patched) {
  // The longest line is "0x", eight hex digits, a tab, ten decimal digits and " (p)", which is 25
  // characters plus the NUL, so 32 never truncates.
  char line[32];
  const int length =
      std::snprintf(line, sizeof line, patched ? "0x%04X\t%u (p)" : "0x%04X\t%u", id, id);
  return std::string(line, static_cast<std::size_t>(length));
}

int PickerPreselectedRow(const std::vector<uint32_t>& ids, int32_t pickerImageId) {
  if (pickerImageId < 0) {
    return -1;
  }
  const auto wanted = static_cast<uint32_t>(pickerImageId);
  // The binary search needs ids in ascending order. For example, with ids {3, 7, 9}, wanting 7
  // gives row 1, while wanting 8 lands on 9 and gives -1.
  const auto found = std::lower_bound(ids.begin(), ids.end(), wanted);
  if (found == ids.end() || *found != wanted) {
    return -1;
  }
  return static_cast<int>(found - ids.begin());
}

int32_t PickerResult(const std::vector<uint32_t>& ids, int selectedRow) {
  if (selectedRow < 0 || static_cast<std::size_t>(selectedRow) >= ids.size()) {
    return -1;
  }
  return static_cast<int32_t>(ids[static_cast<std::size_t>(selectedRow)]);
}

void DrawPickerPreview(Surface& area, const DecodedImage* image, uint32_t backgroundColorRef) {
  area.Fill(ColourFromColorRef(backgroundColorRef));
  if (image == nullptr) {
    return;
  }
  // Taking the smaller of the two sizes keeps the blit inside both the preview area and the image.
  const int width = std::min(area.width(), image->colour.width());
  const int height = std::min(area.height(), image->colour.height());
  BlitMaskedPixels(area, 0, 0, image->colour, image->mask, 0, 0, width, height, false);
}
