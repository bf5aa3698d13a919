/*
 * Checks how a page of gump items is composited into the view's canvas surface and its parallel
 * hit map. Most tests draw small character-coded images and read both results back as rows of
 * characters. The Compositing fixture builds a client data store, an edited page and a separate
 * background page, and wires them into a ViewState. Each test registers gump, art, font or hue
 * data, calls ComposePage or ComposeOneItem, and compares regions. Derived fixtures add nine frame
 * pieces, a hue-7 font atlas, a Unicode client font with hues, or the HTML frame and scroll-bar
 * gumps. A few tests call BlitTiled, BlitMasked and MarkRect directly on a fresh surface and hit
 * map.
 */
#include "view/compositing.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "data/hued_images.h"
#include "data/hues.h"
#include "data/unicode_font.h"
#include "document/document.h"
#include "one_item_page.h"
#include "raster/colour.h"
#include "sample_client/unicode_font_writer.h"
#include "support/image_fixtures.h"
#include "support/item_builders.h"

namespace {

// Background of every test canvas, as COLORREF and as surface colour.
constexpr uint32_t kBackgroundRef = 0x563412;
// kBackgroundRef holds the same three bytes in reverse order, the COLORREF layout with red in the
// low byte. The canvas is expected to come back filled with kBackground after SetUp passes
// kBackgroundRef as backgroundColour.
constexpr uint32_t kBackground = 0x123456;

// Google Test builds a new fixture for every test, so data registered by one test never reaches
// the next.
class Compositing : public ::testing::Test {
 protected:
  void SetUp() override {
    // view_ keeps only a raw pointer to the client data. data_ is declared before view_, so it is
    // destroyed after it.
    data_ = std::make_unique<ClientData>();
    view_.data = data_.get();
    view_.backgroundColour = kBackgroundRef;
    // In Editing mode a selected item draws inverted; TilesAndButtonsDrawTheirImageSize switches
    // to RenderOnly to show that the inversion goes away.
    view_.viewMode = ViewMode::Editing;
    InitPage(page_);
    InitPage(background_);
    // SetUp never sets backgroundPage. Only the background-page and alpha-region tests point it at
    // background_.
    view_.editedPage = &page_;
  }

  // Appends a built item to page_ and returns a reference to the stored copy, so callers can still
  // change width, height, selected or text before composing. imageId defaults to 0 for items such
  // as text that need no image.
  GumpItem& Add(ItemType type, int32_t x, int32_t y, uint32_t imageId = 0) {
    const int index = AppendItem(page_, Item(type).At(x, y).Image(imageId));
    return page_[static_cast<uint32_t>(index)];
  }

  // The canvas as characters: '.' the background, picture characters for
  // their colours, '?' anything else.
  Picture Canvas(int x, int y, int w, int h) const {
    Picture rows;
    for (int row = y; row < y + h; ++row) {
      std::string line;
      for (int column = x; column < x + w; ++column) {
        // A pixel equal to kBackground is always '.', never a letter, even if a picture colour
        // matches it.
        const uint32_t pixel = view_.canvas.at(column, row);
        char c = pixel == kBackground ? '.' : '?';
        // Every matching entry is tried in turn, so when two picture characters share a colour the
        // last one listed wins.
        for (const auto& [name, colour] : PictureColours()) {
          if (colour == pixel && pixel != kBackground) {
            c = name;
          }
        }
        line += c;
      }
      rows.push_back(line);
    }
    return rows;
  }

  // The hit map as characters: '.' NoItem, the item index as a digit, and
  // 'T', 'L', 'R', 'B' style letters are not needed: handles show as '*'.
  Picture Hits(int x, int y, int w, int h) const {
    Picture rows;
    for (int row = y; row < y + h; ++row) {
      std::string line;
      for (int column = x; column < x + w; ++column) {
        // Reads through HitTestAt rather than the raw map, so any coordinate off the canvas comes
        // back as NoItem.
        const uint32_t v = HitTestAt(view_.hitMap, column, row);
        // Handle bits take precedence over the index. Otherwise the index prints as '0' plus its
        // value, which reads as a digit only for indices 0 to 9; no test here uses more items than
        // that.
        line += v == NoItem ? '.' : (v & kHandleBits) != 0 ? '*' : static_cast<char>('0' + v);
      }
      rows.push_back(line);
    }
    return rows;
  }

