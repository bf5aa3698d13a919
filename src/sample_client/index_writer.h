#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "data/client_formats.h"
#include "sample_client/le_bytes.h"

// Writers of the client's index files and of verdata.mul for fixtures. A
// short or cut file is any of these with `resize` applied.

struct IndexRecord {
  uint32_t offset = kMissingOffset;
  uint32_t length = 0;
  uint16_t extraLow = 0;   // gump height
  uint16_t extraHigh = 0;  // gump width
};

void PutIndexRecord(Bytes& out, const IndexRecord& record);

// The records in order, record n describing image n.
Bytes IndexFileBytes(const std::vector<IndexRecord>& records);

// `recordCount` records, all empty (offset 0xFFFFFFFF) but the numbered ones.
Bytes IndexFileBytes(uint32_t recordCount,
                     const std::vector<std::pair<uint32_t, IndexRecord>>& records);

struct PatchRecord {
  uint32_t fileId = 0;
  uint32_t blockId = 0;
  uint32_t offset = 0;
  uint32_t length = 0;
  uint16_t extraLow = 0;   // height
  uint16_t extraHigh = 0;  // width
};

// verdata.mul holding the records, its count saying how many there are.
Bytes PatchFileBytes(const std::vector<PatchRecord>& records);

// verdata.mul whose count says `count`, whatever the records present.
Bytes PatchFileBytes(uint32_t count, const std::vector<PatchRecord>& records);

// Appends the first 8 bytes of a static item's data (an unused header, then
// width and height) and gives the offset they start at.
uint32_t AppendStaticSizeHeader(Bytes& art, uint16_t width, uint16_t height);
