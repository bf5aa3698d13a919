/*
 * Tests the rules behind an image id field: the id limit taken from the index, reading typed text
 * into a hidden copy of the id, stepping that copy with wraparound, showing the size of the image
 * at an id, and checking the id for the picker and on OK. The step rules advance the hidden copy,
 * so text that is empty or at or above the limit leaves the copy as it was. The fixture index has
 * 65536 slots, and a 70000-slot one checks that the limit and lookups follow the index's own size.
 */
#include "dialogs/rules/image_id_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Turns the size into a pair so one EXPECT_EQ can compare and print both dimensions.
std::pair<int32_t, int32_t> Dimensions(ImageSize size) {
  return {size.width, size.height};
}

// Gumps 0, 5 and 65535 exist; 6 and 65534 do not.
ImageIndex FixtureIndex() {
  ImageIndex index(kImageSlots);
  index[0] = ImageEntry{0, 10, 30, 40, 0};
  index[5] = ImageEntry{10, 10, 7, 8, 1};
  index[65535] = ImageEntry{20, 10, 2, 3, 0};
  return index;
}

// A client of the first set, and a newer one whose gump index has 70,000
// slots with gump 69971 in it.
ImageIndex LargeIndex() {
  ImageIndex index = FixtureIndex();
  index.resize(70000);
  index[69971] = ImageEntry{30, 10, 11, 12, 0};
  return index;
}

TEST(ImageIdLimitRules, EverySlotOfTheIndexAndNeverFewerThan65536) {
  EXPECT_EQ(ImageIdLimit(FixtureIndex()), 65536U);
  EXPECT_EQ(ImageIdLimit(LargeIndex()), 70000U);
  // An index of 16412 slots still gets the 65536 floor.
  EXPECT_EQ(ImageIdLimit(ImageIndex(16412)), 65536U);
}

TEST(ImageIdTypingRules, NumbersBelowTheLimitBecomeTheHiddenCopyLargerOnesSnapBack) {
  struct Case {
    const char* text;
    uint64_t limit;
    uint32_t hiddenId;
    bool revert;
    std::optional<uint64_t> typed;
  };
  // 300 is the hidden id on entry. A case at or beyond its limit keeps 300 and asks for the field
  // to be reverted, while empty text keeps it with no revert and no typed number.
  const Case cases[] = {
      {"1234", 65536, 1234, false, 1234},    {"0", 65536, 0, false, 0},
      {"65535", 65536, 65535, false, 65535}, {"70000", 65536, 300, true, 70000},
      {"65536", 65536, 300, true, 65536},    {"", 65536, 300, false, std::nullopt},
      {"69971", 70000, 69971, false, 69971}, {"69999", 70000, 69999, false, 69999},
      {"70000", 70000, 300, true, 70000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " below " + std::to_string(c.limit));
    const ImageIdTyping typing = TypeImageId(c.text, 300, c.limit);
    EXPECT_EQ(typing.hiddenId, c.hiddenId);
    EXPECT_EQ(typing.revertField, c.revert);
    EXPECT_EQ(typing.typedNumber, c.typed);
  }

  // Too long for any integer, still a number beyond every limit.
  const ImageIdTyping huge = TypeImageId("99999999999999999999", 300, uint64_t{1} << 32);
  EXPECT_EQ(huge.hiddenId, 300U);
  EXPECT_TRUE(huge.revertField);
  EXPECT_GT(huge.typedNumber.value_or(0), 65535U);
}

TEST(ImageIdTypingRules, AnEmptiedFieldKeepsTheHiddenCopyForTheNextStep) {
  const ImageIdTyping emptied = TypeImageId("", 300, kImageSlots);
  // Emptying the field leaves 300 hidden, so a step up gives 301 rather than 1.
  EXPECT_EQ(StepImageId(emptied.hiddenId, 1, kImageSlots), 301U);
}