  std::unique_ptr<ClientData> data_;
  // ComposePage reads the pages and mode from view_ and writes its canvas and hitMap, which Canvas
  // and Hits read back.
  ViewState view_;
  // Hit values are indices into page_; background_ draws only once it is set as
  // view_.backgroundPage.
  GumpPage page_;
  GumpPage background_;
};

TEST_F(Compositing, EmptyPageIsPlainBackgroundAndHitsNothing) {
  ComposePage(view_);
  ASSERT_EQ(view_.canvas.width(), kCanvasWidth);
  ASSERT_EQ(view_.canvas.height(), kCanvasHeight);
  // Steps of 97 rows and 89 columns sample the whole canvas sparsely, starting at row and column
  // 0.
  for (int y = 0; y < kCanvasHeight; y += 97) {
    for (int x = 0; x < kCanvasWidth; x += 89) {
      EXPECT_EQ(view_.canvas.at(x, y), kBackground);
      EXPECT_EQ(HitTestAt(view_.hitMap, x, y), NoItem);
    }
  }
}

TEST_F(Compositing, HitTestOutsideTheCanvasFindsNothing) {
  // A 1024 x 768 red picture fills the canvas exactly. Its far corner (1023, 767) is hit, while
  // one step past any edge, or a negative coordinate, finds nothing.
  PutGumpImage(*data_, 1, Picture(768, std::string(1024, 'r')));
  Add(ItemGumpPic, 0, 0, 1);
  ComposePage(view_);
  EXPECT_EQ(HitTestAt(view_.hitMap, 0, 0), 0U);
  EXPECT_EQ(HitTestAt(view_.hitMap, 1023, 767), 0U);
  for (auto [x, y] : {std::pair{1024, 0}, {-1, 5}, {0, 768}, {5, -1}}) {
    EXPECT_EQ(HitTestAt(view_.hitMap, x, y), NoItem) << x << "," << y;
  }
}

TEST_F(Compositing, MaskedImageKeepsTransparentPixelsAndInvertsWhenSelected) {
  PutGumpImage(*data_, 7, {"r.", ".b"});
  Add(ItemGumpPic, 1, 1, 7);
  // Both copies use image 7, and only the second is selected later. Rows 1 and 2 therefore show
  // unselected and selected drawing side by side.
  GumpItem& selected = Add(ItemGumpPic, 5, 1, 7);
  selected.width = 2;
  selected.height = 2;
  ComposePage(view_);
  EXPECT_EQ(Canvas(0, 0, 4, 4), (Picture{"....", ".r..", "..b.", "...."}));
  // Negative of red is cyan, of blue yellow; the transparent pixels stay.
  page_[1].selected = 1;
  ComposePage(view_);
  EXPECT_EQ(Canvas(5, 1, 2, 2), (Picture{"c.", ".y"}));
  // Selection changes only the colours. The hit map still follows the mask, leaving the
  // transparent cells of both copies unhit.
  EXPECT_EQ(Hits(0, 0, 8, 4), (Picture{"........", ".0...1..", "..0...1.", "........"}));
}

TEST_F(Compositing, OverlapPicksTheUpperItemExceptThroughItsTransparentPixels) {
  PutGumpImage(*data_, 1, {"rrr", "rrr", "rrr"});
  PutGumpImage(*data_, 2, {"bb", "b."});
  Add(ItemGumpPic, 0, 0, 1);
  // Image 2 lies on top at (1, 1). Its transparent bottom-right cell at canvas (2, 2) lets both
  // item 0's red and item 0's hit show through.
  Add(ItemGumpPic, 1, 1, 2);
  ComposePage(view_);
  EXPECT_EQ(Canvas(0, 0, 3, 3), (Picture{"rrr", "rbb", "rbr"}));
  EXPECT_EQ(Hits(0, 0, 3, 3), (Picture{"000", "011", "010"}));
}

TEST_F(Compositing, TilesAndButtonsDrawTheirImageSize) {
  PutArtImage(*data_, 0x4001, {"gg", "g."});
  PutGumpImage(*data_, 247, {"w"});
  PutGumpImage(*data_, 248, {"#"});
  GumpItem& tile = Add(ItemTilePic, 0, 0, 0x4001);
  tile.width = 1;  // the item's own size plays no part in drawing
  GumpItem& button = Add(ItemPushButton, 30, 30, 247);
  button.downImageId = 248;
  button.selected = 1;
  button.width = 1;
  button.height = 1;
  ComposePage(view_);
  EXPECT_EQ(Canvas(0, 0, 3, 2), (Picture{"gg.", "g.."}));
  // In Editing mode the selected push button reads '#' here, where RenderOnly below shows the
  // plain 'w' of image 247.
  EXPECT_EQ(Canvas(30, 30, 1, 1), (Picture{"#"})) << "selected button inverted";
  view_.viewMode = ViewMode::RenderOnly;
  ComposePage(view_);
  EXPECT_EQ(Canvas(30, 30, 1, 1), (Picture{"w"})) << "no inversion in mode 2";
}

TEST_F(Compositing, ClippedAtNegativePositionsWithoutWrapping) {
  PutGumpImage(*data_, 3, {"rgb", "rgb"});
  // Item 0 starts two columns left of the canvas, so only its 'b' column survives at x = 0 on both
  // rows. Item 1 starts one row above, so only its second row lands on row 0, covering item 0
  // there.
  Add(ItemGumpPic, -2, 0, 3);
  Add(ItemGumpPic, 0, -1, 3);
  ComposePage(view_);
  EXPECT_EQ(Canvas(0, 0, 3, 2), (Picture{"rgb", "b.."}));
  EXPECT_EQ(Hits(0, 0, 3, 2), (Picture{"111", "0.."}));
  // Nothing at the far end of the previous rows.
  EXPECT_EQ(Canvas(1021, 0, 3, 2), (Picture{"...", "..."}));
  EXPECT_EQ(Hits(1021, 0, 3, 2), (Picture{"...", "..."}));
}

TEST_F(Compositing, BackgroundPageIsDrawnButNeverHit) {
  PutGumpImage(*data_, 4, {"yy"});
  // No At is given, and the canvas check shows the builder's default position to be the origin.
  AppendItem(background_, Item(ItemGumpPic).Image(4));
  view_.backgroundPage = &background_;
  ComposePage(view_);
  EXPECT_EQ(Canvas(0, 0, 2, 1), (Picture{"yy"}));
  // Background items reach the canvas but write nothing into the hit map, so it reports only
  // edited-page items.
  EXPECT_EQ(Hits(0, 0, 2, 1), (Picture{".."}));
}

TEST_F(Compositing, MissingImagesSkipTheItemSilently) {
  // Four items each lack usable data in a different way: undecodable gump data, an unregistered
  // gump id, an unregistered art tile, and text with no atlas. None may draw or mark, and
  // ComposePage must still finish.
  PutUndecodableGump(*data_, 9, 4, 4);
  Add(ItemGumpPic, 0, 0, 9);
  Add(ItemGumpPic, 0, 0, 70000);
  Add(ItemTilePic, 0, 0, 12);
  Add(ItemText, 0, 0).text = "x";  // no atlas for hue 0
  ComposePage(view_);
  EXPECT_EQ(Canvas(0, 0, 4, 4), Picture(4, "...."));
  EXPECT_EQ(Hits(0, 0, 4, 4), Picture(4, "...."));
}

// Gumps 100..108 of a frame with 2 x 2 corners and 1 x 1 edges, each piece
// in its own colour: corners '1' '3' '7' '9', edges '2' '4' '6' '8', centre '5'.
class FrameCompositing : public Compositing {
 protected:
  void SetUp() override {
    // Runs first so that data_ exists before the pieces are registered.
    Compositing::SetUp();
    PutGumpImage(*data_, 100, {"11", "11"});
    PutGumpImage(*data_, 101, {"2"});
    PutGumpImage(*data_, 102, {"33", "33"});
    PutGumpImage(*data_, 103, {"4"});
    PutGumpImage(*data_, 104, {"5"});
    PutGumpImage(*data_, 105, {"6"});
    PutGumpImage(*data_, 106, {"77", "77"});
    PutGumpImage(*data_, 107, {"8"});
    PutGumpImage(*data_, 108, {"99", "99"});
  }
  GumpItem& Frame(int32_t w, int32_t h) {
    // Every frame goes at (1, 1) with first piece 100; the colours in the pictures show pieces 100
    // to 108 filling the nine cells.
    GumpItem& frame = Add(ItemResizePic, 1, 1, 100);
    frame.width = w;
    frame.height = h;
    return frame;
  }
};

TEST_F(FrameCompositing, NinePiecesTileTheEdgesAndCentre) {
  // With 2 x 2 corners, a 6 x 5 frame leaves a middle of 6 - 2 - 2 = 2 columns and 5 - 2 - 2 = 1
  // row. The pieces therefore read 11 22 33, then one row of 44 55 66.
  Frame(6, 5);
  ComposePage(view_);
  EXPECT_EQ(Canvas(0, 0, 8, 7), (Picture{"........", ".112233.", ".112233.", ".445566.", ".778899.",
                                         ".778899.", "........"}));
  // The whole 6 x 5 area is hit as item 0, edges and centre included.
  EXPECT_EQ(Hits(1, 1, 6, 5), Picture(5, "000000"));
}

TEST_F(FrameCompositing, SmallerThanItsCornersOverlapsThemAndSkipsTheMiddle) {
  Frame(3, 3);
  // The right corners start at column 1 + 3 - 2 = 2 and the bottom corners at row 2, so each
  // overlaps the top-left one by a column or row.
  ComposePage(view_);
  // midW = midH = -1: no edges or centre; later corners cover earlier ones.
  EXPECT_EQ(Canvas(0, 0, 5, 5), (Picture{".....", ".133.", ".799.", ".799.", "....."}));
}

TEST_F(FrameCompositing, AMissingPieceSkipsTheWholeFrame) {
  // Both the index entry and the cached image are dropped, so the piece is found by neither route.
  // Unlike an undecodable piece, a missing one stops the whole frame, its hit area included.
  data_->gumpIndex[105].reset();
  data_->gumpImageCache[105].reset();
  Frame(6, 5);
  ComposePage(view_);
  EXPECT_EQ(Canvas(0, 0, 8, 7), Picture(7, "........"));
  EXPECT_EQ(Hits(0, 0, 8, 7), Picture(7, "........"));
}

TEST_F(FrameCompositing, AnUndecodablePieceLeavesOnlyThatPieceOut) {
  PutUndecodableGump(*data_, 104, 1, 1);
  Frame(6, 5);
  ComposePage(view_);
  // Only the centre piece 104 is blank on the middle row; its neighbours 4 and 6 still tile.
  EXPECT_EQ(Canvas(1, 3, 6, 1), (Picture{"44..66"}));
}

// Corners of three sizes: the frame's layout takes the top-left (2 x 2) and
// bottom-right (3 x 3) sizes for every corner, so the top-right gump (2 x 1,
// half transparent) and the bottom-left one (2 x 2) are smaller than their
// areas.
TEST_F(FrameCompositing, CornerSmallerThanItsAreaIsHitWithItsMaskRepeated) {
  PutGumpImage(*data_, 102, {"3."});
  PutGumpImage(*data_, 106, {"77", "7."});
  PutGumpImage(*data_, 108, {"999", "999", "999"});
  // With corners of 2 and 3, a 7 x 6 frame has a middle 7 - 2 - 3 = 2 wide and 6 - 2 - 3 = 1 high.
  // The right corner column therefore starts at 5 and the bottom rows at 4.
  Frame(7, 6);
  ComposePage(view_);
  // Only the images' own pixels are drawn; the rest of an area shows what
  // lies under it.
  EXPECT_EQ(Canvas(0, 0, 9, 8), (Picture{".........", ".11223...", ".1122....", ".4455666.",
                                         ".7788999.", ".7.88999.", "...88999.", "........."}));
  // Hits repeat a small corner's mask over its whole area, while the canvas draws the image only
  // once. The top-right mask '3.' hits columns 5 and 7 but not 6 on both rows. The bottom-left
  // mask repeats into row 6, so (1, 6) and (2, 6) are hit though nothing is drawn there.
  EXPECT_EQ(Hits(0, 0, 9, 8), (Picture{".........", ".00000.0.", ".00000.0.", ".0000000.",
                                       ".0000000.", ".0.00000.", ".0000000.", "........."}));
}

// These limits serve as both positions and sizes, so sums such as x + width must not wrap back
// onto the canvas.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Positions and sizes from the ends of the 32-bit range: what reaches the
// canvas is drawn and hit as anywhere else, what does not leaves no trace.
TEST_F(FrameCompositing, ExtremePositionsAndSizesDrawWhatReachesTheCanvas) {
  // The hue-7 atlas and image 1 serve the text and image cases; the frame cases reuse the
  // fixture's pieces 100 to 108.
  PutFontAtlas(*data_, 7, {{'A', {"r.", ".r", "rr"}}, {'B', {"g", "g"}}});
  PutGumpImage(*data_, 1, {"bb", "bb"});
  struct Probe {
    int x, y;
    Picture canvas;
    Picture hits;
  };
  struct Case {
    const char* name;
    GumpItem item;
    std::vector<Probe> probes;
  };
  const Picture empty4(4, "....");
  // With width kMax from x = 50, only the left corners and first edges sit near the start, and at
  // x = 1020 the top edge, centre and bottom edge still tile. With size kMin, only the top-left
  // corner at the item's own position (2, 2) appears.
  const Case cases[] = {
      {"frame far wider than the canvas",
       Item(ItemResizePic).At(50, 1).Size(kMax, 5).Image(100),
       {{48, 0, Picture{"......", "..1122", "..1122", "..4455", "..7788", "..7788", "......"},
         Picture{"......", "..0000", "..0000", "..0000", "..0000", "..0000", "......"}},
        {1020, 0, Picture{"....", "2222", "2222", "5555", "8888", "8888", "...."},
         Picture{"....", "0000", "0000", "0000", "0000", "0000", "...."}}}},
      {"frame over the whole canvas",
       Item(ItemResizePic).At(5, 5).Size(kMax, kMax).Image(100),
       {{4, 4, Picture{"....", ".112", ".112", ".445"}, Picture{"....", ".000", ".000", ".000"}},
        {1020, 764, Picture(4, "5555"), Picture(4, "0000")}}},
      {"frame with the most negative size",
       Item(ItemResizePic).At(2, 2).Size(kMin, kMin).Image(100),
       {{0, 0, Picture{"....", "....", "..11", "..11"}, Picture{"....", "....", "..00", "..00"}},
        {1020, 0, empty4, empty4}}},
      {"frame at the far end of the range",
       Item(ItemResizePic).At(kMax, kMax).Size(kMax, kMax).Image(100),
       {{0, 0, empty4, empty4}, {1020, 764, empty4, empty4}}},
      {"frame left of the canvas with a negative width",
       Item(ItemResizePic).At(-100, 1).Size(kMin, 5).Image(100),
       {{0, 0, empty4, empty4}, {1020, 0, empty4, empty4}}},
      {"text whose run passes the end of the range",
       Item(ItemText).At(kMax - 1, 1).Param(7).Text("AB"),
       {{0, 0, empty4, empty4}, {1020, 0, empty4, empty4}}},
      {"sized text in a box of the largest size",
       Item(ItemSizedText).At(kMax - 1, 1).Size(kMax, kMax).Param(7).Text("AB"),
       {{0, 0, empty4, empty4}, {1020, 0, empty4, empty4}}},
      {"image at the end of the range",
       Item(ItemGumpPic).At(kMax - 1, kMin).Image(1),
       {{0, 0, empty4, empty4}, {1020, 764, empty4, empty4}}},
  };
  // Each case composes into a fresh local page, so earlier cases leave no items behind;
  // SCOPED_TRACE labels any failure with the case name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GumpPage page;
    ComposeOneItem(view_, page, c.item);
    for (const Probe& p : c.probes) {
      // Probe size comes from the expected canvas picture, so the canvas and hit pictures of a
      // probe must have the same dimensions.
      const int w = static_cast<int>(p.canvas[0].size());
      const int h = static_cast<int>(p.canvas.size());
      EXPECT_EQ(Canvas(p.x, p.y, w, h), p.canvas) << p.x << "," << p.y;
      EXPECT_EQ(Hits(p.x, p.y, w, h), p.hits) << p.x << "," << p.y;
    }
  }
}

