#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "data/client_data.h"
#include "dialog_driving.h"
#include "dialogs/dialog_context.h"
#include "dialogs/image_id_field.h"
#include "document/document.h"
#include "scripted_runner.h"
#include "view/view_state.h"

// Stands in for the image picker: records each opening and answers with the
// next scripted id, or -1 (Cancel) when none is left.
struct ScriptedPicker {
  struct Opening {
    PickerKind kind = PickerKind::Gump;
    int32_t preselected = 0;
    QWidget* owner = nullptr;
  };

  PickImage Hook();

  std::deque<int32_t> answers;
  std::vector<Opening> openings;
};

// A client with a handful of images, the readable font (whose 'é', 0xE9, is
// 11 x 12 and whose '€', 0x80, is 3 x 4), the frame styles and an empty
// document.
struct DialogFixture {
  DialogFixture();

  // Gives the image an entry in the index; its data is never read.
  void AddGump(uint32_t id, uint32_t width, uint32_t height);
  void AddArt(uint32_t id, uint32_t width, uint32_t height);
  // Appends an item to a page.
  void Place(int page, const GumpItem& item);

  ClientData data;
  Document document;
  ViewState view;
  ScriptedRunner runner;
  ScriptedPicker picker;
  DialogContext context{data, document, view, runner};
};

inline constexpr uint32_t kLetterWidth = 8;  // every ASCII letter of the readable font
inline constexpr uint32_t kLetterHeight = 9;
