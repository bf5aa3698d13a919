#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "raster/raster_ops.h"
#include "raster/surface.h"
#include "view/html_layout.h"

struct ClientData;
struct HueRecord;

// A rectangle of the canvas text is cut to: left and top included, right and
// bottom excluded.
struct TextClip {
  Coord left = 0;
  Coord top = 0;
  Coord right = 0;
  Coord bottom = 0;
};

// The colour client text of hue H takes: colour 30 of record H of hues.mul,
// near-black for a record the file lacks. Nothing without hues.mul.
std::optional<uint32_t> ClientTextColour(const ClientData& data, int32_t hue);

// Whether texts are drawn as the client draws them: asked for, and both
// files it needs are there.
bool ClientTextAvailable(const ClientData& data, bool wanted);

// Which of the designer's 101 text hues fonts.mul text of an RGB colour is
// drawn in: the nearest by the sum of squared channel differences.
uint16_t NearestTextHue(uint32_t colour);

// Draws an HTML area's text from (x, y), wrapped to `width` and cut to `clip`:
// with unifont1.mul in the colours of the text when `clientText`, else with
// the text font of fonts.mul in the text hue nearest each colour.
void DrawHtmlText(Surface& canvas, ClientData& data, bool clientText, std::u32string_view text,
                  Coord x, Coord y, int width, uint32_t colour, bool inverted,
                  const TextClip& clip);
