#include "data/uop_container.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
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

struct HashState {
  uint32_t a = 0;
  uint32_t b = 0;
  uint32_t c = 0;
};

HashState StartHash(std::size_t length) {
  const uint32_t start = 0xDEADBEEF + static_cast<uint32_t>(length);
  return {start, start, start};
}

// Mixes in the 12-byte chunks lookup3 mixes before its last one.
void MixChunks(HashState& state, const uint8_t* key, std::size_t chunks) {
  for (std::size_t n = 0; n < chunks; ++n, key += 12) {
    state.a += LoadU32(key);
    state.b += LoadU32(key + 4);
    state.c += LoadU32(key + 8);
    Mix(state.a, state.b, state.c);
  }
}

// The chunks of a key of `length` bytes mixed before the last: all but one,
// and none of an empty key.
constexpr std::size_t MixedChunks(std::size_t length) {
  return length == 0 ? 0 : (length - 1) / 12;
}

// The last chunk (1 to 12 bytes, or none) and the final mixing. Bytes past
// the key's end count as zeros, so the chunk reads as three words.
uint64_t FinishHash(HashState state, const uint8_t* key, std::size_t length) {
  if (length == 0) {
    return (uint64_t{state.b} << 32) | state.c;
  }
  std::array<uint8_t, 12> chunk{};
  std::memcpy(chunk.data(), key, std::min<std::size_t>(length, chunk.size()));
  uint32_t a = state.a + LoadU32(chunk.data());
  uint32_t b = state.b + LoadU32(chunk.data() + 4);
  uint32_t c = state.c + LoadU32(chunk.data() + 8);
  Final(a, b, c);
  return (uint64_t{b} << 32) | c;
}

// hashlittle2 with both seeds 0, over bytes already in lower case.
uint64_t HashBytes(const uint8_t* key, std::size_t length) {
  HashState state = StartHash(length);
  const std::size_t chunks = MixedChunks(length);
  MixChunks(state, key, chunks);
  return FinishHash(state, key + 12 * chunks, length - 12 * chunks);
}

constexpr std::string_view kGumpNamePrefix = "build/gumpartlegacymul/";
constexpr std::string_view kArtNamePrefix = "build/artlegacymul/";
constexpr std::string_view kNameSuffix = ".tga";

// Names of ids built in place. The state after the chunks mixed before the
// last is kept until a digit in them changes, which for ids in order is once
// in a thousand or never, so most names cost only their last chunk.
class EntryNames {
 public:
  EntryNames(std::string_view prefix, std::size_t digits) : digits_(digits) {
    name_.assign(prefix);
    digitsAt_ = name_.size();
    name_.append(digits, '0');
    name_.append(kNameSuffix);
    length_ = name_.size();
    mixedBytes_ = 12 * MixedChunks(length_);
    // The last chunk, zeros past the name, is kept as words as well.
    name_.append(12, '\0');
    for (std::size_t k = 0; k < 12; ++k) {
      lastWords_[k / 4] |= uint32_t{static_cast<uint8_t>(name_[mixedBytes_ + k])} << (8 * (k % 4));
    }
  }

  // Ids of more digits than the name holds keep their lower digits.
  void Set(uint32_t id) {
    std::size_t changed = digitsAt_ + digits_;
    if (id_ && id == *id_ + 1) {
      // The next id in order: a carry through the trailing nines.
      while (changed > digitsAt_ && name_[changed - 1] == '9') {
        Put(--changed, '0');
      }
      if (changed > digitsAt_) {
        --changed;
        Put(changed, static_cast<char>(name_[changed] + 1));
      }
    } else {
      uint32_t rest = id;
      for (std::size_t i = digits_; i > 0; --i) {
        Put(digitsAt_ + i - 1, static_cast<char>('0' + rest % 10));
        rest /= 10;
      }
      changed = digitsAt_;
    }
    id_ = id;
    if (changed < mixedBytes_) {
      mixed_.reset();
    }
  }

  uint64_t Hash() {
    if (!mixed_) {
      mixed_ = StartHash(length_);
      MixChunks(*mixed_, reinterpret_cast<const uint8_t*>(name_.data()), mixedBytes_ / 12);
    }
    uint32_t a = mixed_->a + lastWords_[0];
    uint32_t b = mixed_->b + lastWords_[1];
    uint32_t c = mixed_->c + lastWords_[2];
    Final(a, b, c);
    return (uint64_t{b} << 32) | c;
  }

