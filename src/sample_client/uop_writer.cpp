/*
 * Writes UOP containers in memory: a fixed header padded out to the first block, then blocks of
 * entry tables, each followed by its entries' bytes. WriteContainer fills each 34-byte entry after
 * appending that entry's data. It chains blocks by patching the previous block's next-block field,
 * and it reports the offsets it used.
 */
#include "sample_client/uop_writer.h"

#include <zlib.h>

#include <algorithm>

#include "data/uop_container.h"

namespace {

void PutU64(Bytes& out, uint64_t value) {
  PutU32(out, static_cast<uint32_t>(value & 0xFFFFFFFF));
  PutU32(out, static_cast<uint32_t>(value >> 32));
}

void PutU64At(Bytes& out, std::size_t at, uint64_t value) {
  PutU32At(out, at, static_cast<uint32_t>(value & 0xFFFFFFFF));
  PutU32At(out, at + 4, static_cast<uint32_t>(value >> 32));
}

// The buffer is sized by compressBound and then cut to the length compress2 wrote; a failed
// compression yields an empty payload.
Bytes Deflate(const Bytes& payload) {
  uLongf size = compressBound(static_cast<uLong>(payload.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, payload.data(), static_cast<uLong>(payload.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

// Version 4's header before each payload: 3, 8 and a fixed FILETIME.
Bytes EntryHeader() {
  Bytes header;
  PutU16(header, 3);
  PutU16(header, 8);
  PutU64(header, 0x01D0'0000'0000'0000);
  return header;
}

constexpr std::size_t kVersion5FirstBlock = 0x200;

}  // namespace

Bytes GumpPayload(uint32_t width, uint32_t height, const Bytes& gumpData) {
  Bytes payload;
  PutU32(payload, width);
  PutU32(payload, height);
  payload.insert(payload.end(), gumpData.begin(), gumpData.end());
  return payload;
}

ContainerFile WriteContainer(uint32_t version, const std::vector<ContainerImage>& images) {
  const std::size_t capacity = version == 4 ? 100 : 1000;
  const Bytes entryHeader = version == 4 ? EntryHeader() : Bytes{};
  const auto headerHash = static_cast<uint32_t>(
      adler32(adler32(0, nullptr, 0), entryHeader.data(), static_cast<uInt>(entryHeader.size())));
  // Version 4's first block follows the header directly; version 5's starts at 0x200, and the
  // header bytes in between are left zero.
  const std::size_t firstBlock = version == 4 ? kContainerHeaderSize : kVersion5FirstBlock;

  ContainerFile file;
  Bytes& out = file.bytes;
  PutU32(out, kContainerMagic);
  PutU32(out, version);
  PutU32(out, kContainerSignature);
  PutU64(out, firstBlock);
  PutU32(out, static_cast<uint32_t>(capacity));
  PutU32(out, static_cast<uint32_t>(images.size()));
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, 0);
  out.resize(firstBlock, 0);

  // Images are cut into blocks of capacity entries: 250 version-4 images make blocks of 100, 100
  // and 50.
  for (std::size_t first = 0; first < images.size(); first += capacity) {
    const std::size_t count = std::min(capacity, images.size() - first);
    const std::size_t block = out.size();
    // A block's next-block field sits 4 bytes in, after the count, and stays 0 on the last block.
    if (!file.blocks.empty()) {
      PutU64At(out, static_cast<std::size_t>(file.blocks.back()) + 4, block);
    }
    file.blocks.push_back(block);
    PutU32(out, static_cast<uint32_t>(count));
    PutU64(out, 0);
    const std::size_t table = out.size();
    out.resize(table + count * kContainerEntrySize, 0);
    for (std::size_t k = 0; k < count; ++k) {
      const ContainerImage& image = images[first + k];
      const std::size_t at = table + k * kContainerEntrySize;
      file.entries.push_back(at);
      // An unnamed image keeps its zeroed entry, but its offset is still listed in file.entries.
      if (image.name.empty()) {
        continue;
      }
      const Bytes stored =
          image.compression == kCompressionZlib ? Deflate(image.payload) : image.payload;
      const std::size_t dataOffset = out.size();
      out.insert(out.end(), entryHeader.begin(), entryHeader.end());
      out.insert(out.end(), stored.begin(), stored.end());
      // Entry layout: data offset, header size, stored size, payload size before compression, name
      // hash, header hash and compression flag, 34 bytes in all.
      PutU64At(out, at, dataOffset);
      PutU32At(out, at + 8, static_cast<uint32_t>(entryHeader.size()));
      PutU32At(out, at + 12, static_cast<uint32_t>(stored.size()));
      PutU32At(out, at + 16, static_cast<uint32_t>(image.payload.size()));
      PutU64At(out, at + 20, HashEntryName(image.name));
      PutU32At(out, at + 28, headerHash);
      PutU16At(out, at + 32, image.compression);
    }
  }
  return file;
}
