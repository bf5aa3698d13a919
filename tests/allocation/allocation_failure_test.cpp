// Allocation failures inside the decoders and the edit history. The program replaces the global
// allocation functions so that a chosen allocation throws std::bad_alloc, as
// it would when memory runs out. Under AddressSanitizer a real failure aborts
// instead of throwing, so a huge request could not show this path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "data/art_images.h"
#include "data/client_data.h"
#include "data/font_atlas.h"
#include "data/gump_images.h"
#include "data/image_caches.h"
#include "data/uop_container.h"
#include "document/document.h"
#include "document/history.h"
#include "sample_client/font_writer.h"
#include "sample_client/image_writer.h"
#include "sample_client/uop_writer.h"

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
  // Forgets what the lookup keeps outside the caches, when anything.
  std::function<void(ClientData&)> forget = nullptr;
};

void FillFixture(ClientData& data) {
  data.fontFile = ByteSource::FromBytes(FontFileWithTextFont(UniformFont(3, 4, hueKeyValue)));
  data.gumpFile = ByteSource::FromBytes(GumpData(5, 3, {{0x7FFF, 15}}));
  data.gumpIndex[7] = ImageEntry{0, 0, 5, 3, 0};
  data.artFile = ByteSource::FromBytes(StaticItemData(4, 2, {{{1, {0x7C00, 0x03E0}}}}));
  data.artIndex[kFirstStaticArtId] = ImageEntry{0, 0, 4, 2, 0};
}

void ExpectEveryFailureRecovers(ClientData& data, const Lookup& lookup) {
  long number = 0;
  for (;; ++number) {
    SCOPED_TRACE(std::string(lookup.name) + ", allocation " + std::to_string(number));
    FreeImageCaches(data);
    if (lookup.forget) {
      lookup.forget(data);
    }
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
    ExpectEveryFailureRecovers(data, lookup);
  }
}

// The same for a gump in a container: its size read on first need, and its
// image inflated and decoded.
TEST(AllocationFailure, FailedContainerLookupGivesNothingAndTheNextOneBuilds) {
  const Bytes container =
      WriteContainer(4, {{GumpEntryName(7), GumpPayload(5, 3, GumpData(5, 3, {{0x7FFF, 15}})),
                          kCompressionZlib}})
          .bytes;
  const auto load = [&container](ClientData& data) {
    data.gumpFile = ByteSource::FromBytes(container);
    LoadContainerIndex(data.gumpIndex,
                       std::make_shared<ByteSource>(ByteSource::FromBytes(container)),
                       ContainerImages::Gumps);
  };
  const Lookup lookups[] = {
      {"container size",
       [](ClientData& data) { return FindImageSize(data.gumpIndex, 7).has_value(); },
       [](ClientData& data) { return data.gumpIndex[7]->size == SizeState::Known; },
       [](ClientData& data) { data.gumpIndex[7]->size = SizeState::Unread; }},
      {"container gump", [](ClientData& data) { return GetGumpImage(data, 7) != nullptr; },
       [](ClientData& data) { return data.gumpImageCache[7] != nullptr; }},
  };
  for (const Lookup& lookup : lookups) {
    ClientData data;
    load(data);
    ExpectEveryFailureRecovers(data, lookup);
  }
}

Document HistoryFixture() {
  Document document;
  SetUpDocument(document);
  GumpItem text;
  text.type = ItemText;
  text.text = std::string(100, 't');
  for (int32_t i = 0; i < 3; ++i) {
    text.x = i;
    AppendItem(document.pages[1], text);
  }
  return document;
}

