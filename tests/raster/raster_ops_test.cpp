/*
 * Unit tests of the raster operations on Surface. Hand-made cases pin exact pixels, built with
 * FromMap or FromPixels. Random and extreme-argument sweeps compare each library call with slow
 * per-pixel references that clip in 64 bits. Every check starts from a known surface and compares
 * whole surfaces, so a pixel written outside the expected area fails as surely as a missing one.
 */
#include "raster/raster_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "raster/colour.h"
#include "raster/surface.h"
#include "raster/system_colours.h"

namespace {

constexpr uint32_t kBase = 0x00123456;  // untouched pixels

// Builds a surface from rows of characters and a legend; '.' is kBase unless
// the legend says otherwise.
Surface FromMap(const std::vector<std::string>& rows, const std::map<char, uint32_t>& legend) {
  // The width comes from the first row, so rows must be non-empty and equally long. legend.at
  // throws for any character the legend lacks, other than '.'.
  Surface s(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      // A legend entry for '.' overrides kBase, as the hatch test does to make its background
      // white.
      s.at(x, y) = (c == '.' && legend.count(c) == 0) ? kBase : legend.at(c);
    }
  }
  return s;
}

Surface FromPixels(int w, int h, const std::vector<uint32_t>& pixels) {
  Surface s(w, h);
  // pixels is taken in row order, so index y * w + x is pixel (x, y); the BlitRect tests below
  // rely on this, e.g. index 2 of a 2 x 2 surface is (0, 1).
  std::copy(pixels.begin(), pixels.end(), s.data());
  return s;
}

Surface Random(int w, int h, std::mt19937& rng) {
  Surface s(w, h);
  for (int i = 0; i < w * h; ++i) {
    s.data()[i] = rng() & kColourBits;
  }
  return s;
}

// Slow per-pixel references: every destination pixel decides on its own, in
// 64 bits, whether it is drawn. They share no clipping code with the library.

uint32_t RefCombine(RasterOp op, uint32_t d, uint32_t s) {
  // NotCopy and MergePaint complement the source and keep only its low 24 bits, e.g. NotCopy of
  // 0x003C5AA5 gives 0x00C3A55A.
  switch (op) {
    case RasterOp::Copy:
      return s;
    case RasterOp::NotCopy:
      return ~s & 0x00FFFFFF;
    case RasterOp::And:
      return d & s;
    case RasterOp::Or:
      return d | s;
    case RasterOp::Xor:
      return d ^ s;
    case RasterOp::MergePaint:
      return (~s & 0x00FFFFFF) | d;
  }
  // Reached only for a value outside the enum.
  return 0;
}

bool Inside(int64_t v, int64_t lo, int64_t hi) {
  return v >= lo && v < hi;
}

void RefBlit(Surface& dst, int dx, int dy, const Surface& source, int sx, int sy, int w, int h,
             RasterOp op) {
  // Working from a copy means every read sees the pixels as they were before the blit, which the
  // overlapping-copy test also demands of the library.
  const Surface src = source;  // dst may be the source
  for (int y = 0; y < dst.height(); ++y) {
    for (int x = 0; x < dst.width(); ++x) {
      // (i, j) is the pixel's offset within the w x h area and (u, v) its source position. 64 bits
      // keep x - INT_MIN and sx + i from overflowing, e.g. dx = -1 and x = 0 give i = 1 and u = sx
      // + 1.
      const int64_t i = int64_t{x} - dx, j = int64_t{y} - dy;
      const int64_t u = sx + i, v = sy + j;
      // A pixel is drawn only when both its area offset and its source position lie inside.
      // Negative or zero w or h therefore draws nothing, with no separate clipping step.
      if (Inside(i, 0, w) && Inside(j, 0, h) && Inside(u, 0, src.width()) &&
          Inside(v, 0, src.height())) {
        dst.at(x, y) =
            RefCombine(op, dst.at(x, y), src.at(static_cast<int>(u), static_cast<int>(v)));
      }
    }
  }
}

// Fills the half-open rectangle [l, r) x [t, b); the right and bottom edges are excluded, and l >=
// r or t >= b fills nothing.
void RefFill(Surface& s, int64_t l, int64_t t, int64_t r, int64_t b, uint32_t colour) {
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      if (Inside(x, l, r) && Inside(y, t, b)) {
        s.at(x, y) = colour;
      }
    }
  }
}

