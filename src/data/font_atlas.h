#pragma once

#include <array>
#include <cstdint>

#include "data/client_data.h"

// The 101 text hues as COLORREF values 0x00BBGGRR (red in the low byte),
// indexed by a text item's hue 0 to 100.
extern const std::array<uint32_t, kHueCount> textHues;

// The atlas of the client's text font (font 3 of fonts.mul) in one hue, built
// and cached on first use. nullptr for a hue above 100 or when fonts.mul does
// not hold a whole font 3. Every lookup renews the atlas's age. The atlas is
// owned by the cache and stays valid until the next sweep of the caches.
const FontAtlas* GetFontAtlas(ClientData& data, uint16_t hue);

// Gives the cached atlas as it is (age untouched) or builds and caches it
// with a fresh age. GetFontAtlas is the lookup to use.
const FontAtlas* BuildFontAtlas(ClientData& data, uint16_t hue);

// The number of whole fonts in the font file, read from its start.
uint32_t CountFonts(ByteSource& file);
