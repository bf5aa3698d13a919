// LoadIndexes on arbitrary files. The input starts with three 16-bit lengths
// (little-endian): the bytes of artidx.mul, gumpidx.mul and verdata.mul that
// follow in that order; whatever remains is art.mul. A length beyond the
// input takes what is left.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/client_data.h"
#include "data/little_endian.h"

namespace {

std::vector<uint8_t> Take(const uint8_t*& data, std::size_t& size, std::size_t wanted) {
  const std::size_t count = std::min(wanted, size);
  std::vector<uint8_t> bytes(data, data + count);
  data += count;
  size -= count;
  return bytes;
}

std::size_t Length(const uint8_t*& data, std::size_t& size) {
  const std::vector<uint8_t> bytes = Take(data, size, 2);
  return bytes.size() == 2 ? std::size_t{LoadU16(bytes.data())} : 0;
}

// Loading must not invent entries: an entry that did not come from a patch
// exists only for a real offset, and a land tile is always 44 square. Kept
// out of the coverage feedback, which would only slow every run down.
__attribute__((no_sanitize("coverage"))) void CheckEntries(const ImageIndex& index, bool art) {
  for (uint32_t id = 0; id < index.size(); ++id) {
    if (!index[id].has_value() || index[id]->patched != 0) {
      continue;
    }
    const ImageEntry& entry = *index[id];
    if (entry.offset == kMissingOffset) {
      __builtin_trap();
    }
    if (art && id < kFirstStaticArtId && (entry.width != 44 || entry.height != 44)) {
      __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::size_t artIndexLength = Length(data, size);
  const std::size_t gumpIndexLength = Length(data, size);
  const std::size_t patchLength = Length(data, size);
  ByteSource artIndex = ByteSource::FromBytes(Take(data, size, artIndexLength));
  ByteSource gumpIndex = ByteSource::FromBytes(Take(data, size, gumpIndexLength));

  static ClientData client;
  client.patchFile = ByteSource::FromBytes(Take(data, size, patchLength));
  client.artFile = ByteSource::FromBytes(Take(data, size, size));
  LoadIndexes(client, artIndex, gumpIndex);

  CheckEntries(client.gumpIndex, false);
  CheckEntries(client.artIndex, true);
  return 0;
}
