#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/document.h"
#include "support/fake_view_host.h"
#include "support/image_fixtures.h"
#include "support/item_builders.h"
#include "view/guides.h"
#include "view/mouse_editing.h"
#include "view/presentation.h"
#include "view/view_window.h"

// A view in the editing mode, 1100 x 850, editing page_ over background_,
// driven through the same calls the window makes. Positions given to the
// helpers are canvas points; the helpers add the ruler margin.
class EditingView : public ::testing::Test {
 protected:
  static constexpr uint32_t kClientWidth = 1100;
  static constexpr uint32_t kClientHeight = 850;
  static constexpr uint32_t kFramePieces = 100;
  static constexpr int kMargin = 20;

  void SetUp() override {
    data_ = std::make_unique<ClientData>();
    // Opaque 1 x 1 pieces: a frame is a solid block of its size.
    for (uint32_t id = kFramePieces; id < kFramePieces + 9; ++id) {
      PutGumpImage(*data_, id, {"r"});
    }
    InitPage(page_);
    InitPage(background_);
    CreateView(view_, &host_, data_.get());
    ResizeView(view_, kClientWidth, kClientHeight);
    Send({GVM_SETMODE, nullptr, 1});
    Send({GVM_SETPAGE, &page_});
  }

  int64_t Send(const ViewRequest& request) { return SendViewRequest(view_, request); }
  void Refresh() { Send({GVM_REFRESH}); }

  // A gump image item, opaque over its whole w x h.
  uint32_t AddImage(int32_t x, int32_t y, int32_t w, int32_t h, bool selected = false,
                    GumpPage* page = nullptr) {
    const uint32_t id = nextImageId_++;
    PutGumpImage(
        *data_, id,
        Picture(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), 'g')));
    return Add(ItemGumpPic, id, x, y, w, h, selected, page);
  }

  uint32_t AddFrame(int32_t x, int32_t y, int32_t w, int32_t h, bool selected = false) {
    return Add(ItemResizePic, kFramePieces, x, y, w, h, selected, nullptr);
  }

  GumpItem& Item(uint32_t index) { return page_[index]; }

  void MoveTo(int cx, int cy) { ViewMouseMove(view_, cx + kMargin, cy + kMargin); }
  void Press(int cx, int cy, bool shift = false) {
    MoveTo(cx, cy);
    ViewLeftButtonDown(view_, cx + kMargin, cy + kMargin, shift);
  }
  void Release() { ViewLeftButtonUp(view_, view_.mouseX, view_.mouseY, false); }
  void Click(int cx, int cy, bool shift = false) {
    Press(cx, cy, shift);
    Release();
  }

  // Client positions, for the rulers and the frame.
  void MoveClient(int x, int y) { ViewMouseMove(view_, x, y); }
  void PressClient(int x, int y) {
    MoveClient(x, y);
    ViewLeftButtonDown(view_, x, y, false);
  }

  std::unique_ptr<ClientData> data_;
  FakeViewHost host_;
  ViewState view_;
  GumpPage page_;
  GumpPage background_;

 private:
  uint32_t Add(ItemType type, uint32_t id, int32_t x, int32_t y, int32_t w, int32_t h,
               bool selected, GumpPage* page) {
    const GumpItem item =
        ItemBuilder(type).At(x, y).Size(w, h).Image(id).Selected(selected ? 1 : 0);
    const int index = AppendItem(page != nullptr ? *page : page_, item);
    EXPECT_GE(index, 0);
    Refresh();
    return static_cast<uint32_t>(index);
  }

  uint32_t nextImageId_ = 1000;
};
