#pragma once

#include <cstdint>

#include "data/client_data.h"
#include "data/hues.h"

// Hued copies of gump and art images. Hueing a picture costs a pass over its
// pixels, too much to repeat for every composition while an item is dragged,
// so each copy is made once per image, hue record and mode and then kept
// like the plain images: every lookup renews its age, the sweeps of
// AgeImageCaches free it when unused.

enum class HuedSource : uint8_t { Gump, Art };

// The key of one hued copy in ClientData::huedImageCache.
uint64_t HuedImageKey(HuedSource source, uint32_t id, uint32_t record, HueMode mode);

// The image of `id` hued with record `record` of data.hues, marked as just
// used (age 255). The plain image when the client has no hues.mul or no such
// record; nullptr when the id has no image. Valid until the next sweep.
const DecodedImage* GetHuedImage(ClientData& data, HuedSource source, uint32_t id, uint32_t record,
                                 HueMode mode);
