#pragma once

#include <cstdint>
#include <vector>

// The made-up pictures of the sample client data set, drawn procedurally:
// frames, buttons, backgrounds, ornaments, land tiles and static items.
// Nothing is copied from any client's art.

// 15-bit client colours (red 10-14, green 5-9, blue 0-4) with a separate
// opacity flag per pixel, rows from the top.
struct SamplePicture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint16_t> pixels;
  std::vector<bool> opaque;
};

struct SampleGump {
  uint32_t id = 0;
  SamplePicture picture;
};

// The 1012 values of a land tile's diamond, rows from the top.
struct SampleLandTile {
  uint32_t id = 0;
  std::vector<uint16_t> values;
};

// `id` is the art id, 0x4000 included.
struct SampleStaticItem {
  uint32_t id = 0;
  SamplePicture picture;
};

// Every list in ascending id order; the same pictures on every call.

// Every frame style's nine pieces, two more framed backgrounds and the HTML
// area's frame (0x2486), buttons, checkboxes (210, 211), radios (208, 209),
// the scroll bar's arrows, thumb and track (250, 252, 254, 256) and flag
// thumb (0x828), backgrounds and the start-up sample's ornament (60970).
std::vector<SampleGump> SampleGumps();
// verdata.mul's gumps: a replacement of background 9200 and a new ornament.
std::vector<SampleGump> SampleGumpPatches();

// Land tiles 0 to 40 in a dozen terrains; 27 is grass.
std::vector<SampleLandTile> SampleLandTiles();
// Static items 0x4000 to 0x4027: rocks, plants, walls, furniture and the
// like; 0x401B, the start-up sample's tile image, is a potted plant.
std::vector<SampleStaticItem> SampleStaticItems();
// verdata.mul's static items: a replacement of 0x4005 and a new 0x4040.
std::vector<SampleStaticItem> SampleStaticPatches();
