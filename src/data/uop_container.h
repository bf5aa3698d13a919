#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/byte_source.h"
#include "data/client_data.h"
#include "data/little_endian.h"

// The UOP containers newer clients keep their gumps and art in: a header, a
// chain of blocks of entries, and each entry's payload stored or
// zlib-compressed. Entries carry no id, only the hash of a name made from it.

// Bob Jenkins' lookup3 hashlittle2 over the lower-case name, the high half
// its second result and the low half its first.
uint64_t HashEntryName(std::string_view name);

// "build/gumpartlegacymul/%08u.tga" and "build/artlegacymul/%08u.tga".
std::string GumpEntryName(uint32_t id);
std::string ArtEntryName(uint32_t id);

// One entry of a container's tables, as the file has it.
struct ContainerEntry {
  int64_t dataOffset = 0;
  int32_t headerLength = 0;
  int32_t compressedSize = 0;
  int32_t decompressedSize = 0;
  uint64_t nameHash = 0;
  uint32_t dataHash = 0;
  uint16_t compression = 0;
};

// Every entry of the block chain in file order, empty slots left out; none
// when the header is damaged. The chain ends at a next offset of 0, a block
// that starts inside the header or past the end of the file, a block seen
// before, or after the entries that fit of a block running past the end.
std::vector<ContainerEntry> ReadContainerEntries(ByteSource& container);

enum class ContainerImages : uint8_t { Gumps, Art };

// Fills `index` (at least kImageSlots slots, more when higher ids are
// there) from the container's entries, keeping `container` for the sizes read
// on first need. Entries of an unknown compression, with data past the end
// of the file or a payload of 8 bytes or fewer are left out: those images
// are missing.
void LoadContainerIndex(ImageIndex& index, std::shared_ptr<ByteSource> container,
                        ContainerImages images);

// The whole payload of a container entry, inflated when compressed; nothing
// when it cannot be read or does not inflate to exactly its recorded size.
std::optional<std::vector<uint8_t>> ReadContainerPayload(ByteSource& container,
                                                         const ImageEntry& entry);

// Reads the width and height of a container entry from its payload's start
// into the entry, or marks them unreadable. A land tile's are known already.
void ReadEntrySize(ByteSource* container, const ImageEntry& entry);

// Decodes a container entry's payload with a .mul decoder: gump payloads lose
// their size prefix, which becomes the entry's width and height.
template <typename DecodeBuffers>
auto DecodeContainerEntry(ByteSource& container, const ImageEntry& entry,
                          DecodeBuffers decodeBuffers)
    -> decltype(decodeBuffers(container, entry)) {
  std::optional<std::vector<uint8_t>> payload = ReadContainerPayload(container, entry);
  if (!payload) {
    return std::nullopt;
  }
  ImageEntry mul;
  mul.length = static_cast<uint32_t>(payload->size());
  if (entry.layout == EntryLayout::GumpPayload) {
    const auto width = static_cast<int32_t>(LoadU32(payload->data()));
    const auto height = static_cast<int32_t>(LoadU32(payload->data() + 4));
    if (width <= 0 || height <= 0) {
      return std::nullopt;
    }
    mul.offset = kGumpPayloadSizeBytes;
    mul.length -= static_cast<uint32_t>(kGumpPayloadSizeBytes);
    mul.width = static_cast<uint32_t>(width);
    mul.height = static_cast<uint32_t>(height);
  }
  ByteSource source = ByteSource::FromBytes(std::move(*payload));
  return decodeBuffers(source, mul);
}
