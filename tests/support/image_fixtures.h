#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/client_data.h"

// Pictures drawn as text rows for pixel-exact view tests: '.' is transparent,
// any other character opaque in the colour the palette gives it.
using Picture = std::vector<std::string>;

// Colours (0x00RRGGBB) of the picture characters used across the view tests.
const std::map<char, uint32_t>& PictureColours();
uint32_t PictureColour(char c);

DecodedImage MakeDecodedImage(const Picture& picture);

// Puts an image into the index and the cache, as if decoded from the files.
void PutGumpImage(ClientData& data, uint32_t id, const Picture& picture);
void PutArtImage(ClientData& data, uint32_t id, const Picture& picture);
// An index entry whose image cannot be decoded (nothing in the cache, no data).
void PutUndecodableGump(ClientData& data, uint32_t id, uint32_t width, uint32_t height);

// A font atlas of one hue whose glyph for character code c is glyphs[c],
// the other glyphs being 0 x 0.
void PutFontAtlas(ClientData& data, uint16_t hue, const std::map<char, Picture>& glyphs);
