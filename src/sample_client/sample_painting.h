#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "sample_client/sample_pictures.h"

// The small painting kit the sample pictures are drawn with: colours,
// repeatable noise, pictures painted by a per-pixel shader, a few shapes and
// the isometric boxes of static items.
namespace sample_painting {

inline constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- colour

// 8-bit channels, kept as doubles while shading; clamped when stored.
struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

constexpr Rgb Hex(uint32_t rgb) {
  return {static_cast<double>((rgb >> 16) & 0xFF), static_cast<double>((rgb >> 8) & 0xFF),
          static_cast<double>(rgb & 0xFF)};
}

Rgb Scale(Rgb c, double k);
Rgb Mix(Rgb a, Rgb b, double t);
// Lighter towards the light (light +1), darker away from it (-1).
Rgb Bevel(Rgb c, double light, double strength);
// The nearest 15-bit client colour.
uint16_t ToClient(Rgb c);

// ---------------------------------------------------------------- noise

uint32_t Hash(int x, int y, uint32_t seed);
// One value in [0, 1) per pixel.
double Grain(int x, int y, uint32_t seed);
// value mod period, never negative.
int Wrap(int value, int period);
// Value noise on a lattice of `cell` pixels that repeats every `period`
// pixels (a multiple of `cell`), so textures cut to that size tile.
double SmoothNoise(double x, double y, int cell, int period, uint32_t seed);
// Octaves from `cell` down to 2 pixels, in [0, 1].
double Fractal(double x, double y, int cell, int period, uint32_t seed);
// Period for textures that never need to tile.
inline constexpr int kFree = 1024;

// ---------------------------------------------------------------- pictures

using Shader = std::function<std::optional<Rgb>(int x, int y)>;

int Width(const SamplePicture& picture);
int Height(const SamplePicture& picture);
SamplePicture Blank(int width, int height);
// Makes one pixel opaque in the colour; nothing outside the picture.
void Put(SamplePicture& picture, int x, int y, Rgb colour);
// Paints over the picture wherever the shader gives a colour.
void Over(SamplePicture& picture, const Shader& shade);
SamplePicture Paint(int width, int height, const Shader& shade);

// ---------------------------------------------------------------- shapes

bool InTriangle(double px, double py, std::initializer_list<std::pair<double, double>> corners);
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by);
// Light on a rounded surface at normalised offset (nx, ny) from its centre,
// lit from the top left.
double SphereLight(double nx, double ny);
// Light across an upright cylinder, `across` from -1 (left) to 1 (right).
double CylinderLight(double across);

// A shaded ellipsoid, optionally speckled.
void Ellipsoid(SamplePicture& picture, double cx, double cy, double rx, double ry, Rgb colour,
               uint32_t seed = 0, double grain = 0.0);
// A clump of leaves: an ellipse with a ragged edge and speckled light.
void Foliage(SamplePicture& picture, double cx, double cy, double rx, double ry, Rgb colour,
             uint32_t seed);
// An upright cylinder: centre column cx, lid centred at lidY, body `height`
// below it, radius `radius` (the lid is half as deep). The body shader gets
// the position across (-1 to 1) and down (0 to 1); the lid shader the
// offset from the lid's centre, normalised.
void Cylinder(SamplePicture& picture, double cx, double lidY, double height, double radius,
              const std::function<std::optional<Rgb>(double across, double down)>& body,
              const std::function<std::optional<Rgb>(double nx, double ny)>& lid);

enum class Face { Top, Front, Side };
// The colour of a box face at (u, v): on the top, u runs along the box's
// length and v along its depth; on the front and side, u runs along the face
// from its left end and v down from its top edge. Nothing leaves a hole.
using FaceShader = std::function<std::optional<Rgb>(Face face, double u, double v)>;

// How much light each face of a box gets.
double FaceLight(Face face);
// Every face in one colour, lit as FaceLight says.
FaceShader Shaded(Rgb colour);

// Static items are drawn in the client's projection: world x runs down and
// right, world y down and left, z up, one pixel a unit. (originX, originY)
// is where world (0, 0, 0) lands in the picture.
struct Iso {
  SamplePicture& picture;
  double originX = 0;
  double originY = 0;

  // A box from world (x, y, z) spanning a along x, b along y and h up; its
  // visible edges a little darker.
  void Box(double x, double y, double z, double a, double b, double h,
           const FaceShader& shade) const;
};

// ---------------------------------------------------------------- captions

int CaptionWidth(std::string_view text);
// The strokes of the readable text font's letters, without their outline.
void Caption(SamplePicture& picture, std::string_view text, int x, int y, Rgb ink);

}  // namespace sample_painting
