#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/client_data.h"
#include "raster/surface.h"

inline constexpr const char* kGumpPickerTitle = "Select Gump Image";
inline constexpr const char* kTilePickerTitle = "Select Tile Image";

// Every id of the index that holds an image, in id order: the picker's lines.
std::vector<uint32_t> PickerIds(const ImageIndex& index);

// The text of an id's line: "0x%04X\t%d", followed by " (p)" when a patch
// supplied the image.
std::string PickerLineText(uint32_t id, bool patched);

// The line to select on opening: the one whose id is `pickerImageId`, or -1.
int PickerPreselectedRow(const std::vector<uint32_t>& ids, int32_t pickerImageId);

// What OK hands back: the selected line's id, or -1 with no line selected.
int32_t PickerResult(const std::vector<uint32_t>& ids, int selectedRow);

// The preview of a selected line, drawn on a surface the size of the preview
// area: the whole area in the background colour (COLORREF), then the image,
// when there is one, at the top-left corner at 1:1 through its mask, clipped
// to the area.
void DrawPickerPreview(Surface& area, const DecodedImage* image, uint32_t backgroundColorRef);