  std::string Name() const { return name_.substr(0, length_); }

 private:
  // Words read back over bytes just written would wait for the writes, so a
  // digit of the last chunk goes into its word too.
  void Put(std::size_t at, char digit) {
    name_[at] = digit;
    if (at >= mixedBytes_) {
      const std::size_t k = at - mixedBytes_;
      const uint32_t shift = 8 * static_cast<uint32_t>(k % 4);
      uint32_t& word = lastWords_[k / 4];
      word = (word & ~(uint32_t{0xFF} << shift)) | (uint32_t{static_cast<uint8_t>(digit)} << shift);
    }
  }

  std::size_t digits_;
  std::size_t digitsAt_ = 0;
  std::string name_;
  std::size_t length_ = 0;
  std::size_t mixedBytes_ = 0;
  std::optional<HashState> mixed_;
  std::array<uint32_t, 3> lastWords_{};
  std::optional<uint32_t> id_;
};

// Name hash to entry, open addressing: the hashes are already well mixed. The
// slots are filled a few entries ahead of where they are wanted, so their
// memory is on its way while earlier ones are written.
class HashTable {
 public:
  explicit HashTable(const std::vector<uint64_t>& hashes) {
    std::size_t capacity = 16;
    while (capacity < hashes.size() + hashes.size() / 2) {
      capacity *= 2;
    }
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    constexpr std::size_t kAhead = 16;
    for (std::size_t k = 0; k < hashes.size(); ++k) {
      if (k + kAhead < hashes.size()) {
        __builtin_prefetch(&slots_[hashes[k + kAhead] & mask_], 1);
      }
      Insert(hashes[k], static_cast<uint32_t>(k));
    }
  }

  // The first entry of a hash.
  std::optional<uint32_t> Find(uint64_t hash) const {
    for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
      if (slots_[slot].entry == kEmpty) {
        return std::nullopt;
      }
      if (slots_[slot].hash == hash) {
        return slots_[slot].entry;
      }
    }
  }

 private:
  static constexpr uint32_t kEmpty = 0xFFFFFFFF;

  struct Slot {
    uint64_t hash = 0;
    uint32_t entry = kEmpty;
  };

  // A later entry of a hash already there is never found.
  void Insert(uint64_t hash, uint32_t entry) {
    for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
      if (slots_[slot].entry == kEmpty) {
        slots_[slot] = {hash, entry};
        return;
      }
      if (slots_[slot].hash == hash) {
        return;
      }
    }
  }

  std::vector<Slot> slots_;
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

namespace {

// Calls `visit` with each entry of the block chain in file order, empty slots
// left out; nothing when the header is damaged.
template <typename Visit>
void WalkContainer(ByteSource& container, Visit visit) {
  const uint64_t size = container.size();
  std::array<uint8_t, kContainerHeaderSize> header{};
  if (!container.ReadAt(0, header.data(), header.size())) {
    return;
  }
  const uint32_t version = LoadU32(header.data() + 4);
  if (LoadU32(header.data()) != kContainerMagic || (version != 4 && version != 5)) {
    return;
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
      visit(entry);
    }
    if (count > 0 && whole < static_cast<uint64_t>(count)) {
      break;
    }
    next = LoadU64(block.data() + 4);
  }
}

}  // namespace

std::vector<ContainerEntry> ReadContainerEntries(ByteSource& container) {
  std::vector<ContainerEntry> entries;
  WalkContainer(container, [&](const ContainerEntry& entry) { entries.push_back(entry); });
  return entries;
}