TEST_F(Compositing, TileCopiesAreCutAtTheCanvasEdge) {
  PutGumpImage(*data_, 20, {"rg", "b."});
  // Takes the image straight from the cache PutGumpImage just filled, to blit it without any item
  // or page.
  DecodedImage& image = *data_->gumpImageCache[20];
  // A fresh background surface and empty hit map stand in for ComposePage's output, since nothing
  // is composed here.
  view_.canvas = Surface(kCanvasWidth, kCanvasHeight, kBackground);
  view_.hitMap = MakeHitMap();
  // At (1019, 765) the 50 x 50 area keeps only 5 columns and 3 rows of the 1024 x 768 canvas: two
  // and a half copies across and one and a half down. The last argument, 3, is the value written
  // into the hit map.
  BlitTiled(view_.canvas, image, 1019, 765, 50, 50, false, &view_.hitMap, 3);
  EXPECT_EQ(Canvas(1018, 764, 6, 4), (Picture{"......", ".rgrgr", ".b.b.b", ".rgrgr"}));
  // The mask repeats in the hit map exactly as the copies do.
  EXPECT_EQ(Hits(1018, 764, 6, 4), (Picture{"......", ".33333", ".3.3.3", ".33333"}));
  EXPECT_EQ(Hits(0, 765, 2, 3), (Picture{"..", "..", ".."})) << "no wrap onto the next row";
}

