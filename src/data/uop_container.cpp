#include "data/uop_container.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>
#include <utility>

namespace {

uint64_t LoadU64(const uint8_t* bytes) {
  return uint64_t{LoadU32(bytes)} | (uint64_t{LoadU32(bytes + 4)} << 32);
}

constexpr uint32_t Rotate(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

// lookup3's mixing of each 12-byte chunk but the last.
inline void Mix(uint32_t& a, uint32_t& b, uint32_t& c) {
  a -= c;
  a ^= Rotate(c, 4);
  c += b;
  b -= a;
  b ^= Rotate(a, 6);
  a += c;
  c -= b;
  c ^= Rotate(b, 8);
  b += a;
  a -= c;
  a ^= Rotate(c, 16);
  c += b;
  b -= a;
  b ^= Rotate(a, 19);
  a += c;
  c -= b;
  c ^= Rotate(b, 4);
  b += a;
}

inline void Final(uint32_t& a, uint32_t& b, uint32_t& c) {
  c ^= b;
  c -= Rotate(b, 14);
  a ^= c;
  a -= Rotate(c, 11);
  b ^= a;
  b -= Rotate(a, 25);
  c ^= b;
  c -= Rotate(b, 16);
  a ^= c;
  a -= Rotate(c, 4);
  b ^= a;
  b -= Rotate(a, 14);
  c ^= b;
  c -= Rotate(b, 24);
}

uint32_t Word(const uint8_t* bytes, std::size_t count) {
  uint32_t word = 0;
  for (std::size_t i = 0; i < count; ++i) {
    word |= uint32_t{bytes[i]} << (8 * i);
  }
  return word;
}

// hashlittle2 with both seeds 0, over bytes already in lower case.
uint64_t HashBytes(const uint8_t* key, std::size_t length) {
  uint32_t a = 0xDEADBEEF + static_cast<uint32_t>(length);
  uint32_t b = a;
  uint32_t c = a;
  while (length > 12) {
    a += LoadU32(key);
    b += LoadU32(key + 4);
    c += LoadU32(key + 8);
    Mix(a, b, c);
    length -= 12;
    key += 12;
  }
  if (length == 0) {
    return (uint64_t{b} << 32) | c;
  }
  a += Word(key, std::min<std::size_t>(length, 4));
  if (length > 4) {
    b += Word(key + 4, std::min<std::size_t>(length - 4, 4));
  }
  if (length > 8) {
    c += Word(key + 8, length - 8);
  }
  Final(a, b, c);
  return (uint64_t{b} << 32) | c;
}

constexpr std::string_view kGumpNamePrefix = "build/gumpartlegacymul/";
constexpr std::string_view kArtNamePrefix = "build/artlegacymul/";
constexpr std::string_view kNameSuffix = ".tga";

// Names of consecutive ids built in place, without formatting each anew.
class EntryNames {
 public:
  EntryNames(std::string_view prefix, std::size_t digits) : digits_(digits) {
    name_.assign(prefix);
    digitsAt_ = name_.size();
    name_.append(digits, '0');
    name_.append(kNameSuffix);
  }

  void Set(uint32_t id) {
    for (std::size_t i = digits_; i > 0; --i) {
      name_[digitsAt_ + i - 1] = static_cast<char>('0' + id % 10);
      id /= 10;
    }
  }

  uint64_t Hash() const {
    return HashBytes(reinterpret_cast<const uint8_t*>(name_.data()), name_.size());
  }

  const std::string& Name() const { return name_; }

 private:
  std::size_t digits_;
  std::size_t digitsAt_ = 0;
  std::string name_;
};

// Name hash to entry, open addressing: the hashes are already well mixed.
class HashTable {
 public:
  explicit HashTable(std::size_t count) {
    std::size_t capacity = 16;
    while (capacity < 2 * count) {
      capacity *= 2;
    }
    keys_.assign(capacity, 0);
    values_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
  }

  // False when the hash is there already (the first entry keeps it).
  bool Insert(uint64_t hash, uint32_t value) {
    for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
      if (values_[slot] == kEmpty) {
        keys_[slot] = hash;
        values_[slot] = value;
        return true;
      }
      if (keys_[slot] == hash) {
        return false;
      }
    }
  }

  // The entry of a hash, once: a second lookup of the same hash finds none.
  std::optional<uint32_t> Take(uint64_t hash) {
    for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
      if (values_[slot] == kEmpty) {
        return std::nullopt;
      }
      if (keys_[slot] == hash) {
        const uint32_t value = values_[slot];
        if (value == kTaken) {
          return std::nullopt;
        }
        values_[slot] = kTaken;
        return value;
      }
    }
  }

