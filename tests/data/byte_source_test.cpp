#include "data/byte_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "sample_client/le_bytes.h"
#include "support/temporary_directory.h"

namespace {

Bytes Pattern(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t n = 0; n < size; ++n) {
    bytes[n] = static_cast<uint8_t>(n * 7 + n / 251);
  }
  return bytes;
}

// `count` bytes read at `at` with buffered reads, or through ReadAt.
Bytes Buffered(ByteSource& source, uint64_t at, std::size_t count) {
  Bytes out(count);
  source.Seek(at);
  EXPECT_TRUE(source.Read(out.data(), count)) << at;
  return out;
}

Bytes Positioned(ByteSource& source, uint64_t at, std::size_t count) {
  Bytes out(count);
  EXPECT_TRUE(source.ReadAt(at, out.data(), count)) << at;
  return out;
}

Bytes Slice(const Bytes& bytes, std::size_t at, std::size_t count) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
               bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
}

// Two readers of one open file: whatever one reads, and wherever, the other
// still reads the bytes where it reads, buffered or not, and goes on reading
// after the first is gone.
TEST(ByteSourceSecondReader, SharesTheFileWithoutDisturbingTheFirst) {
  TemporaryDirectory directory("byte-source");
  const Bytes bytes = Pattern(300000);
  ASSERT_TRUE(WriteBytes(directory.path() / "data.bin", bytes));
  ByteSource first;
  ASSERT_TRUE(first.Open(directory.path() / "data.bin"));
  ByteSource second = first.SecondReader();
  EXPECT_TRUE(second.isOpen());
  EXPECT_EQ(second.size(), bytes.size());

  EXPECT_EQ(Buffered(first, 100, 4), Slice(bytes, 100, 4));
  EXPECT_EQ(Positioned(second, 250000, 9), Slice(bytes, 250000, 9));
  EXPECT_EQ(Buffered(second, 70000, 5), Slice(bytes, 70000, 5));
  EXPECT_EQ(Positioned(first, 3, 2), Slice(bytes, 3, 2));
  // From the first reader's buffer, then past it.
  std::array<uint8_t, 4> next{};
  ASSERT_TRUE(first.Read(next.data(), next.size()));
  EXPECT_EQ(Bytes(next.begin(), next.end()), Slice(bytes, 104, 4));
  EXPECT_EQ(Buffered(first, 200000, 6), Slice(bytes, 200000, 6));
  EXPECT_EQ(Buffered(second, 70005, 3), Slice(bytes, 70005, 3));
  // Reads past the end fail on either.
  std::array<uint8_t, 8> past{};
  EXPECT_FALSE(second.ReadAt(bytes.size() - 4, past.data(), past.size()));

  first = ByteSource{};
  EXPECT_EQ(Positioned(second, 10, 7), Slice(bytes, 10, 7));
  EXPECT_EQ(Buffered(second, 299990, 10), Slice(bytes, 299990, 10));
}

TEST(ByteSourceSecondReader, OfBytesInMemoryReadsACopy) {
  const Bytes bytes = Pattern(1000);
  ByteSource first = ByteSource::FromBytes(bytes);
  ByteSource second = first.SecondReader();
  first = ByteSource{};
  EXPECT_EQ(second.size(), bytes.size());
  EXPECT_EQ(Positioned(second, 990, 10), Slice(bytes, 990, 10));
  EXPECT_EQ(Buffered(second, 0, 20), Slice(bytes, 0, 20));
}

}  // namespace
