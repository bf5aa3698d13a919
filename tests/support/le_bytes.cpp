/*
 * Appends or overwrites little-endian integers in a byte vector and writes vectors to files.
 * 32-bit values are written as two 16-bit halves, low half first, so PutU32(out, 0x12345678)
 * appends 78 56 34 12.
 */
#include "support/le_bytes.h"

#include <atomic>
#include <chrono>
#include <fstream>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

void PutU8(Bytes& out, uint8_t value) {
  out.push_back(value);
}

void PutU16(Bytes& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(Bytes& out, uint32_t value) {
  PutU16(out, static_cast<uint16_t>(value & 0xFFFF));
  PutU16(out, static_cast<uint16_t>(value >> 16));
}

// Overwrites only and never grows the vector; at() throws std::out_of_range when at + 1 is past
// the end.
void PutU16At(Bytes& out, std::size_t at, uint16_t value) {
  out.at(at) = static_cast<uint8_t>(value & 0xFF);
  out.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

void PutU32At(Bytes& out, std::size_t at, uint32_t value) {
  PutU16At(out, at, static_cast<uint16_t>(value & 0xFFFF));
  PutU16At(out, at + 2, static_cast<uint16_t>(value >> 16));
}

bool WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // The stream's state after the write, false if opening or writing failed. An existing file is
  // truncated first.
  return static_cast<bool>(out);
}

TemporaryDirectory::TemporaryDirectory(const std::string& tag) {
  // The name joins the tag, the process id (0 where getpid is unavailable), a steady-clock count
  // and a process-wide counter, so two directories made in the same tick still differ. remove_all
  // clears any leftover of that name before creating it.
  static std::atomic<unsigned> sequence{0};
  long process = 0;
#if defined(__unix__) || defined(__APPLE__)
  process = static_cast<long>(::getpid());
#endif
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  path_ = std::filesystem::temp_directory_path() /
          ("morvane-" + tag + "-" + std::to_string(process) + "-" + std::to_string(stamp) + "-" +
           std::to_string(sequence++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code error;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, error);
}