TEST(ImageIdSpinRules, StepsWrapModuloTheLimitAndLandOnMissingIds) {
  struct Case {
    uint32_t from;
    int32_t step;
    uint64_t limit;
    uint32_t to;
  };
  // Steps wrap modulo the limit: 65530 + 10 = 65540, minus 65536 gives 4, and 3 - 10 = -7, plus
  // 65536 gives 65529.
  const Case cases[] = {
      {0, -1, 65536, 65535}, {65535, 1, 65536, 0},   {100, 10, 65536, 110},
      {65530, 10, 65536, 4}, {3, -10, 65536, 65529}, {65535, 1, 70000, 65536},
      {69999, 1, 70000, 0},  {0, -1, 70000, 69999},  {69970, 1, 70000, 69971},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepImageId(c.from, c.step, c.limit), c.to)
        << c.from << " + " << c.step << " below " << c.limit;
  }

  const ImageIndex index = FixtureIndex();
  // Stepping down from 0 lands on 65535, which exists with a 2 by 3 size; 65534 and 6 do not exist
  // and show 0 by 0.
  EXPECT_EQ(Dimensions(ShownImageSize(index, StepImageId(0, -1, kImageSlots))),
            std::make_pair(2, 3));
  EXPECT_EQ(Dimensions(ShownImageSize(index, StepImageId(65535, -1, kImageSlots))),
            std::make_pair(0, 0));
  EXPECT_EQ(Dimensions(ShownImageSize(index, StepImageId(5, 1, kImageSlots))),
            std::make_pair(0, 0));
  // An id past the end of the index also shows 0 by 0.
  EXPECT_EQ(Dimensions(ShownImageSize(index, 70000)), std::make_pair(0, 0));
  EXPECT_EQ(Dimensions(ShownImageSize(LargeIndex(), 69971)), std::make_pair(11, 12));
}

TEST(ImageIdPickerRules, PreselectsTheFieldsIdOnlyWhenItsImageExists) {
  const ImageIndex index = FixtureIndex();
  EXPECT_EQ(PickerPreselection(index, "5"), 5);
  EXPECT_EQ(PickerPreselection(index, "6"), -1);
  // An empty field preselects 0 because gump 0 exists here, and gives -1 for an empty index.
  EXPECT_EQ(PickerPreselection(index, ""), 0);
  EXPECT_EQ(PickerPreselection(index, "65535"), 65535);
  // 70000 lies beyond a 65536-slot index, so nothing is preselected.
  EXPECT_EQ(PickerPreselection(index, "70000"), -1);
  EXPECT_EQ(PickerPreselection(ImageIndex(kImageSlots), ""), -1);
  EXPECT_EQ(PickerPreselection(LargeIndex(), "69971"), 69971);
  EXPECT_EQ(PickerPreselection(LargeIndex(), "69972"), -1);
}

TEST(ImageIdOkRules, ValidWhenTheImageExistsAnEmptyFieldReadingZero) {
  const ImageIndex index = FixtureIndex();
  EXPECT_EQ(ReadExistingImageId(index, "5"), 5U);
  EXPECT_EQ(ReadExistingImageId(index, ""), 0U);
  EXPECT_EQ(ReadExistingImageId(index, "6"), std::nullopt);
  // 65536 is past the fixture's slots and is refused like a missing id.
  EXPECT_EQ(ReadExistingImageId(index, "65536"), std::nullopt);
  EXPECT_EQ(ReadExistingImageId(index, "4294967296"), std::nullopt);  // not 0 by overflow
  EXPECT_EQ(ReadExistingImageId(ImageIndex(kImageSlots), ""), std::nullopt);
  EXPECT_EQ(ReadExistingImageId(LargeIndex(), "69971"), 69971U);
  EXPECT_EQ(ReadExistingImageId(LargeIndex(), "69972"), std::nullopt);
  EXPECT_EQ(ReadExistingImageId(LargeIndex(), "4295037267"), std::nullopt);  // 69971 + 2^32
}

}  // namespace