void RefHatch(Surface& s, int l, int t, int r, int b, uint32_t fg, uint32_t bg) {
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      if (Inside(x, l, r) && Inside(y, t, b)) {
        // The phase comes from surface coordinates, not from l and t. A pixel takes the foreground
        // on the cell's diagonal (xm == ym) or anti-diagonal (xm + ym == 7).
        const int xm = ((x % 8) + 8) % 8, ym = ((y % 8) + 8) % 8;
        s.at(x, y) = (xm == ym || xm == 7 - ym) ? fg : bg;
      }
    }
  }
}

void RefSunken(Surface& s, int left, int top, int right, int bottom, const SystemColours& c) {
  // Widened so that r - l and offsets such as t + 2 cannot overflow when the arguments are INT_MIN
  // or INT_MAX.
  const int64_t l = left, t = top, r = right, b = bottom;
  // A rectangle less than 2 pixels wide or high gets no edge at all, as the empty 1 x 3 and 3 x 1
  // maps of the ring test expect.
  if (r - l < 2 || b - t < 2) {
    return;
  }
  // The outer ring has shadow on top and left, then highlight on bottom and right, drawn later so
  // it owns the top-right and bottom-left corners. The inner ring repeats this one pixel in, with
  // dark shadow and light, e.g. for 1,1,4,4 the pixel (3,1) ends H and (2,2) ends L.
  RefFill(s, l, t, r, t + 1, c.buttonShadow);
  RefFill(s, l, t, l + 1, b, c.buttonShadow);
  RefFill(s, l, b - 1, r, b, c.buttonHighlight);
  RefFill(s, r - 1, t, r, b, c.buttonHighlight);
  RefFill(s, l + 1, t + 1, r - 1, t + 2, c.darkShadow);
  RefFill(s, l + 1, t + 1, l + 2, b - 1, c.darkShadow);
  RefFill(s, l + 1, b - 2, r - 1, b - 1, c.light);
  RefFill(s, r - 2, t + 1, r - 1, b - 1, c.light);
}

void RefDotted(Surface& s, int64_t l, int64_t t, int64_t r, int64_t b, uint32_t colour) {
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      if (Inside(x, l, r) && Inside(y, t, b)) {
        // Pixels with x + y even take the colour and odd ones white, so every dotted line follows
        // one checkerboard fixed to the surface.
        s.at(x, y) = (x + y) % 2 == 0 ? colour : kWhite;
      }
    }
  }
}

// Four distinct values, so a ring map shows which edge colour landed on each pixel.
const SystemColours kEdgeColours = [] {
  SystemColours c;
  c.buttonShadow = 0x000001;
  c.buttonHighlight = 0x000002;
  c.darkShadow = 0x000003;
  c.light = 0x000004;
  return c;
}();

const std::map<char, uint32_t> kEdgeLegend = {
    {'S', kEdgeColours.buttonShadow},
    {'H', kEdgeColours.buttonHighlight},
    {'D', kEdgeColours.darkShadow},
    {'L', kEdgeColours.light},
};

// Argument values that break careless clipping arithmetic.
const std::vector<int> kExtremes = {INT_MIN, INT_MIN + 1, -7, -1, 0, 1, 3, INT_MAX - 1, INT_MAX};

TEST(Colour, ColorRefAndSurfaceColourSwapRedAndBlue) {
  EXPECT_EQ(ColourFromColorRef(0x00332211), 0x00112233u);
  EXPECT_EQ(ColorRefFromColour(0x00112233), 0x00332211u);
  EXPECT_EQ(ColourFromColorRef(0x000000FF), 0x00FF0000u);  // pure red
  EXPECT_EQ(ColourFromColorRef(0x02332211), 0x00112233u);  // flag byte dropped
  // Converting there and back restores each value whose top byte is zero.
  for (uint32_t c : {0x0u, 0x00FFFFFFu, 0x000E0000u, 0x00A1B2C3u}) {
    EXPECT_EQ(ColorRefFromColour(ColourFromColorRef(c)), c);
  }
}

TEST(Surface, FillSetsEveryPixelAndEmptyIsHarmless) {
  Surface s(3, 2, 7);
  s.Fill(0x00ABCDEF);
  EXPECT_EQ(s, Surface(3, 2, 0x00ABCDEF));
  Surface empty;
  // Filling an empty, default-built surface must write nothing and leave it empty.
  empty.Fill(1);
  EXPECT_TRUE(empty.empty());
}

