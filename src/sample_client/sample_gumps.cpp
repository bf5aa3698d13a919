/*
 * Builds the sample client's gump pictures procedurally from the sample_painting helpers. Frames
 * are painter closures that map a FramePoint to a colour, or to nothing for a transparent pixel;
 * AddFrame paints one square frame and cuts it into nine pieces with consecutive ids. Buttons
 * start from ButtonFace and get symbols, captions or marks drawn over them with Over, which only
 * touches pixels the overlay returns. SampleGumps gathers every picture and sorts it by id.
 * SampleGumpPatches returns a separate, smaller list that reuses id 9200 with a different plate.
 */
#include "sample_client/sample_pictures.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "sample_client/sample_painting.h"

namespace {

using namespace sample_painting;

// ---------------------------------------------------------------- frames

// A pixel of a frame, by its distance to each outer side, with texture
// coordinates that repeat every tile length.
struct FramePoint {
  // Distances count from 0 on the outermost pixel row or column, so in AddFrame fromLeft +
  // fromRight is always size - 1.
  int fromLeft = 0;
  int fromTop = 0;
  int fromRight = 0;
  int fromBottom = 0;
  // AddFrame wraps these into [0, tile), counting from where the edge pieces start, so any pattern
  // keyed on them repeats with the edge pieces.
  int tx = 0;
  int ty = 0;

  // Measured to the pixel centre: the outermost column gives 0.5, the next 1.5, and so on.
  double dx() const { return std::min(fromLeft, fromRight) + 0.5; }
  double dy() const { return std::min(fromTop, fromBottom) + 0.5; }
  // Outward direction of the nearest sides: -1 left or up, +1 right or down.
  double sx() const { return fromLeft <= fromRight ? -1.0 : 1.0; }
  // Same tie rule as sx, for the top and bottom sides.
  double sy() const { return fromTop <= fromBottom ? -1.0 : 1.0; }
  // Position along the nearest side, for patterns that run round the frame.
  int along() const { return dx() < dy() ? ty : tx; }
};

// Distance inward from an outline with rounded corners, and how much the
// outline there faces the light from the top left (+1) or away from it (-1).
struct Rim {
  double depth = 0;
  double light = 0;
};

// In the corner square the outline is a quarter circle centred radius px in from both sides. Depth
// is radius minus the distance to that centre and goes negative outside the curve, which painters
// return as transparent. Example: radius 20 at dx = dy = 0.5 gives ax = ay = 19.5, length about
// 27.6, depth about -7.6, so the pixel is cut away.
Rim RimAt(const FramePoint& p, double radius) {
  const double dx = p.dx();
  const double dy = p.dy();
  double nx = 0;
  double ny = 0;
  double depth = 0;
  // Corner case only when the pixel lies within radius of both nearer sides; radius 0 never takes
  // it, so corners stay square.
  if (dx < radius && dy < radius) {
    const double ax = radius - dx;
    const double ay = radius - dy;
    const double length = std::hypot(ax, ay);
    depth = radius - length;
    if (length > 0) {
      nx = p.sx() * ax / length;
      ny = p.sy() * ay / length;
    }
  } else if (dx < dy) {
    depth = dx;
    nx = p.sx();
  } else {
    depth = dy;
    ny = p.sy();
  }
  // The normal points outward, so the top-left corner's normal of about (-0.71, -0.71) sums to
  // 1.41 and is clamped to 1; a left side gives +1, a right side -1.
  return {depth, std::clamp(-(nx + ny), -1.0, 1.0)};
}

using FramePainter = std::function<std::optional<Rgb>(const FramePoint&)>;

// The nine pieces, in gump order (top-left, top, top-right, left, centre,
// right, bottom-left, bottom, bottom-right), cut from one frame of
// 2 * corner + tile pixels a side: corner x corner corners, edges and centre
// one tile long so that they repeat seamlessly.
void AddFrame(std::vector<SampleGump>& gumps, uint32_t baseId, int corner, int tile,
              const FramePainter& paint) {
  // Example for corner 20, tile 32: size 72 and cuts 0, 20, 52, 72, giving 20x20 corners, 32x20
  // top and bottom, 20x32 sides and a 32x32 centre.
  const int size = 2 * corner + tile;
  const int cuts[4] = {0, corner, corner + tile, size};
  // Ids run row by row from baseId, so each frame takes baseId through baseId + 8.
  uint32_t id = baseId;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const int left = cuts[column];
      const int top = cuts[row];
      // Each piece maps its local (x, y) back to whole-frame coordinates, so all nine pieces
      // sample one continuous frame.
      gumps.push_back({id++, Paint(cuts[column + 1] - left, cuts[row + 1] - top, [&](int x, int y) {
                         const int fx = left + x;
                         const int fy = top + y;
                         // With corner 20 and tile 32, fx 20 gives tx 0, fx 51 gives 31, and fx
                         // 52, the first column of the right corner, starts again at 0.
                         return paint(FramePoint{fx, fy, size - 1 - fx, size - 1 - fy,
                                                 Wrap(fx - corner, tile), Wrap(fy - corner, tile)});
                       })});
    }
  }
}

