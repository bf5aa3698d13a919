/*
 * Tests how hue numbers map to records of a hue table under the two numbering schemes, and how the
 * hue picker treats its field, swatch tips and missing data. Gump numbering uses the number itself
 * as the record but leaves 0 and 1 unhued. Tile numbering leaves only 0 unhued and shifts every
 * other number down by one. The picker tests use a ten-record table, so the two schemes part at
 * number 10.
 */
#include "dialogs/rules/hue_rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/hues.h"

namespace {

TEST(HueNumbering, GumpImagesNameTheRecordFromTwoAndTileImagesTheRecordPlusOne) {
  struct Case {
    HueNumbering numbering;
    uint64_t number;
    std::optional<uint32_t> record;  // in a table of 3000 records
  };
  const Case cases[] = {
      {HueNumbering::Gump, 0, std::nullopt},  // no hue
      {HueNumbering::Gump, 1, std::nullopt},  // no hue either: the client leaves 0 and 1 unhued
      {HueNumbering::Gump, 2, 2},
      {HueNumbering::Gump, 1153, 1153},
      {HueNumbering::Gump, 2999, 2999},
      {HueNumbering::Gump, 3000, std::nullopt},
      {HueNumbering::Tile, 0, std::nullopt},  // no hue
      {HueNumbering::Tile, 1, 0},
      {HueNumbering::Tile, 1153, 1152},
      {HueNumbering::Tile, 3000, 2999},
      {HueNumbering::Tile, 3001, std::nullopt},
      {HueNumbering::Tile, uint64_t{1} << 40, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // With 3000 records, gump numbers stop at 2999 and tile numbers at 3000; a number of 2^40 is
    // refused, not cut down to fit.
    const std::optional<uint32_t> record = RecordForHueNumber(c.numbering, c.number, 3000);
    EXPECT_EQ(record, c.record);
    if (record) {
      // Mapping the record back must give the same number, so the two functions are exact inverses
      // on every number that names a record.
      EXPECT_EQ(HueNumberForRecord(c.numbering, *record), c.number);
    }
  }
}

TEST(HuePicker, OkHandsBackNoHueOrANumberNamingARecord) {
  struct Case {
    HueNumbering numbering;
    const char* field;
    std::optional<uint32_t> hue;  // nothing: refused
  };
  // An empty field reads as no hue, and gump 1 is accepted and handed back as 1, though it is
  // unhued like 0.
  const Case cases[] = {
      {HueNumbering::Gump, "0", 0},
      {HueNumbering::Gump, "", 0},
      {HueNumbering::Gump, "1", 1},  // unhued, as 0
      {HueNumbering::Gump, "9", 9},
      {HueNumbering::Gump, "10", std::nullopt},
      {HueNumbering::Tile, "0", 0},
      {HueNumbering::Tile, "10", 10},
      {HueNumbering::Tile, "11", std::nullopt},
      {HueNumbering::Tile, "99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::optional<DialogMessage> refusal;
    // The refusal is an out parameter, set only when no hue comes back.
    EXPECT_EQ(AcceptPickedHue(c.numbering, c.field, 10, refusal), c.hue);
    if (c.hue) {
      EXPECT_EQ(refusal, std::nullopt);
    } else {
      EXPECT_EQ(refusal, (DialogMessage{"Hue doesn't exist !", "Select Hue"}));
    }
  }
}

TEST(HuePicker, OpensOnTheFieldsNumberOrNoHue) {
  EXPECT_EQ(HuePickerOpening("1153"), 1153U);
  EXPECT_EQ(HuePickerOpening(""), 0U);
  // A number too long for any integer opens the picker on no hue rather than on a wrapped value.
  EXPECT_EQ(HuePickerOpening("99999999999999999999"), 0U);
}

TEST(HuePicker, SwatchTipShowsTheNumberAndAnyName) {
  EXPECT_EQ(HueSwatchTip(1153, "Blaze"), "1153: Blaze");
  EXPECT_EQ(HueSwatchTip(7, ""), "7");
}

TEST(HuePicker, CannotOpenWithoutHues) {
  // A default ClientData has no hue table at all, and this is reported differently from a table
  // with no records.
  ClientData data;
  EXPECT_EQ(HuePickerUnavailable(data), "hues.mul is missing");
  data.hues = std::make_shared<const HueTable>();
  EXPECT_EQ(HuePickerUnavailable(data), "hues.mul holds no hue");
  data.hues = std::make_shared<const HueTable>(std::vector<HueRecord>(1));
  EXPECT_EQ(HuePickerUnavailable(data), std::nullopt);
}

}  // namespace
