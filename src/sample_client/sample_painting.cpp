/*
 * Colour maths, noise, pixel buffers, shape tests and captions for procedurally painted sample
 * pictures. Colours stay as doubles until Put converts each pixel to the client's 16-bit form and
 * marks it opaque. Noise is a deterministic hash of integer coordinates; SmoothNoise and Fractal
 * build smooth fields from it that repeat over a period, so textures tile. Paint is Blank followed
 * by Over, and Over writes only the pixels a shader returns, so later drawing covers earlier
 * drawing and everything else keeps its previous state.
 */
#include "sample_client/sample_painting.h"

#include <algorithm>
#include <cmath>

#include "data/font_atlas.h"
#include "sample_client/font_writer.h"

namespace sample_painting {

namespace {

const ClientFont& CaptionFont() {
  // Built on first use and kept for every later caption.
  static const ClientFont font = ReadableFont();
  return font;
}

// Smoothstep: maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so noise cells join
// without creases.
double Smooth(double t) {
  return t * t * (3.0 - 2.0 * t);
}

}  // namespace

// ---------------------------------------------------------------- colour

Rgb Scale(Rgb c, double k) {
  return {c.r * k, c.g * k, c.b * k};
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// light is clamped to [-1, 1], so strength 0.35 scales the colour between 0.65 and 1.35.
Rgb Bevel(Rgb c, double light, double strength) {
  return Scale(c, 1.0 + strength * std::clamp(light, -1.0, 1.0));
}

uint16_t ToClient(Rgb c) {
  const auto channel = [](double v) {
    // Each channel is clamped to 0 to 255, then rounded onto 0 to 31: 128 becomes 15.56 and rounds
    // to 16.
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 255.0) * 31.0 / 255.0));
  };
  return static_cast<uint16_t>((channel(c.r) << kRedShift) | (channel(c.g) << kGreenShift) |
                               (channel(c.b) << kBlueShift));
}

// ---------------------------------------------------------------- noise

uint32_t Hash(int x, int y, uint32_t seed) {
  // Same inputs always give the same value, so every picture comes out identical on each run.
  uint32_t h = seed * 0x9E3779B9U;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6BU;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35U;
  h ^= h >> 16;
  h *= 0x7FEB352DU;
  h ^= h >> 15;
  h *= 0x846CA68BU;
  h ^= h >> 16;
  return h;
}

double Grain(int x, int y, uint32_t seed) {
  // Dividing by 2^32 puts the result in [0, 1).
  return Hash(x, y, seed) / 4294967296.0;
}

int Wrap(int value, int period) {
  // The double modulo gives a result in [0, period) for negative values too: Wrap(-1, 32) is 31.
  return ((value % period) + period) % period;
}

double SmoothNoise(double x, double y, int cell, int period, uint32_t seed) {
  // Lattice indices wrap at period / cell cells, so the field repeats every cells x cell px.
  // Example: period 32 and cell 8 give 4 cells, and at x 31 the right-hand lattice point wraps
  // from 4 to 0.
  const int cells = std::max(1, period / cell);
  const double fx = x / cell;
  const double fy = y / cell;
  const double ix = std::floor(fx);
  const double iy = std::floor(fy);
  const double tx = Smooth(fx - ix);
  const double ty = Smooth(fy - iy);
  const int x0 = Wrap(static_cast<int>(ix), cells);
  const int y0 = Wrap(static_cast<int>(iy), cells);
  const int x1 = (x0 + 1) % cells;
  const int y1 = (y0 + 1) % cells;
  // Bilinear blend of the four corner grains, weighted by the smoothed fractions.
  const double top = Grain(x0, y0, seed) + (Grain(x1, y0, seed) - Grain(x0, y0, seed)) * tx;
  const double bottom = Grain(x0, y1, seed) + (Grain(x1, y1, seed) - Grain(x0, y1, seed)) * tx;
  return top + (bottom - top) * ty;
}

double Fractal(double x, double y, int cell, int period, uint32_t seed) {
  double sum = 0;
  double total = 0;
  double weight = 1;
  // Octaves halve the cell down to 2 px and halve the weight each time; dividing by the total
  // keeps the result in [0, 1). Cell 16 uses cells 16, 8, 4 and 2 with total weight 1.875. Each
  // octave's seed is offset by its cell size.
  for (int c = cell; c >= 2; c /= 2) {
    sum += weight * SmoothNoise(x, y, c, period, seed + static_cast<uint32_t>(c));
    total += weight;
    weight *= 0.5;
  }
  return sum / total;
}

