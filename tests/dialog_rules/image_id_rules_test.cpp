#include "dialogs/rules/image_id_rules.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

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

TEST(ImageIdTypingRules, NumbersUpTo65535BecomeTheHiddenCopyLargerOnesSnapBack) {
  struct Case {
    const char* text;
    uint32_t hiddenId;
    bool revert;
    std::optional<uint64_t> typed;
  };
  const Case cases[] = {
      {"1234", 1234, false, 1234}, {"0", 0, false, 0},          {"65535", 65535, false, 65535},
      {"70000", 300, true, 70000}, {"65536", 300, true, 65536}, {"", 300, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ImageIdTyping typing = TypeImageId(c.text, 300);
    EXPECT_EQ(typing.hiddenId, c.hiddenId);
    EXPECT_EQ(typing.revertField, c.revert);
    EXPECT_EQ(typing.typedNumber, c.typed);
  }

  // Too long for any integer, still a number larger than 65535.
  const ImageIdTyping huge = TypeImageId("99999999999999999999", 300);
  EXPECT_EQ(huge.hiddenId, 300U);
  EXPECT_TRUE(huge.revertField);
  EXPECT_GT(huge.typedNumber.value_or(0), 65535U);
}

TEST(ImageIdTypingRules, AnEmptiedFieldKeepsTheHiddenCopyForTheNextStep) {
  const ImageIdTyping emptied = TypeImageId("", 300);
  EXPECT_EQ(StepImageId(emptied.hiddenId, 1), 301U);
}

TEST(ImageIdSpinRules, StepsWrapModulo65536AndLandOnMissingIds) {
  EXPECT_EQ(StepImageId(0, -1), 65535U);
  EXPECT_EQ(StepImageId(65535, 1), 0U);
  EXPECT_EQ(StepImageId(100, 10), 110U);
  EXPECT_EQ(StepImageId(65530, 10), 4U);
  EXPECT_EQ(StepImageId(3, -10), 65529U);

  const ImageIndex index = FixtureIndex();
  EXPECT_EQ(Dimensions(ShownImageSize(index, StepImageId(0, -1))), std::make_pair(2, 3));
  EXPECT_EQ(Dimensions(ShownImageSize(index, StepImageId(65535, -1))), std::make_pair(0, 0));
  EXPECT_EQ(Dimensions(ShownImageSize(index, StepImageId(5, 1))), std::make_pair(0, 0));
  EXPECT_EQ(Dimensions(ShownImageSize(index, 70000)), std::make_pair(0, 0));
}

TEST(ImageIdPickerRules, PreselectsTheFieldsIdOnlyWhenItsImageExists) {
  const ImageIndex index = FixtureIndex();
  EXPECT_EQ(PickerPreselection(index, "5"), 5);
  EXPECT_EQ(PickerPreselection(index, "6"), -1);
  EXPECT_EQ(PickerPreselection(index, ""), 0);
  EXPECT_EQ(PickerPreselection(index, "65535"), 65535);
  EXPECT_EQ(PickerPreselection(index, "70000"), -1);
  EXPECT_EQ(PickerPreselection(ImageIndex(kImageSlots), ""), -1);
}

TEST(ImageIdOkRules, ValidWhenTheImageExistsAnEmptyFieldReadingZero) {
  const ImageIndex index = FixtureIndex();
  EXPECT_EQ(ReadExistingImageId(index, "5"), 5U);
  EXPECT_EQ(ReadExistingImageId(index, ""), 0U);
  EXPECT_EQ(ReadExistingImageId(index, "6"), std::nullopt);
  EXPECT_EQ(ReadExistingImageId(index, "65536"), std::nullopt);
  EXPECT_EQ(ReadExistingImageId(index, "4294967296"), std::nullopt);  // not 0 by overflow
  EXPECT_EQ(ReadExistingImageId(ImageIndex(kImageSlots), ""), std::nullopt);
}

}  // namespace
