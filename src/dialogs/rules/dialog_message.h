#pragma once

#include <string>

// Titles of the item dialogs; a refused OK shows its message under the title
// of the dialog that refused it.
inline constexpr const char* kTextDialogTitle = "Text Properties";
inline constexpr const char* kGumpImageDialogTitle = "Gump Image Properties";
inline constexpr const char* kTileImageDialogTitle = "Tile Image Properties";
inline constexpr const char* kResizeImageDialogTitle = "Resize Image Properties";
inline constexpr const char* kButtonDialogTitle = "Button Properties";

// The first check an OK failed: shown in a box with one OK button and no
// icon, after which the dialog stays open as it was.
struct DialogMessage {
  std::string text;
  std::string caption;

  bool operator==(const DialogMessage&) const = default;
};
