// The .mul sample set and its UOP form, loaded by the core as the designer
// loads a client folder, compose the same canvases.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/client_data.h"
#include "document/document.h"
#include "sample_client/sample_client.h"
#include "sample_client/sample_pictures.h"
#include "support/item_builders.h"
#include "support/temporary_directory.h"
#include "view/compositing.h"
#include "view/image_sizes.h"
#include "view/view_state.h"

namespace {

// Writes the given sample files into a fresh temporary directory and then loads client data from
// that folder. Both errors are kept rather than asserted, so each test can ASSERT on them itself,
// and a std::nullopt in either one means that step succeeded.
struct LoadedSet {
  explicit LoadedSet(const std::vector<SampleClientFile>& files) {
    writeError = WriteClientFiles(directory.path(), files);
    loadError = LoadClientData(data, directory.path());
  }

  // Declared before data. Members are destroyed in reverse order, so data goes before the
  // directory is removed.
  TemporaryDirectory directory{"sample-set"};
  ClientData data;
  std::optional<std::string> writeError;
  std::optional<std::string> loadError;
};

// Page 1: the items a session starts with. Page 2: every frame style, gump,
// land tile and static item of the set, overlapping.
Document SampleDocument(ClientData& data) {
  // Page 1 receives the starting items, measured through each set's own gump and art indexes. The
  // size checks in the first test therefore compare what the two indexes report.
  Document document;
  SetUpDocument(document);
  AppendSampleItems(
      document, [&](uint32_t id) { return IndexedImageSize(data.gumpIndex, id); },
      [&](uint32_t id) { return IndexedImageSize(data.artIndex, id); });
  // SetUpDocument is relied on to have created pages 2 and 3.
  GumpPage& page = document.pages[2];
  // A running offset, wrapped by the modulos so items pile up and overlap. For example, after
  // three frame styles at is 111, which gives position (111, 111) and size 171 x 131.
  int32_t at = 0;
  for (const FrameStyle& style : data.frameStyles) {
    // A negative baseId is skipped, and it does not advance at.
    if (style.baseId >= 0) {
      AppendItem(page, Item(ItemResizePic)
                           .At(at % 700, at % 500)
                           .Size(150 + at % 90, 90 + at % 70)
                           .Image(static_cast<uint32_t>(style.baseId)));
      // Each loop uses its own step (37, 53, 29, 31), which scatters the kinds over different
      // spots.
      at += 37;
    }
  }
  for (const SampleGump& gump : SampleGumps()) {
    AppendItem(page, Item(ItemGumpPic).At(at % 900, at % 700).Image(gump.id));
    at += 53;
  }
  for (const SampleLandTile& tile : SampleLandTiles()) {
    AppendItem(page, Item(ItemTilePic).At(at % 950, at % 720).Image(tile.id));
    at += 29;
  }
  for (const SampleStaticItem& item : SampleStaticItems()) {
    AppendItem(page, Item(ItemTilePic).At(at % 950, at % 720).Image(item.id));
    at += 31;
  }
  AppendItem(page, Item(ItemTilePic).At(5, 5).Image(0x4040));

  // Page 3: every element beyond the first set, with texts and hues.
  GumpPage& elements = document.pages[3];
  AppendItem(elements, Item(ItemResizePic).At(10, 10).Size(600, 420).Image(9270));
  AppendItem(elements, Item(ItemTiledPic).At(30, 30).Size(150, 70).Image(4005));
  AppendItem(elements, Item(ItemGumpPic).At(200, 30).Image(60970).Hue(35));
  // The same tile is drawn twice, once with kPartialHueFlag set and once with a plain hue, so both
  // hue paths reach the canvas.
  AppendItem(elements, Item(ItemTilePic).At(340, 30).Image(0x401B).Hue(20 | kPartialHueFlag));
  AppendItem(elements, Item(ItemTilePic).At(400, 30).Image(0x401B).Hue(60));
  AppendItem(elements, Item(ItemAlphaRegion).At(20, 20).Size(300, 60));
  // Checkbox and radios carry up and down images; one radio is checked and one is not, so both
  // states are drawn.
  AppendItem(elements, Item(ItemCheckbox).At(30, 120).Image(210).Down(211).Checked());
  AppendItem(elements, Item(ItemRadio).At(60, 120).Image(208).Down(209));
  AppendItem(elements, Item(ItemRadio).At(90, 120).Image(208).Down(209).Checked());
  AppendItem(elements, Item(ItemText).At(130, 120).Param(53).Text("Client text"));
  AppendItem(elements, Item(ItemSizedText).At(130, 140).Size(60, 20).Param(5).Text("Cropped text"));
  AppendItem(elements,
             Item(ItemTextEntry).At(30, 170).Size(120, 20).Param(33).Text("entry \xE9t\xE9"));
  AppendItem(elements, Item(ItemHtml).At(30, 200).Size(260, 120).Background().Scrollbar().Text(
                           "<center><b>Title</b></center>Some <i>words</i> that wrap "
                           "over <u>lines</u><br><basefont color=#A00000>red</basefont>"));
  AppendItem(elements, Item(ItemHtml).At(300, 200).Size(200, 120).Scrollbar(2).Text("Flag bar"));
  AppendItem(elements,
             Item(ItemLocalizedHtml).At(30, 340).Size(200, 40).Cliloc(1011036).Colour(0x7C00));
  AppendItem(elements,
             Item(ItemLocalizedHtml).At(250, 340).Size(200, 40).Cliloc(500000).Background());
  return document;
}

// Builds a fresh editing view for each call, so no state carries over between compositions. The
// canvas is returned by value from the local view. clientText defaults to false, and the second
// test composes both ways.
Surface Compose(ClientData& data, GumpPage& page, bool clientText = false) {
  ViewState view;
  view.clientText = clientText;
  view.data = &data;
  view.viewMode = ViewMode::Editing;
  view.backgroundColour = 0x563412;
  view.editedPage = &page;
  ComposePage(view);
  return view.canvas;
}

// Counts every pixel that differs from background. The tests use it as a lower bound, so two blank
// canvases cannot pass an equality check.
std::size_t PixelsOtherThan(const Surface& canvas, uint32_t background) {
  std::size_t count = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      count += canvas.at(x, y) != background ? 1u : 0u;
    }
  }
  return count;
}