TEST_F(Compositing, TilingFromTheLeftOfTheCanvasKeepsThePhase) {
  PutGumpImage(*data_, 20, {"rgb"});
  DecodedImage& image = *data_->gumpImageCache[20];
  view_.canvas = Surface(kCanvasWidth, kCanvasHeight, kBackground);
  view_.hitMap = MakeHitMap();
  // Hit value 1 is passed directly, with no page involved.
  BlitTiled(view_.canvas, image, -4, 0, 10, 1, false, &view_.hitMap, 1);
  // Columns -4..5: copies at -4, -1, 2 and 5, the last cut to one column.
  EXPECT_EQ(Canvas(0, 0, 7, 1), (Picture{"gbrgbr."}));
  EXPECT_EQ(Hits(0, 0, 7, 1), (Picture{"111111."}));
}

TEST_F(Compositing, ZeroSizedTileDrawsNothing) {
  DecodedImage empty;
  view_.canvas = Surface(kCanvasWidth, kCanvasHeight, kBackground);
  view_.hitMap = MakeHitMap();
  // A default DecodedImage has no size, so tiling or masking it over 100 x 100 must mark nothing.
  BlitTiled(view_.canvas, empty, 0, 0, 100, 100, false, &view_.hitMap, 1);
  BlitMasked(view_.canvas, empty, 0, 0, 100, 100, true, &view_.hitMap, 1);
  EXPECT_EQ(Hits(0, 0, 3, 3), Picture(3, "..."));
}

TEST_F(Compositing, MarkMaskAndMarkRectClipWithoutWrapping) {
  view_.hitMap = MakeHitMap();
  // The rectangle spans x -2..1 and y -2..0, so only (0, 0) and (1, 0) remain.
  MarkRect(view_.hitMap, -2, -2, 4, 3, 5);
  // Ten columns from x = 1022 run past the right edge. Only 1022 and 1023 are marked, and (0, 1),
  // the start of the next row, must stay NoItem instead of receiving the overflow.
  MarkRect(view_.hitMap, 1022, 0, 10, 1, 6);
  EXPECT_EQ(Hits(0, 0, 3, 2), (Picture{"55.", "..."}));
  EXPECT_EQ(Hits(1021, 0, 3, 2), (Picture{".66", "..."}));
  EXPECT_EQ(HitTestAt(view_.hitMap, 0, 1), NoItem);
}