// Blotch noise blends the two paper tones; per-pixel grain in [0, 1) then scales the result by
// 0.97 up to about 1.02. The grain uses seed + 1 so it doesn't follow the blotches.
Rgb Parchment(double x, double y, int period, uint32_t seed) {
  const double blotch = Fractal(x, y, 16, period, seed);
  const Rgb paper = Mix(Hex(0xC9AC72), Hex(0xF0DFB2), blotch);
  return Scale(paper, 0.97 + 0.05 * Grain(static_cast<int>(x), static_cast<int>(y), seed + 1));
}

// Marble grey with dark veins, after the "Marble stone, rounded edge" style.
FramePainter MarbleFrame(int tile) {
  // Depth bands from the rounded outline inward: a dark outline under 1.5 px, darker stone lit by
  // the rim to 8, a groove lit the opposite way so it looks sunk from 8 to 10, a one-pixel
  // highlight, then plain stone.
  return [tile](const FramePoint& p) -> std::optional<Rgb> {
    const Rim rim = RimAt(p, 20);
    if (rim.depth <= 0) {
      return std::nullopt;
    }
    if (rim.depth < 1.5) {
      return Hex(0x34343A);
    }
    // Wavy diagonal veins, a few to a tile, with fainter ones between.
    const double diagonal = 2.0 * kPi * (p.tx + p.ty) / tile;
    const double vein =
        std::abs(std::sin(2.0 * diagonal + 6.0 * Fractal(p.tx, p.ty, 32, tile, 51)));
    const double faint =
        std::abs(std::sin(3.0 * diagonal + 9.0 * Fractal(p.tx, p.ty, 16, tile, 54)));
    // The absolute sine is near 0 at a vein's centre; multiplying by 4 or 7 and capping at 1 keeps
    // the lines thin, so the strong veins darken only where the sine is below 1/7.
    Rgb stone = Mix(Hex(0x9A9AA0), Hex(0xC6C6BE), std::min(1.0, faint * 4.0));
    stone = Mix(Hex(0x6A6A72), stone, std::min(1.0, vein * 7.0));
    stone =
        Scale(stone, 0.95 + 0.05 * Fractal(p.tx, p.ty, 8, tile, 53) + 0.04 * Grain(p.tx, p.ty, 52));
    if (rim.depth < 8) {
      return Bevel(Scale(stone, 0.88), rim.light, 0.3);
    }
    if (rim.depth < 10) {
      return Bevel(Hex(0x5A5A60), -rim.light, 0.25);
    }
    if (rim.depth < 11) {
      return Scale(stone, 1.12);
    }
    return stone;
  };
}

// Parchment between two rolls at top and bottom, wooden dowels at their ends.
FramePainter ScrollFrame(int tile) {
  // The outer 22 rows at the top and the bottom are the rolls; everything between them is the
  // sheet.
  constexpr int kRoll = 22;
  return [tile](const FramePoint& p) -> std::optional<Rgb> {
    const int side = std::min(p.fromLeft, p.fromRight);
    const bool top = p.fromTop <= p.fromBottom;
    const int fromEdge = top ? p.fromTop : p.fromBottom;
    if (fromEdge < kRoll) {
      // In both rolls down runs 0 to 21 from the roll's top row to its bottom row: the bottom roll
      // mirrors fromBottom, so fromBottom 21 gives 0. u is that row's centre as a fraction of the
      // roll, in (0, 1).
      const int down = top ? p.fromTop : kRoll - 1 - p.fromBottom;
      const double u = (down + 0.5) / kRoll;
      // Within 5 px of the sides, an ellipse rounds off the dowel ends. ex falls from 0.9 at side
      // 0 to 0.1 at side 4, and ey runs -1 to 1 down the roll. At side 0 the middle row (ey 0)
      // stays, but rows near the roll's top or bottom fall outside and are cut.
      if (side < 5) {
        const double ex = (5.0 - side - 0.5) / 5.0;
        const double ey = (u - 0.5) / 0.5;
        if (ex * ex + ey * ey > 1.0) {
          return std::nullopt;
        }
      }
      // The sine gives the roll a round shading that is brightest mid-roll, the -0.25 u term
      // darkens it toward its lower rows, and a band around u 0.3 adds a highlight.
      double shade = 0.55 + 0.6 * std::sin(kPi * u) - 0.25 * u;
      if (std::abs(u - 0.3) < 0.07) {
        shade += 0.12;
      }
      // The outer 8 px are the wooden dowel; further in is paper wound on the roll, with a darker
      // crease around u 0.8.
      if (side < 8) {
        return Scale(Hex(0x6B4423), shade);
      }
      Rgb paper = Scale(Hex(0xD8BF86), 0.92 + 0.12 * Fractal(p.tx, down, 8, tile, 23));
      if (std::abs(u - 0.8) < 0.05) {
        paper = Scale(paper, 0.6);
      }
      return Scale(paper, shade);
    }
    // A ragged sheet edge a few pixels inside the rolls' ends.
    const int rag = 4 + static_cast<int>(2.0 * SmoothNoise(p.ty, 0, 8, tile, 29));
    if (side < rag) {
      return std::nullopt;
    }
    const Rgb sheet = Parchment(p.tx, p.ty, tile, 27);
    // A 2 px darker strip marks the sheet's torn edge.
    if (side < rag + 2) {
      return Scale(sheet, 0.62);
    }
    double shade = 1.0;
    // A shadow under the rolls fades over 4 rows at 0.06 a row: fromEdge 22 gives shade 0.76 and
    // fromEdge 25 gives 0.94. The sides darken the same way, 0.04 a pixel, within 6 px of the rag.
    if (fromEdge < kRoll + 4) {
      shade -= 0.06 * (kRoll + 4 - fromEdge);
    }
    if (side < rag + 6) {
      shade -= 0.04 * (rag + 6 - side);
    }
    return Scale(sheet, shade);
  };
}

