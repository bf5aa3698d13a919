/*
 * Reads and writes 16- and 32-bit little-endian values at any byte address, so file data loads the
 * same on every host.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Every number in the client's files is little-endian, whatever the machine.

inline uint16_t LoadU16(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline uint32_t LoadU32(const uint8_t* bytes) {
  // memcpy reads unaligned bytes without breaking aliasing rules; the bytes 01 02 03 04 give
  // 0x04030201 on either path.
  if constexpr (std::endian::native == std::endian::little) {
    uint32_t value = 0;
    std::memcpy(&value, bytes, 4);
    return value;
  } else {
    // Each byte is widened to uint32_t first, so the shift by 24 cannot reach the sign bit of an
    // int.
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  }
}

inline void StoreU16(uint8_t* bytes, uint16_t value) {
  bytes[0] = static_cast<uint8_t>(value & 0xFF);
  bytes[1] = static_cast<uint8_t>(value >> 8);
}

inline void StoreU32(uint8_t* bytes, uint32_t value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(bytes, &value, 4);
  } else {
    StoreU16(bytes, static_cast<uint16_t>(value & 0xFFFF));
    StoreU16(bytes + 2, static_cast<uint16_t>(value >> 16));
  }
}
