#pragma once

#include <cstdint>
#include <optional>

#include "data/client_data.h"
#include "document/document.h"

// The size an index table records for an id, as an item takes it; nothing
// for an empty slot.
std::optional<ImageSize> IndexedImageSize(const ImageIndex& index, uint32_t id);
