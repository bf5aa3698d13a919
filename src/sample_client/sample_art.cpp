/*
 * Paints the sample client's land tiles and static item pictures procedurally. Land tiles come
 * from ranges of ids mapped to ground kinds, each pixel coloured by GroundColour with a seed per
 * id so tiles of one ground differ. Static items are built either flat, by painting a blank
 * picture directly, or as iso boxes whose faces are coloured by FaceShader lambdas such as Bricks
 * and Boards. Within an item the order of drawing calls sets what overlaps what.
 */
#include "sample_client/sample_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "sample_client/image_writer.h"
#include "sample_client/sample_painting.h"

namespace {

using namespace sample_painting;

// ---------------------------------------------------------------- land tiles

enum class Ground {
  Void,
  Water,
  Sand,
  Dirt,
  Rock,
  Snow,
  Grass,
  LushGrass,
  Meadow,
  Cobbles,
  Planks,
  Lava
};

// Ids first to last inclusive share one ground; a tile's variant is its position in the range.
struct GroundRange {
  uint32_t first;
  uint32_t last;
  Ground ground;
};

// The ranges run without gaps from 0 to 40, so SampleLandTiles makes 41 tiles, and every variant
// lies from 0 to 3.
constexpr GroundRange kGrounds[] = {
    {0, 0, Ground::Void},      {1, 4, Ground::Water},       {5, 8, Ground::Sand},
    {9, 12, Ground::Dirt},     {13, 16, Ground::Rock},      {17, 20, Ground::Snow},
    {21, 24, Ground::Grass},   {25, 27, Ground::LushGrass}, {28, 30, Ground::Meadow},
    {31, 34, Ground::Cobbles}, {35, 38, Ground::Planks},    {39, 40, Ground::Lava},
};

// Colours one pixel of a land tile from its column and row in the diamond, mixing smooth fractal
// noise (`coarse`) with per-pixel grain (`speck`) as each ground needs.
Rgb GroundColour(Ground ground, uint32_t variant, int col, int row, uint32_t seed) {
  // Diagonal coordinates, along the diamond's edges.
  const int u = col + row;
  // Because col is never negative and row is below 44, u and v stay positive, so the divisions and
  // remainders by 7 below tile cleanly with no sign cases.
  const int v = col - row + 44;
  const double coarse = Fractal(col, row, 8, kFree, seed);
  const double speck = Grain(col, row, seed + 1);
  // Variants 0 to 3 give tints 0.94, 0.98, 1.02 and 1.06.
  const double tint = 0.94 + 0.04 * variant;
  switch (ground) {
    case Ground::Void:
      return Hex(0x040404);
    case Ground::Water: {
      const double wave = std::sin(u * 0.45 + 4.0 * coarse);
      const Rgb water = Scale(Hex(0x1E3C78), (0.88 + 0.18 * wave) * tint);
      // Only crests where the wave passes 0.92 are mixed 60% toward a second colour, giving thin
      // lines across u.
      return wave > 0.92 ? Mix(water, Hex(0x7A9CD8), 0.6) : water;
    }
    case Ground::Sand:
      return Scale(Hex(0xD6BE86), (0.9 + 0.12 * coarse + 0.06 * speck) * tint);
    case Ground::Dirt:
      return Scale(Hex(0x76563A), (0.78 + 0.32 * coarse + 0.1 * speck) * tint);
    case Ground::Rock: {
      const Rgb rock = Scale(Hex(0x747476), (0.8 + 0.3 * coarse + 0.06 * speck) * tint);
      const double crack = Fractal(col, row, 16, kFree, seed + 2);
      // Pixels where a second, finer fractal sits within 0.03 of 0.5 form thin lines at 55%
      // brightness.
      return std::abs(crack - 0.5) < 0.03 ? Scale(rock, 0.55) : rock;
    }
    case Ground::Snow:
      // The mix factor is capped at 1 so high noise does not overshoot the second colour.
      return Mix(Hex(0xD4E0EE), Hex(0xFAFCFF), std::min(1.0, coarse * 1.2 + 0.1 * speck));
    case Ground::Grass:
    case Ground::LushGrass:
    case Ground::Meadow: {
      const bool lush = ground == Ground::LushGrass;
      Rgb grass =
          Mix(lush ? Hex(0x225A1A) : Hex(0x2F6A24), lush ? Hex(0x3C822A) : Hex(0x58943A), coarse);
      // High grain brightens a pixel by a quarter and low grain scales it to 0.72, breaking up the
      // surface.
      grass = Scale(grass, tint * (speck > 0.86 ? 1.25 : speck < 0.1 ? 0.72 : 1.0));
      // Halved coordinates make each petal a 2 x 2 block, and the hash picks one of four colours
      // for it.
      if (ground == Ground::Meadow && Grain(col / 2, row / 2, seed + 3) > 0.94) {
        const Rgb petals[] = {Hex(0xE04040), Hex(0xF0E040), Hex(0xF4F4F4), Hex(0xA050E0)};
        return petals[Hash(col / 2, row / 2, seed + 4) % 4];
      }
      return grass;
    }
    case Ground::Cobbles: {
      const int a = u / 7;
      const int b = v / 7;
      const int fa = u % 7;
      const int fb = v % 7;
      // Stones are 7-unit cells along the diagonals; a zero remainder on either axis is the joint
      // between them. Example: u = 14 gives fa = 0, a joint.
      if (fa == 0 || fb == 0) {
        return Hex(0x3A3834);
      }
      const double stone = 0.75 + 0.3 * Grain(a, b, seed + 5);
      // The factor falls by 0.05 per unit of average offset in the cell, so each stone darkens
      // away from its joint corner, plus a little grain.
      return Scale(Hex(0x8A8680), stone * (1.12 - 0.05 * (fa + fb) / 2.0) + 0.05 * speck);
    }
    case Ground::Planks: {
      const int plank = v / 7;
      // Every seventh diagonal is the gap between planks; the plank index seeds each plank's own
      // brightness.
      if (v % 7 == 0) {
        return Hex(0x3A2412);
      }
      const double grain = std::sin(u * 0.8 + plank * 1.7 + 3.0 * coarse);
      return Scale(Hex(0x8A5A32), (0.82 + 0.2 * Grain(plank, 0, seed + 6) + 0.08 * grain) * tint);
    }
    case Ground::Lava: {
      // Below 0.55 the fractal gives one grained colour; above it the colour ramps between two
      // others, the factor reaching 1 at 0.85.
      if (coarse < 0.55) {
        return Scale(Hex(0x2A1410), 0.8 + 0.4 * speck);
      }
      return Mix(Hex(0xC83C10), Hex(0xFFD040), std::min(1.0, (coarse - 0.55) / 0.3));
    }
  }
  // Reached only for a value outside the enumerators.
  return Hex(0);
}

// Fills the 44 diamond rows in order, each row's values starting at LandRowStart, matching the
// order LandTileData writes. The seed 1000 + id keeps tiles of one ground from repeating each
// other.
SampleLandTile LandTile(uint32_t id, Ground ground, uint32_t variant) {
  SampleLandTile tile{id, {}};
  for (uint32_t row = 0; row < 44; ++row) {
    for (uint32_t i = 0; i < LandRowLength(row); ++i) {
      const int col = static_cast<int>(LandRowStart(row) + i);
      tile.values.push_back(
          ToClient(GroundColour(ground, variant, col, static_cast<int>(row), 1000 + id)));
    }
  }
  return tile;
}

// ---------------------------------------------------------------- static items

FaceShader Bricks(Rgb stone, uint32_t seed) {
  // Courses are 6 units tall and bricks 10 long; odd courses shift by 5 so joints stagger.
  // Example: v = 7 is course 1, along = u + 5, mortar only where along is within 1 past a multiple
  // of 10. Tops are flat, a touch brighter.
  return [stone, seed](Face face, double u, double v) -> std::optional<Rgb> {
    if (face == Face::Top) {
      return Scale(stone, 1.05);
    }
    const int course = static_cast<int>(v / 6.0);
    const double along = u + (course % 2 == 0 ? 0.0 : 5.0);
    const bool mortar = std::fmod(v, 6.0) < 1.0 || std::fmod(along, 10.0) < 1.0;
    const double shade =
        mortar ? 0.55 : 0.85 + 0.25 * Grain(static_cast<int>(along / 10.0), course, seed);
    return Scale(stone, shade * FaceLight(face));
  };
}

FaceShader Boards(Rgb wood, double spacing, bool vertical, uint32_t seed) {
  return [=](Face face, double u, double v) -> std::optional<Rgb> {
    // Vertical boards on the wall faces run across u; on tops, and for horizontal boards, across
    // v.
    const double across = vertical && face != Face::Top ? u : v;
    const int board = static_cast<int>(across / spacing);
    // The first 0.8 unit of each board is a gap at half brightness.
    if (std::fmod(across, spacing) < 0.8) {
      return Scale(wood, 0.5 * FaceLight(face));
    }
    const double grain = Grain(board, static_cast<int>((vertical ? v : u) / 3.0), seed);
    return Scale(wood, (0.85 + 0.2 * Grain(board, 0, seed + 1) + 0.06 * grain) * FaceLight(face));
  };
}

// A picture for an item whose world extent is a x b x h, with the world
// origin placed so that the whole box fits.
SampleStaticItem IsoItem(uint32_t id, int a, int b, int h,
                         const std::function<void(const Iso&)>& draw) {
  // The picture is a + b + 1 wide and a + b + h + 1 tall, the origin at (b, h). Example: 22 x 3 x
  // 60 gives 26 x 86 pixels.
  SampleStaticItem item{id, Blank(a + b + 1, a + b + h + 1)};
  const Iso iso{item.picture, static_cast<double>(b), static_cast<double>(h)};
  draw(iso);
  return item;
}

SampleStaticItem FlatItem(uint32_t id, int width, int height,
                          const std::function<void(SamplePicture&)>& draw) {
  SampleStaticItem item{id, Blank(width, height)};
  draw(item.picture);
  return item;
}

// Draws `count` stems fanning from a base point; lean is symmetric about the middle stem, e.g. 9
// stems with spread 1.2 lean from -4.8 to 4.8, and tips swing 1.6 times as far as feet. A pixel
// joins a stem within 0.7 of its segment. Tip positions go to `tips` when given.
void Stems(SamplePicture& picture, double baseX, double baseY, int count, double spread,
           double height, Rgb colour, uint32_t seed,
           std::vector<std::pair<double, double>>* tips = nullptr) {
  for (int k = 0; k < count; ++k) {
    const double lean = (k - (count - 1) / 2.0) * spread;
    const double tipX = baseX + lean * 1.6 + (Grain(k, 0, seed) - 0.5) * 3.0;
    const double tipY = baseY - height * (0.6 + 0.4 * Grain(k, 1, seed));
    const double footX = baseX + lean * 0.5;
    Over(picture, [&](int x, int y) -> std::optional<Rgb> {
      const double d = SegmentDistance(x + 0.5, y + 0.5, footX, baseY, tipX, tipY);
      return d < 0.7 ? std::optional<Rgb>(Scale(colour, 0.8 + 0.4 * Grain(k, 2, seed)))
                     : std::nullopt;
    });
    if (tips != nullptr) {
      tips->emplace_back(tipX, tipY);
    }
  }
}

// Six stems from the bottom centre, then a petal ellipsoid and a one-pixel centre at each tip, so
// petals cover the stem ends.
void Flowers(SamplePicture& picture, Rgb petal, uint32_t seed) {
  std::vector<std::pair<double, double>> tips;
  Stems(picture, picture.width / 2.0, picture.height - 1.0, 6, 1.8, picture.height - 5.0,
        Hex(0x3A7A2A), seed, &tips);
  for (const auto& [tx, ty] : tips) {
    Ellipsoid(picture, tx, ty, 2.6, 2.4, petal);
    Put(picture, static_cast<int>(tx), static_cast<int>(ty), Hex(0xF0D040));
  }
}

void Flame(SamplePicture& picture, double cx, double bottom, double height) {
  Over(picture, [&](int x, int y) -> std::optional<Rgb> {
    // ny runs from 0 at `bottom` to 1 at `height` above it; rows outside stay untouched.
    const double ny = (bottom - (y + 0.5)) / height;
    if (ny < 0 || ny > 1) {
      return std::nullopt;
    }
    // The sine makes the width zero at both ends, widest below the middle; max keeps the division
    // finite where the width reaches zero.
    const double halfWidth = 2.6 * std::sin(kPi * std::pow(ny, 0.7)) * (1.0 - 0.4 * ny);
    const double nx = std::abs(x + 0.5 - cx) / std::max(halfWidth, 0.01);
    if (nx > 1) {
      return std::nullopt;
    }
    // Colour moves from the first tone toward the second with distance from the axis and with
    // height.
    return Mix(Hex(0xFFF4A0), Hex(0xE06010), std::min(1.0, nx * 0.7 + ny * 0.6));
  });
}

// The three legs behind a seat or table top; the front one is drawn after the top.
constexpr std::pair<double, double> kBackLegs12[] = {{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}};
constexpr std::pair<double, double> kBackLegs26x16[] = {{0.0, 0.0}, {24.0, 0.0}, {0.0, 14.0}};

}  // namespace

