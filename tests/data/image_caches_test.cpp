/*
 * Tests the ageing sweep shared by the gump, art and font atlas caches. A lookup sets a record's
 * age to kFreshAge, each AgeImageCaches call lowers it by one, and a record at age 0 is freed by
 * the next sweep. FreeImageCaches empties every slot regardless of age. CachedClient looks up gump
 * 10 and art 0x4010 and imitates a font atlas lookup by hand, and Filled counts which of the three
 * slots still hold a record.
 */
#include "data/image_caches.h"

#include <gtest/gtest.h>

#include "data/art_images.h"
#include "data/gump_images.h"
#include "sample_client/image_writer.h"

namespace {

// A client with gump 10 and static item 0x4010 to look up, and the font
// atlas slot of hue 100 filled by hand.
struct CachedClient {
  CachedClient() {
    data.gumpFile = ByteSource::FromBytes(GumpData(2, 2, {{0x7FFF, 4}}));
    data.artFile = ByteSource::FromBytes(StaticItemData(2, 2, {{{0, {0x7C00}}}}));
    data.gumpIndex[10] = ImageEntry{0, 0, 2, 2, 0};
    data.artIndex[0x4010] = ImageEntry{0, 0, 2, 2, 0};
  }

  void LookUpAll() {
    ASSERT_NE(GetGumpImage(data, 10), nullptr);
    ASSERT_NE(GetArtImage(data, 0x4010), nullptr);
    // The atlas is only created when the slot is empty, so repeated calls renew the same record's
    // age.
    if (!data.fontAtlasCache[100]) {
      data.fontAtlasCache[100] = std::make_unique<FontAtlas>();
    }
    data.fontAtlasCache[100]->age = kFreshAge;
  }

  void Sweep(int times) {
    for (int i = 0; i < times; ++i) {
      AgeImageCaches(data);
    }
  }

  // Result is 0 to 3: one for each watched slot that still holds a record.
  int Filled() const {
    return (data.gumpImageCache[10] ? 1 : 0) + (data.artImageCache[0x4010] ? 1 : 0) +
           (data.fontAtlasCache[100] ? 1 : 0);
  }

  ClientData data;
};

TEST(ImageCacheAgeing, RecordLeftAloneGoesOnThe256thSweep) {
  CachedClient client;
  client.LookUpAll();
  client.Sweep(1);
  // One sweep lowers the age by one; 254 more bring it from kFreshAge - 1 to 0.
  EXPECT_EQ(client.data.gumpImageCache[10]->age, kFreshAge - 1);
  client.Sweep(254);
  EXPECT_EQ(client.Filled(), 3);
  EXPECT_EQ(client.data.gumpImageCache[10]->age, 0u);
  EXPECT_EQ(client.data.artImageCache[0x4010]->age, 0u);
  EXPECT_EQ(client.data.fontAtlasCache[100]->age, 0u);
  // Sweep 256 frees all three records at once, whichever cache they are in.
  client.Sweep(1);
  EXPECT_EQ(client.Filled(), 0);

  // Freed images decode again on their next lookup.
  const DecodedImage* image = GetGumpImage(client.data, 10);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->colour.at(1, 1), 0x00FFFFFFu);
  EXPECT_EQ(image->age, kFreshAge);
}

TEST(ImageCacheAgeing, LookupRenewsTheAge) {
  CachedClient client;
  client.LookUpAll();
  // The second lookup after 200 sweeps resets all ages to kFreshAge, so the full 255 sweeps are
  // needed again before a record is freed.
  client.Sweep(200);
  client.LookUpAll();
  client.Sweep(255);
  EXPECT_EQ(client.Filled(), 3);
  client.Sweep(1);
  EXPECT_EQ(client.Filled(), 0);
}

TEST(ImageCacheAgeing, SweepOfEmptyCachesChangesNothing) {
  CachedClient client;
  client.Sweep(3);
  EXPECT_EQ(client.Filled(), 0);
}

TEST(ImageCacheAgeing, FreeEmptiesEverySlotWhateverItsAge) {
  CachedClient client;
  client.LookUpAll();
  client.Sweep(10);
  ASSERT_EQ(client.Filled(), 3);
  ASSERT_NE(GetGumpImage(client.data, 10), nullptr);
  // Gump 10 was just renewed, but it is freed anyway.
  FreeImageCaches(client.data);
  EXPECT_EQ(client.Filled(), 0);
  for (const auto& slot : client.data.gumpImageCache) {
    ASSERT_FALSE(slot);
  }
  for (const auto& slot : client.data.artImageCache) {
    ASSERT_FALSE(slot);
  }
  // Freed slots are refilled by the next lookup.
  EXPECT_NE(GetArtImage(client.data, 0x4010), nullptr);
}

}  // namespace
