/*
 * Writes index records and verdata patch records as little-endian fixture bytes, and can start a
 * static item's data with its size header.
 */
#include "sample_client/index_writer.h"

// Each record takes 16 bytes: offset, length, then the two 16-bit extras.
void PutIndexRecord(Bytes& out, const IndexRecord& record) {
  PutU32(out, record.offset);
  PutU32(out, record.length);
  PutU16(out, record.extraLow);
  PutU16(out, record.extraHigh);
}

Bytes IndexFileBytes(const std::vector<IndexRecord>& records) {
  Bytes out;
  out.reserve(records.size() * kIndexRecordSize);
  for (const IndexRecord& record : records) {
    PutIndexRecord(out, record);
  }
  return out;
}

Bytes IndexFileBytes(uint32_t recordCount,
                     const std::vector<std::pair<uint32_t, IndexRecord>>& records) {
  // Unlisted ids keep the default record, marked missing; an id at or past recordCount throws
  // std::out_of_range, and a repeated id keeps its last record.
  std::vector<IndexRecord> all(recordCount);
  for (const auto& [id, record] : records) {
    all.at(id) = record;
  }
  return IndexFileBytes(all);
}

Bytes PatchFileBytes(const std::vector<PatchRecord>& records) {
  return PatchFileBytes(static_cast<uint32_t>(records.size()), records);
}

// The count is written as given, so it may disagree with the number of 20-byte records that
// follow.
Bytes PatchFileBytes(uint32_t count, const std::vector<PatchRecord>& records) {
  Bytes out;
  PutU32(out, count);
  for (const PatchRecord& record : records) {
    PutU32(out, record.fileId);
    PutU32(out, record.blockId);
    PutU32(out, record.offset);
    PutU32(out, record.length);
    PutU16(out, record.extraLow);
    PutU16(out, record.extraHigh);
  }
  return out;
}

uint32_t AppendStaticSizeHeader(Bytes& art, uint16_t width, uint16_t height) {
  // The offset is taken before appending, so it points at the header's first byte.
  const auto offset = static_cast<uint32_t>(art.size());
  PutU32(art, 0);
  PutU16(art, width);
  PutU16(art, height);
  return offset;
}