 private:
  static constexpr uint32_t kEmpty = 0xFFFFFFFF;
  static constexpr uint32_t kTaken = 0xFFFFFFFE;
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> values_;
  std::size_t mask_ = 0;
};

// The index entry of a container entry, or nothing when its image is missing.
std::optional<ImageEntry> IndexEntry(const ContainerEntry& from, uint64_t fileSize,
                                     ContainerImages images) {
  if (from.dataOffset <= 0 || from.headerLength < 0 || from.compressedSize <= 0) {
    return std::nullopt;
  }
  const auto start =
      static_cast<uint64_t>(from.dataOffset) + static_cast<uint32_t>(from.headerLength);
  const auto length = static_cast<uint32_t>(from.compressedSize);
  if (start > fileSize || fileSize - start < length) {
    return std::nullopt;
  }
  ImageEntry entry;
  entry.offset = start;
  entry.length = length;
  entry.compression = from.compression;
  if (from.compression == kCompressionStored) {
    entry.unpackedLength = length;
  } else if (from.compression == kCompressionZlib && from.decompressedSize > 0) {
    entry.unpackedLength = static_cast<uint32_t>(from.decompressedSize);
  } else {
    return std::nullopt;
  }
  if (entry.unpackedLength <= kGumpPayloadSizeBytes || entry.unpackedLength > kMaxPayloadBytes ||
      entry.length > kMaxPayloadBytes) {
    return std::nullopt;
  }
  entry.layout =
      images == ContainerImages::Gumps ? EntryLayout::GumpPayload : EntryLayout::ArtPayload;
  entry.size = SizeState::Unread;
  return entry;
}

// Inflates `input` into `output` until it is full; how many bytes came out,
// and whether the stream ended there.
struct Inflated {
  std::size_t produced = 0;
  bool ended = false;
  bool damaged = false;
};

Inflated Inflate(const uint8_t* input, std::size_t inputSize, uint8_t* output,
                 std::size_t outputSize) {
  Inflated result;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) {
    result.damaged = true;
    return result;
  }
  stream.next_in = const_cast<Bytef*>(input);
  stream.avail_in = static_cast<uInt>(inputSize);
  stream.next_out = output;
  stream.avail_out = static_cast<uInt>(outputSize);
  const int status = inflate(&stream, Z_SYNC_FLUSH);
  result.produced = outputSize - stream.avail_out;
  result.ended = status == Z_STREAM_END;
  result.damaged = status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR;
  inflateEnd(&stream);
  return result;
}

// Deflate cannot expand data by more than about 1032 to 1; a recorded size
// beyond that is a lie not worth allocating for.
constexpr uint64_t kMostInflation = 1032;

// The payload's first `count` bytes.
bool ReadPayloadStart(ByteSource& container, const ImageEntry& entry, uint8_t* out,
                      std::size_t count) {
  if (entry.unpackedLength < count) {
    return false;
  }
  if (entry.compression == kCompressionStored) {
    return container.ReadAt(entry.offset, out, count);
  }
  if (entry.compression != kCompressionZlib) {
    return false;
  }
  // A few hundred bytes of the stream give the first bytes of almost any
  // payload; the rest is read only when they do not.
  for (const std::size_t want : {std::size_t{1024}, std::size_t{entry.length}}) {
    const std::size_t take = std::min<std::size_t>(want, entry.length);
    std::vector<uint8_t> input(take);
    if (!container.ReadAt(entry.offset, input.data(), take)) {
      return false;
    }
    const Inflated inflated = Inflate(input.data(), take, out, count);
    if (inflated.produced == count) {
      return true;
    }
    if (inflated.damaged || inflated.ended || take == entry.length) {
      return false;
    }
  }
  return false;
}

}  // namespace

