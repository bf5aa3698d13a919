/*
 * Implements clipped bulk pixel drawing on Surface objects. Each public call first clips its
 * rectangle or copy area to every surface it touches: ClipBox handles rectangles, and ClipSpan
 * with ClipCopy handles source-to-destination copies. Only after that does it touch pixels, using
 * plain int offsets. Copies go through CombineArea or MaskedArea, which walk row pointers and
 * apply an operation per pixel. Fills, hatching, edges and dotted lines write rows inside a
 * ClipBox result. No state is kept between calls, so the functions may be called in any order.
 */
#include "raster/raster_ops.h"

#include <algorithm>
#include <cstring>

namespace {

// Clipped, non-empty copy area in surface coordinates.
struct CopyArea {
  // dx, dy is the destination top-left, sx, sy the source top-left and w, h the size. After
  // ClipCopy every pixel of the area lies inside both surfaces.
  int dx, dy, sx, sy, w, h;
};

// One axis of a copy: clips start d (destination), s (source) and length n to
// [0, dLimit) and [0, sLimit).
bool ClipSpan(Coord& d, Coord& s, Coord& n, Coord dLimit, Coord sLimit) {
  // An empty or negative length copies nothing. The shifts below only shrink n, so they never make
  // it positive again.
  if (n <= 0) {
    return false;
  }
  // A start left of the destination drops the first -d pixels from both sides, so source and
  // destination stay paired: d = -3, s = 2, n = 10 becomes d = 0, s = 5, n = 7.
  if (d < 0) {
    s -= d;
    n += d;
    d = 0;
  }
  // The same step for the source. It can follow the destination step because it only raises d,
  // which never makes d negative again.
  if (s < 0) {
    d -= s;
    n += s;
    s = 0;
  }
  // The length is cut to what fits past both starts. Continuing the example with dLimit 5 and
  // sLimit 20 gives min(7, 5, 15) = 5. A start at or past a limit makes n zero or negative, which
  // returns false.
  n = std::min({n, dLimit - d, sLimit - s});
  return n > 0;
}

// The source is srcWidth x srcHeight: the part every source surface holds.
bool ClipCopy(const Surface& dst, Coord dx, Coord dy, int srcWidth, int srcHeight, Coord sx,
              Coord sy, Coord w, Coord h, CopyArea& area) {
  Coord d0 = dx, s0 = sx, n0 = w;
  Coord d1 = dy, s1 = sy, n1 = h;
  // Both axes must be non-empty. The int casts below are exact because clipped values lie inside
  // surfaces whose sizes are int.
  if (!ClipSpan(d0, s0, n0, dst.width(), srcWidth) ||
      !ClipSpan(d1, s1, n1, dst.height(), srcHeight)) {
    return false;
  }
  area = {static_cast<int>(d0), static_cast<int>(d1), static_cast<int>(s0),
          static_cast<int>(s1), static_cast<int>(n0), static_cast<int>(n1)};
  return true;
}

// Clipped, non-empty rectangle, right and bottom excluded.
struct Box {
  int left, top, right, bottom;
};

// Clamps the edges to [0, width] and [0, height] in 64 bits before narrowing, so huge or negative
// Coord values cannot wrap. An inverted or empty result returns false and leaves box untouched.
bool ClipBox(const Surface& surface, Coord left, Coord top, Coord right, Coord bottom, Box& box) {
  left = std::max<Coord>(left, 0);
  top = std::max<Coord>(top, 0);
  right = std::min<Coord>(right, surface.width());
  bottom = std::min<Coord>(bottom, surface.height());
  if (left >= right || top >= bottom) {
    return false;
  }
  box = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
         static_cast<int>(bottom)};
  return true;
}

// Shared by FillRect and DrawSunkenEdge; every row of the clipped box gets the same colour.
void FillBox(Surface& surface, Coord left, Coord top, Coord right, Coord bottom, uint32_t colour) {
  Box box;
  if (!ClipBox(surface, left, top, right, bottom, box)) {
    return;
  }
  for (int y = box.top; y < box.bottom; ++y) {
    uint32_t* row = surface.row(y);
    std::fill(row + box.left, row + box.right, colour);
  }
}