// Glyphs: 'A' 2 wide and 3 high, 'B' 1 wide and 2 high; character 200 (glyph
// 168) 1 x 1.
class TextCompositing : public Compositing {
 protected:
  void SetUp() override {
    Compositing::SetUp();
    PutFontAtlas(*data_, 7,
                 {{'A', {"r.", ".r", "rr"}}, {'B', {"g", "g"}}, {static_cast<char>(200), {"b"}}});
  }
  GumpItem& Text(ItemType type, const std::string& text, int32_t w = 0, int32_t h = 0) {
    // Every text item goes at (1, 1) with param 7, the hue whose atlas SetUp registers. Plain
    // ItemText draws even with w and h left at 0, while the sized kinds are cut to them.
    GumpItem& item = Add(type, 1, 1);
    item.param = 7;
    item.text = text;
    item.width = w;
    item.height = h;
    return item;
  }
};

TEST_F(TextCompositing, RunHangsGlyphsFromOneLineAndHitsItsWholeRectangle) {
  Text(ItemText, "AB");
  ComposePage(view_);
  // 'A' is 3 rows and 'B' 2, both starting at row 1, so B's column has an empty third row.
  EXPECT_EQ(Canvas(0, 0, 5, 5), (Picture{".....", ".r.g.", "..rg.", ".rr..", "....."}));
  // Between glyphs and below the short one still pick the item.
  EXPECT_EQ(Hits(0, 0, 5, 5), (Picture{".....", ".000.", ".000.", ".000.", "....."}));
}

TEST_F(TextCompositing, ControlBytesAreSkippedAndHighBytesHaveGlyphs) {
  Text(ItemText, std::string("B\nB") + static_cast<char>(200));
  ComposePage(view_);
  // The newline draws nothing and takes no width. The second 'B' follows at column 2, and
  // character 200's single blue pixel at column 3.
  EXPECT_EQ(Canvas(0, 1, 5, 2), (Picture{".ggb.", ".gg.."}));
  EXPECT_EQ(Hits(0, 1, 5, 1), (Picture{".000."}));
}

TEST_F(TextCompositing, SelectedTextIsInverted) {
  GumpItem& text = Text(ItemText, "B", 1, 2);
  text.selected = 1;
  ComposePage(view_);
  // Green inverted channel by channel gives magenta.
  EXPECT_EQ(Canvas(1, 1, 1, 2), (Picture{"m", "m"}));
}

TEST_F(TextCompositing, SizedTextIsCutToItsBox) {
  Text(ItemSizedText, "AAB", 3, 2);
  ComposePage(view_);
  // The second 'A' is cut to one column, 'B' finds the box full; rows cut to 2.
  EXPECT_EQ(Canvas(0, 0, 6, 4), (Picture{"......", ".r.r..", "..r...", "......"}));
  EXPECT_EQ(Hits(0, 0, 6, 4), (Picture{"......", ".000..", ".000..", "......"}));
}

TEST_F(TextCompositing, UnknownHueOrEmptyTextDrawsNothing) {
  Text(ItemText, "A").param = 101;
  Text(ItemText, "");
  ComposePage(view_);
  // Hue 101 has no atlas and the second text is empty; neither marks the hit map.
  EXPECT_EQ(Hits(0, 0, 4, 4), Picture(4, "...."));
}

// A hue record that turns every red-channel value to white, except 31 (to
// green) and 16 (to blue): red pixels turn green, the greys '8' (16, 16, 16)
// and '#' (0, 0, 0) blue and white.
HueRecord MarkerHue() {
  HueRecord record;
  // Entries are 15-bit colours with five bits per channel: 0x7FFF white, 0x03E0 green, 0x001F blue
  // and 0x7C00 red.
  record.colours.fill(0x7FFF);
  record.colours[31] = 0x03E0;
  record.colours[16] = 0x001F;
  record.colours[kHueTextColour] = 0x7C00;
  record.name = "marker";
  return record;
}

// Record 0 turns everything yellow; records 2 is the marker hue.
std::shared_ptr<const HueTable> TestHues() {
  HueRecord yellow;
  // 0x7FE0 is full red plus full green, so every entry is yellow; text in this record is blue.
  yellow.colours.fill(0x7FE0);
  yellow.colours[kHueTextColour] = 0x001F;
  HueRecord plain;
  // The vector order makes yellow record 0, plain record 1 and the marker record 2.
  return std::make_shared<HueTable>(std::vector<HueRecord>{yellow, plain, MarkerHue()});
}