// A bevelled gold edge and corner bosses around a black backing.
FramePainter GoldFrame(int corner) {
  // Bands from the outline inward: a dark line, gold bevelled by the rim from 1 to 5, two dark
  // lines, a one-pixel gold thread at 7, then speckled black backing. The corner boss is tested
  // first, so it covers those bands.
  return [corner](const FramePoint& p) -> std::optional<Rgb> {
    const Rim rim = RimAt(p, 3);
    if (rim.depth <= 0) {
      return std::nullopt;
    }
    const Rgb gold = Hex(0xC9A13E);
    if (p.dx() < corner && p.dy() < corner) {
      // ox and oy are the pixel's screen offset from a boss centred 11 px in from both sides,
      // positive right and down in every corner, so -(ox + oy) lights the boss's upper-left half
      // in each corner.
      const double ox = -p.sx() * (p.dx() - 11.0);
      const double oy = -p.sy() * (p.dy() - 11.0);
      const double r = std::hypot(ox, oy);
      // A bevelled disc of radius 4 inside a one-pixel dark ring out to 5.
      if (r < 4.0) {
        return Bevel(gold, -(ox + oy) / 4.0, 0.5);
      }
      if (r < 5.0) {
        return Hex(0x3A2A0C);
      }
    }
    if (rim.depth < 1) {
      return Hex(0x4A3410);
    }
    if (rim.depth < 5) {
      return Bevel(gold, rim.light, 0.4);
    }
    if (rim.depth < 6) {
      return Hex(0x2A1E08);
    }
    if (rim.depth < 7) {
      return Hex(0x0A0A0A);
    }
    if (rim.depth < 8) {
      return Scale(gold, 0.85);
    }
    return Scale(Hex(0x101010), 0.8 + 0.4 * Grain(p.tx, p.ty, 31));
  };
}

// Near-flat cream, scaled between 0.98 and about 1.01 by tileable noise.
Rgb PaleInterior(const FramePoint& p, int tile) {
  return Scale(Hex(0xEAE0C8), 0.98 + 0.03 * Fractal(p.tx, p.ty, 8, tile, 41));
}

// Two one-pixel lines, dark outside and light inside, round a pale field;
// with `fancy`, a chain of gold diamonds between maroon lines inside it.
FramePainter ThinFrame(int corner, int tile, bool fancy) {
  // With a radius 2 outline, depth under 1 is the dark line and under 2 the light line.
  return [corner, tile, fancy](const FramePoint& p) -> std::optional<Rgb> {
    const Rim rim = RimAt(p, 2);
    if (rim.depth <= 0) {
      return std::nullopt;
    }
    if (rim.depth < 1) {
      return Hex(0x4E4034);
    }
    if (rim.depth < 2) {
      return Hex(0xDCCDB0);
    }
    if (fancy) {
      const Rgb maroon = Hex(0x7A2A2A);
      const Rgb gold = Hex(0xB08A3A);
      // The corner knot is a diamond, in Manhattan distance, centred 12 px in from both sides:
      // gold to 1.5, maroon to 3.5. It needs a corner wider than 12; the fancy frame uses 16.
      if (p.dx() < corner && p.dy() < corner) {
        const double knot = std::abs(p.dx() - 12.0) + std::abs(p.dy() - 12.0);
        if (knot <= 1.5) {
          return gold;
        }
        if (knot <= 3.5) {
          return maroon;
        }
      }
      // The smaller distance to a side keeps square corners here. dx and dy always end in .5, so
      // each maroon test hits one pixel line (4.5 and 8.5), and the chain band covers 5.5, 6.5 and
      // 7.5.
      const double inner = std::min(p.dx(), p.dy());
      if ((inner > 4 && inner < 5) || (inner > 8 && inner < 9)) {
        return maroon;
      }
      if (inner > 5 && inner < 8) {
        // One diamond of Manhattan radius 2 every 8 px along the nearest side, centred at s = 4
        // and depth 6.5. Tile 32 is a multiple of 8, so the chain joins up where the edge pieces
        // repeat.
        const double s = Wrap(p.along(), 8) + 0.5;
        if (std::abs(s - 4.0) + std::abs(inner - 6.5) <= 2.0) {
          return gold;
        }
      }
    }
    return PaleInterior(p, tile);
  };
}