// Replaces each pixel of the area with combine(d, s), using one pair of row pointers per row. The
// area must already be clipped to both surfaces.
template <typename Combine>
void CombineRows(Surface& dst, const Surface& src, const CopyArea& a, Combine combine) {
  for (int r = 0; r < a.h; ++r) {
    uint32_t* d = dst.row(a.dy + r) + a.dx;
    const uint32_t* s = src.row(a.sy + r) + a.sx;
    for (int c = 0; c < a.w; ++c) {
      d[c] = combine(d[c], s[c]);
    }
  }
}

// Copy uses one memcpy per row because it never reads the destination. The other operations read
// both pixels. NOT is XOR with kColourBits, so a source pixel with a zero top byte still has one
// afterwards.
void CombineArea(Surface& dst, const Surface& src, const CopyArea& a, RasterOp op) {
  switch (op) {
    case RasterOp::Copy:
      for (int r = 0; r < a.h; ++r) {
        std::memcpy(dst.row(a.dy + r) + a.dx, src.row(a.sy + r) + a.sx,
                    static_cast<size_t>(a.w) * sizeof(uint32_t));
      }
      break;
    case RasterOp::NotCopy:
      CombineRows(dst, src, a, [](uint32_t, uint32_t s) { return s ^ kColourBits; });
      break;
    case RasterOp::And:
      CombineRows(dst, src, a, [](uint32_t d, uint32_t s) { return d & s; });
      break;
    case RasterOp::Or:
      CombineRows(dst, src, a, [](uint32_t d, uint32_t s) { return d | s; });
      break;
    case RasterOp::Xor:
      CombineRows(dst, src, a, [](uint32_t d, uint32_t s) { return d ^ s; });
      break;
    case RasterOp::MergePaint:
      CombineRows(dst, src, a, [](uint32_t d, uint32_t s) { return (s ^ kColourBits) | d; });
      break;
  }
}

// Colour and mask are read at the same source offsets, so the area must fit both; BlitMaskedPixels
// clips to the smaller of their sizes.
void MaskedArea(Surface& dst, const Surface& colour, const Surface& mask, const CopyArea& a,
                bool inverted) {
  for (int r = 0; r < a.h; ++r) {
    uint32_t* d = dst.row(a.dy + r) + a.dx;
    const uint32_t* c = colour.row(a.sy + r) + a.sx;
    const uint32_t* m = mask.row(a.sy + r) + a.sx;
    if (inverted) {
      for (int i = 0; i < a.w; ++i) {
        d[i] = ((m[i] ^ kColourBits) | d[i]) ^ c[i];
      }
    } else {
      for (int i = 0; i < a.w; ++i) {
        d[i] = (d[i] & m[i]) | c[i];
      }
    }
  }
}

// Checkerboard by parity of x + y: (3, 4) sums to 7, which is odd, so it is white, while (3, 5)
// takes colour. Callers pass clipped, non-negative coordinates.
uint32_t DotColour(Coord x, Coord y, uint32_t colour) {
  return ((x + y) & 1) == 0 ? colour : kWhite;
}

}  // namespace

// Clips once against dst and src, then hands the area and op to CombineArea.
void BlitRect(Surface& dst, Coord dx, Coord dy, const Surface& src, Coord sx, Coord sy, Coord w,
              Coord h, RasterOp op) {
  CopyArea area;
  if (!ClipCopy(dst, dx, dy, src.width(), src.height(), sx, sy, w, h, area)) {
    return;
  }
  if (&dst == &src) {
    // Take the source pixels aside first so an overlapping area reads them
    // unchanged.
    Surface copy(area.w, area.h);
    // whole copies the clipped source rectangle into copy at (0, 0). The next call then combines
    // copy, from (0, 0), into the clipped destination position.
    const CopyArea whole{0, 0, area.sx, area.sy, area.w, area.h};
    CombineArea(copy, src, whole, RasterOp::Copy);
    CombineArea(dst, copy, {area.dx, area.dy, 0, 0, area.w, area.h}, op);
    return;
  }
  CombineArea(dst, src, area, op);
}