TEST_F(Compositing, HuedImagesTakeTheirRecordAndPartialHuesOnlyGreys) {
  data_->hues = TestHues();
  PutGumpImage(*data_, 5, {"r8#"});
  PutArtImage(*data_, 0x4005, {"r8#"});
  struct Case {
    const char* name;
    GumpItem item;
    std::string row;
  };
  // Gump hues pick the record of the same number and tile hues the one below, so gump hue 2 and
  // tile hue 3 both give record 2. Hue 0, a hue past the three records, and the partial flag alone
  // leave colours unhued. A partial hue recolours only the greys '8' and '#', keeping red.
  const Case cases[] = {
      {"gump hue 0 shows no hue", Item(ItemGumpPic).At(1, 1).Image(5), "r8#"},
      {"gump hue 1 shows no hue", Item(ItemGumpPic).At(1, 1).Image(5).Hue(1), "r8#"},
      {"gump hue 2 is record 2", Item(ItemGumpPic).At(1, 1).Image(5).Hue(2), "gbw"},
      {"gump hue past the file shows no hue", Item(ItemGumpPic).At(1, 1).Image(5).Hue(99), "r8#"},
      {"tile hue 0 shows no hue", Item(ItemTilePic).At(1, 1).Image(0x4005), "r8#"},
      {"tile hue 1 is record 0", Item(ItemTilePic).At(1, 1).Image(0x4005).Hue(1), "yyy"},
      {"tile hue 3 is record 2", Item(ItemTilePic).At(1, 1).Image(0x4005).Hue(3), "gbw"},
      {"partial tile hue changes the greys only",
       Item(ItemTilePic).At(1, 1).Image(0x4005).Hue(3 | kPartialHueFlag), "rbw"},
      {"partial flag alone shows no hue",
       Item(ItemTilePic).At(1, 1).Image(0x4005).Hue(kPartialHueFlag), "r8#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GumpPage page;
    ComposeOneItem(view_, page, c.item);
    EXPECT_EQ(Canvas(1, 1, 3, 1), Picture{c.row});
    // Hues never alter the mask: all three pixels stay hit in every case.
    EXPECT_EQ(Hits(0, 1, 5, 1), Picture{".000."});
  }
  // The plain images stay as they were.
  EXPECT_EQ(data_->gumpImageCache[5]->colour.at(0, 0), PictureColour('r'));
  // Without hues.mul every hue shows unhued.
  data_->hues.reset();
  // With the hue table reset, the same tile with hue 3 draws its plain colours.
  GumpPage page;
  ComposeOneItem(view_, page, Item(ItemTilePic).At(1, 1).Image(0x4005).Hue(3));
  EXPECT_EQ(Canvas(1, 1, 3, 1), Picture{"r8#"});
}

TEST_F(Compositing, SelectedHuedImageIsInvertedAndTheHuedPixelFormulaHolds) {
  HueRecord ramp;
  for (uint16_t i = 0; i < kHueRecordColours; ++i) {
    // Entry i holds blue 31 - i and green i, with bit 15 set. Each red-channel value therefore
    // lands on a distinct colour.
    ramp.colours[i] = static_cast<uint16_t>(0x8000 | (31 - i) | (i << 5));
  }
  data_->hues = std::make_shared<HueTable>(std::vector<HueRecord>{HueRecord{}, HueRecord{}, ramp});
  // Red channels 31, 16 and 0: colours 31, 16 and 0 of the ramp, bit 15 dropped.
  PutGumpImage(*data_, 5, {"r8#"});
  GumpPage page;
  ComposeOneItem(view_, page, Item(ItemGumpPic).At(0, 0).Image(5).Hue(2));
  // Red 31 picks entry 31: green 31, blue 0. WidenPixel gives the canvas's form of the 15-bit
  // value for comparison.
  EXPECT_EQ(view_.canvas.at(0, 0), WidenPixel((31 << 5) | 0));
  // '8' has red 16, so it picks entry 16: green 16 and blue 31 - 16 = 15.
  EXPECT_EQ(view_.canvas.at(1, 0), WidenPixel((16 << 5) | 15));
  // '#' has red 0, so it picks entry 0: blue 31 alone.
  EXPECT_EQ(view_.canvas.at(2, 0), WidenPixel(31));
  ComposeOneItem(view_, page, Item(ItemGumpPic).At(0, 0).Size(3, 1).Image(5).Hue(2).Selected());
  // Selection complements the hued pixel, kept to the low 24 bits.
  EXPECT_EQ(view_.canvas.at(0, 0), ~WidenPixel((31 << 5) | 0) & 0xFFFFFF);
}

TEST_F(Compositing, TiledImageRepeatsOverItsAreaCutAtTheEdges) {
  PutGumpImage(*data_, 20, {"rg", "b."});
  // Assigning the built item replaces the appended one with a 5 x 3 tiled item at (1, 1).
  Add(ItemTiledPic, 1, 1, 20) = Item(ItemTiledPic).At(1, 1).Size(5, 3).Image(20);
  ComposePage(view_);
  // The 2 x 2 image repeats from (1, 1): two and a half copies across columns 1..5 and one and a
  // half down rows 1..3. Its transparent cell repeats in both the canvas and the hit map.
  EXPECT_EQ(Canvas(0, 0, 7, 5), (Picture{".......", ".rgrgr.", ".b.b.b.", ".rgrgr.", "......."}));
  EXPECT_EQ(Hits(0, 0, 7, 5), (Picture{".......", ".00000.", ".0.0.0.", ".00000.", "......."}));
  page_[0].selected = 1;
  ComposePage(view_);
  // Red and green invert to cyan and magenta.
  EXPECT_EQ(Canvas(1, 1, 2, 1), (Picture{"cm"}));
}

// Under the region every pixel drawn so far keeps half of each channel: the
// fill, the background page and the items before it; items after it and the
// pixels beside it stay.
TEST_F(Compositing, AlphaRegionDimsWhatLiesUnderItInLayerOrder) {
  PutGumpImage(*data_, 1, {"ww"});
  PutGumpImage(*data_, 2, {"rr"});
  PutGumpImage(*data_, 3, {"g"});
  AppendItem(background_, Item(ItemGumpPic).At(0, 0).Image(1));
  view_.backgroundPage = &background_;
  Add(ItemGumpPic, 0, 1, 2);
  AppendItem(page_, Item(ItemAlphaRegion).At(1, 0).Size(3, 2));
  Add(ItemGumpPic, 2, 1, 3);
  ComposePage(view_);
  // The background's 0x12, 0x34, 0x56 halve to 0x09, 0x1A, 0x2B, and white from the background
  // page becomes 0x7F7F7F. Red at (1, 1) becomes 0x7F0000. Green at (2, 1), added after the
  // region, and column 0, outside it, keep full strength.
  const uint32_t expected[2][5] = {
      {0xFFFFFF, 0x7F7F7F, 0x091A2B, 0x091A2B, kBackground},
      {0xFF0000, 0x7F0000, 0x00FF00, 0x091A2B, kBackground},
  };
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(view_.canvas.at(x, y), expected[y][x]) << x << "," << y;
    }
  }
  // The region is item 1 and is hit over its whole 3 x 2 area except where item 2 lies above it.
  // Red item 0 still owns (0, 1), and the background page marks nothing.
  EXPECT_EQ(Hits(0, 0, 5, 3), (Picture{".111.", "0121.", "....."}));
  // Selected, the dimmed area shows inverted.
  page_[1].selected = 1;
  ComposePage(view_);
  EXPECT_EQ(view_.canvas.at(3, 0), ~0x091A2Bu & 0xFFFFFF);
}

