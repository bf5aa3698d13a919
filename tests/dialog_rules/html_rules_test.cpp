/*
 * Tests the HTML and localized-HTML dialog rules: turning typed line breaks into stored <br> tags
 * and back, converting 15-bit colours, and the OK handlers. Each OK handler either returns a
 * refusal and leaves the item untouched, or writes every field. Failing cases are made bad in
 * several fields at once, so only the first check in order can produce the expected message; this
 * pins the order of the checks. Expected items are assembled with the shared Item builders,
 * starting from an item whose selection or tooltip must survive or be replaced.
 */
#include "dialogs/rules/html_rules.h"

#include <gtest/gtest.h>

#include "support/item_builders.h"

namespace {

// Pairs a refusal's text with its dialog title in the order DialogMessage takes them, so the case
// tables read as text then title.
DialogMessage Refusal(const char* text, const char* title) {
  return DialogMessage{text, title};
}

}  // namespace

TEST(HtmlLineBreaks, TypedBreaksBecomeBrAndBrShowsAsABreak) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  // A CR LF pair gives one break, while a lone CR or LF gives one each, so "one\r\ntwo\rthree"
  // gets two; text with no break, markup included, passes through unchanged.
  const Case cases[] = {
      {"one\ntwo", "one<br>two"},
      {"one\r\ntwo\rthree", "one<br>two<br>three"},
      {"\n\n", "<br><br>"},
      {"<b>bold</b>", "<b>bold</b>"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HtmlFromTyped(c.typed), c.stored) << c.typed;
  }
  // The tag matches whatever its letter case, and each one becomes a single LF, a trailing one
  // included.
  EXPECT_EQ(TypedFromHtml("one<br>two<BR>three<Br>"), "one\ntwo\nthree\n");
  // Only the whole tag is a break; other tags and a cut-off one stay.
  EXPECT_EQ(TypedFromHtml("<b>x</b><br/>y<br"), "<b>x</b><br/>y<br");
}

TEST(HtmlOk, RefusesAnEmptyTextThenASizeAndKeepsTheOtherFields) {
  // The starting item carries an old text, size, tooltip and selection; a refused case must leave
  // all of it, and an accepted one keeps only the selection.
  const GumpItem kept = Item(ItemHtml).Text("old").Size(8, 8).Tooltip(77).Selected();
  struct Case {
    HtmlValues values;
    std::optional<DialogMessage> refusal;
  };
  // The first case is bad in both text and size and is refused for the text, so text is checked
  // first; the second has text but a zero width; the third is accepted.
  const Case cases[] = {
      {{{"1", "2", "0", "0"}, "", true, 1, ""}, Refusal("Text field is empty !", kHtmlDialogTitle)},
      {{{"1", "2", "0", "10"}, "a", true, 1, ""},
       Refusal("Width and height must be at least 1 !", kHtmlDialogTitle)},
      {{{"1", "2", "90", "10"}, "a\nb", true, 2, ""}, std::nullopt},
  };
  for (const Case& c : cases) {
    GumpItem item = kept;
    HtmlValues values = c.values;
    // Every case gets a valid tooltip, so no refusal here can come from the tooltip check.
    values.tooltip = "77";
    EXPECT_EQ(AcceptHtmlDialog(values, item), c.refusal);
    // On acceptance the typed LF is stored as <br>, the background flag and scrollbar line become
    // item fields, and the old text and 8 by 8 size are replaced.
    EXPECT_EQ(item, c.refusal ? kept
                              : Item(ItemHtml)
                                    .At(1, 2)
                                    .Size(90, 10)
                                    .Text("a<br>b")
                                    .Background()
                                    .Scrollbar(2)
                                    .Tooltip(77)
                                    .Selected()
                                    .Build());
  }
}

TEST(HtmlOk, AScrollbarLineOutOfTheListIsTheNearestLine) {
  for (const auto& [line, scrollbar] : {std::pair{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}}) {
    GumpItem item = Item(ItemHtml);
    ASSERT_EQ(AcceptHtmlDialog({{"0", "0", "5", "5"}, "x", false, line, ""}, item), std::nullopt);
    EXPECT_EQ(item.scrollbar, scrollbar) << line;
  }
}

TEST(Rgb555, WidensAsTheClientAndComesBackUnchanged) {
  // Each call sets one five-bit field of the 15-bit value to its maximum and checks which COLORREF
  // byte comes out full.
  EXPECT_EQ(ColorRefFromRgb555(0x7FFF), 0x00FFFFFFu);
  EXPECT_EQ(ColorRefFromRgb555(0x7C00), 0x000000FFu);  // red in the COLORREF's low byte
  EXPECT_EQ(ColorRefFromRgb555(0x03E0), 0x0000FF00u);
  EXPECT_EQ(ColorRefFromRgb555(0x001F), 0x00FF0000u);
  // 0x4210 holds 16 in each of its three five-bit fields, so all three bytes come out equal.
  EXPECT_EQ(ColorRefFromRgb555(0x4210), 0x00848484u);  // 16 -> 132
  // Every 15-bit value must survive the trip to a COLORREF and back, so the widening loses
  // nothing.
  for (int32_t colour = 0; colour <= kMaxRgb555; ++colour) {
    ASSERT_EQ(Rgb555FromColorRef(ColorRefFromRgb555(colour)), colour) << colour;
  }
  // A colour between two steps goes to the nearer.
  EXPECT_EQ(Rgb555FromColorRef(0x00000085u), 16 << 10);  // 133: 132 is nearer than 140
  EXPECT_EQ(Rgb555FromColorRef(0x0000008Bu), 17 << 10);  // 139: 140 is nearer than 132
}

