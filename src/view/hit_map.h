#pragma once

#include <cstdint>
#include <vector>

#include "raster/raster_ops.h"
#include "raster/surface.h"
#include "view/view_geometry.h"

// Hit-map values: an item index in bits 0-11, a handle's edges in bits 12-15.
inline constexpr uint32_t NoItem = 0xFFFF;
inline constexpr uint32_t HandleTop = 0x1000;
inline constexpr uint32_t HandleLeft = 0x2000;
inline constexpr uint32_t HandleRight = 0x4000;
inline constexpr uint32_t HandleBottom = 0x8000;
inline constexpr uint32_t kHandleBits = 0xF000;
inline constexpr uint32_t kItemIndexBits = 0x0FFF;

// One entry per canvas pixel, row-major: the topmost item of the edited page there.
using HitMap = std::vector<uint32_t>;

// Writes the reference wherever the mask, repeated from (x, y), is opaque.
// The one way images enter the hit map.
void MarkMask(HitMap& hitMap, const Surface& mask, Coord x, Coord y, Coord w, Coord h,
              uint32_t reference);
void MarkRect(HitMap& hitMap, Coord x, Coord y, Coord w, Coord h, uint32_t reference);

// The hit-map entry at a canvas point; NoItem outside the canvas.
uint32_t HitTestAt(const HitMap& hitMap, Coord x, Coord y);

// A canvas-sized hit map holding NoItem everywhere.
HitMap MakeHitMap();
