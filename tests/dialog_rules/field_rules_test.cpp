/*
 * Tests the readers that turn typed field text into numbers, and the stepping of spin controls. A
 * field is read only when all of it is decimal digits, with a leading minus allowed for signed
 * fields; any other text, or a value out of range, reads as 0. Spin steps wrap from one end of
 * their range to the other. SpinPosition takes the field's value as the starting point only when
 * it lies inside the range.
 */
#include "dialogs/rules/field_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Leading zeros are accepted and "+3" is refused; any value outside int32 reads as 0 rather than
// being clamped.
TEST(FieldReading, SignedFieldsReadWhatTheyHoldUnclamped) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {
      {"", 0},
      {"40000", 40000},
      {"-5", -5},
      {"007", 7},
      {"2147483647", std::numeric_limits<int32_t>::max()},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"2147483648", 0},  // no 32-bit number
      {"99999999999999999999999", 0},
      {"-", 0},
      {"12a", 0},
      {"+3", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadSignedField(c.text), c.value) << '"' << c.text << '"';
  }
}

// A negative size reads as 0, and so does any value too large to fit the item's int32 size.
TEST(FieldReading, SizeFieldsAreUnsignedAndFitTheItem) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {
      {"", 0},          {"5", 5},
      {"40000", 40000}, {"2147483647", std::numeric_limits<int32_t>::max()},
      {"-5", 0},        {"2147483648", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadSizeField(c.text), c.value) << '"' << c.text << '"';
  }
}

// Unsigned fields accept the full 0 to 4294967295 range; -1 and 4294967296 both read as 0.
TEST(FieldReading, UnsignedFieldsTakeTheWhole32BitRange) {
  EXPECT_EQ(ReadUnsignedField(""), 0U);
  EXPECT_EQ(ReadUnsignedField("40000"), 40000U);
  EXPECT_EQ(ReadUnsignedField("4294967295"), 4294967295U);
  EXPECT_EQ(ReadUnsignedField("4294967296"), 0U);
  EXPECT_EQ(ReadUnsignedField("-1"), 0U);
}

// From 32760, a step of 10 reaches 32770, three past the coordinate top of 32767, and wraps to
// -32767 + 2 = -32765; the frame size range bottoms at 20 and the hue range spans 0 to 100.
TEST(SpinStepping, StepsWrapAroundTheirRange) {
  struct Case {
    const char* name;
    int32_t position;
    int32_t step;
    SpinRange range;
    int32_t result;
  };
  const Case cases[] = {
      {"X up from the top", 32767, 1, kCoordinateSpinRange, -32767},
      {"X down from the bottom", -32767, -1, kCoordinateSpinRange, 32767},
      {"X inside", -1, 1, kCoordinateSpinRange, 0},
      {"accelerated X past the top", 32760, 10, kCoordinateSpinRange, -32765},
      {"Width up from the top", 32767, 1, kSizeSpinRange, 0},
      {"Width down from 0", 0, -1, kSizeSpinRange, 32767},
      {"frame Width down from 20", 20, -1, kResizeSizeSpinRange, 32767},
      {"frame Width up from the top", 32767, 1, kResizeSizeSpinRange, 20},
      {"hue up from 100", 100, 1, kHueSpinRange, 0},
      {"hue down from 0", 0, -1, kHueSpinRange, 100},
      {"code up from the top", 32767, 1, kButtonCodeSpinRange, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpinStep(c.position, c.step, c.range), c.result) << c.name;
  }
}

// A field outside the range keeps the last position: 40000 is past 32767, 5 is below the frame
// minimum of 20, and 101 is past hue 100.
TEST(SpinStepping, AStepStartsFromTheFieldOnlyWhenItLiesInTheRange) {
  struct Case {
    const char* text;
    SpinRange range;
    int32_t lastPosition;
    int32_t position;
  };
  const Case cases[] = {
      {"120", kCoordinateSpinRange, 7, 120}, {"-5", kCoordinateSpinRange, 7, -5},
      {"40000", kCoordinateSpinRange, 7, 7}, {"", kSizeSpinRange, 7, 7},
      {"-5", kSizeSpinRange, 7, 7},          {"5", kResizeSizeSpinRange, 30, 30},
      {"100", kHueSpinRange, 3, 100},        {"101", kHueSpinRange, 3, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpinPosition(c.text, c.range, c.lastPosition), c.position) << '"' << c.text << '"';
  }
}

}  // namespace