TEST(BlitRect, EachOperationCombinesOnlyTheAreaPixel) {
  // E.g. for And: 0xF0 & 0x3C = 0x30, 0xF0 & 0x5A = 0x50 and 0xCC & 0xA5 = 0x84, giving
  // 0x00305084.
  constexpr uint32_t d = 0x00F0F0CC, s = 0x003C5AA5;
  struct Case {
    RasterOp op;
    uint32_t expected;
  };
  const Case cases[] = {
      {RasterOp::Copy, 0x003C5AA5}, {RasterOp::NotCopy, 0x00C3A55A},
      {RasterOp::And, 0x00305084},  {RasterOp::Or, 0x00FCFAED},
      {RasterOp::Xor, 0x00CCAA69},  {RasterOp::MergePaint, 0x00F3F5DE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    Surface dst(2, 2, d);
    const Surface src = FromPixels(2, 2, {0, s, 0, 0});
    // Copies the 1 x 1 area at source (1, 0), which holds s, to destination (0, 1), index 2 in row
    // order; the other three pixels must stay d.
    BlitRect(dst, 0, 1, src, 1, 0, 1, 1, c.op);
    EXPECT_EQ(dst, FromPixels(2, 2, {d, d, c.expected, d}));
  }
}

TEST(BlitRect, NegativeDestinationIsClippedWithoutWrappingIntoThePreviousRow) {
  Surface dst(4, 4, kBase);
  const Surface src(3, 3, 0x00FFFFFF);
  // With dx = -1 the first source column falls off the left, so only source columns 1 and 2 land,
  // at x 0 and 1 of rows 1 and 2. Row 0 must stay untouched.
  BlitRect(dst, -1, 1, src, 0, 0, 3, 2);
  EXPECT_EQ(dst, FromMap({"....", "WW..", "WW..", "...."}, {{'W', 0x00FFFFFF}}));
}

TEST(BlitRect, OverlappingCopyWithinOneSurfaceReadsTheOriginalPixels) {
  Surface s = FromPixels(4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  // Shifting right by one within one surface turns each row 1 2 3 4 into 1 1 2 3, which needs the
  // original values rather than ones just written.
  BlitRect(s, 1, 0, s, 0, 0, 3, 2);
  EXPECT_EQ(s, FromPixels(4, 2, {1, 1, 2, 3, 5, 5, 6, 7}));
  s = FromPixels(4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  // Row 0 is combined with row 1 shifted left by one, e.g. its first pixel becomes 1 ^ 6.
  BlitRect(s, 0, 0, s, 1, 1, 3, 1, RasterOp::Xor);
  EXPECT_EQ(s, FromPixels(4, 2, {1 ^ 6, 2 ^ 7, 3 ^ 8, 4, 5, 6, 7, 8}));
}

TEST(BlitRect, MatchesPerPixelReferenceForRandomArguments) {
  std::mt19937 rng(1234);
  // Positions run past both edges, sizes include -1 and 0, and dims includes 0, so empty surfaces,
  // negative areas and partly clipped areas all occur.
  std::uniform_int_distribution<int> pos(-6, 7), size(-1, 8), opPick(0, 5), dims(0, 5);
  for (int n = 0; n < 3000; ++n) {
    Surface dst = Random(dims(rng), dims(rng), rng);
    const Surface src = Random(dims(rng), dims(rng), rng);
    const auto op = static_cast<RasterOp>(opPick(rng));
    const int dx = pos(rng), dy = pos(rng), sx = pos(rng), sy = pos(rng);
    const int w = size(rng), h = size(rng);
    Surface expected = dst;
    RefBlit(expected, dx, dy, src, sx, sy, w, h, op);
    BlitRect(dst, dx, dy, src, sx, sy, w, h, op);
    // ASSERT stops at the first mismatch and prints the arguments that reproduce it.
    ASSERT_EQ(dst, expected) << dx << ' ' << dy << ' ' << sx << ' ' << sy << ' ' << w << ' ' << h;
  }
}

TEST(BlitRect, ExtremeArgumentsStayInsideBothSurfaces) {
  std::mt19937 rng(7);
  const Surface src = Random(3, 2, rng);
  const Surface start = Random(4, 3, rng);
  const Surface empty;
  // Every combination of these six values over six arguments, 46656 cases, is compared with the
  // reference.
  const std::vector<int> v = {INT_MIN, -1, 0, 1, 3, INT_MAX};
  for (int dx : v)
    for (int dy : v)
      for (int sx : v)
        for (int sy : v)
          for (int w : v)
            for (int h : v) {
              Surface dst = start;
              Surface expected = start;
              RefBlit(expected, dx, dy, src, sx, sy, w, h, RasterOp::Xor);
              BlitRect(dst, dx, dy, src, sx, sy, w, h, RasterOp::Xor);
              // A blit from an empty source must change nothing, so dst still equals expected
              // after this second call.
              BlitRect(dst, dx, dy, empty, sx, sy, w, h, RasterOp::Xor);
              ASSERT_EQ(dst, expected)
                  << dx << ' ' << dy << ' ' << sx << ' ' << sy << ' ' << w << ' ' << h;
              Surface emptyDst;
              // A blit into an empty destination must leave it empty.
              BlitRect(emptyDst, dx, dy, src, sx, sy, w, h);
              ASSERT_TRUE(emptyDst.empty());
            }
}

TEST(BlitMaskedPixels, TransparentKeepsDestinationOpaqueTakesImageOrItsNegative) {
  constexpr uint32_t kClear = 0x00FFFFFF;
  // A mask pixel of 0x00FFFFFF is transparent and 0 is opaque. Opaque pixels take the colour, or
  // with inverted its 24-bit complement, e.g. 0x00FF8000 becomes 0x00007FFF.
  const Surface mask = FromPixels(2, 2, {kClear, 0, 0, kClear});
  const Surface colour = FromPixels(2, 2, {0, 0x00FF8000, 0x000080FF, 0});

  Surface plain(2, 2, kBase);
  BlitMaskedPixels(plain, 0, 0, colour, mask, 0, 0, 2, 2, false);
  EXPECT_EQ(plain, FromPixels(2, 2, {kBase, 0x00FF8000, 0x000080FF, kBase}));

  Surface inverted(2, 2, kBase);
  BlitMaskedPixels(inverted, 0, 0, colour, mask, 0, 0, 2, 2, true);
  EXPECT_EQ(inverted, FromPixels(2, 2, {kBase, 0x00007FFF, 0x00FF7F00, kBase}));
}

// The compositing rules are written as two raster copies; the single pass must
// give the same pixels for any data and any arguments.
void TwoStep(Surface& dst, int dx, int dy, const Surface& colour, const Surface& mask, int sx,
             int sy, int w, int h, bool inverted) {
  // Plain: And with the mask clears the opaque pixels and Or puts the colour there. Inverted:
  // MergePaint turns opaque pixels white and keeps transparent ones, then Xor turns that white
  // into the colour's complement. Each copy clips against its own source.
  BlitRect(dst, dx, dy, mask, sx, sy, w, h, inverted ? RasterOp::MergePaint : RasterOp::And);
  BlitRect(dst, dx, dy, colour, sx, sy, w, h, inverted ? RasterOp::Xor : RasterOp::Or);
}

TEST(BlitMaskedPixels, SinglePassEqualsTwoStepOnRandomData) {
  std::mt19937 rng(99);
  // Colour and mask share one size, because the two-step form reads both from the same area.
  // Positions reach 9 past an image of up to 8 pixels.
  std::uniform_int_distribution<int> pos(-9, 9), size(-1, 10), dims(0, 8);
  for (int n = 0; n < 3000; ++n) {
    const int iw = dims(rng), ih = dims(rng);
    const Surface colour = Random(iw, ih, rng);
    const Surface mask = Random(iw, ih, rng);
    Surface dst = Random(dims(rng), dims(rng), rng);
    const int dx = pos(rng), dy = pos(rng), sx = pos(rng), sy = pos(rng);
    const int w = size(rng), h = size(rng);
    for (bool inverted : {false, true}) {
      Surface expected = dst;
      TwoStep(expected, dx, dy, colour, mask, sx, sy, w, h, inverted);
      Surface actual = dst;
      BlitMaskedPixels(actual, dx, dy, colour, mask, sx, sy, w, h, inverted);
      ASSERT_EQ(actual, expected) << inverted << ' ' << dx << ' ' << dy << ' ' << sx << ' ' << sy
                                  << ' ' << w << ' ' << h;
    }
  }
}

// Both modes over 6^6 argument sets, 93312 comparisons, where the single pass must clip exactly as
// the two separately clipped copies do.
TEST(BlitMaskedPixels, ExtremeArgumentsEqualTwoStep) {
  std::mt19937 rng(5);
  const Surface colour = Random(3, 2, rng);
  const Surface mask = Random(3, 2, rng);
  const Surface start = Random(4, 3, rng);
  const std::vector<int> v = {INT_MIN, -1, 0, 1, 3, INT_MAX};
  for (int dx : v)
    for (int dy : v)
      for (int sx : v)
        for (int sy : v)
          for (int w : v)
            for (int h : v)
              for (bool inverted : {false, true}) {
                Surface expected = start;
                TwoStep(expected, dx, dy, colour, mask, sx, sy, w, h, inverted);
                Surface actual = start;
                BlitMaskedPixels(actual, dx, dy, colour, mask, sx, sy, w, h, inverted);
                ASSERT_EQ(actual, expected);
              }
}

TEST(BlitMaskedPixels, ClipsToTheSmallerOfColourAndMask) {
  const Surface colour(3, 3, 0x00000011);
  const Surface mask(2, 1, 0);
  Surface dst(3, 3, kBase);
  // The colour is 3 x 3 and the mask 2 x 1, so only the 2 x 1 area both cover is drawn. Its mask
  // is opaque, so those two pixels take 0x11 and the rest keep kBase.
  BlitMaskedPixels(dst, 0, 0, colour, mask, 0, 0, 3, 3, false);
  EXPECT_EQ(dst, FromMap({"CC.", "...", "..."}, {{'C', 0x00000011}}));
}

TEST(FillRect, RightAndBottomAreExcluded) {
  Surface s(4, 4, kBase);
  // The rectangle from 1,1 to 3,2 covers only x 1 and 2 of row 1.
  FillRect(s, 1, 1, 3, 2, 0);
  EXPECT_EQ(s, FromMap({"....", ".XX.", "....", "...."}, {{'X', 0}}));
}

TEST(SetPixel, DrawsInsideAndIgnoresOutside) {
  Surface s(3, 3, kBase);
  for (int x : kExtremes) {
    for (int y : kExtremes) {
      // 81 calls, with values as far as INT_MIN and INT_MAX, which must be ignored rather than
      // wrap into the surface.
      SetPixel(s, x, y, 0);
    }
  }
  // Of the values only 0 and 1 lie inside.
  EXPECT_EQ(s, FromMap({"XX.", "XX.", "..."}, {{'X', 0}}));
}

// For the rectangle operations: all small and all extreme rectangles give
// exactly the per-pixel reference on a 4 x 3 surface.
template <typename Draw, typename Ref>
void CheckRectangles(Draw draw, Ref ref) {
  // The nine extremes merged with -2..6, sorted and deduplicated, give 14 values. Every l, t, r, b
  // combination, 38416 rectangles, is drawn and compared.
  std::vector<int> values = kExtremes;
  for (int v = -2; v <= 6; ++v) {
    values.push_back(v);
  }
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  const Surface start(4, 3, kBase);
  for (int l : values)
    for (int t : values)
      for (int r : values)
        for (int b : values) {
          Surface actual = start, expected = start;
          draw(actual, l, t, r, b);
          ref(expected, l, t, r, b);
          ASSERT_EQ(actual, expected) << l << ' ' << t << ' ' << r << ' ' << b;
          Surface empty;
          // Only run, not compared, so that every rectangle also goes through the empty-surface
          // path.
          draw(empty, l, t, r, b);
        }
}

TEST(FillRect, MatchesReferenceForSmallAndExtremeRectangles) {
  CheckRectangles([](Surface& s, int l, int t, int r, int b) { FillRect(s, l, t, r, b, 9); },
                  [](Surface& s, int l, int t, int r, int b) { RefFill(s, l, t, r, b, 9); });
}

TEST(HatchRect, EightByEightCellHasBothDiagonals) {
  Surface s(8, 8, kBase);
  // Pixels with x == y or x + y == 7 take the foreground and draw an X over the 8 x 8 cell; '.' is
  // white here rather than kBase.
  HatchRect(s, 0, 0, 8, 8, 0x0000000E, kWhite);
  EXPECT_EQ(s, FromMap({"X......X", ".X....X.", "..X..X..", "...XX...", "...XX...", "..X..X..",
                        ".X....X.", "X......X"},
                       {{'X', 0x0000000E}, {'.', kWhite}}));
}

TEST(HatchRect, PhaseFollowsTheSurfaceOriginNotTheRectangle) {
  Surface whole(16, 16, kBase);
  HatchRect(whole, 0, 0, 16, 16, 1, 2);
  // One rectangle lies inside the surface and one starts off its top-left. Both must match the
  // whole-surface hatch where they draw and leave kBase elsewhere.
  for (const auto& [l, t, r, b] : std::vector<std::array<int, 4>>{{3, 5, 13, 14}, {-5, -3, 4, 6}}) {
    Surface part(16, 16, kBase);
    HatchRect(part, l, t, r, b, 1, 2);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const bool inside = x >= l && x < r && y >= t && y < b;
        ASSERT_EQ(part.at(x, y), inside ? whole.at(x, y) : kBase) << x << ',' << y;
      }
    }
  }
}

TEST(HatchRect, MatchesReferenceForSmallAndExtremeRectangles) {
  CheckRectangles([](Surface& s, int l, int t, int r, int b) { HatchRect(s, l, t, r, b, 1, 2); },
                  [](Surface& s, int l, int t, int r, int b) { RefHatch(s, l, t, r, b, 1, 2); });
}

TEST(DrawSunkenEdge, RingsAndCornerOwnershipOnSmallRectangles) {
  struct Case {
    int l, t, r, b;
    std::vector<std::string> map;
  };
  // Legend: S and H make the outer ring, D and L the inner one. For 1,1,3,3 the 2 x 2 rectangle is
  // all outer ring: (1,1) is S and the rest H, because highlight is drawn last, and the inner ring
  // between l + 1 and r - 1 is empty.
  const Case cases[] = {
      {1,
       1,
       7,
       6,
       {"........", ".SSSSSH.", ".SDDDLH.", ".SD..LH.", ".SLLLLH.", ".HHHHHH.", "........"}},
      {1, 1, 4, 4, {".....", ".SSH.", ".SLH.", ".HHH.", "....."}},
      {1, 1, 3, 3, {"....", ".SH.", ".HH.", "...."}},
      {1, 1, 2, 4, {"...", "...", "...", "...", "..."}},  // narrower than the edge
      {1, 1, 4, 2, {".....", ".....", "....."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.l << ' ' << c.t << ' ' << c.r << ' ' << c.b);
    const Surface expected = FromMap(c.map, kEdgeLegend);
    // The surface is sized from the map, so any pixel drawn outside the rectangle shows up as a
    // mismatch.
    Surface s(expected.width(), expected.height(), kBase);
    DrawSunkenEdge(s, c.l, c.t, c.r, c.b, kEdgeColours);
    EXPECT_EQ(s, expected);
  }
}

TEST(DrawSunkenEdge, MatchesReferenceForSmallAndExtremeRectangles) {
  CheckRectangles(
      [](Surface& s, int l, int t, int r, int b) { DrawSunkenEdge(s, l, t, r, b, kEdgeColours); },
      [](Surface& s, int l, int t, int r, int b) { RefSunken(s, l, t, r, b, kEdgeColours); });
}

TEST(DottedLines, PixelsFollowTheSurfaceCheckerboard) {
  const std::map<char, uint32_t> legend = {{'B', 0}, {'W', kWhite}};
  // DottedHLine takes the row, then the first and the end column, with the end excluded. Where x +
  // y is even the colour is drawn, otherwise white.
  Surface h(6, 2, kBase);
  DottedHLine(h, 0, 1, 5, 0);  // starts at odd x + y: white first
  DottedHLine(h, 1, 1, 5, 0);
  DottedHLine(h, 1, 3, 3, 0x00FF0000);  // empty
  EXPECT_EQ(h, FromMap({".WBWB.", ".BWBW."}, legend));

  Surface v(2, 5, kBase);
  // DottedVLine takes the column, then the first and the end row: x 1, rows 0..3.
  DottedVLine(v, 1, 0, 4, 0);
  DottedVLine(v, 0, 4, 2, 0x00FF0000);  // y0 > y1: nothing
  EXPECT_EQ(v, FromMap({".W", ".B", ".W", ".B", ".."}, legend));
}

TEST(DottedLines, RectLeavesBottomRightCornerUndrawn) {
  Surface s(6, 6, kBase);
  // Arguments are left, right, top, bottom, and each side is half-open. The top and bottom stop
  // before r and the left and right stop above b, so (4, 4) stays kBase.
  DottedRect(s, 1, 4, 1, 4, 0);
  EXPECT_EQ(s, FromMap({"......", ".BWBW.", ".W..B.", ".B..W.", ".WBW..", "......"},
                       {{'B', 0}, {'W', kWhite}}));
}

TEST(DottedLines, MatchReferenceForSmallAndExtremeArguments) {
  CheckRectangles(
      [](Surface& s, int l, int t, int r, int b) {
        DottedHLine(s, t, l, r, 5);
        DottedVLine(s, b, t, r, 6);
      },
      [](Surface& s, int l, int t, int r, int b) {
        // The reference line is the one-row rectangle [l, r) x [t, t + 1), with t + 1 widened so t
        // = INT_MAX cannot overflow.
        RefDotted(s, l, t, r, int64_t{t} + 1, 5);
        RefDotted(s, b, t, int64_t{b} + 1, r, 6);
      });
  // DottedRect takes left, right, top, bottom, hence the order l, r, t, b; the reference draws its
  // four half-open sides.
  CheckRectangles([](Surface& s, int l, int t, int r, int b) { DottedRect(s, l, r, t, b, 5); },
                  [](Surface& s, int l, int t, int r, int b) {
                    RefDotted(s, l, t, r, int64_t{t} + 1, 5);
                    RefDotted(s, l, b, r, int64_t{b} + 1, 5);
                    RefDotted(s, l, t, int64_t{l} + 1, b, 5);
                    RefDotted(s, r, t, int64_t{r} + 1, b, 5);
                  });
}

// Callers hand over sums of 32-bit positions and sizes as they are: a value
// beyond the 32-bit range is clipped as itself, never cut to 32 bits (where
// 2^32 + 1 would read as 1). Each operation with such values draws what it
// draws with the surface's own edges in their place.
TEST(RasterOps, CoordinatesBeyondThe32BitRangeAreClippedNotCut) {
  constexpr Coord kFar = (Coord{1} << 32) + 1;
  const Surface image(2, 2, 7);
  using Draw = std::function<void(Surface&)>;
  struct Case {
    const char* name;
    Draw far;
    Draw equivalent;
  };
  const Draw nothing = [](Surface&) {};
  // The sunken edge's equivalent uses right 6 rather than 4, because the right rings sit at r - 1
  // and r - 2, and at 6 both fall off the 4-wide surface, as at kFar. In the far-left copy, source
  // x 0 lies kFar into the area, at destination -kFar + 1 + kFar = 1, and width kFar + 2 covers
  // the whole image, so it equals a 2 x 2 copy to (1, 0).
  const Case cases[] = {
      {"fill", [](Surface& s) { FillRect(s, -kFar, 1, kFar, 2, 9); },
       [](Surface& s) { FillRect(s, 0, 1, 4, 2, 9); }},
      {"fill far right", [](Surface& s) { FillRect(s, kFar, 0, kFar + 2, 3, 9); }, nothing},
      {"pixel", [](Surface& s) { SetPixel(s, kFar, 1, 9); }, nothing},
      {"hatch", [](Surface& s) { HatchRect(s, 0, -kFar, kFar, kFar, 1, 2); },
       [](Surface& s) { HatchRect(s, 0, 0, 4, 3, 1, 2); }},
      {"sunken edge", [](Surface& s) { DrawSunkenEdge(s, 0, 0, kFar, 3, kEdgeColours); },
       [](Surface& s) { DrawSunkenEdge(s, 0, 0, 6, 3, kEdgeColours); }},
      {"dotted lines",
       [](Surface& s) {
         // From -kFar to kFar on row 1 covers the whole row, as 0 to 4 does.
         DottedHLine(s, 1, -kFar, kFar, 5);
         // Column kFar lies off the surface, so this line draws nothing; cut to 32 bits it would
         // land on column 1.
         DottedVLine(s, kFar, 0, 3, 5);
       },
       [](Surface& s) { DottedHLine(s, 1, 0, 4, 5); }},
      {"copy", [&image](Surface& s) { BlitRect(s, kFar, 0, image, 0, 0, 2, 2); }, nothing},
      {"copy from far left",
       [&image](Surface& s) { BlitRect(s, -kFar + 1, 0, image, -kFar, 0, kFar + 2, 2); },
       [&image](Surface& s) { BlitRect(s, 1, 0, image, 0, 0, 2, 2); }},
      {"masked copy",
       [&image](Surface& s) { BlitMaskedPixels(s, 0, kFar, image, image, 0, 0, 2, 2, false); },
       nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface actual(4, 3, kBase);
    Surface expected(4, 3, kBase);
    c.far(actual);
    c.equivalent(expected);
    EXPECT_EQ(actual, expected);
  }
}

}  // namespace

// A 3 x 2 source enlarged 2 or 3 times, read from several places in the
// enlarged picture, into a 5 x 3 destination: every pixel names its source.
TEST(BlitZoomed, EnlargesNearestNeighbourAndClipsToBothSurfaces) {
  constexpr uint32_t o = 0x00000099;  // destination, left alone
  const Surface src = FromPixels(3, 2, {1, 2, 3, 4, 5, 6});
  struct Case {
    const char* what;
    Coord dx, dy, w, h, fromX, fromY;
    int zoom;
    std::vector<uint32_t> expected;
  };
  // Destination (x, y) inside the w x h area reads the enlarged position (fromX + x - dx, fromY +
  // y - dy), whose source pixel is that position divided by zoom, only when it lies inside the
  // enlarged source. E.g. in the case read from within a pixel, x 0..4 reads 1..5, which holds
  // source columns 0, 1, 1, 2, 2.
  const Case cases[] = {
      {"whole, from the start",
       0,
       0,
       5,
       3,
       0,
       0,
       2,
       {1, 1, 2, 2, 3,  //
        1, 1, 2, 2, 3,  //
        4, 4, 5, 5, 6}},
      {"from within a pixel",
       0,
       0,
       5,
       3,
       1,
       1,
       2,
       {1, 2, 2, 3, 3,  //
        4, 5, 5, 6, 6,  //
        4, 5, 5, 6, 6}},
      {"the source ends",
       0,
       0,
       5,
       3,
       3,
       2,
       3,
       {2, 2, 2, 3, 3,  //
        5, 5, 5, 6, 6,  //
        5, 5, 5, 6, 6}},
      {"past the source's end",
       0,
       0,
       5,
       3,
       7,
       5,
       3,
       {6, 6, o, o, o,  //
        o, o, o, o, o,  //
        o, o, o, o, o}},
      {"before the source's start",
       0,
       0,
       5,
       3,
       -2,
       -1,
       2,
       {o, o, o, o, o,  //
        o, o, 1, 1, 2,  //
        o, o, 1, 1, 2}},
      {"off the destination's left and top",
       -1,
       -1,
       4,
       3,
       0,
       0,
       2,
       {1, 2, 2, o, o,  //
        4, 5, 5, o, o,  //
        o, o, o, o, o}},
      {"a limited area",
       1,
       1,
       2,
       1,
       2,
       0,
       2,
       {o, o, o, o, o,  //
        o, 2, 2, o, o,  //
        o, o, o, o, o}},
      {"zoom 1 is a plain copy",
       0,
       0,
       5,
       3,
       1,
       0,
       1,
       {2, 3, o, o, o,  //
        5, 6, o, o, o,  //
        o, o, o, o, o}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface dst(5, 3, o);
    BlitZoomed(dst, c.dx, c.dy, c.w, c.h, src, c.fromX, c.fromY, c.zoom);
    EXPECT_EQ(dst, FromPixels(5, 3, c.expected));
  }
  // Extreme offsets, sizes and starts with zoom 4 or 8 are only run, not compared, so the clipping
  // meets values whose enlarged sums leave the 32-bit range.
  for (const int extreme : kExtremes) {
    Surface dst(5, 3, o);
    BlitZoomed(dst, extreme, 0, 5, 3, src, 0, 0, 4);
    BlitZoomed(dst, 0, 0, extreme, extreme, src, extreme, 0, 4);
    BlitZoomed(dst, 0, 0, 5, 3, src, 0, extreme, 8);
  }
}
