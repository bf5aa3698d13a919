#include "data/uop_container.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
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
constexpr std::size_t kNameDigits = 8;

// Ids of more digits than the name holds keep their lower digits.
std::string EntryName(std::string_view prefix, std::size_t digits, uint32_t id) {
  std::string name(prefix);
  name.append(digits, '0');
  for (std::size_t at = name.size(); at > prefix.size() && id != 0; --at, id /= 10) {
    name[at - 1] = static_cast<char>('0' + id % 10);
  }
  name.append(kNameSuffix);
  return name;
}

uint64_t HashName(const std::string& name) {
  return HashBytes(reinterpret_cast<const uint8_t*>(name.data()), name.size());
}

// Three digits as the word their bytes make in a name, the first digit in
// the lowest byte.
constexpr std::array<uint32_t, 1000> kThreeDigitWords = [] {
  std::array<uint32_t, 1000> words{};
  for (uint32_t n = 0; n < words.size(); ++n) {
    words[n] = (uint32_t{'0'} + n / 100) | ((uint32_t{'0'} + n / 10 % 10) << 8) |
               ((uint32_t{'0'} + n % 10) << 16);
  }
  return words;
}();

// Where the last three digits of an id's name start in the name's last
// chunk. The hashes below need them inside one of its first two words.
constexpr std::size_t LastDigitsInLastChunk(std::string_view prefix) {
  const std::size_t length = prefix.size() + kNameDigits + kNameSuffix.size();
  return prefix.size() + kNameDigits - 3 - 12 * MixedChunks(length);
}

constexpr bool LastDigitsFit(std::string_view prefix) {
  const std::size_t length = prefix.size() + kNameDigits + kNameSuffix.size();
  const std::size_t at = LastDigitsInLastChunk(prefix);
  return prefix.size() + kNameDigits - 3 >= 12 * MixedChunks(length) && at < 8 && at % 4 <= 1;
}
static_assert(LastDigitsFit(kGumpNamePrefix) && LastDigitsFit(kArtNamePrefix));

// The hashes of the names of ids in order, eight at a time. Names of ids that
// share all but their last three digits differ only in their last chunk, so
// the chunks before it are mixed once a thousand ids; and the final mixings
// of eight names depend on none of the others, so the compiler does them side
// by side.
class IdNameHashes {
 public:
  static constexpr uint32_t kBatch = 8;
  static_assert(1000 % kBatch == 0, "a batch of ids shares its thousand");

  explicit IdNameHashes(std::string_view prefix)
      : prefix_(prefix),
        digitsAt_(LastDigitsInLastChunk(prefix)),
        digitsShift_(8 * static_cast<uint32_t>(digitsAt_ % 4)),
        firstWordMask_(digitsAt_ < 4 ? 0xFFFFFFFF : 0),
        secondWordMask_(digitsAt_ < 4 ? 0 : 0xFFFFFFFF) {}

  uint64_t Hash(uint32_t id) {
    if (!filled_ || id - first_ >= kBatch) {
      Fill(id - id % kBatch);
    }
    return hashes_[id - first_];
  }

 private:
  void Fill(uint32_t first) {
    if (!filled_ || first / 1000 != first_ / 1000) {
      StartThousand(first / 1000);
    }
    const uint32_t* digits = &kThreeDigitWords[first % 1000];
    std::array<uint32_t, kBatch> a{};
    std::array<uint32_t, kBatch> b{};
    std::array<uint32_t, kBatch> c{};
    for (uint32_t k = 0; k < kBatch; ++k) {
      const uint32_t placed = digits[k] << digitsShift_;
      a[k] = mixed_.a + (words_[0] | (placed & firstWordMask_));
      b[k] = mixed_.b + (words_[1] | (placed & secondWordMask_));
      c[k] = mixed_.c + words_[2];
    }
    for (uint32_t k = 0; k < kBatch; ++k) {
      Final(a[k], b[k], c[k]);
    }
    for (uint32_t k = 0; k < kBatch; ++k) {
      hashes_[k] = (uint64_t{b[k]} << 32) | c[k];
    }
    first_ = first;
    filled_ = true;
  }

