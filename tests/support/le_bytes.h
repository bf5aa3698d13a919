#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Little-endian byte building for the small client files the tests write.
using Bytes = std::vector<uint8_t>;

void PutU8(Bytes& out, uint8_t value);
void PutU16(Bytes& out, uint16_t value);
void PutU32(Bytes& out, uint32_t value);
void PutU16At(Bytes& out, std::size_t at, uint16_t value);
void PutU32At(Bytes& out, std::size_t at, uint32_t value);

bool WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// A fresh, empty directory under the system's temporary folder, removed
// again when the object goes.
class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(const std::string& tag);
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};
