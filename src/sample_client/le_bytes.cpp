/*
 * Appends or overwrites little-endian numbers in a byte vector and writes a finished vector to a
 * file.
 */
#include "sample_client/le_bytes.h"

#include <fstream>

#include "data/little_endian.h"

void PutU8(Bytes& out, uint8_t value) {
  out.push_back(value);
}

void PutU16(Bytes& out, uint16_t value) {
  // Grows the vector first, then stores into its last two bytes.
  out.resize(out.size() + 2);
  StoreU16(out.data() + out.size() - 2, value);
}

void PutU32(Bytes& out, uint32_t value) {
  out.resize(out.size() + 4);
  StoreU32(out.data() + out.size() - 4, value);
}

void PutU16At(Bytes& out, std::size_t at, uint16_t value) {
  // The at() check is on the value's last byte, so a write that would pass the end throws
  // std::out_of_range instead of growing the vector.
  StoreU16(&out.at(at + 1) - 1, value);
}

void PutU32At(Bytes& out, std::size_t at, uint32_t value) {
  StoreU32(&out.at(at + 3) - 3, value);
}

bool WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // False if the file could not be opened or the write failed.
  return static_cast<bool>(out);
}
