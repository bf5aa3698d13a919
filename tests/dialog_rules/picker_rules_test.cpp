#include "dialogs/rules/picker_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(PickerLines, ShowTheIdInHexAndDecimalMarkingPatches) {
  EXPECT_EQ(PickerLineText(2620, false), "0x0A3C\t2620");
  EXPECT_EQ(PickerLineText(2620, true), "0x0A3C\t2620 (p)");
  EXPECT_EQ(PickerLineText(0, false), "0x0000\t0");
  EXPECT_EQ(PickerLineText(65535, false), "0xFFFF\t65535");
}

TEST(PickerLines, ListEveryExistingIdInIdOrder) {
  ImageIndex index(kImageSlots);
  index[65535] = ImageEntry{};
  index[5] = ImageEntry{};
  index[2620] = ImageEntry{};
  EXPECT_EQ(PickerIds(index), (std::vector<uint32_t>{5, 2620, 65535}));
  EXPECT_TRUE(PickerIds(ImageIndex(kImageSlots)).empty());
}

TEST(PickerSelection, PreselectsTheLineOfTheGivenIdOnly) {
  const std::vector<uint32_t> ids = {5, 2620, 65535};
  EXPECT_EQ(PickerPreselectedRow(ids, 2620), 1);
  EXPECT_EQ(PickerPreselectedRow(ids, 65535), 2);
  EXPECT_EQ(PickerPreselectedRow(ids, 6), -1);
  EXPECT_EQ(PickerPreselectedRow(ids, -1), -1);
  EXPECT_EQ(PickerPreselectedRow({}, 5), -1);
}

TEST(PickerSelection, OkGivesTheSelectedIdOrMinusOne) {
  const std::vector<uint32_t> ids = {5, 2620, 65535};
  EXPECT_EQ(PickerResult(ids, 1), 2620);
  EXPECT_EQ(PickerResult(ids, -1), -1);
  EXPECT_EQ(PickerResult(ids, 3), -1);
  EXPECT_EQ(PickerResult({}, -1), -1);
}

}  // namespace