TEST_F(Compositing, CheckboxesAndRadiosShowTheirOffOrOnImage) {
  PutGumpImage(*data_, 210, {"r."});
  PutGumpImage(*data_, 211, {"gg"});
  // Each of the four combinations composes a fresh page. Checked items draw their Down image 211
  // and unchecked ones image 210, and the hit follows the drawn image's mask.
  for (const ItemType type : {ItemCheckbox, ItemRadio}) {
    for (const uint8_t checked : {uint8_t{0}, uint8_t{1}}) {
      GumpPage page;
      ComposeOneItem(view_, page, Item(type).At(1, 1).Image(210).Down(211).Checked(checked));
      EXPECT_EQ(Canvas(1, 1, 2, 1), Picture{checked != 0 ? "gg" : "r."}) << type;
      EXPECT_EQ(Hits(1, 1, 2, 1), Picture{checked != 0 ? "00" : "0."}) << type;
    }
  }
}

TEST_F(TextCompositing, TextEntryIsCutToItsBoxAndHitOverAllOfIt) {
  GumpItem& entry = Text(ItemTextEntry, "AAB", 3, 2);
  ComposePage(view_);
  EXPECT_EQ(Canvas(0, 0, 6, 4), (Picture{"......", ".r.r..", "..r...", "......"}));
  EXPECT_EQ(Hits(0, 0, 6, 4), (Picture{"......", ".000..", ".000..", "......"}));
  // An empty entry is still hit; one of a hue beyond the text hues shows in hue 0.
  entry.text.clear();
  // Widening the empty entry to 4 shows that the hit covers the box, not any text extent.
  entry.width = 4;
  ComposePage(view_);
  EXPECT_EQ(Hits(0, 0, 6, 4), (Picture{"......", ".0000.", ".0000.", "......"}));
  // The hue-0 atlas is added only now, so the earlier checks ran without it.
  PutFontAtlas(*data_, 0, {{'A', {"gg"}}});
  entry.text = "A";
  entry.param = 1152;
  ComposePage(view_);
  EXPECT_EQ(Canvas(0, 1, 4, 1), (Picture{".gg."}));
}

// A client font whose 'A' is an L of three pixels and whose 'B' is one
// pixel, dropped a row; hue record 2's colour 30 is red.
class ClientTextCompositing : public Compositing {
 protected:
  void SetUp() override {
    Compositing::SetUp();
    // Hues, a Unicode font built in memory, and view_.clientText are all set;
    // WithoutBothFilesTextKeepsTheFontsLook removes each in turn.
    data_->hues = TestHues();
    ByteSource font = ByteSource::FromBytes(
        UnicodeFontBytes({{u'A', {0, 0, {"#.", "##"}}}, {u'B', {0, 1, {"#"}}}}));
    data_->unicodeFont = std::make_shared<UnicodeFont>(UnicodeFont::Read(font));
    view_.clientText = true;
  }
};

TEST_F(ClientTextCompositing, TextIsDrawnInTheHueColourWithABlackBorder) {
  Add(ItemText, 1, 1) = Item(ItemText).At(1, 1).Param(2).Text("A");
  ComposePage(view_);
  // The L glyph lands at (2, 2) in record 2's red and gets a one-pixel black ring, making the run
  // 4 x 4 from (1, 1), exactly the area hit below.
  EXPECT_EQ(Canvas(0, 0, 6, 6),
            (Picture{"......", ".###..", ".#r##.", ".#rr#.", ".####.", "......"}));
  EXPECT_EQ(Hits(0, 0, 6, 6),
            (Picture{"......", ".0000.", ".0000.", ".0000.", ".0000.", "......"}));
  // Hue 0 is record 0 (colour 30 blue); a hue past the file near-black.
  page_[0].param = 0;
  ComposePage(view_);
  EXPECT_EQ(view_.canvas.at(2, 2), PictureColour('b'));
  page_[0].param = 3;
  ComposePage(view_);
  // Hues 3 and -1 both fall outside the three records and draw 0x010101 rather than the border's
  // pure black.
  EXPECT_EQ(view_.canvas.at(2, 2), 0x010101u);
  page_[0].param = -1;
  ComposePage(view_);
  EXPECT_EQ(view_.canvas.at(2, 2), 0x010101u);
}

TEST_F(ClientTextCompositing, CroppedTextAndEntriesAreCutToTheirBoxes) {
  for (const ItemType type : {ItemSizedText, ItemTextEntry}) {
    GumpPage page;
    ComposeOneItem(view_, page, Item(type).At(1, 1).Size(3, 2).Param(2).Text("AB"));
    // 'A' and its border fill the 3 x 2 box, cutting off its lower rows and all of 'B'; both item
    // types cut alike.
    EXPECT_EQ(Canvas(0, 0, 6, 4), (Picture{"......", ".###..", ".#r#..", "......"})) << type;
    EXPECT_EQ(Hits(0, 0, 6, 4), (Picture{"......", ".000..", ".000..", "......"})) << type;
  }
}

TEST_F(ClientTextCompositing, WithoutBothFilesTextKeepsTheFontsLook) {
  for (const bool dropHues : {true, false}) {
    // Rerunning SetUp rebuilds data_, the pages and the view with both files, since the previous
    // pass removed one of them.
    SetUp();
    // The hue-2 atlas gives the fonts look to compare against: with either file gone, its green
    // pixels show instead of client text.
    PutFontAtlas(*data_, 2, {{'A', {"gg"}}});
    if (dropHues) {
      data_->hues.reset();
    } else {
      data_->unicodeFont.reset();
    }
    GumpPage page;
    ComposeOneItem(view_, page, Item(ItemText).At(1, 1).Param(2).Text("A"));
    EXPECT_EQ(Canvas(0, 1, 4, 1), (Picture{".gg."})) << dropHues;
  }
  SetUp();
  PutFontAtlas(*data_, 2, {{'A', {"gg"}}});
  // Both files are present but clientText is off, so the atlas is used here too.
  view_.clientText = false;
  GumpPage page;
  ComposeOneItem(view_, page, Item(ItemText).At(1, 1).Param(2).Text("A"));
  EXPECT_EQ(Canvas(0, 1, 4, 1), (Picture{".gg."}));
}

