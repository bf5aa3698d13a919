#include "view/image_sizes.h"

#include <gtest/gtest.h>

namespace {

// Checks that IndexedImageSize returns a slot's recorded width and height, and nothing for an
// unset slot or an index past kImageSlots.
TEST(IndexedImageSize, GivesTheRecordedSizeOrNothing) {
  ImageIndex index(kImageSlots);
  index[7] = ImageEntry{0, 0, 605, 400, 0};
  EXPECT_EQ(IndexedImageSize(index, 7)->width, 605);
  EXPECT_EQ(IndexedImageSize(index, 7)->height, 400);
  EXPECT_FALSE(IndexedImageSize(index, 8).has_value());
  EXPECT_FALSE(IndexedImageSize(index, kImageSlots + 7).has_value());
}

}  // namespace
