#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "data/byte_source.h"

// Reads a ByteSource forward through a block of its own, so a decoder's many
// 2- and 4-byte reads cost no call into the source each. It never asks the
// source for bytes past its end: a take that the data cannot satisfy fails
// and leaves the decoder to stop where the data ends.
class BlockReader {
 public:
  explicit BlockReader(ByteSource& source) : source_(source) {}

  void Seek(uint64_t position) {
    if (position >= blockStart_ && position - blockStart_ <= end_) {
      at_ = static_cast<std::size_t>(position - blockStart_);
      return;
    }
    blockStart_ = position;
    at_ = 0;
    end_ = 0;
  }

  void Skip(uint64_t count) { Seek(blockStart_ + at_ + count); }

  // `count` (at most the block size) contiguous bytes, or nullptr when the
  // data ends first.
  const uint8_t* Take(std::size_t count) {
    if (end_ - at_ < count && !Refill(count)) {
      return nullptr;
    }
    const uint8_t* bytes = block_.data() + at_;
    at_ += count;
    return bytes;
  }

  // Up to `count` bytes (fewer only where the data ends), their number in `got`.
  const uint8_t* TakeUpTo(std::size_t count, std::size_t& got) {
    count = std::min(count, block_.size());
    if (end_ - at_ < count) {
      Refill(count);
    }
    got = std::min(count, end_ - at_);
    const uint8_t* bytes = block_.data() + at_;
    at_ += got;
    return bytes;
  }

  static constexpr std::size_t kBlockSize = 8192;

 private:
  // Moves the unread bytes to the front and reads on until `wanted` bytes
  // are there or the data ends.
  bool Refill(std::size_t wanted) {
    const std::size_t left = end_ - at_;
    std::memmove(block_.data(), block_.data() + at_, left);
    blockStart_ += at_;
    at_ = 0;
    end_ = left;
    const uint64_t next = blockStart_ + left;
    const uint64_t size = source_.size();
    const uint64_t available = next < size ? size - next : 0;
    const auto more = static_cast<std::size_t>(std::min<uint64_t>(block_.size() - left, available));
    if (more > 0) {
      source_.Seek(next);
      if (source_.Read(block_.data() + left, more)) {
        end_ += more;
      }
    }
    return end_ >= wanted;
  }

  ByteSource& source_;
  std::array<uint8_t, kBlockSize> block_;
  uint64_t blockStart_ = 0;  // stream position of block_[0]
  std::size_t at_ = 0;
  std::size_t end_ = 0;
};