// A bevelled grey edge with square notches cut out of the corners.
FramePainter BlockyFrame(int tile) {
  // Square corners with a 3x3 notch cut out of each; depth is the distance to the nearest outline:
  // an outer side or a wall of the notch.
  return [tile](const FramePoint& p) -> std::optional<Rgb> {
    constexpr double kNotch = 3.0;
    const double dx = p.dx();
    const double dy = p.dy();
    if (dx < kNotch && dy < kNotch) {
      return std::nullopt;
    }
    // The outline runs round the notch too.
    const double notch = std::max(dx, dy) - kNotch;
    const double depth = std::min({dx, dy, notch});
    // A notch wall gets the same light as the outer side it is parallel to: where dx >= dy the
    // nearest notch wall is the vertical one.
    const bool facesSideways = depth == dx || (depth == notch && dx >= dy);
    const double light = facesSideways ? -p.sx() : -p.sy();
    if (depth < 1) {
      return Hex(0x141414);
    }
    if (depth < 6) {
      // The bevel weakens 0.08 per pixel inward: depth 1.5 keeps 0.96 of the light and depth 5.5
      // keeps 0.64.
      return Bevel(Hex(0x8C8C92), light * (1.0 - (depth - 1.0) * 0.08), 0.45);
    }
    if (depth < 7) {
      return Hex(0x2C2C30);
    }
    return Scale(Hex(0x80828A), 0.95 + 0.08 * Fractal(p.tx, p.ty, 8, tile, 61));
  };
}

// Silver rims and a band of rings round a dark grey backing.
FramePainter FancyDarkFrame(int corner, int tile) {
  // Bands from the outline inward: a dark line, silver bevel, a dark gap, a band of rings from 5.5
  // to 11.5, a silver line, then textured dark grey. The corner boss, centred 9.5 px in, is tested
  // first and covers the bands.
  return [corner, tile](const FramePoint& p) -> std::optional<Rgb> {
    const Rim rim = RimAt(p, 8);
    if (rim.depth <= 0) {
      return std::nullopt;
    }
    const Rgb silver = Hex(0x9C9CA4);
    if (p.dx() < corner && p.dy() < corner) {
      const double ox = -p.sx() * (p.dx() - 9.5);
      const double oy = -p.sy() * (p.dy() - 9.5);
      const double r = std::hypot(ox, oy);
      if (r < 3.0) {
        return Bevel(silver, -(ox + oy) / 3.0, 0.5);
      }
      if (r < 4.0) {
        return Hex(0x121212);
      }
    }
    if (rim.depth < 1.5) {
      return Hex(0x0E0E0E);
    }
    if (rim.depth < 4.5) {
      return Bevel(silver, rim.light, 0.35);
    }
    if (rim.depth < 5.5) {
      return Hex(0x1C1C1C);
    }
    if (rim.depth < 11.5) {
      // One ring every 8 px along the nearest side, centred at depth 8.5, drawn where the distance
      // from its centre lies within 0.75 of 2.2. Depth comes from RimAt, so the rings follow the
      // radius 8 curve at the corners.
      const double s = Wrap(p.along(), 8) + 0.5;
      const double ring = std::hypot(s - 4.0, rim.depth - 8.5);
      if (std::abs(ring - 2.2) < 0.75) {
        return Scale(silver, 0.9);
      }
      return Hex(0x3A3A40);
    }
    if (rim.depth < 12.5) {
      return Scale(silver, 0.8);
    }
    return Scale(Hex(0x2E2E30), 0.95 + 0.07 * Fractal(p.tx, p.ty, 8, tile, 71));
  };
}

// Three depth bands inside a radius 3 outline: dark line, a one-pixel bevel, flat fill.
FramePainter PlainFrame() {
  return [](const FramePoint& p) -> std::optional<Rgb> {
    const Rim rim = RimAt(p, 3);
    if (rim.depth <= 0) {
      return std::nullopt;
    }
    if (rim.depth < 1) {
      return Hex(0x5C5C5C);
    }
    if (rim.depth < 2) {
      return Bevel(Hex(0xD8D8D8), rim.light, 0.2);
    }
    return Hex(0xC8C4BC);
  };
}

FramePainter StonePanelFrame(int tile) {
  return [tile](const FramePoint& p) -> std::optional<Rgb> {
    // Radius 0 never takes RimAt's corner branch, so depth is at least 0.5 and every pixel is
    // opaque; no transparent test is needed.
    const Rim rim = RimAt(p, 0);
    if (rim.depth < 1) {
      return Hex(0x1E1E1E);
    }
    if (rim.depth < 4) {
      return Bevel(Hex(0x8A8A8A), rim.light, 0.35);
    }
    return Scale(Hex(0x6A6A6E), 0.9 + 0.14 * Fractal(p.tx, p.ty, 8, tile, 81));
  };
}

