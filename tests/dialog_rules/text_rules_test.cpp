/*
 * Tests text measuring with a font whose glyph sizes differ, the text hue rules, and the text
 * dialog's opening and OK. Hues are positions 0 to 100 that wrap, and a field that is not a valid
 * position falls back to the last valid one. OK stores a plain text item unless a size is
 * specified; in that case the item becomes sized text with the typed size.
 */
#include "dialogs/rules/text_rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/font_atlas.h"
#include "sample_client/font_writer.h"
#include "support/item_builders.h"

namespace {

// Glyph sizes that tell the characters apart: every glyph 3 x 5 but 'A'
// (5 x 7), 'i' (2 x 9), code 160 (6 x 4) and code 255 (7 x 3).
ClientFont MeasuringFont() {
  ClientFont font = UniformFont(3, 5, 0x7FFF);
  // Glyphs are indexed from code 32, so the glyph for character c sits at c - 32.
  font.glyphs['A' - 32] = SolidGlyph(5, 7, 0x7FFF);
  font.glyphs['i' - 32] = SolidGlyph(2, 9, 0x7FFF);
  font.glyphs[160 - 32] = SolidGlyph(6, 4, 0x7FFF);
  font.glyphs[255 - 32] = SolidGlyph(7, 3, 0x7FFF);
  return font;
}

std::unique_ptr<ClientData> DataWithFont() {
  auto data = std::make_unique<ClientData>();
  // The font is written out as font file bytes, so MeasureText reads it through the same path as a
  // client file.
  data->fontFile = ByteSource::FromBytes(FontFileWithTextFont(MeasuringFont()));
  return data;
}

TEST(MeasureText, SumsWidthsAndTakesTheTallestGlyph) {
  struct Case {
    std::string text;
    TextSize size;
  };
  // Width is the sum and height the tallest glyph: "AAb" is 5 + 5 + 3 = 13 wide and 7 high, and
  // "\xA0\xFF" is 6 + 7 = 13 wide and max(4, 3) = 4 high.
  const Case cases[] = {
      {"", {0, 0}},
      {"A", {5, 7}},
      {"Ai", {7, 9}},
      {"AAb", {13, 7}},
      {"\xA0\xFF", {13, 4}},             // high codes have glyphs like any other
      {"\x01\x1F\t", {0, 0}},            // codes below 32 only
      {"A\ti\n", {7, 9}},                // control codes add nothing
      {std::string("A\0i", 3), {5, 7}},  // the text ends at its NUL
  };
  auto data = DataWithFont();
  for (const Case& c : cases) {
    const TextSize size = MeasureText(*data, c.text);
    EXPECT_EQ(size.width, c.size.width) << '"' << c.text << '"';
    EXPECT_EQ(size.height, c.size.height) << '"' << c.text << '"';
  }
}

TEST(MeasureText, WithoutAFontEveryTextMeasuresNothing) {
  ClientData data;
  EXPECT_EQ(MeasureText(data, "Ai"), (TextSize{0, 0}));
}

TEST(TextHue, TheFieldGivesTheHueOnlyWhenItIsAValidPosition) {
  struct Case {
    const char* field;
    int32_t lastPosition;
    int32_t hue;
  };
  const Case cases[] = {
      {"57", 3, 57}, {"0", 3, 0}, {"100", 3, 100}, {"101", 3, 3}, {"250", 42, 42}, {"", 3, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HuePosition(c.field, c.lastPosition), c.hue) << '"' << c.field << '"';
  }
  // ReduceHue wraps over the 101 positions: 150 - 101 = 49 and -1 + 101 = 100.
  EXPECT_EQ(ReduceHue(150), 49);
  EXPECT_EQ(ReduceHue(-1), 100);
}

TEST(TextHue, SpinStepsWrapAndTheSwatchShowsTheHueTheyLeadTo) {
  EXPECT_EQ(HueAfterStep(100, 1), 0);
  EXPECT_EQ(HueAfterStep(0, -1), 100);
  EXPECT_EQ(HueAfterStep(50, 1), 51);
  // 95 + 10 = 105 wraps to 4.
  EXPECT_EQ(HueAfterStep(95, 10), 4);

  // The swatch shows the position a step leads to, so 100 + 1 wrapping to 0 shows black.
  EXPECT_EQ(HueSwatchColour(HueAfterStep(100, 1)), 0x000000U);
  EXPECT_EQ(HueSwatchColour(HueAfterStep(0, -1)), 0xEFAF8FU);  // (143, 175, 239)
  EXPECT_EQ(HueSwatchColour(36), 0x0010B0U);                   // (176, 16, 0)
}

TEST(TextDialogOpening, PlainTextShowsItsMeasuredSizeAndSizedTextItsOwn) {
  auto data = DataWithFont();
  const ItemBuilder item = Item(ItemText).Text("Ai").At(-4, 9).Size(99, 99).Param(57);

  // A plain text item ignores its stored 99 by 99 and shows the measured 7 by 9 of "Ai"; its
  // parameter 57 serves as both the hue and the last valid position.
  const TextDialogOpening plain = OpenTextDialog(*data, item);
  EXPECT_FALSE(plain.specifySize);
  EXPECT_EQ(plain.text, "Ai");
  EXPECT_EQ(plain.width, 7U);
  EXPECT_EQ(plain.height, 9U);
  EXPECT_EQ(plain.x, -4);
  EXPECT_EQ(plain.y, 9);
  EXPECT_EQ(plain.hue, 57);
  EXPECT_EQ(plain.lastHuePosition, 57);

  const TextDialogOpening sized =
      OpenTextDialog(*data, Item(ItemSizedText).Text("Ai").At(-4, 9).Size(120, 30).Param(57));
  EXPECT_TRUE(sized.specifySize);
  EXPECT_EQ(sized.width, 120U);
  EXPECT_EQ(sized.height, 30U);
}

TEST(TextDialogOk, EmptyTextIsRefusedAndNothingIsWritten) {
  GumpItem item = Item(ItemText).Text("old");
  const GumpItem before = item;

  // Only x is set, so the text stays empty and the empty-text refusal is the one returned.
  TextDialogValues values;
  values.x = "10";
  const std::optional<DialogMessage> message = AcceptTextDialog(values, item);
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(*message, (DialogMessage{"Text field is empty !", "Text Properties"}));
  EXPECT_EQ(item, before);
}

TEST(TextDialogOk, WritesTextKindHuePositionAndSizeAsRead) {
  GumpItem item = Item(ItemText).Text("old").Selected();

  // Built whole: GCC 12 at -O3 takes the field-by-field assignments for reads
  // of uninitialised bytes.
  TextDialogValues values{.text = "Caf\xE9",
                          .x = "-5",
                          .y = "40000",
                          .width = "17",
                          .height = "",
                          .hue = "64",
                          .lastHuePosition = 2,
                          .tooltip = ""};
  // y 40000 is stored as typed, the empty height reads as 0, and hue 64 goes into the parameter
  // field.
  ASSERT_FALSE(AcceptTextDialog(values, item).has_value());
  EXPECT_EQ(item.type, ItemText);
  EXPECT_EQ(item.text, "Caf\xE9");
  EXPECT_EQ(item.x, -5);
  EXPECT_EQ(item.y, 40000);
  EXPECT_EQ(item.width, 17);
  EXPECT_EQ(item.height, 0);
  EXPECT_EQ(item.param, 64);
  EXPECT_EQ(item.selected, 1);

  values.specifySize = true;
  values.hue = "300";  // not a position: the last valid hue stands
  ASSERT_FALSE(AcceptTextDialog(values, item).has_value());
  // Ticking the size box changes the item's type to sized text, and the parameter takes
  // lastHuePosition 2.
  EXPECT_EQ(item.type, ItemSizedText);
  EXPECT_EQ(item.param, 2);
}

}  // namespace
