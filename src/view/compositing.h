#pragma once

#include <cstdint>

#include "view/view_state.h"

struct ClientData;
struct DecodedImage;
struct GumpPage;

// The mark colour of the selection frame and outlined handles: COLORREF 14,
// red 14, nearly black.
inline constexpr uint32_t kMarkColour = 0x0E0000;

// Everything one composition draws with.
struct DrawTarget {
  Surface& canvas;
  ClientData& data;
  const SystemColours& colours;
};

// Composes the canvas and hit map from the view's pages and colour: fill,
// background page (drawn, never hit), edited page (drawn and recorded).
void ComposePage(ViewState& view);

void DrawItems(const DrawTarget& target, const GumpPage& page, int originX, int originY,
               HitMap* hitMap, bool showButtonSelection);

void BlitMasked(Surface& canvas, const DecodedImage& image, int x, int y, int w, int h,
                bool inverted, HitMap* hitMap, uint32_t reference);
void BlitTiled(Surface& canvas, const DecodedImage& image, int x, int y, int w, int h,
               bool inverted, HitMap* hitMap, uint32_t reference);

// Writes the reference wherever the mask, repeated from (x, y), is opaque.
void MarkMask(HitMap& hitMap, const Surface& mask, int x, int y, int w, int h, uint32_t reference);
void MarkRect(HitMap& hitMap, int x, int y, int w, int h, uint32_t reference);

// The hit-map entry at a canvas point; NoItem outside the canvas.
uint32_t HitTestAt(const HitMap& hitMap, int x, int y);

// A canvas-sized hit map holding NoItem everywhere.
HitMap MakeHitMap();
