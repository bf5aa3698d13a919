/*
 * Tests GetHuedImage, which keeps recoloured copies of gump and art images in
 * data_.huedImageCache, with one entry per source, id, hue record and mode. Missing records or
 * images add no entry. It also tests how AgeImageCaches drops copies that are not looked up again
 * and how FreeImageCaches empties the cache.
 */
#include "data/hued_images.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/image_caches.h"
#include "support/image_fixtures.h"

namespace {

class HuedImageCache : public ::testing::Test {
 protected:
  void SetUp() override {
    HueRecord green;
    green.colours.fill(0x03E0);
    HueRecord blue;
    blue.colours.fill(0x001F);
    // Record 0 makes every colour green and record 1 every colour blue; there is no record 2.
    data_.hues = std::make_shared<HueTable>(std::vector<HueRecord>{green, blue});
    // Gump 7 and art 7 hold the same two letters in swapped order, so a Partial hue can leave one
    // of them unchanged.
    PutGumpImage(data_, 7, {"r8"});
    PutArtImage(data_, 7, {"8r"});
  }
  ClientData data_;
};

TEST_F(HuedImageCache, EachImageHueAndModeIsHuedOnceAndKept) {
  const DecodedImage* gump = GetHuedImage(data_, HuedSource::Gump, 7, 1, HueMode::Full);
  ASSERT_NE(gump, nullptr);
  EXPECT_EQ(gump->colour.at(0, 0), PictureColour('b'));
  EXPECT_EQ(GetHuedImage(data_, HuedSource::Gump, 7, 1, HueMode::Full), gump);
  const DecodedImage* art = GetHuedImage(data_, HuedSource::Art, 7, 1, HueMode::Partial);
  const DecodedImage* green = GetHuedImage(data_, HuedSource::Gump, 7, 0, HueMode::Full);
  ASSERT_TRUE(art && green);
  EXPECT_NE(art, gump);
  EXPECT_EQ(art->colour.at(0, 0), PictureColour('b'));
  EXPECT_EQ(art->colour.at(1, 0), PictureColour('r'));
  EXPECT_EQ(green->colour.at(1, 0), PictureColour('g'));
  // Three distinct keys: gump/1/Full, art/1/Partial and gump/0/Full. The repeated gump/1/Full
  // lookup returned the cached copy.
  EXPECT_EQ(data_.huedImageCache.size(), 3u);
  // No such record or image: the plain image, or none, and nothing cached.
  EXPECT_EQ(GetHuedImage(data_, HuedSource::Gump, 7, 2, HueMode::Full),
            data_.gumpImageCache[7].get());
  EXPECT_EQ(GetHuedImage(data_, HuedSource::Gump, 8, 1, HueMode::Full), nullptr);
  EXPECT_EQ(data_.huedImageCache.size(), 3u);
}

TEST_F(HuedImageCache, SweepsFreeCopiesNotLookedUpAgain) {
  ASSERT_NE(GetHuedImage(data_, HuedSource::Gump, 7, 1, HueMode::Full), nullptr);
  ASSERT_NE(GetHuedImage(data_, HuedSource::Art, 7, 1, HueMode::Full), nullptr);
  // Only the gump copy is renewed. The art copy reaches age 0 after kFreshAge sweeps and is freed
  // by the next one.
  for (uint32_t sweep = 0; sweep < kFreshAge; ++sweep) {
    AgeImageCaches(data_);
    // Renewed on every sweep, the gump copy stays.
    GetHuedImage(data_, HuedSource::Gump, 7, 1, HueMode::Full);
  }
  EXPECT_EQ(data_.huedImageCache.size(), 2u);
  AgeImageCaches(data_);
  EXPECT_EQ(data_.huedImageCache.size(), 1u);
  EXPECT_EQ(data_.huedImageCache.count(HuedImageKey(HuedSource::Gump, 7, 1, HueMode::Full)), 1u);
  FreeImageCaches(data_);
  EXPECT_TRUE(data_.huedImageCache.empty());
}

}  // namespace