FramePainter WoodPanelFrame(int tile) {
  return [tile](const FramePoint& p) -> std::optional<Rgb> {
    // Radius 5 outline, a dark line, a bevel to depth 5, then grain.
    const Rim rim = RimAt(p, 5);
    if (rim.depth <= 0) {
      return std::nullopt;
    }
    if (rim.depth < 1) {
      return Hex(0x1A0E06);
    }
    if (rim.depth < 5) {
      return Bevel(Hex(0x70482A), rim.light, 0.35);
    }
    // Two grain stripes per tile down ty, warped sideways by tileable noise; the sine's range
    // gives a scale of 0.67 to 1.03.
    const double grain =
        std::sin(2.0 * kPi * 2.0 * p.ty / tile + 5.0 * Fractal(p.tx, p.ty, 16, tile, 91));
    return Scale(Hex(0x4E2E18), 0.85 + 0.18 * grain);
  };
}

// ---------------------------------------------------------------- buttons

// A rounded, bevelled button face; raised, or sunk when `pressed`.
SamplePicture ButtonFace(int width, int height, double radius, Rgb face, Rgb outline,
                         bool pressed) {
  // lift flips both the bevel and the face gradient, so a pressed face looks lit from the bottom
  // right.
  const double lift = pressed ? -1.0 : 1.0;
  return Paint(width, height, [&](int x, int y) -> std::optional<Rgb> {
    // The button's own x and y act as texture coordinates; only the distances drive RimAt here.
    const Rim rim = RimAt(FramePoint{x, y, width - 1 - x, height - 1 - y, x, y}, radius);
    if (rim.depth <= 0) {
      return std::nullopt;
    }
    if (rim.depth < 1) {
      return outline;
    }
    if (rim.depth < 3) {
      return Bevel(face, lift * rim.light, 0.35);
    }
    // The face brightens toward the top when raised: height 24, y 0 gives about 1.057, and the
    // bottom row gives about 0.943.
    return Scale(face, 1.0 + 0.12 * lift * (0.5 - (y + 0.5) / height));
  });
}

// Pushes the normal face at normalId and the pressed face at normalId + 1.
void AddCaptionButtons(std::vector<SampleGump>& gumps, uint32_t normalId, std::string_view text) {
  constexpr int kWidth = 64;
  constexpr int kHeight = 24;
  const Rgb face = Hex(0xB99A5C);
  const Rgb outline = Hex(0x3C2810);
  // Centres the caption across the 64 px face; y is (24 - 9) / 2 = 7.
  const int x = (kWidth - CaptionWidth(text)) / 2;
  const int y = (kHeight - 9) / 2;
  SamplePicture normal = ButtonFace(kWidth, kHeight, 5, face, outline, false);
  Caption(normal, text, x, y, Hex(0x3A2008));
  SamplePicture pressed = ButtonFace(kWidth, kHeight, 5, Scale(face, 0.78), outline, true);
  // The pressed caption moves down and right by one pixel in darker ink to look pushed in.
  Caption(pressed, text, x + 1, y + 1, Hex(0x2A1404));
  gumps.push_back({normalId, std::move(normal)});
  gumps.push_back({normalId + 1, std::move(pressed)});
}

enum class Symbol { Right, Left, Cross };

// shift moves the symbol's centre right and down by the same amount; the pressed face uses 1.
void DrawSymbol(SamplePicture& picture, Symbol symbol, double shift, Rgb ink) {
  const double cx = picture.width / 2.0 + shift;
  const double cy = picture.height / 2.0 + shift;
  Over(picture, [&](int x, int y) -> std::optional<Rgb> {
    const double px = x + 0.5;
    const double py = y + 0.5;
    bool inked = false;
    switch (symbol) {
      case Symbol::Right:
        // Both arrows are 9 px wide and 12 px tall; Left mirrors Right about the centre.
        inked = InTriangle(px, py, {{cx - 4, cy - 6}, {cx + 5, cy}, {cx - 4, cy + 6}});
        break;
      case Symbol::Left:
        inked = InTriangle(px, py, {{cx + 4, cy - 6}, {cx - 5, cy}, {cx + 4, cy + 6}});
        break;
      case Symbol::Cross:
        // Two diagonal bands, each 3.2 px wide, clipped to an 11 px square round the centre.
        inked = std::abs(px - cx) < 5.5 && std::abs(py - cy) < 5.5 &&
                (std::abs((px - cx) - (py - cy)) < 1.6 || std::abs((px - cx) + (py - cy)) < 1.6);
        break;
    }
    if (!inked) {
      return std::nullopt;
    }
    // Ink darkens downward: 1.1 at the symbol's top row (cy - 6) and 0.62 at cy + 6.
    return Scale(ink, 1.1 - 0.04 * (py - cy + 6));
  });
}

