/*
 * Implements the reader behind ByteSource. Open shares one FILE handle among readers made by
 * SecondReader, while FromBytes keeps all bytes in `buffer_`. Read copies through a window of up
 * to 64 KiB that Fill reloads, seeking first each time, so readers sharing a handle keep their own
 * positions. ReadAt skips the window and uses pread. A short Read zero-fills the rest and sets
 * `failed_`.
 */
#include "data/byte_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "data/little_endian.h"

namespace {
constexpr std::size_t kBlockSize = 64 * 1024;
}

// Assigning a fresh ByteSource first drops any earlier handle, buffer, position and failed flag,
// so a failed reopen leaves the source closed.
bool ByteSource::Open(const std::filesystem::path& path) {
  *this = ByteSource{};
  // Only a regular file (or a link to one) can be a client file: a folder of
  // the file's name would open on some systems and read as empty.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return false;
  }
  std::FILE* file = std::fopen(path.string().c_str(), "rb");
  if (file == nullptr) {
    return false;
  }
  file_ = std::shared_ptr<std::FILE>(file, FileCloser{});
  const auto bytes = std::filesystem::file_size(path, error);
  // If the size cannot be read it becomes 0, so the file opens but every read of it fails.
  size_ = error ? 0 : static_cast<uint64_t>(bytes);
  return true;
}

ByteSource ByteSource::FromBytes(std::vector<uint8_t> bytes) {
  ByteSource source;
  source.inMemory_ = true;
  source.size_ = bytes.size();
  source.buffer_ = std::move(bytes);
  return source;
}

ByteSource ByteSource::SecondReader() const {
  if (inMemory_) {
    return FromBytes(buffer_);
  }
  ByteSource reader;
  reader.file_ = file_;
  reader.size_ = size_;
  return reader;
}

bool ByteSource::Fill(uint64_t position) {
  // A memory source already holds every byte in its buffer, so a miss there means the position is
  // past the end.
  if (inMemory_ || !file_ || position >= size_) {
    return false;
  }
  // The last window is shorter: at position size-100 only 100 bytes are read.
  const auto wanted = static_cast<std::size_t>(std::min<uint64_t>(kBlockSize, size_ - position));
  buffer_.resize(wanted);
  if (std::fseek(file_.get(), static_cast<long>(position), SEEK_SET) != 0) {
    buffer_.clear();
    return false;
  }
  const std::size_t got = std::fread(buffer_.data(), 1, wanted, file_.get());
  buffer_.resize(got);
  bufferStart_ = position;
  return got > 0;
}

bool ByteSource::Read(void* destination, std::size_t count) {
  auto* out = static_cast<uint8_t*>(destination);
  std::size_t done = 0;
  while (done < count) {
    const uint64_t at = position_ + done;
    const bool inBuffer = at >= bufferStart_ && at < bufferStart_ + buffer_.size();
    if (!inBuffer && !Fill(at)) {
      break;
    }
    const auto offset = static_cast<std::size_t>(at - bufferStart_);
    const std::size_t take = std::min(count - done, buffer_.size() - offset);
    std::memcpy(out + done, buffer_.data() + offset, take);
    done += take;
  }
  // The position moves by the full count even on a short read, just as a Seek past the end would.
  position_ += count;
  if (done < count) {
    std::memset(out + done, 0, count - done);
    failed_ = true;
    return false;
  }
  return true;
}

bool ByteSource::ReadAt(uint64_t position, void* destination, std::size_t count) {
  // Written as a subtraction so that position + count cannot overflow.
  if (position > size_ || size_ - position < count) {
    return false;
  }
  if (count == 0) {
    return true;
  }
  if (inMemory_) {
    std::memcpy(destination, buffer_.data() + position, count);
    return true;
  }
  if (!file_) {
    return false;
  }
  // A positioned read leaves the stream's own position to the buffered
  // reads, which always seek first.
  auto* out = static_cast<uint8_t*>(destination);
  const int descriptor = fileno(file_.get());
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got =
        pread(descriptor, out + done, count - done, static_cast<off_t>(position + done));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    // A result of 0 means the file ended early, so the read fails rather than looping forever.
    if (got <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

uint8_t ByteSource::ReadU8() {
  uint8_t value = 0;
  Read(&value, 1);
  return value;
}

uint16_t ByteSource::ReadU16() {
  uint8_t bytes[2];
  Read(bytes, 2);
  return LoadU16(bytes);
}

uint32_t ByteSource::ReadU32() {
  uint8_t bytes[4];
  Read(bytes, 4);
  return LoadU32(bytes);
}
