/*
 * Helpers that build client-file bytes: the Put functions append, the At forms overwrite bytes
 * already present, and WriteBytes saves the result.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// Building the bytes of client files, numbers little-endian.
using Bytes = std::vector<uint8_t>;

void PutU8(Bytes& out, uint8_t value);
void PutU16(Bytes& out, uint16_t value);
void PutU32(Bytes& out, uint32_t value);
void PutU16At(Bytes& out, std::size_t at, uint16_t value);
void PutU32At(Bytes& out, std::size_t at, uint32_t value);

bool WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