// Tiles come out in id order, 0 to 40.
std::vector<SampleLandTile> SampleLandTiles() {
  std::vector<SampleLandTile> tiles;
  for (const GroundRange& range : kGrounds) {
    for (uint32_t id = range.first; id <= range.last; ++id) {
      tiles.push_back(LandTile(id, range.ground, id - range.first));
    }
  }
  return tiles;
}

std::vector<SampleStaticItem> SampleStaticPatches() {
  std::vector<SampleStaticItem> items;
  // 0x4005 is also the id of kBase + 5 in SampleStaticItems; this one is larger and drawn with
  // another petal colour and seed.
  items.push_back(
      FlatItem(0x4005, 28, 24, [](SamplePicture& p) { Flowers(p, Hex(0x4060E0), 45); }));
  // 0x4040 lies past the 0x4000 to 0x4027 ids that SampleStaticItems makes.
  items.push_back(FlatItem(0x4040, 26, 16, [](SamplePicture& p) {
    for (int k = 0; k < 18; ++k) {
      const double cx = 4.0 + 18.0 * Grain(k, 0, 46);
      // Ellipsoids sit lower the farther they are from column 13, rounding the heap.
      const double cy = 6.0 + 7.0 * Grain(k, 1, 46) + std::abs(cx - 13.0) * 0.2;
      Ellipsoid(p, cx, cy, 3.2, 2.0, Hex(0xE0B840));
    }
  }));
  return items;
}