// ---------------------------------------------------------------- pictures

int Width(const SamplePicture& picture) {
  return static_cast<int>(picture.width);
}
int Height(const SamplePicture& picture) {
  return static_cast<int>(picture.height);
}

// Starts with every pixel zero and transparent.
SamplePicture Blank(int width, int height) {
  SamplePicture picture;
  picture.width = static_cast<uint32_t>(width);
  picture.height = static_cast<uint32_t>(height);
  picture.pixels.assign(picture.width * picture.height, 0);
  picture.opaque.assign(picture.width * picture.height, false);
  return picture;
}

void Put(SamplePicture& picture, int x, int y, Rgb colour) {
  // Pixels off the picture are ignored, so shapes may run past its edges.
  if (x < 0 || y < 0 || x >= Width(picture) || y >= Height(picture)) {
    return;
  }
  const std::size_t i = static_cast<std::size_t>(y) * picture.width + static_cast<std::size_t>(x);
  picture.pixels[i] = ToClient(colour);
  picture.opaque[i] = true;
}

// Scans every pixel once, row by row.
void Over(SamplePicture& picture, const Shader& shade) {
  for (int y = 0; y < Height(picture); ++y) {
    for (int x = 0; x < Width(picture); ++x) {
      if (const std::optional<Rgb> colour = shade(x, y)) {
        Put(picture, x, y, *colour);
      }
    }
  }
}

SamplePicture Paint(int width, int height, const Shader& shade) {
  SamplePicture picture = Blank(width, height);
  Over(picture, shade);
  return picture;
}

// ---------------------------------------------------------------- shapes

