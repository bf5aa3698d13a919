/*
 * Tests the image picker's list rules and its preview drawing. PickerIds lists the ids that have
 * an entry, PickerPreselectedRow finds an id's row in that list, and PickerResult maps a selected
 * row back to an id; -1 stands for no row or no id on both sides. The preview tests draw a decoded
 * picture into a surface and read it back as rows of characters through PreviewRows.
 */
#include "dialogs/rules/picker_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "raster/colour.h"
#include "support/image_fixtures.h"

namespace {

TEST(PickerLines, ShowTheIdInHexAndDecimalMarkingPatches) {
  // The hex part has at least four upper-case digits and grows past them, as 69971 shows with
  // five; the decimal follows after a tab.
  EXPECT_EQ(PickerLineText(2620, false), "0x0A3C\t2620");
  EXPECT_EQ(PickerLineText(2620, true), "0x0A3C\t2620 (p)");
  EXPECT_EQ(PickerLineText(0, false), "0x0000\t0");
  EXPECT_EQ(PickerLineText(65535, false), "0xFFFF\t65535");
  EXPECT_EQ(PickerLineText(69971, false), "0x11153\t69971");
}

TEST(PickerLines, ListEveryExistingIdInIdOrder) {
  ImageIndex index(kImageSlots);
  // Even a default entry makes its slot count, and ids come out sorted whatever order the slots
  // were filled in.
  index[65535] = ImageEntry{};
  index[5] = ImageEntry{};
  index[2620] = ImageEntry{};
  EXPECT_EQ(PickerIds(index), (std::vector<uint32_t>{5, 2620, 65535}));
  EXPECT_TRUE(PickerIds(ImageIndex(kImageSlots)).empty());

  // A newer client's index reaches past 65535.
  index.resize(70000);
  index[69971] = ImageEntry{};
  index[69999] = ImageEntry{};
  EXPECT_EQ(PickerIds(index), (std::vector<uint32_t>{5, 2620, 65535, 69971, 69999}));
  EXPECT_EQ(PickerPreselectedRow(PickerIds(index), 69971), 3);
  EXPECT_EQ(PickerResult(PickerIds(index), 4), 69999);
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
  // A row of -1, or one past the last, gives -1.
  EXPECT_EQ(PickerResult(ids, -1), -1);
  EXPECT_EQ(PickerResult(ids, 3), -1);
  EXPECT_EQ(PickerResult({}, -1), -1);
}

// The preview area as rows of picture characters: '-' the background, any
// other character its picture colour.
Picture PreviewRows(const Surface& area, uint32_t background) {
  // A pixel that matches no picture colour shows as '?', so a stray colour fails the comparison.
  Picture rows;
  for (int y = 0; y < area.height(); ++y) {
    std::string row;
    for (int x = 0; x < area.width(); ++x) {
      const uint32_t pixel = area.at(x, y);
      char shown = '?';
      if (pixel == background) {
        shown = '-';
      } else {
        for (const auto& [c, colour] : PictureColours()) {
          if (colour == pixel) {
            shown = c;
          }
        }
      }
      row += shown;
    }
    rows.push_back(row);
  }
  return rows;
}

constexpr uint32_t kBackgroundRef = 0x00302010;
// The preview takes the background as a COLORREF but the surface holds converted pixels, so
// comparisons use the converted value.
constexpr uint32_t kBackground = ColourFromColorRef(kBackgroundRef);

TEST(PickerPreview, DrawsTheImageInTheTopLeftCornerThroughItsMask) {
  const DecodedImage image = MakeDecodedImage({"r.", ".g"});
  // The surface starts grey, so each '-' proves the preview repainted that pixel with the
  // background; the image's '.' pixels are masked out and show background too.
  Surface area(4, 3, 0x777777);
  DrawPickerPreview(area, &image, kBackgroundRef);
  EXPECT_EQ(PreviewRows(area, kBackground), (Picture{"r---", "-g--", "----"}));
}

TEST(PickerPreview, ShowsOnlyTheTopLeftPartOfALargerImage) {
  const DecodedImage image = MakeDecodedImage({"rg.b", "yc.m", "1234"});
  // A 3 by 2 area cuts the 4 by 3 image down to its top-left corner.
  Surface area(3, 2);
  DrawPickerPreview(area, &image, kBackgroundRef);
  EXPECT_EQ(PreviewRows(area, kBackground), (Picture{"rg-", "yc-"}));
}

TEST(PickerPreview, NoImageLeavesThePlainBackground) {
  Surface area(3, 2, 0x777777);
  // A null image still paints the whole area with the background.
  DrawPickerPreview(area, nullptr, kBackgroundRef);
  EXPECT_EQ(PreviewRows(area, kBackground), (Picture{"---", "---"}));
}

}  // namespace