// Zoom 1 or less becomes a plain BlitRect copy. Larger zooms clip each axis with span and step
// through source columns without a division per pixel.
void BlitZoomed(Surface& dst, Coord dx, Coord dy, Coord w, Coord h, const Surface& src, Coord fromX,
                Coord fromY, int zoom) {
  if (zoom <= 1) {
    BlitRect(dst, dx, dy, src, fromX, fromY, w, h);
    return;
  }
  // One axis: the offsets i in [0, n) that land on dst and read a source
  // pixel. Bounds are kept in 64 bits; the surfaces bound the result.
  auto span = [zoom](Coord d, Coord from, Coord n, Coord dLimit, Coord sLimit, Coord& first,
                     Coord& end) {
    // first skips offsets left of dst and those whose enlarged position is negative; end stops at
    // w, the dst edge and the end of the enlarged source. Example with zoom 3, source width 4,
    // fromX -2, dx 1, w 20 and dst width 10: first = max(0, -1, 2) = 2 and end = min(20, 9, 14) =
    // 9.
    first = std::max<Coord>({0, -d, -from});
    end = std::min<Coord>({n, dLimit - d, sLimit * zoom - from});
    return first < end;
  };
  Coord i0 = 0, i1 = 0, j0 = 0, j1 = 0;
  // An empty span on either axis, or dst being src itself, draws nothing.
  if (&dst == &src || !span(dx, fromX, w, dst.width(), src.width(), i0, i1) ||
      !span(dy, fromY, h, dst.height(), src.height(), j0, j1)) {
    return;
  }
  const auto width = static_cast<std::size_t>(i1 - i0);
  const uint32_t* previous = nullptr;
  Coord previousRow = -1;
  for (Coord j = j0; j < j1; ++j) {
    // fromY + j is at least 0 because j starts at or above -fromY, so this division is a floor.
    const Coord sourceRow = (fromY + j) / zoom;
    uint32_t* out = dst.row(static_cast<int>(dy + j)) + (dx + i0);
    // Rows enlarged from the same source row are alike: the first is copied.
    if (sourceRow == previousRow) {
      // previous is a row already written to dst. Since dst is not src, copying from it reads
      // finished pixels.
      std::copy_n(previous, width, out);
      continue;
    }
    const uint32_t* in = src.row(static_cast<int>(sourceRow));
    // column and phase start at the floor and remainder of the first enlarged position, and phase
    // counts up to zoom before column advances. With fromX + i0 = 7 and zoom 3, column 2 and phase
    // 1 give two more pixels of column 2, then column 3.
    Coord column = (fromX + i0) / zoom;
    int phase = static_cast<int>((fromX + i0) % zoom);
    for (std::size_t k = 0; k < width; ++k) {
      out[k] = in[column];
      if (++phase == zoom) {
        phase = 0;
        ++column;
      }
    }
    previous = out;
    previousRow = sourceRow;
  }
}

void BlitMaskedPixels(Surface& dst, Coord dx, Coord dy, const Surface& colour, const Surface& mask,
                      Coord sx, Coord sy, Coord w, Coord h, bool inverted) {
  CopyArea area;
  // Clips against the part that both colour and mask cover, since MaskedArea reads the same
  // offsets in both.
  if (ClipCopy(dst, dx, dy, std::min(colour.width(), mask.width()),
               std::min(colour.height(), mask.height()), sx, sy, w, h, area)) {
    MaskedArea(dst, colour, mask, area, inverted);
  }
}

void FillRect(Surface& surface, Coord left, Coord top, Coord right, Coord bottom, uint32_t colour) {
  FillBox(surface, left, top, right, bottom, colour);
}

// The bounds test runs in 64 bits before narrowing, so any x and y are accepted and pixels outside
// the surface are skipped.
void SetPixel(Surface& surface, Coord x, Coord y, uint32_t colour) {
  if (x >= 0 && y >= 0 && x < surface.width() && y < surface.height()) {
    surface.at(static_cast<int>(x), static_cast<int>(y)) = colour;
  }
}

