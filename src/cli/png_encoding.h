#pragma once

#include <optional>
#include <string>

#include "raster/surface.h"

// The surface as the bytes of a PNG file (8-bit RGB, no alpha); nothing when
// the encoder fails. Needs no display and no application object.
std::optional<std::string> EncodePng(const Surface& surface);