uint64_t HashEntryName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return HashBytes(reinterpret_cast<const uint8_t*>(lower.data()), lower.size());
}

std::string GumpEntryName(uint32_t id) {
  EntryNames names(kGumpNamePrefix, 8);
  names.Set(id);
  return names.Name();
}

std::string ArtEntryName(uint32_t id) {
  EntryNames names(kArtNamePrefix, 8);
  names.Set(id);
  return names.Name();
}

std::vector<ContainerEntry> ReadContainerEntries(ByteSource& container) {
  std::vector<ContainerEntry> entries;
  const uint64_t size = container.size();
  std::array<uint8_t, kContainerHeaderSize> header{};
  if (!container.ReadAt(0, header.data(), header.size())) {
    return entries;
  }
  const uint32_t version = LoadU32(header.data() + 4);
  if (LoadU32(header.data()) != kContainerMagic || (version != 4 && version != 5)) {
    return entries;
  }
  uint64_t next = LoadU64(header.data() + kContainerFirstBlockField);
  std::unordered_set<uint64_t> seen;
  std::vector<uint8_t> table;
  while (next != 0) {
    if (next < kContainerHeaderSize || next > size || size - next < kContainerBlockHeaderSize ||
        !seen.insert(next).second) {
      break;
    }
    std::array<uint8_t, kContainerBlockHeaderSize> block{};
    if (!container.ReadAt(next, block.data(), block.size())) {
      break;
    }
    const auto count = static_cast<int32_t>(LoadU32(block.data()));
    const uint64_t room = (size - next - kContainerBlockHeaderSize) / kContainerEntrySize;
    // Entries past the end of the file end the chain after those that fit.
    const uint64_t whole = count > 0 ? std::min<uint64_t>(static_cast<uint64_t>(count), room) : 0;
    table.resize(static_cast<std::size_t>(whole * kContainerEntrySize));
    if (!container.ReadAt(next + kContainerBlockHeaderSize, table.data(), table.size())) {
      break;
    }
    for (std::size_t k = 0; k < whole; ++k) {
      const uint8_t* at = table.data() + k * kContainerEntrySize;
      ContainerEntry entry;
      entry.dataOffset = static_cast<int64_t>(LoadU64(at));
      if (entry.dataOffset == 0) {
        continue;
      }
      entry.headerLength = static_cast<int32_t>(LoadU32(at + 8));
      entry.compressedSize = static_cast<int32_t>(LoadU32(at + 12));
      entry.decompressedSize = static_cast<int32_t>(LoadU32(at + 16));
      entry.nameHash = LoadU64(at + 20);
      entry.dataHash = LoadU32(at + 28);
      entry.compression = LoadU16(at + 32);
      entries.push_back(entry);
    }
    if (count > 0 && whole < static_cast<uint64_t>(count)) {
      break;
    }
    next = LoadU64(block.data() + 4);
  }
  return entries;
}