// Normal, pressed and highlighted faces of a small symbol button.
void AddSymbolButtons(std::vector<SampleGump>& gumps, uint32_t firstId, Symbol symbol, Rgb face) {
  // Ids are firstId for normal, firstId + 1 for pressed and firstId + 2 for lit.
  constexpr int kWidth = 30;
  constexpr int kHeight = 22;
  const Rgb outline = Hex(0x101418);
  SamplePicture normal = ButtonFace(kWidth, kHeight, 4, face, outline, false);
  DrawSymbol(normal, symbol, 0, Hex(0xE8C860));
  SamplePicture pressed = ButtonFace(kWidth, kHeight, 4, Scale(face, 0.72), outline, true);
  DrawSymbol(pressed, symbol, 1, Hex(0xC8A840));
  SamplePicture lit = ButtonFace(kWidth, kHeight, 4, Scale(face, 1.3), outline, false);
  DrawSymbol(lit, symbol, 0, Hex(0xFFF8A0));
  gumps.push_back({firstId, std::move(normal)});
  gumps.push_back({firstId + 1, std::move(pressed)});
  gumps.push_back({firstId + 2, std::move(lit)});
}

SamplePicture CheckBox(bool checked) {
  // Square corners (radius 0) and sunk, like a pressed button.
  SamplePicture box = ButtonFace(19, 19, 0, Hex(0xE8E0C8), Hex(0x3C3428), true);
  if (checked) {
    Over(box, [](int x, int y) -> std::optional<Rgb> {
      const double px = x + 0.5;
      const double py = y + 0.5;
      // The check mark is every pixel centre within 1.4 px of the polyline from (4.5, 9.5) to (8,
      // 14) to (15, 4.5).
      const double d = std::min(SegmentDistance(px, py, 4.5, 9.5, 8.0, 14.0),
                                SegmentDistance(px, py, 8.0, 14.0, 15.0, 4.5));
      return d < 1.4 ? std::optional<Rgb>(Hex(0x1E5A1E)) : std::nullopt;
    });
  }
  return box;
}

// A round radio button sunk into the page; a dark gem in it when on.
SamplePicture RadioButton(bool on) {
  constexpr int kSide = 19;
  const double centre = kSide / 2.0;
  // By radius from the centre: transparent past 9, outline from 8 to 9, a bevelled ring from 6 to
  // 8, then the field.
  return Paint(kSide, kSide, [&](int x, int y) -> std::optional<Rgb> {
    const double px = x + 0.5 - centre;
    const double py = y + 0.5 - centre;
    const double r = std::hypot(px, py);
    if (r > 9.0) {
      return std::nullopt;
    }
    if (r > 8.0) {
      return Hex(0x3C3428);
    }
    if (r > 6.0) {
      // (px + py) / r is positive toward the bottom right, which lights the ring's lower side, the
      // sunk look.
      return Bevel(Hex(0xB0A488), (px + py) / r, 0.35);
    }
    if (on && r < 4.2) {
      // The gem fills radius 4.2, with sphere shading normalised to that radius.
      return Scale(Hex(0x1E5A1E), 0.4 + SphereLight(px / 4.2, py / 4.2));
    }
    return Scale(Hex(0xE8E0C8), 0.96 + 0.04 * py / 6.0);
  });
}

// The pale panel behind HTML text: a dark line, a light one, then paper.
FramePainter HtmlFrame() {
  return [](const FramePoint& p) -> std::optional<Rgb> {
    const Rim rim = RimAt(p, 2);
    if (rim.depth <= 0) {
      return std::nullopt;
    }
    if (rim.depth < 1) {
      return Hex(0x38302A);
    }
    if (rim.depth < 3) {
      // The light is negated so the two-pixel band looks sunk, like the pressed buttons.
      return Bevel(Hex(0x9C9080), -rim.light, 0.3);
    }
    return Scale(Hex(0xEEE6D2), 0.985 + 0.02 * Grain(p.tx, p.ty, 101));
  };
}

// ---------------------------------------------------------------- scroll bar

constexpr int kScrollSide = 16;

// An arrow button of the scroll bar, pointing up or down.
SamplePicture ScrollArrow(bool up) {
  SamplePicture arrow =
      ButtonFace(kScrollSide, kScrollSide, 2, Hex(0x8C7C5C), Hex(0x2A2014), false);
  Over(arrow, [up](int x, int y) -> std::optional<Rgb> {
    const double px = x + 0.5;
    // Flipping y for the down arrow lets one upward triangle serve both.
    const double py = (up ? y : kScrollSide - 1 - y) + 0.5;
    if (!InTriangle(px, py, {{8.0, 4.0}, {12.5, 11.0}, {3.5, 11.0}})) {
      return std::nullopt;
    }
    return Hex(0x2A2014);
  });
  return arrow;
}

// The groove the thumb runs in: a dark channel with a lighter middle line.
SamplePicture ScrollTrack() {
  // A 16 x 32 strip; the outer columns are dark, and brightness peaks in the middle columns, where
  // across is 0.0625.
  return Paint(kScrollSide, 32, [](int x, int y) -> std::optional<Rgb> {
    if (x == 0 || x == kScrollSide - 1) {
      return Hex(0x2A2014);
    }
    const double across = std::abs(x + 0.5 - kScrollSide / 2.0) / (kScrollSide / 2.0);
    return Scale(Hex(0x5A4C38), 0.8 + 0.3 * (1.0 - across) + 0.05 * Grain(x, y, 111));
  });
}