bool InTriangle(double px, double py, std::initializer_list<std::pair<double, double>> corners) {
  const auto* c = corners.begin();
  const auto side = [&](int i) {
    const auto& [ax, ay] = c[i];
    const auto& [bx, by] = c[(i + 1) % 3];
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  const double s0 = side(0);
  const double s1 = side(1);
  const double s2 = side(2);
  return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax;
  const double vy = by - ay;
  // t is the projection onto the segment, clamped to its ends, so past either end the distance is
  // to that endpoint.
  const double t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
  return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

double SphereLight(double nx, double ny) {
  // nz is the height of a unit sphere over (nx, ny), zero outside it; light comes from the top
  // left. The centre gives 0.8, the upper-left rim about 0.87 and the lower-right rim about 0.03.
  const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
  return 0.45 + 0.35 * nz - 0.3 * (nx + ny);
}

void Ellipsoid(SamplePicture& picture, double cx, double cy, double rx, double ry, Rgb colour,
               uint32_t seed, double grain) {
  Over(picture, [&](int x, int y) -> std::optional<Rgb> {
    const double nx = (x + 0.5 - cx) / rx;
    const double ny = (y + 0.5 - cy) / ry;
    if (nx * nx + ny * ny > 1.0) {
      return std::nullopt;
    }
    // Speckle is centred on zero with a total spread of grain.
    const double speckle = grain * (Grain(x, y, seed) - 0.5);
    return Scale(colour, SphereLight(nx, ny) + speckle);
  });
}

void Foliage(SamplePicture& picture, double cx, double cy, double rx, double ry, Rgb colour,
             uint32_t seed) {
  Over(picture, [&](int x, int y) -> std::optional<Rgb> {
    const double nx = (x + 0.5 - cx) / rx;
    const double ny = (y + 0.5 - cy) / ry;
    const double reach = nx * nx + ny * ny;
    // The cut-off radius is lowered by up to 35 percent per pixel, so the outline is ragged.
    if (reach > 1.0 - 0.35 * Grain(x, y, seed)) {
      return std::nullopt;
    }
    // Integer halving makes the leaf texture in 2 x 2 blocks.
    const double leaf = Grain(x / 2, y / 2, seed + 1);
    return Scale(colour, SphereLight(nx, ny) * (0.8 + 0.45 * leaf));
  });
}

// Top 1.08, front 0.86, anything else 0.66.
double FaceLight(Face face) {
  return face == Face::Top ? 1.08 : face == Face::Front ? 0.86 : 0.66;
}

FaceShader Shaded(Rgb colour) {
  // Ignores the face coordinates and shades each face flatly.
  return [colour](Face face, double, double) -> std::optional<Rgb> {
    return Scale(colour, FaceLight(face));
  };
}

void Iso::Box(double x, double y, double z, double a, double b, double h,
              const FaceShader& shade) const {
  // Projects at 2:1 (screen x = x - y, screen y = x + y - z); this is the top face's far corner.
  const double topX = originX + x - y;
  const double topY = originY + x + y - z - h;
  Over(picture, [&](int px, int py) -> std::optional<Rgb> {
    const double dx = px + 0.5 - topX;
    const double dy = py + 0.5 - topY;
    std::optional<Rgb> colour;
    bool edge = false;
    // Inverts the projection on the top face: a top point (s, t) lies at dx = s - t, dy = s + t.
    const double s = (dx + dy) / 2.0;
    const double t = (dy - dx) / 2.0;
    // The top face is tested first, so it covers the side faces wherever they overlap.
    if (s >= 0 && s <= a && t >= 0 && t <= b) {
      colour = shade(Face::Top, s, t);
      edge = s < 0.7 || t < 0.7 || a - s < 0.7 || b - t < 0.7;
    } else {
      // The front face hangs h px below the top's t = b edge, the lower-left one on screen; u runs
      // along it and v down.
      const double u = dx + b;
      const double v = dy - b - u;
      if (u >= 0 && u <= a && v >= 0 && v <= h) {
        colour = shade(Face::Front, u, v);
        edge = u < 1 || a - u < 1 || h - v < 1;
      } else {
        // The side face hangs below the s = a edge, the lower-right one; w counts from its t = b
        // end.
        const double w = dx - a + b;
        const double z2 = dy - a - b + w;
        if (w >= 0 && w <= b && z2 >= 0 && z2 <= h) {
          colour = shade(Face::Side, w, z2);
          edge = w < 1 || b - w < 1 || h - z2 < 1;
        }
      }
    }
    // Pixels near a face's outline are darkened to 72 percent.
    if (colour && edge) {
      colour = Scale(*colour, 0.72);
    }
    return colour;
  });
}

void Cylinder(SamplePicture& picture, double cx, double lidY, double height, double radius,
              const std::function<std::optional<Rgb>(double across, double down)>& body,
              const std::function<std::optional<Rgb>(double nx, double ny)>& lid) {
  // The lid and base are ellipses half as tall as they are wide.
  const double depth = radius / 2.0;
  Over(picture, [&](int x, int y) -> std::optional<Rgb> {
    const double nx = (x + 0.5 - cx) / radius;
    if (std::abs(nx) > 1.0) {
      return std::nullopt;
    }
    const double front = depth * std::sqrt(1.0 - nx * nx);
    const double py = y + 0.5;
    const double ly = (py - lidY) / depth;
    // The lid is tested first, so it covers the body.
    if (nx * nx + ly * ly <= 1.0) {
      return lid(nx, ly);
    }
    // The body runs from the lid's centre line down to the front curve of the base ellipse; down
    // is normalised by height + depth.
    if (py >= lidY && py <= lidY + height + front) {
      return body(nx, (py - lidY) / (height + depth));
    }
    return std::nullopt;
  });
}

double CylinderLight(double across) {
  // Brightest slightly left of centre, falling to 0.35 at the right edge and 0.75 at the left.
  return 0.55 + 0.45 * std::sqrt(std::max(0.0, 1.0 - across * across)) - 0.2 * across;
}

// ---------------------------------------------------------------- captions

int CaptionWidth(std::string_view text) {
  int width = 0;
  for (const char c : text) {
    // The glyph table starts at the space character, hence the -32.
    width += CaptionFont().glyphs[static_cast<unsigned char>(c) - 32U].width;
  }
  return width;
}

void Caption(SamplePicture& picture, std::string_view text, int x, int y, Rgb ink) {
  for (const char c : text) {
    FontGlyph glyph = CaptionFont().glyphs[static_cast<unsigned char>(c) - 32U];
    for (int gy = 0; gy < glyph.height; ++gy) {
      for (int gx = 0; gx < glyph.width; ++gx) {
        // Only glyph pixels equal to hueKeyValue are inked; the rest of the picture is left as it
        // was.
        if (glyph.at(gx, gy) == hueKeyValue) {
          Put(picture, x + gx, y + gy, ink);
        }
      }
    }
    // Advances by the glyph's width with no extra spacing, matching CaptionWidth.
    x += glyph.width;
  }
}

}  // namespace sample_painting
