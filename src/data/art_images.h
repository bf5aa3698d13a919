#pragma once

#include <cstdint>
#include <optional>

#include "data/byte_source.h"
#include "data/client_data.h"
#include "data/gump_images.h"

inline constexpr uint32_t kLandTileSide = 44;
inline constexpr uint32_t kLandTileValues = 1012;
// Static items are at most 1023 x 1023; larger sizes mean a damaged header.
inline constexpr uint32_t kStaticSideLimit = 1024;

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