  void StartThousand(uint32_t thousand) {
    const std::string name = EntryName(prefix_, kNameDigits, thousand * 1000);
    const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
    const std::size_t mixed = MixedChunks(name.size());
    mixed_ = StartHash(name.size());
    MixChunks(mixed_, bytes, mixed);
    // Zeros past the name's end, and where each id puts its digits.
    std::array<uint8_t, 12> chunk{};
    std::memcpy(chunk.data(), bytes + 12 * mixed, name.size() - 12 * mixed);
    std::fill_n(chunk.begin() + static_cast<std::ptrdiff_t>(digitsAt_), 3, uint8_t{0});
    for (std::size_t k = 0; k < words_.size(); ++k) {
      words_[k] = LoadU32(chunk.data() + 4 * k);
    }
  }

  std::string_view prefix_;
  std::size_t digitsAt_;
  uint32_t digitsShift_;
  uint32_t firstWordMask_;
  uint32_t secondWordMask_;
  HashState mixed_;
  std::array<uint32_t, 3> words_{};
  bool filled_ = false;
  uint32_t first_ = 0;
  std::array<uint64_t, kBatch> hashes_{};
};

// Name hash to entry, open addressing: the hashes are already well mixed. The
// slots are filled a few entries ahead of where they are wanted, so their
// memory is on its way while earlier ones are written.
class HashTable {
 public:
  template <typename HashOf>
  HashTable(std::size_t count, HashOf hashOf) {
    std::size_t capacity = 16;
    while (capacity < count + count / 2) {
      capacity *= 2;
    }
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    constexpr std::size_t kAhead = 16;
    for (std::size_t k = 0; k < count; ++k) {
      if (k + kAhead < count) {
        __builtin_prefetch(&slots_[hashOf(k + kAhead) & mask_], 1);
      }
      Insert(hashOf(k), static_cast<uint32_t>(k));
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

// The bytes of entry tables, read straight into place: a table is all
// overwritten by its read, so the bytes are never zeroed first.
class EntryTables {
 public:
  uint8_t* data() { return bytes_.get(); }
  std::size_t size() const { return size_; }

  void Reserve(std::size_t capacity) {
    if (capacity > capacity_) {
      Reallocate(capacity);
    }
  }

  // Room for `count` more bytes at the end.
  uint8_t* Extend(std::size_t count) {
    if (capacity_ - size_ < count) {
      Reallocate(std::max(size_ + count, 2 * capacity_));
    }
    uint8_t* tail = bytes_.get() + size_;
    size_ += count;
    return tail;
  }

  void Truncate(std::size_t size) { size_ = std::min(size_, size); }

 private:
  void Reallocate(std::size_t capacity) {
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[capacity]);
    if (size_ > 0) {
      std::memcpy(bytes.get(), bytes_.get(), size_);
    }
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }

  std::unique_ptr<uint8_t[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// The offsets of the blocks read, to end a chain that loops. Chains mostly
// run forward through the file, where no block can have been read before, so
// only a step back needs the set.
class VisitedBlocks {
 public:
  // False when the block was read before.
  bool Insert(uint64_t offset) {
    if (!stepsBack_) {
      if (!hasLast_ || offset > last_) {
        hasLast_ = true;
        last_ = offset;
        forward_.push_back(offset);
        return true;
      }
      stepsBack_ = true;
      set_.insert(forward_.begin(), forward_.end());
    }
    return set_.insert(offset).second;
  }

 private:
  bool hasLast_ = false;
  uint64_t last_ = 0;
  std::vector<uint64_t> forward_;
  bool stepsBack_ = false;
  std::unordered_set<uint64_t> set_;
};

struct ContainerHeader {
  uint64_t firstBlock = 0;
  // Only a hint, bounded by the file's size.
  std::size_t entries = 0;
};

// Nothing when the header is damaged.
std::optional<ContainerHeader> ReadHeader(ByteSource& container) {
  std::array<uint8_t, kContainerHeaderSize> header{};
  if (!container.ReadAt(0, header.data(), header.size())) {
    return std::nullopt;
  }
  const uint32_t version = LoadU32(header.data() + 4);
  if (LoadU32(header.data()) != kContainerMagic || (version != 4 && version != 5)) {
    return std::nullopt;
  }
  return ContainerHeader{
      LoadU64(header.data() + kContainerFirstBlockField),
      static_cast<std::size_t>(std::min<uint64_t>(LoadU32(header.data() + kContainerCountField),
                                                  container.size() / kContainerEntrySize))};
}

// Reads the block chain in file order: each block's table is added to the
// end of `tables`, then `visit` is called with where it starts, to keep of it
// what it needs.
template <typename Visit>
void WalkContainer(ByteSource& container, const ContainerHeader& header, EntryTables& tables,
                   Visit visit) {
  const uint64_t size = container.size();
  uint64_t next = header.firstBlock;
  VisitedBlocks seen;
  while (next != 0) {
    if (next < kContainerHeaderSize || next > size || size - next < kContainerBlockHeaderSize ||
        !seen.Insert(next)) {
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
    const std::size_t first = tables.size();
    const auto bytes = static_cast<std::size_t>(whole * kContainerEntrySize);
    if (!container.ReadAt(next + kContainerBlockHeaderSize, tables.Extend(bytes), bytes)) {
      tables.Truncate(first);
      break;
    }
    visit(first);
    if (count > 0 && whole < static_cast<uint64_t>(count)) {
      break;
    }
    next = LoadU64(block.data() + 4);
  }
}

ContainerEntry ParseEntry(const uint8_t* at) {
  ContainerEntry entry;
  entry.dataOffset = static_cast<int64_t>(LoadU64(at));
  entry.headerLength = static_cast<int32_t>(LoadU32(at + 8));
  entry.compressedSize = static_cast<int32_t>(LoadU32(at + 12));
  entry.decompressedSize = static_cast<int32_t>(LoadU32(at + 16));
  entry.nameHash = LoadU64(at + 20);
  entry.dataHash = LoadU32(at + 28);
  entry.compression = LoadU16(at + 32);
  return entry;
}

// A container entry whose image the index can hold, as the index holds it.
struct UsableEntry {
  uint64_t offset = 0;
  uint64_t nameHash = 0;
  uint32_t length = 0;
  uint32_t unpackedLength = 0;
  uint16_t compression = 0;
};

// Usable entries wait for their ids in the bytes their records were read
// into, without their hashes, each field stored on its own: a copy of the
// whole struct would go through memory and wait for its parts to be written.
constexpr std::size_t kWaitingEntrySize = 24;
static_assert(kWaitingEntrySize <= kContainerEntrySize);

void StoreWaiting(uint8_t* to, const UsableEntry& entry) {
  std::memcpy(to, &entry.offset, 8);
  std::memcpy(to + 8, &entry.length, 4);
  std::memcpy(to + 12, &entry.unpackedLength, 4);
  std::memcpy(to + 16, &entry.compression, 2);
}

UsableEntry LoadWaiting(const uint8_t* from) {
  UsableEntry entry;
  std::memcpy(&entry.offset, from, 8);
  std::memcpy(&entry.length, from + 8, 4);
  std::memcpy(&entry.unpackedLength, from + 12, 4);
  std::memcpy(&entry.compression, from + 16, 2);
  return entry;
}

// The usable entry of a table record, or nothing when its image is missing.
std::optional<UsableEntry> Usable(const uint8_t* record, uint64_t fileSize) {
  const ContainerEntry from = ParseEntry(record);
  if (from.dataOffset <= 0 || from.headerLength < 0 || from.compressedSize <= 0) {
    return std::nullopt;
  }
  UsableEntry entry;
  entry.offset = static_cast<uint64_t>(from.dataOffset) + static_cast<uint32_t>(from.headerLength);
  entry.length = static_cast<uint32_t>(from.compressedSize);
  if (entry.offset > fileSize || fileSize - entry.offset < entry.length) {
    return std::nullopt;
  }
  entry.nameHash = from.nameHash;
  entry.compression = from.compression;
  if (from.compression == kCompressionStored) {
    entry.unpackedLength = entry.length;
  } else if (from.compression == kCompressionZlib && from.decompressedSize > 0) {
    entry.unpackedLength = static_cast<uint32_t>(from.decompressedSize);
  } else {
    return std::nullopt;
  }
  if (entry.unpackedLength <= kGumpPayloadSizeBytes || entry.unpackedLength > kMaxPayloadBytes ||
      entry.length > kMaxPayloadBytes) {
    return std::nullopt;
  }
  return entry;
}

// Fills an index from the usable entries of a container, block by block as
// they are read. Ids are tried in order until every entry has found its id.
// Files mostly hold their entries in id order, so the entry after the last
// one found is tried first. Ids it is not are set aside: when every entry is
// found without them they are simply missing, and no table is needed. Only
// when they grow many, or ids run out first, are they looked up by hash.
// An id is tried as soon as the entries read decide it; once every entry read
// has its id, their bytes take the next block's table, so the tables are read
// into memory still in the cache. Only their hashes are kept, for the table.
class IndexBuilder {
 public:
  IndexBuilder(ImageIndex& index, ContainerImages images, uint64_t fileSize,
               std::size_t expectedEntries)
      : index_(index),
        gumps_(images == ContainerImages::Gumps),
        fileSize_(fileSize),
        names_(gumps_ ? kGumpNamePrefix : kArtNamePrefix),
        sevenDigitHash_(HashName(EntryName(kGumpNamePrefix, 7, kSevenDigitGumpId))) {
    hashes_.reserve(expectedEntries);
    matched_.reserve(expectedEntries);
  }

  // Keeps the usable entries of the table at `first` in `tables` after those
  // waiting before, and tries the ids they decide.
  void AddTable(EntryTables& tables, std::size_t first) {
    uint8_t* bytes = tables.data();
    std::size_t kept = (count_ - firstWaiting_) * kWaitingEntrySize;
    for (std::size_t at = first; at < tables.size(); at += kContainerEntrySize) {
      // Read whole before it is written: the entry may overlap its record.
      if (const std::optional<UsableEntry> entry = Usable(bytes + at, fileSize_)) {
        StoreWaiting(bytes + kept, *entry);
        hashes_.push_back(entry->nameHash);
        kept += kWaitingEntrySize;
      }
    }
    tables.Truncate(kept);
    left_ += hashes_.size() - count_;
    count_ = hashes_.size();
    matched_.resize(count_, Found::No);
    waiting_ = bytes;
    Run(false);
    if (left_ == 0) {
      firstWaiting_ = count_;
      tables.Truncate(0);
    }
  }

  // Tries the ids left once every entry is read.
  void Finish() { Run(true); }

 private:
  bool Has(uint32_t id) const { return id < index_.size() && index_[id].has_value(); }

  void Take(uint32_t id, std::size_t entry) {
    matched_[entry] = Found::Yes;
    --left_;
    FillSlot(id, entry);
  }

  // Entries before the first waiting one all have their ids.
  [[gnu::always_inline]] void FillSlot(uint32_t id, std::size_t entry) {
    const UsableEntry from = LoadWaiting(waiting_ + (entry - firstWaiting_) * kWaitingEntrySize);
    if (id >= index_.size()) {
      index_.resize(id);
      index_.emplace_back();
    }
    // Filled where it lies: an entry made beside it and copied would be read
    // back before its parts are all written.
    ImageEntry& slot = index_[id].emplace();
    slot.offset = from.offset;
    slot.length = from.length;
    slot.compression = from.compression;
    slot.unpackedLength = from.unpackedLength;
    slot.layout = gumps_ ? EntryLayout::GumpPayload : EntryLayout::ArtPayload;
    slot.size = SizeState::Unread;
    if (!gumps_ && id < kFirstStaticArtId) {
      slot.width = kLandTileSide;
      slot.height = kLandTileSide;
      slot.size = SizeState::Known;
    }
  }

  bool Match(uint32_t id, std::optional<uint32_t> entry) {
    if (!entry || matched_[*entry] == Found::Yes) {
      return false;
    }
    Take(id, *entry);
    return true;
  }

  bool Predicted(uint32_t id, uint64_t hash) {
    if (next_ >= count_ || hashes_[next_] != hash || matched_[next_] == Found::Yes) {
      return false;
    }
    Take(id, next_);
    ++next_;
    return true;
  }

  // The usual stretch: each id the name of the entry after the last one
  // found. Kept in locals, which the stores into the index cannot change.
  bool TakeInOrder() {
    const uint64_t* hashes = hashes_.data();
    Found* matched = matched_.data();
    const std::size_t count = count_;
    std::size_t next = next_;
    uint32_t id = id_;
    while (next < count && id < kContainerIdLimit && hashes[next] == names_.Hash(id) &&
           matched[next] == Found::No) {
      matched[next] = Found::Yes;
      FillSlot(id, next);
      ++next;
      ++id;
    }
    const std::size_t taken = next - next_;
    left_ -= taken;
    next_ = next;
    id_ = id;
    return taken > 0;
  }

  void LookUp(uint32_t id, uint64_t hash) {
    const std::optional<uint32_t> entry = byName_->Find(hash);
    if (Match(id, entry)) {
      next_ = *entry + std::size_t{1};
    }
  }

  void LookUpSetAside() {
    if (!byName_) {
      byName_.emplace(count_, [this](std::size_t entry) { return hashes_[entry]; });
    }
    for (const auto& [id, hash] : setAside_) {
      if (Has(id)) {
        continue;  // 9834 was found by its first name; the other is not wanted
      }
      LookUp(id, hash);
    }
    setAside_.clear();
  }

  // An id waits while the entry it would be tried against is not read yet,
  // and the set-aside ids while the table of every entry cannot be made.
  void Run(bool allRead) {
    if (lookUpWaits_) {
      if (!allRead) {
        return;
      }
      lookUpWaits_ = false;
      LookUpSetAside();
    }
    while (id_ < kContainerIdLimit) {
      if (left_ == 0 || next_ >= count_) {
        if (!allRead) {
          return;
        }
        if (left_ == 0) {
          break;
        }
      }
      if (TakeInOrder()) {
        continue;
      }
      const uint32_t id = id_++;
      const uint64_t hash = names_.Hash(id);
      if (Predicted(id, hash)) {
        continue;
      }
      std::optional<uint64_t> otherHash;
      if (gumps_ && id == kSevenDigitGumpId) {
        otherHash = sevenDigitHash_;
        if (Predicted(id, *otherHash)) {
          continue;
        }
      }
      if (byName_) {
        LookUp(id, hash);
        if (otherHash && !Has(id)) {
          LookUp(id, *otherHash);
        }
        continue;
      }
      setAside_.emplace_back(id, hash);
      if (otherHash) {
        setAside_.emplace_back(id, *otherHash);
      }
      if (setAside_.size() > 1024 + (count_ - left_) / 2) {
        if (!allRead) {
          lookUpWaits_ = true;
          return;
        }
        LookUpSetAside();
      }
    }
    if (allRead && left_ > 0 && !setAside_.empty()) {
      LookUpSetAside();
    }
  }

  ImageIndex& index_;
  bool gumps_;
  uint64_t fileSize_;
  IdNameHashes names_;
  uint64_t sevenDigitHash_;
  std::vector<uint64_t> hashes_;  // of every usable entry read
  // Not a character type, which the compiler would take to alias everything.
  enum class Found : uint8_t { No, Yes };
  std::vector<Found> matched_;
  std::size_t count_ = 0;         // usable entries read
  std::size_t left_ = 0;          // of them not matched yet
  std::size_t firstWaiting_ = 0;  // the first entry in `waiting_`
  const uint8_t* waiting_ = nullptr;
  uint32_t id_ = 0;       // the next id to try
  std::size_t next_ = 0;  // the entry it is tried against first
  std::optional<HashTable> byName_;
  std::vector<std::pair<uint32_t, uint64_t>> setAside_;  // id, hash
  bool lookUpWaits_ = false;
};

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
  return EntryName(kGumpNamePrefix, kNameDigits, id);
}

std::string ArtEntryName(uint32_t id) {
  return EntryName(kArtNamePrefix, kNameDigits, id);
}

std::vector<ContainerEntry> ReadContainerEntries(ByteSource& container) {
  std::vector<ContainerEntry> entries;
  const std::optional<ContainerHeader> header = ReadHeader(container);
  if (!header) {
    return entries;
  }
  EntryTables tables;
  WalkContainer(container, *header, tables, [&](std::size_t first) {
    for (std::size_t at = first; at < tables.size(); at += kContainerEntrySize) {
      const ContainerEntry entry = ParseEntry(tables.data() + at);
      if (entry.dataOffset != 0) {
        entries.push_back(entry);
      }
    }
    tables.Truncate(0);
  });
  return entries;
}

void LoadContainerIndex(ImageIndex& index, std::shared_ptr<ByteSource> container,
                        ContainerImages images) {
  index.clear();
  if (const std::optional<ContainerHeader> header = ReadHeader(*container)) {
    // Slots are added as ids are found, mostly in order, so each is written
    // about once; the table is made up to its least size at the end.
    index.reserve(std::min<std::size_t>(
        kContainerIdLimit,
        std::max<std::size_t>(kImageSlots, header->entries + header->entries / 4)));
    IndexBuilder builder(index, images, container->size(), header->entries);
    EntryTables tables;
    WalkContainer(*container, *header, tables,
                  [&](std::size_t first) { builder.AddTable(tables, first); });
    builder.Finish();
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