SamplePicture ScrollThumb() {
  SamplePicture thumb =
      ButtonFace(kScrollSide, kScrollSide, 3, Hex(0xC8B080), Hex(0x2A2014), false);
  Over(thumb, [](int x, int y) -> std::optional<Rgb> {
    // Three grip lines at rows 5, 8 and 11, eight pixels wide from x 4 to 11.
    if (x < 4 || x > 11 || (y != 5 && y != 8 && y != 11)) {
      return std::nullopt;
    }
    return Hex(0x5A4628);
  });
  return thumb;
}

// The thumb of the flag-style bar: a small pennant on a pole.
SamplePicture FlagThumb() {
  return Paint(kScrollSide, 18, [](int x, int y) -> std::optional<Rgb> {
    // Columns 3 and 4 are the pole, the left one lighter; the pennant is a triangle to the right
    // of it.
    if (x == 3 || x == 4) {
      return Scale(Hex(0x6B4423), x == 3 ? 1.2 : 0.85);
    }
    const double px = x + 0.5;
    const double py = y + 0.5;
    if (InTriangle(px, py, {{5.0, 1.0}, {15.5, 5.5}, {5.0, 10.0}})) {
      return Scale(Hex(0xA82A22), 1.1 - 0.04 * py);
    }
    return std::nullopt;
  });
}

SamplePicture Gem(Rgb colour) {
  SamplePicture gem = Blank(14, 14);
  // Fills a 14 x 14 picture with a shaded disc of radius 6.6 about its centre, using Ellipsoid's
  // default seed and grain.
  Ellipsoid(gem, 7, 7, 6.6, 6.6, colour);
  return gem;
}

// ---------------------------------------------------------------- gump pictures

SamplePicture BrushedPlate(int width, int height, Rgb colour, uint32_t seed) {
  return Paint(width, height, [&](int x, int y) -> std::optional<Rgb> {
    // Scaling x by 0.15 and y by 2 stretches the noise sideways into horizontal streaks.
    const double streak = Fractal(x * 0.15, y * 2.0, 8, kFree, seed);
    return Scale(colour, 0.86 + 0.24 * streak + 0.04 * Grain(x, y, seed + 1));
  });
}

SamplePicture ParchmentSheet(int width, int height) {
  return Paint(width, height, [&](int x, int y) -> std::optional<Rgb> {
    // edge is the distance from the pixel centre to the nearest side.
    const double edge = std::min({x, y, width - 1 - x, height - 1 - y}) + 0.5;
    // The torn edge sits 1 to 4 px in, varying along x + y.
    const double rag = 1.0 + 3.0 * SmoothNoise(x + y, 0, 6, kFree, 11);
    if (edge < rag) {
      return std::nullopt;
    }
    // Scorching fades over 8 px inside the torn edge: scale 0.55 at the edge, 1.0 from 8 px in.
    const double burn = std::clamp((edge - rag) / 8.0, 0.0, 1.0);
    return Scale(Parchment(x, y, kFree, 12), 0.55 + 0.45 * burn);
  });
}

// A maroon ribbon with folded tails and a gold diamond: a heading ornament.
SamplePicture Banner() {
  constexpr int kWidth = 128;
  constexpr int kHeight = 40;
  const Rgb ribbon = Hex(0x8A2222);
  const Rgb gold = Hex(0xD0A848);
  return Paint(kWidth, kHeight, [&](int x, int y) -> std::optional<Rgb> {
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double cx = kWidth / 2.0;
    // The diamond is Manhattan distance with half-widths 14 across and 12 down, about (64, 20):
    // under 0.35 a round gem, past 0.9 a dark outline, else gold bevelled by quadrant.
    const double diamond = std::abs(px - cx) / 14.0 + std::abs(py - 20.0) / 12.0;
    if (diamond <= 1.0) {
      if (diamond <= 0.35) {
        return Scale(Hex(0xC02838), SphereLight((px - cx) / 5.0, (py - 20.0) / 4.2));
      }
      const double light = (px < cx ? 0.5 : -0.5) + (py < 20.0 ? 0.5 : -0.5);
      return diamond > 0.9 ? Hex(0x4A340E) : Bevel(gold, light, 0.35);
    }
    // Distance to the nearer end, so both ends are drawn from one half.
    const double mirrored = std::min(px, kWidth - px);
    // Band across the middle, tails behind it at both ends.
    if (mirrored >= 16 && py >= 8 && py <= 32) {
      // Two gold rows border the band, lighter on top; the ribbon between them gets a rounded sine
      // shading.
      if (py < 10 || py > 30) {
        return Scale(gold, py < 20 ? 1.1 : 0.85);
      }
      return Scale(ribbon, 0.75 + 0.4 * std::sin(kPi * (py - 8) / 24.0));
    }
    // The band is tested first, so it covers the tails where they overlap (16 to 22 px from the
    // end, rows 14 to 32).
    if (mirrored < 22 && py >= 14 && py <= 38) {
      const double notch = 10.0 - std::abs(py - 26.0);
      // Swallowtail cut: widest at row 26, where the outer 8 px are removed, narrowing to nothing
      // 10 rows away.
      if (mirrored < notch * 0.8) {
        return std::nullopt;
      }
      if (py < 16 || py > 36) {
        return Scale(gold, 0.7);
      }
      return Scale(ribbon, 0.55 + 0.2 * std::sin(kPi * (py - 14) / 24.0));
    }
    return std::nullopt;
  });
}

