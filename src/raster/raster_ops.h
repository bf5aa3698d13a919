#pragma once

#include <cstdint>

#include "raster/surface.h"
#include "raster/system_colours.h"

// Bulk pixel operations over surfaces. Every one clips to every surface it
// touches, so any arguments are safe: negative or huge positions and sizes,
// empty surfaces. Rectangles are left, top, right, bottom with right and
// bottom excluded. Bitwise NOT works on the low 24 bits only, so results keep
// a zero top byte.

// Positions and sizes are 64-bit: a caller adds 32-bit positions and sizes
// without overflow and hands the sum over as it is; clipping brings it to
// the surface.
using Coord = int64_t;

inline constexpr uint32_t kColourBits = 0x00FFFFFF;
inline constexpr uint32_t kWhite = 0x00FFFFFF;

// What a copy does with source pixel s and destination pixel d.
enum class RasterOp {
  Copy,        // s
  NotCopy,     // NOT s
  And,         // d AND s
  Or,          // d OR s
  Xor,         // d XOR s
  MergePaint,  // (NOT s) OR d
};

// Combines the w x h area of src at (sx, sy) into dst at (dx, dy). src may be
// dst itself; overlapping areas then read the pixels as they were before.
void BlitRect(Surface& dst, Coord dx, Coord dy, const Surface& src, Coord sx, Coord sy, Coord w,
              Coord h, RasterOp op = RasterOp::Copy);

// Fills the w x h area at (dx, dy) with src enlarged by `zoom` (1 or more),
// nearest neighbour: destination pixel (dx + i, dy + j) takes source pixel
// ((fromX + i) / zoom, (fromY + j) / zoom), so (fromX, fromY) is a position in
// the enlarged picture. Pixels whose source lies outside src are left alone.
void BlitZoomed(Surface& dst, Coord dx, Coord dy, Coord w, Coord h, const Surface& src, Coord fromX,
                Coord fromY, int zoom);

// One pass of the two masked copies of an image with its mask:
//   not inverted: d = (d AND mask) OR colour
//   inverted:     d = ((NOT mask) OR d) XOR colour
// The area is w x h at (sx, sy) in both colour and mask (clipped to the part
// both hold), drawn at (dx, dy). colour and mask must be other surfaces than
// dst.
void BlitMaskedPixels(Surface& dst, Coord dx, Coord dy, const Surface& colour, const Surface& mask,
                      Coord sx, Coord sy, Coord w, Coord h, bool inverted);

void FillRect(Surface& surface, Coord left, Coord top, Coord right, Coord bottom, uint32_t colour);
void SetPixel(Surface& surface, Coord x, Coord y, uint32_t colour);

// The 8 x 8 45-degree cross-hatch, in phase with the surface origin: (x, y) is
// a hatch pixel when x mod 8 equals y mod 8 or 7 - y mod 8. Hatch pixels take
// foreground, the others background.
void HatchRect(Surface& surface, Coord left, Coord top, Coord right, Coord bottom,
               uint32_t foreground, uint32_t background);

// The sunken 2-pixel edge just inside the rectangle. Outer ring: top and left
// lines in buttonShadow, then the bottom line (full width) and the right line
// (full height) in buttonHighlight, which so own the bottom-left and top-right
// corners. Inner ring, inset by one, the same way in darkShadow and light.
// Rectangles narrower or lower than 2 pixels get nothing.
void DrawSunkenEdge(Surface& surface, Coord left, Coord top, Coord right, Coord bottom,
                    const SystemColours& colours);

// Dotted lines on one fixed checkerboard of the surface: (x, y) takes colour
// when x + y is even, white when odd.
void DottedHLine(Surface& surface, Coord y, Coord x0, Coord x1, uint32_t colour);  // x0 <= x < x1
void DottedVLine(Surface& surface, Coord x, Coord y0, Coord y1, uint32_t colour);  // y0 <= y < y1
// Lines at top and bottom from left to right, then at left and right from top
// to bottom: the pixel (right, bottom) stays undrawn.
void DottedRect(Surface& surface, Coord left, Coord right, Coord top, Coord bottom,
                uint32_t colour);
