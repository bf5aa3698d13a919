#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

// A bounded little-endian reader over one client file (or bytes in memory).
// A read past the end gives zeros for the missing bytes and sets the
// `failed` flag; nothing is ever read outside the source's bytes. Reads are
// served from a block buffer, so the many small reads of a decoder cost no
// system call each.
class ByteSource {
 public:
  ByteSource() = default;
  ByteSource(ByteSource&&) noexcept = default;
  ByteSource& operator=(ByteSource&&) noexcept = default;

  // Opens the file read-only; false when it cannot be opened or is no
  // regular file (a folder, say).
  bool Open(const std::filesystem::path& path);
  static ByteSource FromBytes(std::vector<uint8_t> bytes);

  // Another reader of the same bytes, with its own position and buffer. A
  // file is not opened again: the two share its handle, and since every read
  // says where it reads, neither disturbs the other. Bytes in memory are
  // copied.
  ByteSource SecondReader() const;

  bool isOpen() const { return file_ != nullptr || inMemory_; }
  uint64_t size() const { return size_; }
  uint64_t position() const { return position_; }
  bool failed() const { return failed_; }
  void ClearFailed() { failed_ = false; }

  // Positions the source; a position past the end makes the next read fail.
  void Seek(uint64_t position) { position_ = position; }
  void Skip(uint64_t count) { position_ += count; }

  // Copies `count` bytes; returns false (and sets `failed`) when fewer were
  // available, the missing bytes being zero.
  bool Read(void* destination, std::size_t count);
  // Copies `count` bytes at `position` past the block buffer, for large reads
  // made once, in one system call; false (and nothing else changed) when they
  // are not all there.
  bool ReadAt(uint64_t position, void* destination, std::size_t count);

  uint8_t ReadU8();
  uint16_t ReadU16();
  uint32_t ReadU32();

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  bool Fill(uint64_t position);

  std::shared_ptr<std::FILE> file_;
  bool inMemory_ = false;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
  bool failed_ = false;
  // For a file: a window of its bytes starting at bufferStart_. For memory:
  // all of them, with bufferStart_ 0.
  std::vector<uint8_t> buffer_;
  uint64_t bufferStart_ = 0;
};
