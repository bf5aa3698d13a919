#pragma once

#include <cstdint>
#include <optional>

#include "data/byte_source.h"
#include "data/client_data.h"
#include "data/gump_images.h"

// Row `row` of a land tile's diamond: its first column and its pixel count.
constexpr uint32_t LandRowStart(uint32_t row) {
  return row < kLandTileSide / 2 ? kLandTileSide / 2 - 1 - row : row - kLandTileSide / 2;
}
constexpr uint32_t LandRowLength(uint32_t row) {
  return row < kLandTileSide / 2 ? 2 * row + 2 : 2 * kLandTileSide - 2 * row;
}

// The 44 x 44 diamond of a land tile: every diamond pixel opaque, the rest
// transparent. The mask holds one byte per pixel, 1 transparent, 0 opaque.
// None only for a missing entry; data that ends early leaves the pixels it
// did not reach transparent.
std::optional<ImageBuffers> DecodeLandTileBuffers(ByteSource& source, const ImageEntry& entry);

// A run-length static item; its size comes from the header of its data. The
// mask holds 4 bytes per pixel: (255, 255, 255, 0) transparent, (0, 0, 0, 0)
// opaque. None for a missing entry, or a width or height outside 1..1023.
std::optional<ImageBuffers> DecodeStaticItemBuffers(ByteSource& source, const ImageEntry& entry);

// The cached image of an art id below 16384 (land tile) or from 16384 up
// (static item), decoding it on first use; they leave `age` alone.
const DecodedImage* DecodeLandTile(ClientData& data, uint32_t id);
const DecodedImage* DecodeStaticItem(ClientData& data, uint32_t id);

// The image of any art id, marked as just used (`age` 255); nullptr when the
// id has none. Valid until the next sweep of the caches.
const DecodedImage* GetArtImage(ClientData& data, uint32_t id);