// Every allocation of recording a step in turn fails: nothing escapes, the
// step and the redo steps are dropped, the older steps still undo, and the
// design counts as modified since no step leads back to the saved state.
TEST(AllocationFailure, HistoryDropsAStepItCannotRecord) {
  long number = 0;
  for (;; ++number) {
    SCOPED_TRACE("allocation " + std::to_string(number));
    History history;
    const Document start = HistoryFixture();
    Document moved = start;
    moved.pages[1][0].x = 50;
    ASSERT_TRUE(history.Record("Move", start, moved));
    Document inserted = moved;
    AppendItem(inserted.pages[1], inserted.pages[1][2]);
    ASSERT_TRUE(history.Record("Insert", moved, inserted));
    Document document = inserted;
    ASSERT_TRUE(history.Undo(document));
    history.MarkSaved();

    Document edited = document;
    edited.pages[1][1].text = std::string(200, 'e');
    edited.backgroundColour = 7;
    FailAllocationNumber(number);
    bool recorded = false;
    try {
      recorded = history.Record("Properties", document, edited);
    } catch (const std::bad_alloc&) {
      StopFailing();
      ADD_FAILURE() << "the failure escaped as an exception";
      break;
    }
    if (!StopFailing()) {
      EXPECT_TRUE(recorded);
      break;
    }
    EXPECT_FALSE(recorded);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.IsModified());
    EXPECT_EQ(history.UndoName(), "Move");
    document = edited;
    ASSERT_TRUE(history.Undo(document));
    EXPECT_EQ(document.pages[1][0].x, 0);
    EXPECT_EQ(document.pages[1][1].text, edited.pages[1][1].text);
  }
  EXPECT_GT(number, 0);
}

// Every allocation of an undo and a redo in turn fails: the document stays
// as it was, whole, and the step can be taken again.
TEST(AllocationFailure, HistoryLeavesTheDocumentAloneWhenAStepCannotBeApplied) {
  const Document start = HistoryFixture();
  Document after = start;
  GumpItem inserted;
  inserted.type = ItemText;
  inserted.text = std::string(300, 'i');
  AppendItem(after.pages[1], inserted);
  after.pages[1][0].text = std::string(150, 'c');
  after.pages[2] = start.pages[1];
  after.customColours[2] = 9;
  for (const bool forward : {false, true}) {
    long number = 0;
    for (;; ++number) {
      SCOPED_TRACE(std::string(forward ? "redo" : "undo") + ", allocation " +
                   std::to_string(number));
      History history;
      ASSERT_TRUE(history.Record("Paste", start, after));
      Document document = after;
      if (forward) {
        ASSERT_TRUE(history.Undo(document));
      }
      const Document& from = forward ? start : after;
      const Document& to = forward ? after : start;
      FailAllocationNumber(number);
      bool applied = false;
      try {
        applied = forward ? history.Redo(document) : history.Undo(document);
      } catch (const std::bad_alloc&) {
        StopFailing();
        ADD_FAILURE() << "the failure escaped as an exception";
        break;
      }
      const bool refused = StopFailing();
      const Document& expected = refused ? from : to;
      EXPECT_EQ(applied, !refused);
      for (std::size_t n = 0; n < kPageCount; ++n) {
        EXPECT_TRUE(std::equal(document.pages[n].begin(), document.pages[n].end(),
                               expected.pages[n].begin(), expected.pages[n].end()))
            << "page " << n;
      }
      EXPECT_EQ(document.customColours, expected.customColours);
      if (!refused) {
        break;
      }
      EXPECT_TRUE(forward ? history.Redo(document) : history.Undo(document));
    }
    EXPECT_GT(number, 0);
  }
}

TEST(AllocationFailure, ReplaceItemsLeavesThePageAsItWas) {
  const Document fixture = HistoryFixture();
  GumpItem incoming;
  incoming.type = ItemText;
  incoming.text = std::string(100, 'n');
  const std::vector<GumpItem> run(20, incoming);
  long number = 0;
  for (;; ++number) {
    SCOPED_TRACE("allocation " + std::to_string(number));
    GumpPage page = fixture.pages[1];
    FailAllocationNumber(number);
    bool replaced = false;
    try {
      replaced = ReplaceItems(page, 1, 1, run);
    } catch (const std::bad_alloc&) {
      StopFailing();
      ADD_FAILURE() << "the failure escaped as an exception";
      break;
    }
    if (!StopFailing()) {
      EXPECT_TRUE(replaced);
      EXPECT_EQ(page.size(), 22U);
      break;
    }
    EXPECT_FALSE(replaced);
    EXPECT_EQ(page.storage(), fixture.pages[1].storage());
  }
  EXPECT_GT(number, 0);
}

}  // namespace