// A gold rule with a diamond in its middle and a ball at each end.
SamplePicture Divider() {
  constexpr int kWidth = 160;
  constexpr int kHeight = 14;
  const Rgb gold = Hex(0xD0A848);
  return Paint(kWidth, kHeight, [&](int x, int y) -> std::optional<Rgb> {
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double cy = kHeight / 2.0;
    // End balls of radius 4.5 centred 6 px from each end, shaded as spheres.
    for (const double bx : {6.0, kWidth - 6.0}) {
      const double nx = (px - bx) / 4.5;
      const double ny = (py - cy) / 4.5;
      if (nx * nx + ny * ny <= 1.0) {
        return Scale(gold, 0.4 + SphereLight(nx, ny));
      }
    }
    // A diamond 9 px half-wide and 6 px half-high in the middle, lit on its upper half.
    if (std::abs(px - kWidth / 2.0) + 1.5 * std::abs(py - cy) <= 9.0) {
      return Bevel(gold, py < cy ? 1.0 : -1.0, 0.3);
    }
    // The rule is the two rows either side of the centre line (6.5 and 7.5), the upper one
    // lighter.
    if (px > 10 && px < kWidth - 10 && std::abs(py - cy) < 1.0) {
      return Scale(gold, py < cy ? 1.15 : 0.8);
    }
    return std::nullopt;
  });
}

}  // namespace

std::vector<SampleGump> SampleGumps() {
  // No id in this list is repeated, so sorting by id fixes the order completely.
  std::vector<SampleGump> gumps;

  // Frame styles, then two framed backgrounds.
  AddFrame(gumps, 83, 20, 32, FancyDarkFrame(20, 32));
  // Each AddFrame takes nine consecutive ids starting at its base.
  AddFrame(gumps, 2520, 30, 48, ScrollFrame(48));
  AddFrame(gumps, 2620, 20, 32, GoldFrame(20));
  AddFrame(gumps, 3000, 10, 32, ThinFrame(10, 32, false));
  AddFrame(gumps, 3500, 16, 32, ThinFrame(16, 32, true));
  AddFrame(gumps, 3600, 16, 32, BlockyFrame(32));
  AddFrame(gumps, 5054, 10, 32, PlainFrame());
  AddFrame(gumps, 5100, 30, 128, MarbleFrame(128));
  AddFrame(gumps, 9250, 15, 32, StonePanelFrame(32));
  AddFrame(gumps, 9270, 15, 32, WoodPanelFrame(32));
  AddFrame(gumps, 0x2486, 10, 32, HtmlFrame());

  // Buttons, radios and checkboxes, the scroll bar's pieces.
  gumps.push_back({208, RadioButton(false)});
  gumps.push_back({209, RadioButton(true)});
  gumps.push_back({210, CheckBox(false)});
  gumps.push_back({211, CheckBox(true)});
  AddCaptionButtons(gumps, 241, "CANCEL");
  AddCaptionButtons(gumps, 247, "OKAY");
  gumps.push_back({250, ScrollArrow(true)});
  gumps.push_back({252, ScrollArrow(false)});
  gumps.push_back({254, ScrollThumb()});
  gumps.push_back({256, ScrollTrack()});
  gumps.push_back({0x828, FlagThumb()});
  gumps.push_back({1209, Gem(Hex(0x3050C8))});
  gumps.push_back({1210, Gem(Hex(0x1C2E78))});
  AddSymbolButtons(gumps, 4005, Symbol::Right, Hex(0x4C6488));
  AddSymbolButtons(gumps, 4014, Symbol::Left, Hex(0x4C6488));
  AddSymbolButtons(gumps, 4017, Symbol::Cross, Hex(0x8A2A22));

  // Backgrounds and ornaments.
  gumps.push_back({9200, BrushedPlate(100, 100, Hex(0x5A6472), 51)});
  gumps.push_back({9300, ParchmentSheet(200, 140)});
  gumps.push_back({60970, Banner()});
  // Sorted ascending by id before returning.
  std::sort(gumps.begin(), gumps.end(),
            [](const SampleGump& a, const SampleGump& b) { return a.id < b.id; });
  return gumps;
}

std::vector<SampleGump> SampleGumpPatches() {
  // Reuses id 9200 from SampleGumps with a larger plate, another colour and another seed, and adds
  // id 60971; the list is not sorted.
  std::vector<SampleGump> gumps;
  gumps.push_back({9200, BrushedPlate(120, 120, Hex(0x2E5A36), 52)});
  gumps.push_back({60971, Divider()});
  return gumps;
}