TEST(SampleSets, MulAndUopFormsComposeTheSameCanvases) {
  LoadedSet mul(MakeSampleClient());
  LoadedSet uop(MakeUopSampleClient());
  ASSERT_EQ(mul.writeError, std::nullopt);
  ASSERT_EQ(uop.writeError, std::nullopt);
  ASSERT_EQ(mul.loadError, std::nullopt);
  ASSERT_EQ(uop.loadError, std::nullopt);
  // The UOP set must be recognised as UOP, and it must not open a patch file.
  EXPECT_EQ(DescribeClientKind(SummarizeClient(uop.data)), "UOP");
  EXPECT_FALSE(uop.data.patchFile.isOpen());

  Document mulDocument = SampleDocument(mul.data);
  Document uopDocument = SampleDocument(uop.data);
  // Only pages 1 and 2 are checked here; page 3 holds texts and is covered by the next test.
  for (const int number : {1, 2}) {
    const auto n = static_cast<std::size_t>(number);
    // Asserted before the loop, because both pages are indexed by the same i.
    ASSERT_EQ(mulDocument.pages[n].size(), uopDocument.pages[n].size());
    for (uint32_t i = 0; i < mulDocument.pages[n].size(); ++i) {
      EXPECT_EQ(mulDocument.pages[n][i].width, uopDocument.pages[n][i].width) << number << ":" << i;
      EXPECT_EQ(mulDocument.pages[n][i].height, uopDocument.pages[n][i].height)
          << number << ":" << i;
    }
    const Surface mulCanvas = Compose(mul.data, mulDocument.pages[n]);
    const Surface uopCanvas = Compose(uop.data, uopDocument.pages[n]);
    // Only the .mul canvas is bounded; the equality below extends the bound to the UOP canvas.
    EXPECT_GT(PixelsOtherThan(mulCanvas, 0x123456), 10000u) << "page " << number;
    EXPECT_TRUE(mulCanvas == uopCanvas) << "page " << number;
  }
}

TEST(SampleSets, EveryElementComposesTheSameInBothFormsWithAndWithoutClientText) {
  LoadedSet mul(MakeSampleClient());
  LoadedSet uop(MakeUopSampleClient());
  ASSERT_EQ(mul.loadError, std::nullopt);
  ASSERT_EQ(uop.loadError, std::nullopt);
  // Hues and the unicode font must both load, because page 3 uses hued items and texts.
  ASSERT_TRUE(mul.data.hues && mul.data.unicodeFont);
  ASSERT_TRUE(uop.data.hues && uop.data.unicodeFont);
  Document mulDocument = SampleDocument(mul.data);
  Document uopDocument = SampleDocument(uop.data);
  const Surface fontsLook = Compose(mul.data, mulDocument.pages[3]);
  const Surface clientLook = Compose(mul.data, mulDocument.pages[3], true);
  EXPECT_TRUE(fontsLook == Compose(uop.data, uopDocument.pages[3]));
  EXPECT_TRUE(clientLook == Compose(uop.data, uopDocument.pages[3], true));
  // Client text must change the output; otherwise the two pairs above would prove nothing about
  // it.
  EXPECT_FALSE(fontsLook == clientLook);
  EXPECT_GT(PixelsOtherThan(clientLook, 0x123456), 100000u);
}

TEST(SampleSets, UopFormDrawsItsGumpAboveTheOldLimit) {
  LoadedSet uop(MakeUopSampleClient());
  ASSERT_EQ(uop.loadError, std::nullopt);
  // The index must hold more entries than the high id, so the lookup stays in range.
  ASSERT_GT(uop.data.gumpIndex.size(), kSampleHighGumpId);
  const std::optional<ImageSize> size = IndexedImageSize(uop.data.gumpIndex, kSampleHighGumpId);
  ASSERT_TRUE(size.has_value());
  // The high id is expected to have gump 60970's size. The canvases below are then compared pixel
  // for pixel.
  const std::optional<ImageSize> original = IndexedImageSize(uop.data.gumpIndex, 60970);
  ASSERT_TRUE(original.has_value());
  EXPECT_EQ(size->width, original->width);
  EXPECT_EQ(size->height, original->height);

  GumpPage high;
  InitPage(high);
  AppendItem(high,
             Item(ItemGumpPic).At(20, 30).Size(size->width, size->height).Image(kSampleHighGumpId));
  GumpPage low;
  InitPage(low);
  AppendItem(low, Item(ItemGumpPic).At(20, 30).Size(size->width, size->height).Image(60970));
  const Surface highCanvas = Compose(uop.data, high);
  EXPECT_GT(PixelsOtherThan(highCanvas, 0x123456), 100u);
  // Drawing the high id gives the same pixels as 60970 at the same place.
  EXPECT_TRUE(highCanvas == Compose(uop.data, low));
}

}  // namespace
