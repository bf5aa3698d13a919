#pragma once

#include <cstdint>

class DialogRunner;
struct ClientData;
struct Document;
struct ViewState;

// What every item dialog and the image picker work with. The main window
// owns it; the dialogs exchange the item through document.editItem.
struct DialogContext {
  ClientData& data;
  Document& document;
  ViewState& view;  // recoloured by the picker's colour button
  DialogRunner& runner;
  // Before the picker opens: the id to preselect, or -1. After: its result.
  int32_t pickerImageId = -1;
};
