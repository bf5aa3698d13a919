#include "data/client_data.h"

const ImageEntry* FindImageEntry(const ImageIndex& index, uint32_t id) {
  if (id >= index.size() || !index[id].has_value()) {
    return nullptr;
  }
  return &*index[id];
}