void HatchRect(Surface& surface, Coord left, Coord top, Coord right, Coord bottom,
               uint32_t foreground, uint32_t background) {
  Box box;
  if (!ClipBox(surface, left, top, right, bottom, box)) {
    return;
  }
  for (int y = box.top; y < box.bottom; ++y) {
    const int ym = y & 7;  // y >= 0 after clipping
    uint32_t cell[8];
    for (int xm = 0; xm < 8; ++xm) {
      // Row y marks two columns of each 8-wide period. For y = 2, ym is 2, so columns 2 and 5 take
      // foreground; for y = 3 they are columns 3 and 4.
      cell[xm] = (xm == ym || xm == 7 - ym) ? foreground : background;
    }
    // One period, then doubling copies: the pattern repeats every 8 pixels,
    // so copying whole periods keeps its phase.
    uint32_t* start = surface.row(y) + box.left;
    const int width = box.right - box.left;
    int filled = std::min(8, width);
    for (int i = 0; i < filled; ++i) {
      // The first period is indexed by absolute x, so a box starting at x = 13 begins with cell[5]
      // and lines up with hatching drawn next to it.
      start[i] = cell[(box.left + i) & 7];
    }
    while (filled < width) {
      // n never exceeds filled, so the memcpy source and destination do not overlap. The copied
      // length doubles through 8, 16, 32 and so on, and the last copy takes only what remains.
      // Each copy starts at a multiple of 8.
      const int n = std::min(filled, width - filled);
      std::memcpy(start + filled, start, static_cast<std::size_t>(n) * sizeof(uint32_t));
      filled += n;
    }
  }
}

void DrawSunkenEdge(Surface& surface, Coord l, Coord t, Coord r, Coord b,
                    const SystemColours& colours) {
  // Widths or heights below 2 return before drawing. At exactly 2 the inner boxes are empty and
  // ClipBox drops them.
  if (r - l < 2 || b - t < 2) {
    return;
  }
  // Each line is a separate clipped FillBox, and later boxes overwrite shared corners. With l 0, t
  // 0, r 10, b 6 the top line is row 0 for x 0 to 9, and the right line at x 9 then repaints (9,
  // 0) in buttonHighlight.
  FillBox(surface, l, t, r, t + 1, colours.buttonShadow);
  FillBox(surface, l, t, l + 1, b, colours.buttonShadow);
  FillBox(surface, l, b - 1, r, b, colours.buttonHighlight);
  FillBox(surface, r - 1, t, r, b, colours.buttonHighlight);

  // Inner ring, in the same order, inset by one pixel on every side.
  FillBox(surface, l + 1, t + 1, r - 1, t + 2, colours.darkShadow);
  FillBox(surface, l + 1, t + 1, l + 2, b - 1, colours.darkShadow);
  FillBox(surface, l + 1, b - 2, r - 1, b - 1, colours.light);
  FillBox(surface, r - 2, t + 1, r - 1, b - 1, colours.light);
}

void DottedHLine(Surface& surface, Coord y, Coord x0, Coord x1, uint32_t colour) {
  Box box;
  // A one-row box at y. The dots use absolute coordinates, so line pieces drawn separately stay on
  // one checkerboard.
  if (!ClipBox(surface, x0, y, x1, y + 1, box)) {
    return;
  }
  uint32_t* row = surface.row(box.top);
  for (int x = box.left; x < box.right; ++x) {
    row[x] = DotColour(x, box.top, colour);
  }
}

void DottedVLine(Surface& surface, Coord x, Coord y0, Coord y1, uint32_t colour) {
  Box box;
  if (!ClipBox(surface, x, y0, x + 1, y1, box)) {
    return;
  }
  for (int y = box.top; y < box.bottom; ++y) {
    surface.row(y)[box.left] = DotColour(box.left, y, colour);
  }
}

void DottedRect(Surface& surface, Coord left, Coord right, Coord top, Coord bottom,
                uint32_t colour) {
  // All four lines share the checkerboard, so a corner reached by two lines gets the same colour
  // from both.
  DottedHLine(surface, top, left, right, colour);
  DottedHLine(surface, bottom, left, right, colour);
  DottedVLine(surface, left, top, bottom, colour);
  DottedVLine(surface, right, top, bottom, colour);
}