// Makes 40 items with ids kBase to kBase + 39, in id order; each numeric seed keeps one item's
// grain apart from the others.
std::vector<SampleStaticItem> SampleStaticItems() {
  constexpr uint32_t kBase = 0x4000;
  const Rgb stone = Hex(0x8A8680);
  const Rgb wood = Hex(0x7A5230);
  const Rgb darkWood = Hex(0x5A3A20);
  const Rgb iron = Hex(0x4A4A50);
  const Rgb green = Hex(0x2E6A22);
  std::vector<SampleStaticItem> items;

  // Rocks and plants.
  items.push_back(FlatItem(kBase + 0, 24, 16, [&](SamplePicture& p) {
    Ellipsoid(p, 12, 9, 11, 7, Hex(0x7A7874), 1, 0.2);
  }));
  items.push_back(FlatItem(kBase + 1, 44, 34, [&](SamplePicture& p) {
    Ellipsoid(p, 19, 20, 18, 13, Hex(0x747068), 2, 0.25);
    Ellipsoid(p, 30, 15, 12, 10, Hex(0x828078), 3, 0.25);
  }));
  items.push_back(FlatItem(kBase + 2, 22, 20, [&](SamplePicture& p) {
    Stems(p, 11, 19, 9, 1.2, 16, Hex(0x4A8A30), 4);
  }));
  items.push_back(FlatItem(kBase + 3, 38, 34, [&](SamplePicture& p) {
    Foliage(p, 12, 21, 11, 11, green, 5);
    Foliage(p, 26, 20, 11, 12, green, 6);
    Foliage(p, 19, 13, 12, 11, Scale(green, 1.1), 7);
  }));
  items.push_back(FlatItem(kBase + 4, 38, 34, [&](SamplePicture& p) {
    Foliage(p, 12, 21, 11, 11, Hex(0x2A5E26), 8);
    Foliage(p, 26, 20, 11, 12, Hex(0x2A5E26), 9);
    Foliage(p, 19, 13, 12, 11, Hex(0x306A2A), 10);
    // Sparse single-pixel dots, only within 12 pixels of (19, 18), over the foliage.
    Over(p, [&](int x, int y) -> std::optional<Rgb> {
      if (Grain(x, y, 11) > 0.06 || std::hypot(x - 19.0, y - 18.0) > 12.0) {
        return std::nullopt;
      }
      return Hex(0xC0202A);
    });
  }));
  items.push_back(
      FlatItem(kBase + 5, 26, 22, [&](SamplePicture& p) { Flowers(p, Hex(0xD83030), 12); }));
  items.push_back(
      FlatItem(kBase + 6, 26, 22, [&](SamplePicture& p) { Flowers(p, Hex(0xF0D030), 13); }));
  items.push_back(FlatItem(kBase + 7, 16, 18, [&](SamplePicture& p) {
    Over(p, [](int x, int y) -> std::optional<Rgb> {
      // Columns 6 to 9 from row 8 down, darkening to the right; the second Over adds the cap
      // above.
      return x >= 6 && x <= 9 && y >= 8
                 ? std::optional<Rgb>(Scale(Hex(0xE8E0CC), 1.0 - 0.05 * (x - 6)))
                 : std::nullopt;
    });
    Over(p, [](int x, int y) -> std::optional<Rgb> {
      const double nx = (x + 0.5 - 8.0) / 7.5;
      const double ny = (y + 0.5 - 9.0) / 8.0;
      // Row 9 is the ellipse's centre, so only its upper half is kept.
      if (y >= 9 || nx * nx + ny * ny > 1.0) {
        return std::nullopt;
      }
      const bool dot = Grain(x / 2, y / 2, 14) > 0.75;
      return dot ? Hex(0xF4F0E8) : Scale(Hex(0xC02020), SphereLight(nx, ny));
    });
  }));
  items.push_back(FlatItem(kBase + 8, 48, 76, [&](SamplePicture& p) {
    Over(p, [](int x, int y) -> std::optional<Rgb> {
      // Trunk 8 wide from row 36, flaring 0.6 per row below row 68.
      if (y < 36 || std::abs(x + 0.5 - 24.0) > 4.0 + (y > 68 ? (y - 68) * 0.6 : 0.0)) {
        return std::nullopt;
      }
      return Scale(Hex(0x5A3A22),
                   CylinderLight((x + 0.5 - 24.0) / 5.0) * (0.85 + 0.3 * Grain(x, y / 3, 15)));
    });
    Foliage(p, 14, 34, 13, 13, green, 16);
    Foliage(p, 34, 32, 13, 14, green, 17);
    Foliage(p, 24, 20, 17, 18, Scale(green, 1.12), 18);
  }));
  items.push_back(FlatItem(kBase + 9, 40, 84, [&](SamplePicture& p) {
    Over(p, [](int x, int y) -> std::optional<Rgb> {
      return y >= 70 && std::abs(x + 0.5 - 20.0) < 3.0 ? std::optional<Rgb>(Hex(0x4A3020))
                                                       : std::nullopt;
    });
    for (int tier = 0; tier < 3; ++tier) {
      // Tier 0 spans rows 2 to 36 with half-width 10; tier 2 spans 38 to 72 with half-width 19,
      // each overlapping the one above.
      const double top = 2.0 + tier * 18.0;
      const double bottom = top + 34.0;
      const double half = 10.0 + tier * 4.5;
      Over(p, [&](int x, int y) -> std::optional<Rgb> {
        const double px = x + 0.5;
        const double py = y + 0.5;
        if (!InTriangle(px, py, {{20.0, top}, {20.0 + half, bottom}, {20.0 - half, bottom}})) {
          return std::nullopt;
        }
        // Brighter to the left of the apex line, by up to 0.35 at the left edge.
        const double light =
            0.7 + 0.35 * (20.0 - px) / half + 0.25 * Grain(x, y, 19U + static_cast<uint32_t>(tier));
        return Scale(Hex(0x1E5228), light);
      });
    }
  }));
  items.push_back(FlatItem(kBase + 10, 28, 24, [&](SamplePicture& p) {
    Cylinder(
        p, 14, 8, 12, 11,
        [](double across, double down) -> std::optional<Rgb> {
          return Scale(Hex(0x5A3A22), CylinderLight(across) * (0.9 + 0.1 * std::sin(down * 20)));
        },
        [](double nx, double ny) -> std::optional<Rgb> {
          const double ring = std::sin(std::hypot(nx, ny) * 14.0);
          return Scale(Hex(0xC09868), 0.9 + 0.1 * ring);
        });
  }));

  // Walls, posts and a fence.
  items.push_back(IsoItem(kBase + 11, 22, 3, 60,
                          [&](const Iso& iso) { iso.Box(0, 0, 0, 22, 3, 60, Bricks(stone, 20)); }));
  // The same wall as kBase + 11 with its extents swapped, facing the other way.
  items.push_back(IsoItem(kBase + 12, 3, 22, 60,
                          [&](const Iso& iso) { iso.Box(0, 0, 0, 3, 22, 60, Bricks(stone, 21)); }));
  items.push_back(IsoItem(kBase + 13, 5, 5, 62, [&](const Iso& iso) {
    iso.Box(0, 0, 0, 5, 5, 62, Bricks(Scale(stone, 0.9), 22));
  }));
  items.push_back(IsoItem(kBase + 14, 22, 3, 60, [&](const Iso& iso) {
    iso.Box(0, 0, 0, 22, 3, 60, Boards(wood, 4.0, true, 23));
  }));
  items.push_back(IsoItem(kBase + 15, 3, 22, 60, [&](const Iso& iso) {
    iso.Box(0, 0, 0, 3, 22, 60, Boards(wood, 4.0, true, 24));
  }));
  items.push_back(IsoItem(kBase + 16, 22, 3, 60, [&](const Iso& iso) {
    const FaceShader bricks = Bricks(stone, 25);
    iso.Box(0, 0, 0, 22, 3, 60, [&](Face face, double u, double v) -> std::optional<Rgb> {
      // A window on the front face only, within u 6 to 16 and v 12 to 34: frame 1.2 thick, cross
      // bars at u 11 and v 23, glass graded along u - v.
      if (face == Face::Front && u > 6 && u < 16 && v > 12 && v < 34) {
        const bool bar = std::abs(u - 11.0) < 0.6 || std::abs(v - 23.0) < 0.6;
        const bool frame = u < 7.2 || u > 14.8 || v < 13.2 || v > 32.8;
        if (frame || bar) {
          return Hex(0x3A2412);
        }
        return Mix(Hex(0x20304C), Hex(0x6080B0), std::clamp((u - v + 20.0) / 30.0, 0.0, 1.0));
      }
      return bricks(face, u, v);
    });
  }));
  items.push_back(IsoItem(kBase + 17, 22, 2, 24, [&](const Iso& iso) {
    iso.Box(0, 0, 0, 22, 2, 24, [&](Face face, double u, double v) -> std::optional<Rgb> {
      // On the side face `along` is 0, which counts as a post, so that end is painted whole.
      const double along = face == Face::Top ? u : face == Face::Front ? u : 0.0;
      const bool post = along < 2.5 || along > 19.5 || std::abs(along - 11.0) < 1.2;
      const bool rail = face != Face::Top && (std::abs(v - 6.0) < 1.6 || std::abs(v - 15.0) < 1.6);
      if (face == Face::Side || post || rail) {
        return Scale(Hex(0x8A6440),
                     FaceLight(face) * (0.9 + 0.2 * Grain(static_cast<int>(along), 0, 26)));
      }
      // Between posts and rails nothing is painted, leaving gaps.
      return std::nullopt;
    });
  }));

  // Furniture.
  items.push_back(IsoItem(kBase + 18, 12, 12, 26, [&](const Iso& iso) {
    const FaceShader oak = Boards(wood, 3.0, false, 27);
    for (const auto& [lx, ly] : kBackLegs12) {
      // Legs 10 high under a seat at z 10, then a back 2 deep and 13 high on it, then the front
      // leg at (10, 10).
      iso.Box(lx, ly, 0, 2, 2, 10, Shaded(darkWood));
    }
    iso.Box(0, 0, 10, 12, 12, 3, oak);
    iso.Box(0, 0, 13, 12, 2, 13, oak);
    iso.Box(10, 10, 0, 2, 2, 10, Shaded(darkWood));
  }));
  items.push_back(IsoItem(kBase + 19, 26, 16, 17, [&](const Iso& iso) {
    // Legs 14 high at three corners; the top sits at z 14 and the fourth leg at (24, 14) follows
    // it.
    for (const auto& [lx, ly] : kBackLegs26x16) {
      iso.Box(lx, ly, 0, 2, 2, 14, Shaded(darkWood));
    }
    iso.Box(0, 0, 14, 26, 16, 3, Boards(wood, 4.0, false, 28));
    iso.Box(24, 14, 0, 2, 2, 14, Shaded(darkWood));
  }));
  items.push_back(IsoItem(kBase + 20, 24, 8, 11, [&](const Iso& iso) {
    // Two end supports 8 high under a 3-thick top.
    iso.Box(1, 1, 0, 2, 6, 8, Shaded(darkWood));
    iso.Box(0, 0, 8, 24, 8, 3, Boards(wood, 4.0, false, 29));
    iso.Box(21, 1, 0, 2, 6, 8, Shaded(darkWood));
  }));
  items.push_back(IsoItem(kBase + 21, 18, 12, 17, [&](const Iso& iso) {
    const FaceShader planks = Boards(Hex(0x6A4224), 4.0, false, 30);
    const auto banded = [&](Face face, double u, double v) -> std::optional<Rgb> {
      // Bands at the start and far end of each wall face (u near 18 on the front, 12 on the side,
      // the box's extents) and a clasp at the front middle within v 5.
      if (face != Face::Top && (u < 2 || std::abs(u - (face == Face::Front ? 18.0 : 12.0)) < 2)) {
        return Scale(Hex(0xC8A040), FaceLight(face));
      }
      if (face == Face::Front && std::abs(u - 9.0) < 1.5 && v < 5) {
        return Hex(0xE0C060);
      }
      return planks(face, u, v);
    };
    // Body 12 high and a 5-high box on it, both with the same banding.
    iso.Box(0, 0, 0, 18, 12, 12, banded);
    iso.Box(0, 0, 12, 18, 12, 5, banded);
  }));
  items.push_back(IsoItem(kBase + 22, 14, 14, 14, [&](const Iso& iso) {
    const FaceShader planks = Boards(Hex(0xA07A48), 3.5, false, 31);
    iso.Box(0, 0, 0, 14, 14, 14, [&](Face face, double u, double v) -> std::optional<Rgb> {
      if (face != Face::Top) {
        // Braces: the diagonal where u equals v, plus the two vertical edges.
        const bool brace = std::abs(u - v) < 1.2 || u < 1.5 || u > 12.5;
        if (brace) {
          return Scale(Hex(0x7A5430), FaceLight(face));
        }
      }
      return planks(face, u, v);
    });
  }));
  items.push_back(FlatItem(kBase + 23, 24, 32, [&](SamplePicture& p) {
    Cylinder(
        p, 12, 5, 24, 10.5,
        [](double across, double down) -> std::optional<Rgb> {
          // Hoops at 18% and 82% of the height; the bulge divides `across`, so shading flattens
          // toward the middle.
          const bool hoop = std::abs(down - 0.18) < 0.04 || std::abs(down - 0.82) < 0.04;
          const double bulge = 1.0 + 0.12 * std::sin(kPi * down);
          const Rgb colour = hoop ? Hex(0x3A3A3E) : Hex(0x8A5A30);
          return Scale(colour, CylinderLight(across / bulge));
        },
        [](double nx, double ny) -> std::optional<Rgb> {
          // nx * 5 + 5 keeps the fmod argument positive for nx down to -1, giving stave lines
          // every 0.2 in nx.
          const bool stave = std::fmod(nx * 5.0 + 5.0, 1.0) < 0.15;
          return Scale(Hex(0xA87848), stave ? 0.7 : 0.95 + 0.05 * ny);
        });
  }));
  items.push_back(IsoItem(kBase + 24, 24, 8, 44, [&](const Iso& iso) {
    iso.Box(0, 0, 0, 24, 8, 44, [&](Face face, double u, double v) -> std::optional<Rgb> {
      if (face == Face::Front && u > 2 && u < 22 && v > 2 && v < 42) {
        // Shelves every 10 units of v from v 2, each 2 units thick; between them books 2 units
        // wide, some replaced by a gap colour, others picked from five by hash.
        if (std::fmod(v - 2.0, 10.0) < 2.0) {
          return Scale(darkWood, 0.9);
        }
        const int book = static_cast<int>(u / 2.0);
        const int shelf = static_cast<int>((v - 2.0) / 10.0);
        const Rgb spines[] = {Hex(0x8A2020), Hex(0x20508A), Hex(0x2A6A2A), Hex(0x8A6A20),
                              Hex(0x5A2A6A)};
        if (Grain(book, shelf, 32) < 0.12) {
          return Hex(0x1A1008);
        }
        return Scale(spines[Hash(book, shelf, 33) % 5], 0.8 + 0.3 * Grain(book, shelf, 34));
      }
      return Scale(darkWood, FaceLight(face) * (0.9 + 0.15 * Grain(static_cast<int>(u),
                                                                   static_cast<int>(v / 4), 35)));
    });
  }));
  items.push_back(IsoItem(kBase + 25, 14, 14, 26, [&](const Iso& iso) {
    const FaceShader planks = Boards(Hex(0xA07A48), 3.5, false, 36);
    iso.Box(0, 0, 0, 14, 14, 14, planks);
    // A 10 x 10 x 10 box centred on the top of the 14-unit one.
    iso.Box(2, 2, 14, 10, 10, 10, Boards(Hex(0x907040), 3.0, false, 37));
  }));
  items.push_back(FlatItem(kBase + 26, 10, 22, [&](SamplePicture& p) {
    // Base, then the body in columns 3 to 6 rows 9 to 18, then a flame rising 8 rows from row 9.
    Ellipsoid(p, 5, 19, 4.8, 2.6, Hex(0xC8A040));
    Over(p, [](int x, int y) -> std::optional<Rgb> {
      return x >= 3 && x <= 6 && y >= 9 && y <= 18
                 ? std::optional<Rgb>(Scale(Hex(0xF4EEDC), 1.05 - 0.06 * (x - 3)))
                 : std::nullopt;
    });
    Flame(p, 5, 9, 8);
  }));
  // The start-up sample's tile image: a potted plant.
  items.push_back(FlatItem(kBase + 27, 30, 40, [&](SamplePicture& p) {
    for (int k = 0; k < 5; ++k) {
      // Five leaves at angles -2.4 to -0.6 radians from (15, 26), each narrowing from a half-width
      // of about 3.1 at the base to about 1 at the tip and lightening toward the base.
      const double angle = -2.4 + k * 0.45;
      const double tipX = 15.0 + 13.0 * std::cos(angle);
      const double tipY = 24.0 + 20.0 * std::sin(angle);
      Over(p, [&](int x, int y) -> std::optional<Rgb> {
        const double d = SegmentDistance(x + 0.5, y + 0.5, 15.0, 26.0, tipX, tipY);
        const double along =
            std::hypot(x + 0.5 - 15.0, y + 0.5 - 26.0) / std::hypot(tipX - 15.0, tipY - 26.0);
        return d < 2.6 * (1.0 - 0.8 * along) + 0.5
                   ? std::optional<Rgb>(Scale(Hex(0x3C8A2E), 0.7 + 0.5 * (1.0 - along)))
                   : std::nullopt;
      });
    }
    Foliage(p, 15, 22, 8, 6, Hex(0x347A28), 38);
    Over(p, [](int x, int y) -> std::optional<Rgb> {
      const double py = y + 0.5;
      if (py < 26 || py > 39) {
        return std::nullopt;
      }
      // Rim rows 26 to 28 at half-width 10, then the body narrowing 0.3 pixel per row from 9.
      const double half = py < 29 ? 10.0 : 9.0 - (py - 29.0) * 0.3;
      const double across = (x + 0.5 - 15.0) / half;
      if (std::abs(across) > 1.0) {
        return std::nullopt;
      }
      const Rgb clay = py < 29 ? Hex(0xC8683A) : Hex(0xB05A30);
      return Scale(clay, CylinderLight(across));
    });
  }));
  items.push_back(FlatItem(kBase + 28, 16, 26, [&](SamplePicture& p) {
    Over(p, [](int x, int y) -> std::optional<Rgb> {
      const double t = (y + 0.5) / 26.0;
      // Neck of half-width 4 above t 0.12, then a sine-shaped belly up to 7.5 wide; a stripe at t
      // 0.55.
      const double half =
          t < 0.12 ? 4.0 : 3.0 + 4.5 * std::sin(kPi * std::min(1.0, (t - 0.05) * 1.1));
      const double across = (x + 0.5 - 8.0) / half;
      if (std::abs(across) > 1.0) {
        return std::nullopt;
      }
      const bool stripe = std::abs(t - 0.55) < 0.04;
      return Scale(stripe ? Hex(0xE0C060) : Hex(0x2A4A9A), CylinderLight(across));
    });
  }));
  items.push_back(FlatItem(kBase + 29, 28, 26, [&](SamplePicture& p) {
    for (const double lx : {6.0, 21.0}) {
      Over(p, [&](int x, int y) -> std::optional<Rgb> {
        // Two legs 2.4 wide at x 6 and 21 from row 18 down.
        return std::abs(x + 0.5 - lx) < 1.2 && y >= 18 ? std::optional<Rgb>(iron) : std::nullopt;
      });
    }
    Over(p, [](int x, int y) -> std::optional<Rgb> {
      const double nx = (x + 0.5 - 14.0) / 13.0;
      const double ny = (y + 0.5 - 8.0) / 14.0;
      // Only rows at and below the centre row 8 are kept, forming the bowl under the rim ellipsoid
      // and contents.
      if (ny < 0 || nx * nx + ny * ny > 1.0) {
        return std::nullopt;
      }
      return Scale(Hex(0x303034), SphereLight(nx, ny - 0.5) + 0.1);
    });
    Ellipsoid(p, 14, 8, 13, 4, Hex(0x404044));
    Over(p, [](int x, int y) -> std::optional<Rgb> {
      const double nx = (x + 0.5 - 14.0) / 11.0;
      const double ny = (y + 0.5 - 8.0) / 3.0;
      return nx * nx + ny * ny <= 1.0 ? std::optional<Rgb>(Scale(Hex(0x4A8A2A), 0.9 + 0.2 * ny))
                                      : std::nullopt;
    });
  }));
  items.push_back(FlatItem(kBase + 30, 20, 72, [&](SamplePicture& p) {
    Over(p, [&](int x, int y) -> std::optional<Rgb> {
      const double px = x + 0.5;
      // Tested in order: base from row 66, pole from row 18, lantern rows 6 to 17 with frame and a
      // middle bar, triangular cap above.
      if (y >= 66 && std::abs(px - 10.0) < 5.0) {
        return Scale(iron, 0.9);
      }
      if (y >= 18 && std::abs(px - 10.0) < 1.6) {
        return Scale(iron, CylinderLight((px - 10.0) / 1.6));
      }
      if (y >= 6 && y < 18 && std::abs(px - 10.0) < 5.0) {
        const bool frame =
            std::abs(px - 10.0) > 4.0 || y == 6 || y == 17 || std::abs(px - 10.0) < 0.6;
        return frame ? iron : Mix(Hex(0xFFF0A0), Hex(0xE0A030), (y - 6) / 12.0);
      }
      if (y < 6 && InTriangle(px, y + 0.5, {{10.0, 0.0}, {16.0, 6.0}, {4.0, 6.0}})) {
        return Scale(iron, 0.8);
      }
      return std::nullopt;
    });
  }));
  items.push_back(FlatItem(kBase + 31, 30, 52, [&](SamplePicture& p) {
    Over(p, [&](int x, int y) -> std::optional<Rgb> {
      const double px = x + 0.5;
      // The post is tested first, so it shows over the board in its own columns.
      if (y >= 4 && std::abs(px - 15.0) < 2.0) {
        return Scale(darkWood, CylinderLight((px - 15.0) / 2.0));
      }
      if (y >= 8 && y < 22 && x >= 1 && x < 29) {
        const bool border = x == 1 || x == 28 || y == 8 || y == 21;
        return border ? Scale(darkWood, 0.7)
                      : Scale(Hex(0xB08858), 0.95 + 0.1 * Grain(x / 4, y, 39));
      }
      return std::nullopt;
    });
    // Drawn last, over the board.
    Caption(p, "INN", 3, 10, Hex(0x2A1408));
  }));
  items.push_back(IsoItem(kBase + 32, 20, 8, 14, [&](const Iso& iso) {
    iso.Box(6, 1, 0, 8, 6, 6, Shaded(iron));
    iso.Box(8, 2, 6, 4, 4, 3, Shaded(iron));
    iso.Box(0, 0, 9, 20, 8, 5, [&](Face face, double u, double) -> std::optional<Rgb> {
      // Wall faces darken toward u 0, held at 0.6 below u 3.6 and reaching full light at u 6.
      const double taper = face == Face::Top ? 1.0 : std::clamp(u / 6.0, 0.6, 1.0);
      return Scale(Hex(0x5A5A62), FaceLight(face) * taper);
    });
  }));
  items.push_back(IsoItem(kBase + 33, 24, 10, 10, [&](const Iso& iso) {
    const FaceShader planks = Boards(wood, 3.5, false, 40);
    iso.Box(0, 0, 0, 24, 10, 10, [&](Face face, double u, double v) -> std::optional<Rgb> {
      // A region of the top 1.5 units in from each edge gets a wavy tint; elsewhere planks.
      if (face == Face::Top && u > 1.5 && u < 22.5 && v > 1.5 && v < 8.5) {
        return Scale(Hex(0x3A6AAA), 0.9 + 0.2 * std::sin(u * 0.9 + v * 0.4));
      }
      return planks(face, u, v);
    });
  }));
  items.push_back(FlatItem(kBase + 34, 18, 22, [&](SamplePicture& p) {
    Ellipsoid(p, 9, 14, 8.5, 8, Hex(0xA08A5A), 41, 0.2);
    Over(p, [](int x, int y) -> std::optional<Rgb> {
      const double px = x + 0.5;
      // Neck widening upward from half-width 2 at row 5 to 4.5 at row 0, with a band at row 6.
      if (y < 6 && std::abs(px - 9.0) < 2.0 + (5 - y) * 0.5) {
        return Scale(Hex(0x8A764A), 0.9 + 0.1 * (px - 9.0) / 4.0);
      }
      return y == 6 && std::abs(px - 9.0) < 3.0 ? std::optional<Rgb>(Hex(0x5A3A1A)) : std::nullopt;
    });
  }));
  items.push_back(FlatItem(kBase + 35, 24, 80, [&](SamplePicture& p) {
    const Rgb marble = Hex(0xC8C4BC);
    Over(p, [&](int x, int y) -> std::optional<Rgb> {
      const double across = (x + 0.5 - 12.0) / 12.0;
      // Capital above row 6 and base from row 74 span the full 24 pixels; the shaft between is 16
      // wide.
      if (y < 6 || y >= 74) {
        return Scale(marble, CylinderLight(across) * (y < 6 ? 1.0 : 0.9));
      }
      const double shaft = (x + 0.5 - 12.0) / 8.0;
      if (std::abs(shaft) > 1.0) {
        return std::nullopt;
      }
      // shaft * 4 spans -4 to 4, so eight flutes darken across the shaft.
      const bool flute = std::fmod(shaft * 4.0 + 4.0, 1.0) < 0.18;
      return Scale(marble, CylinderLight(shaft) * (flute ? 0.8 : 1.0));
    });
  }));
  items.push_back(IsoItem(kBase + 36, 16, 16, 16, [&](const Iso& iso) {
    iso.Box(0, 0, 0, 16, 16, 16, [&](Face face, double u, double v) -> std::optional<Rgb> {
      // The seed differs per face so faces do not share a speckle pattern.
      const double speck =
          Grain(static_cast<int>(u), static_cast<int>(v), 42 + static_cast<uint32_t>(face));
      return Scale(Hex(0x7E7A74), FaceLight(face) * (0.85 + 0.25 * speck));
    });
  }));
  items.push_back(FlatItem(kBase + 37, 12, 30, [&](SamplePicture& p) {
    Over(p, [](int x, int y) -> std::optional<Rgb> {
      const double px = x + 0.5;
      // The centre slides 0.08 pixel right per row below row 12, slanting the shaft; a band at
      // rows 10 to 12 and a flame from row 11 sit on top.
      const double centre = 6.0 + (y - 12) * 0.08;
      return y >= 12 && std::abs(px - centre) < 1.5
                 ? std::optional<Rgb>(Scale(Hex(0x6A4224), CylinderLight((px - centre) / 1.5)))
                 : std::nullopt;
    });
    Over(p, [](int x, int y) -> std::optional<Rgb> {
      return y >= 10 && y < 13 && std::abs(x + 0.5 - 6.0) < 2.5 ? std::optional<Rgb>(Hex(0x3A3A3E))
                                                                : std::nullopt;
    });
    Flame(p, 6, 11, 10);
  }));
  items.push_back(IsoItem(kBase + 38, 30, 20, 1, [&](const Iso& iso) {
    iso.Box(0, 0, 0, 30, 20, 1, [&](Face face, double u, double v) -> std::optional<Rgb> {
      if (face != Face::Top) {
        return Scale(Hex(0x6A1A1A), FaceLight(face));
      }
      // Distance to the nearest edge of the top: under 2.5 plain border, to 4.5 a band alternating
      // every 2 units of u + v, inside that a diamond with half-widths 8 and 4 on a grained field.
      const double edge = std::min({u, v, 30.0 - u, 20.0 - v});
      if (edge < 2.5) {
        return Hex(0x6A1A1A);
      }
      if (edge < 4.5) {
        return Wrap(static_cast<int>(u + v), 4) < 2 ? Hex(0xD0A040) : Hex(0x2A2A5A);
      }
      const double diamond = std::abs(u - 15.0) / 8.0 + std::abs(v - 10.0) / 4.0;
      return diamond < 1.0 ? Hex(0xD0A040)
                           : Scale(Hex(0xA02828), 0.9 + 0.15 * Grain(static_cast<int>(u),
                                                                     static_cast<int>(v), 43));
    });
  }));
  items.push_back(IsoItem(kBase + 39, 20, 12, 12, [&](const Iso& iso) {
    iso.Box(0, 0, 0, 20, 12, 12, [&](Face face, double u, double v) -> std::optional<Rgb> {
      const double straw =
          Grain(static_cast<int>(u * 2), int(v / 3), 44 + static_cast<uint32_t>(face));
      // Twine lines at u 5 and 14 on the wall faces; straw grain is finer along u than along v.
      const bool twine = face != Face::Top && (std::abs(u - 5.0) < 0.8 || std::abs(u - 14.0) < 0.8);
      return twine ? Scale(Hex(0x6A5020), FaceLight(face))
                   : Scale(Hex(0xD8B850), FaceLight(face) * (0.8 + 0.3 * straw));
    });
  }));
  return items;
}