void LoadContainerIndex(ImageIndex& index, std::shared_ptr<ByteSource> container,
                        ContainerImages images) {
  std::vector<ImageEntry> usable;
  std::vector<uint64_t> hashes;
  const uint64_t fileSize = container->size();
  const auto keep = [&](const ContainerEntry& from) {
    if (std::optional<ImageEntry> entry = IndexEntry(from, fileSize, images)) {
      usable.push_back(*entry);
      hashes.push_back(from.nameHash);
    }
  };
  // The header's count is only a hint, bounded by the file's size.
  std::array<uint8_t, 4> count{};
  if (container->ReadAt(kContainerCountField, count.data(), count.size())) {
    const uint64_t expected =
        std::min<uint64_t>(LoadU32(count.data()), fileSize / kContainerEntrySize);
    usable.reserve(static_cast<std::size_t>(expected));
    hashes.reserve(static_cast<std::size_t>(expected));
  }
  WalkContainer(*container, keep);

  // Ids are tried in order until every entry has found its id. Files mostly
  // hold their entries in id order, so the entry after the last one found is
  // tried first. Ids it is not are set aside: when every entry is found
  // without them they are simply missing, and no table is needed. Only when
  // they grow many, or ids run out first, are they looked up by hash.
  // Slots are added as ids are found, mostly in order, so each is written
  // about once; the table is made up to its least size at the end.
  index.clear();
  index.reserve(std::max<std::size_t>(kImageSlots, usable.size() + usable.size() / 4));
  const auto has = [&index](uint32_t id) { return id < index.size() && index[id].has_value(); };
  std::vector<uint8_t> matched(usable.size(), 0);
  std::size_t left = usable.size();
  const auto match = [&](uint32_t id, std::optional<uint32_t> entry) {
    if (!entry || matched[*entry] != 0) {
      return false;
    }
    matched[*entry] = 1;
    --left;
    if (id >= index.size()) {
      index.resize(id);
      index.emplace_back();
    }
    ImageEntry& slot = index[id].emplace(usable[*entry]);
    if (images == ContainerImages::Art && id < kFirstStaticArtId) {
      slot.width = kLandTileSide;
      slot.height = kLandTileSide;
      slot.size = SizeState::Known;
    }
    return true;
  };
  std::size_t next = 0;
  const auto predicted = [&](uint32_t id, uint64_t hash) {
    if (next < hashes.size() && hashes[next] == hash && match(id, static_cast<uint32_t>(next))) {
      ++next;
      return true;
    }
    return false;
  };
  std::optional<HashTable> byName;
  std::vector<std::pair<uint32_t, uint64_t>> setAside;  // id, hash
  const auto lookUp = [&](uint32_t id, uint64_t hash) {
    const std::optional<uint32_t> entry = byName->Find(hash);
    if (match(id, entry)) {
      next = *entry + 1;
    }
  };
  const auto lookUpSetAside = [&] {
    if (!byName) {
      byName.emplace(hashes);
    }
    for (const auto& [id, hash] : setAside) {
      if (has(id)) {
        continue;  // 9834 was found by its first name; the other is not wanted
      }
      lookUp(id, hash);
    }
    setAside.clear();
  };

  const bool gumps = images == ContainerImages::Gumps;
  EntryNames names(gumps ? kGumpNamePrefix : kArtNamePrefix, 8);
  EntryNames sevenDigits(kGumpNamePrefix, 7);
  for (uint32_t id = 0; id < kContainerIdLimit && left > 0; ++id) {
    names.Set(id);
    const uint64_t hash = names.Hash();
    if (predicted(id, hash)) {
      continue;
    }
    std::optional<uint64_t> otherHash;
    if (gumps && id == kSevenDigitGumpId) {
      sevenDigits.Set(id);
      otherHash = sevenDigits.Hash();
      if (predicted(id, *otherHash)) {
        continue;
      }
    }
    if (byName) {
      lookUp(id, hash);
      if (otherHash && !has(id)) {
        lookUp(id, *otherHash);
      }
      continue;
    }
    setAside.emplace_back(id, hash);
    if (otherHash) {
      setAside.emplace_back(id, *otherHash);
    }
    if (setAside.size() > 1024 + (usable.size() - left) / 2) {
      lookUpSetAside();
    }
  }
  if (left > 0 && !setAside.empty()) {
    lookUpSetAside();
  }

  if (index.size() < kImageSlots) {
    index.resize(kImageSlots);
  }
  index.container = std::move(container);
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
  std::array<uint8_t, kGumpPayloadSizeBytes> start{};
  // Memory running out leaves the size unread, for the next need to try again.
  try {
    if (container == nullptr || !ReadPayloadStart(*container, entry, start.data(), start.size())) {
      entry.size = SizeState::Unreadable;
      return;
    }
  } catch (const std::bad_alloc&) {
    return;
  }
  entry.size = SizeState::Unreadable;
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