// HTML in the client font: 'A' advances 3, 'B' 2, the space 8; lines are 4
// rows. Glyphs have no border.
TEST_F(ClientTextCompositing, HtmlWrapsCentresAndColoursItsText) {
  // A 9 x 10 area at (1, 1) holds three lines: 'AB', then a centred 'B', then an 'A' in green from
  // the basefont tag.
  Add(ItemHtml, 0, 0) =
      Item(ItemHtml).At(1, 1).Size(9, 10).Text("AB<br><center>B</center><basefont color=#00FF00>A");
  ComposePage(view_);
  // The third line is cut at the area's bottom after its first row.
  EXPECT_EQ(Canvas(0, 0, 11, 12), (Picture{"...........",  //
                                           "...........",  //
                                           "..#........",  //
                                           "..##.#.....",  //
                                           "...........",  //
                                           "...........",  //
                                           "...........",  //
                                           ".....#.....",  //
                                           "...........",  //
                                           "...........",  //
                                           "..g........",  //
                                           "..........."}));
  // Row 5 lies between glyph rows yet is hit across all nine columns of the area; row 11, just
  // below it, is not.
  EXPECT_EQ(Hits(0, 0, 11, 12)[5], ".000000000.");
  EXPECT_EQ(Hits(0, 0, 11, 12)[11], "...........");
}

// An HTML area in the fonts.mul look over 1 x 1 frame pieces (corners '1'
// '3' '7' '9', edges '2' '4' '6' '8', centre '5') with 16-column scroll bar
// pieces: up arrow 'y', thumb 'm', track '9', down arrow 'c', flag 'w'.
// The atlas of hue 0 stands for black text, that of hue 67, the text hue
// nearest pure green, for green text.
class HtmlCompositing : public Compositing {
 protected:
  // The nine frame pieces are 1 x 1, with ids counting up from kHtmlFrameId. Each scroll-bar piece
  // is a 16 x 1 row.
  void SetUp() override {
    Compositing::SetUp();
    const char pieces[] = "123456789";
    for (uint32_t i = 0; i < 9; ++i) {
      PutGumpImage(*data_, kHtmlFrameId + i, {std::string(1, pieces[i])});
    }
    PutGumpImage(*data_, kScrollUpId, {std::string(16, 'y')});
    PutGumpImage(*data_, kScrollThumbId, {std::string(16, 'm')});
    PutGumpImage(*data_, kScrollTrackId, {std::string(16, '9')});
    PutGumpImage(*data_, kScrollDownId, {std::string(16, 'c')});
    PutGumpImage(*data_, kFlagThumbId, {std::string(16, 'w')});
  }
};

TEST_F(HtmlCompositing, FrameTextAndScrollBarFillTheArea) {
  // Glyphs of one code are as wide in every hue, as in the real font.
  PutFontAtlas(*data_, 0,
               {{'A', {"rr"}},
                {'#', {"r"}},
                {'1', {"r."}},
                {'0', {"r"}},
                {'3', {"r"}},
                {'5', {"r"}},
                {'6', {"r"}}});
  PutFontAtlas(
      *data_, 67,
      {{'A', {"gg"}}, {'#', {"g"}}, {'1', {"g."}}, {'0', {"w"}}, {'3', {"m"}}, {'6', {"c"}}});
  struct Case {
    const char* name;
    GumpItem item;
    Picture canvas;
  };
  // In the first case, the text overlays the frame from column 0, the frame's left column shows as
  // '4' below it, and the bar fills columns 4..19. The localized case draws the '#' glyph, then
  // the number's digits, from hue 67's atlas: g, g., w, g., g., w, m, c. Cliloc 5 without a colour
  // draws '#5' from hue 0's atlas as 'rr'.
  const Case cases[] = {
      {"frame and scroll bar: text wraps 16 columns short of the width",
       Item(ItemHtml).Size(20, 6).Background().Scrollbar().Text("AAA"),
       {"rrrryyyyyyyyyyyyyyyy", "rr55mmmmmmmmmmmmmmmm", "45559999999999999999",
        "45559999999999999999", "45559999999999999999", "7888cccccccccccccccc"}},
      {"flag-style bar without a frame",
       Item(ItemHtml).Size(20, 3).Scrollbar(2).Text("A<basefont color=#00ff00>A</basefont>A"),
       {"rrggwwwwwwwwwwwwwwww", "rr..9999999999999999", "....9999999999999999"}},
      {"text alone, centred and cut at the bottom",
       Item(ItemHtml).Size(6, 2).Text("<center>A</center>A<br>A<br>A"),
       {"..rr..", "rr...."}},
      {"localized HTML shows its number, in its colour",
       Item(ItemLocalizedHtml).Size(12, 1).Cliloc(1011036).Colour(0x03E0),
       {"gg.wg.g.wmc."}},
      {"localized HTML without a colour is black",
       Item(ItemLocalizedHtml).Size(3, 1).Cliloc(5),
       {"rr."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GumpPage page;
    ComposeOneItem(view_, page, c.item);
    const auto w = c.canvas[0].size();
    const auto h = c.canvas.size();
    EXPECT_EQ(Canvas(0, 0, static_cast<int>(w), static_cast<int>(h)), c.canvas);
    // Every case expects its whole w x h area hit as item 0, with nothing in the column to its
    // right or the row below.
    Picture hits(h, std::string(w, '0') + ".");
    hits.push_back(std::string(w + 1, '.'));
    EXPECT_EQ(Hits(0, 0, static_cast<int>(w + 1), static_cast<int>(h + 1)), hits);
  }
}

}  // namespace
