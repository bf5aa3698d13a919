// Allocation failures inside the decoders. The program replaces the global
// allocation functions so that a chosen allocation throws std::bad_alloc, as
// it would when memory runs out. Under AddressSanitizer a real failure aborts
// instead of throwing, so a huge request could not show this path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "data/art_images.h"
#include "data/client_data.h"
#include "data/font_atlas.h"
#include "data/gump_images.h"
#include "data/image_caches.h"
#include "sample_client/font_writer.h"
#include "sample_client/image_writer.h"

namespace {

// -1: every allocation succeeds. Otherwise the allocation numbered so, counted
// from when it was set, fails once.
long failingAllocation = -1;
long allocationsSeen = 0;
bool failed = false;

void FailAllocationNumber(long number) {
  allocationsSeen = 0;
  failed = false;
  failingAllocation = number;
}

// Ends the failing; whether the chosen allocation was reached.
bool StopFailing() {
  failingAllocation = -1;
  return failed;
}

void* Allocate(std::size_t size) {
  if (failingAllocation >= 0 && allocationsSeen++ == failingAllocation) {
    failed = true;
    throw std::bad_alloc();
  }
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) {
    throw std::bad_alloc();
  }
  return memory;
}

void* AllocateNoThrow(std::size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace {

struct Lookup {
  const char* name;
  std::function<bool(ClientData&)> found;  // the lookup gave a record
  std::function<bool(ClientData&)> cached;
};

void FillFixture(ClientData& data) {
  data.fontFile = ByteSource::FromBytes(FontFileWithTextFont(UniformFont(3, 4, hueKeyValue)));
  data.gumpFile = ByteSource::FromBytes(GumpData(5, 3, {{0x7FFF, 15}}));
  data.gumpIndex[7] = ImageEntry{0, 0, 5, 3, 0};
  data.artFile = ByteSource::FromBytes(StaticItemData(4, 2, {{{1, {0x7C00, 0x03E0}}}}));
  data.artIndex[kFirstStaticArtId] = ImageEntry{0, 0, 4, 2, 0};
}

// Every allocation of a first lookup in turn fails: the lookup then gives
// nothing and caches nothing, and the next lookup builds the record.
TEST(AllocationFailure, FailedLookupGivesNothingAndTheNextOneBuilds) {
  const Lookup lookups[] = {
      {"font atlas", [](ClientData& data) { return GetFontAtlas(data, 5) != nullptr; },
       [](ClientData& data) { return data.fontAtlasCache[5] != nullptr; }},
      {"gump", [](ClientData& data) { return GetGumpImage(data, 7) != nullptr; },
       [](ClientData& data) { return data.gumpImageCache[7] != nullptr; }},
      {"static item",
       [](ClientData& data) { return GetArtImage(data, kFirstStaticArtId) != nullptr; },
       [](ClientData& data) { return data.artImageCache[kFirstStaticArtId] != nullptr; }},
  };
  ClientData data;
  FillFixture(data);
  for (const Lookup& lookup : lookups) {
    long number = 0;
    for (;; ++number) {
      SCOPED_TRACE(std::string(lookup.name) + ", allocation " + std::to_string(number));
      FreeImageCaches(data);
      FailAllocationNumber(number);
      bool found = false;
      try {
        found = lookup.found(data);
      } catch (const std::bad_alloc&) {
        StopFailing();
        ADD_FAILURE() << "the failure escaped as an exception";
        break;
      }
      if (!StopFailing()) {
        EXPECT_TRUE(found);
        break;
      }
      EXPECT_FALSE(found);
      EXPECT_FALSE(lookup.cached(data));
      EXPECT_TRUE(lookup.found(data));
    }
    // Building allocated something, so the loop did try failures.
    EXPECT_GT(number, 0) << lookup.name;
  }
}

}  // namespace