void LoadContainerIndex(ImageIndex& index, std::shared_ptr<ByteSource> container,
                        ContainerImages images) {
  const std::vector<ContainerEntry> read = ReadContainerEntries(*container);
  std::vector<ImageEntry> usable;
  usable.reserve(read.size());
  HashTable byName(read.size());
  for (const ContainerEntry& from : read) {
    std::optional<ImageEntry> entry = IndexEntry(from, container->size(), images);
    if (entry && byName.Insert(from.nameHash, static_cast<uint32_t>(usable.size()))) {
      usable.push_back(*entry);
    }
  }

  // Ids are tried in order until every entry has found its id.
  std::vector<std::pair<uint32_t, uint32_t>> found;  // id, entry
  found.reserve(usable.size());
  std::size_t left = usable.size();
  EntryNames names(images == ContainerImages::Gumps ? kGumpNamePrefix : kArtNamePrefix, 8);
  std::optional<uint32_t> sevenDigitGump;
  if (images == ContainerImages::Gumps && left > 0) {
    names.Set(kSevenDigitGumpId);
    std::optional<uint32_t> entry = byName.Take(names.Hash());
    EntryNames seven(kGumpNamePrefix, 7);
    seven.Set(kSevenDigitGumpId);
    const std::optional<uint32_t> other = byName.Take(seven.Hash());
    left -= std::size_t{entry.has_value()} + std::size_t{other.has_value()};
    if (!entry) {
      entry = other;
    }
    if (entry) {
      found.emplace_back(kSevenDigitGumpId, *entry);
    }
    sevenDigitGump = kSevenDigitGumpId;
  }
  for (uint32_t id = 0; id < kContainerIdLimit && left > 0; ++id) {
    if (id == sevenDigitGump) {
      continue;
    }
    names.Set(id);
    if (const std::optional<uint32_t> entry = byName.Take(names.Hash())) {
      found.emplace_back(id, *entry);
      --left;
    }
  }

  uint32_t slots = kImageSlots;
  for (const auto& [id, entry] : found) {
    slots = std::max(slots, id + 1);
  }
  index.assign(slots, std::nullopt);
  index.container = std::move(container);
  for (const auto& [id, entry] : found) {
    ImageEntry& slot = index[id].emplace(usable[entry]);
    if (images == ContainerImages::Art && id < kFirstStaticArtId) {
      slot.width = kLandTileSide;
      slot.height = kLandTileSide;
      slot.size = SizeState::Known;
    }
  }
}

std::optional<std::vector<uint8_t>> ReadContainerPayload(ByteSource& container,
                                                         const ImageEntry& entry) {
  if (entry.length > kMaxPayloadBytes || entry.unpackedLength > kMaxPayloadBytes ||
      entry.unpackedLength <= kGumpPayloadSizeBytes) {
    return std::nullopt;
  }
  std::vector<uint8_t> stored(entry.length);
  if (!container.ReadAt(entry.offset, stored.data(), stored.size())) {
    return std::nullopt;
  }
  if (entry.compression == kCompressionStored) {
    return stored;
  }
  if (entry.compression != kCompressionZlib ||
      entry.unpackedLength > uint64_t{entry.length} * kMostInflation + 64) {
    return std::nullopt;
  }
  std::vector<uint8_t> payload(entry.unpackedLength);
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) {
    return std::nullopt;
  }
  stream.next_in = stored.data();
  stream.avail_in = static_cast<uInt>(stored.size());
  stream.next_out = payload.data();
  stream.avail_out = static_cast<uInt>(payload.size());
  const int status = inflate(&stream, Z_FINISH);
  const bool whole = status == Z_STREAM_END && stream.avail_out == 0;
  inflateEnd(&stream);
  if (!whole) {
    return std::nullopt;
  }
  return payload;
}

void ReadEntrySize(ByteSource* container, const ImageEntry& entry) {
  if (entry.size != SizeState::Unread) {
    return;
  }
  entry.size = SizeState::Unreadable;
  std::array<uint8_t, kGumpPayloadSizeBytes> start{};
  if (container == nullptr || !ReadPayloadStart(*container, entry, start.data(), start.size())) {
    return;
  }
  if (entry.layout == EntryLayout::GumpPayload) {
    const auto width = static_cast<int32_t>(LoadU32(start.data()));
    const auto height = static_cast<int32_t>(LoadU32(start.data() + 4));
    if (width <= 0 || height <= 0) {
      return;
    }
    entry.width = static_cast<uint32_t>(width);
    entry.height = static_cast<uint32_t>(height);
  } else {
    // As for art.mul: the size the static item's header gives, whatever it is.
    entry.width = LoadU16(start.data() + kStaticSizeOffset);
    entry.height = LoadU16(start.data() + kStaticSizeOffset + 2);
  }
  entry.size = SizeState::Known;
}