TEST(LocalizedHtmlOk, ChecksTheClilocThenTheColourThenTheSize) {
  // The refusal texts are held once because several cases share each.
  const char* kClilocRefused = "Cliloc number must be from 1 to 2147483647 !";
  const char* kColourRefused = "Color must be a number from 0 to 32767 (15-bit RGB) !";
  const GumpItem kept = Item(ItemLocalizedHtml).Cliloc(5).Colour(12).Size(3, 3).Tooltip(9);
  struct Case {
    const char* cliloc;
    bool coloured;
    const char* colour;
    const char* width;
    std::optional<DialogMessage> refusal;
  };
  // Each failing case is also bad in every later field, so the expected message proves the order:
  // cliloc, then colour, then size.
  const Case cases[] = {
      {"", true, "99999", "0", Refusal(kClilocRefused, kLocalizedHtmlDialogTitle)},
      {"0", true, "99999", "0", Refusal(kClilocRefused, kLocalizedHtmlDialogTitle)},
      {"2147483648", true, "1", "10", Refusal(kClilocRefused, kLocalizedHtmlDialogTitle)},
      {"1062248", true, "32768", "0", Refusal(kColourRefused, kLocalizedHtmlDialogTitle)},
      {"1062248", true, "", "10", Refusal(kColourRefused, kLocalizedHtmlDialogTitle)},
      {"1062248", true, "0", "0",
       Refusal("Width and height must be at least 1 !", kLocalizedHtmlDialogTitle)},
      {"1062248", true, "32767", "10", std::nullopt},
      // Without a colour the field is not read and none is kept.
      {"1062248", false, "99999", "10", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cliloc) + " " + c.colour + " " + c.width);
    GumpItem item = kept;
    // Cliloc, colour flag, colour and width vary by case; position, height, background, scrollbar
    // line and tooltip are fixed and valid.
    const LocalizedHtmlValues values{
        {"7", "8", c.width, "20"}, c.cliloc, true, 1, c.coloured, c.colour, "9"};
    EXPECT_EQ(AcceptLocalizedHtmlDialog(values, item), c.refusal);
    if (c.refusal) {
      EXPECT_EQ(item, kept);
      continue;
    }
    // The kept item's cliloc 5, colour 12 and 3 by 3 size must all be replaced; nothing of it
    // carries over.
    GumpItem expected = Item(ItemLocalizedHtml)
                            .At(7, 8)
                            .Size(10, 20)
                            .Cliloc(1062248)
                            .Background()
                            .Scrollbar(1)
                            .Tooltip(9);
    if (c.coloured) {
      expected.colour = 32767;
      expected.coloured = 1;
    }
    EXPECT_EQ(item, expected);
  }
}

TEST(HtmlTooltip, IsCheckedAfterEveryOtherField) {
  const char* kTooltipRefused = "Tooltip must be a cliloc number up to 2147483647 (0 for none) !";
  // The same item goes through two refusals in a row, so its tooltip 5 must survive both.
  GumpItem item = Item(ItemHtml).Tooltip(5);
  // A bad tooltip alongside a zero width still gets the size message, since the tooltip is checked
  // after the size.
  EXPECT_EQ(AcceptHtmlDialog({{"0", "0", "0", "5"}, "x", false, 0, "x"}, item),
            Refusal("Width and height must be at least 1 !", kHtmlDialogTitle));
  // 2147483648 is one above the largest accepted tooltip.
  EXPECT_EQ(AcceptHtmlDialog({{"0", "0", "5", "5"}, "x", false, 0, "2147483648"}, item),
            Refusal(kTooltipRefused, kHtmlDialogTitle));
  EXPECT_EQ(item.tooltip, 5);
  GumpItem localized = Item(ItemLocalizedHtml).Tooltip(5);
  EXPECT_EQ(
      AcceptLocalizedHtmlDialog({{"0", "0", "5", "5"}, "1", false, 0, false, "", "x"}, localized),
      Refusal(kTooltipRefused, kLocalizedHtmlDialogTitle));
  // With every other field passing, the localized handler stores the tooltip field as a number.
  EXPECT_EQ(AcceptLocalizedHtmlDialog({{"0", "0", "5", "5"}, "1", false, 0, false, "", "1011036"},
                                      localized),
            std::nullopt);
  EXPECT_EQ(localized.tooltip, 1011036);
}
