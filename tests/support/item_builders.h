/*
 * A chaining builder over one GumpItem. Each setter writes one field, or two for Colour, and
 * returns *this. The item leaves by copy through the implicit conversion or Build, so the builder
 * stays usable afterwards. Item() starts an expression with the item's type.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "document/document.h"

// Builds a test item in one expression, naming only the fields a case is
// about: Item(ItemResizePic).At(50, 100).Size(605, 400).Image(5100).
class ItemBuilder {
 public:
  explicit ItemBuilder(ItemType type) { item_.type = type; }

  ItemBuilder& At(int32_t x, int32_t y) {
    item_.x = x;
    item_.y = y;
    return *this;
  }
  ItemBuilder& Size(int32_t width, int32_t height) {
    item_.width = width;
    item_.height = height;
    return *this;
  }
  ItemBuilder& Image(uint32_t id) {
    item_.imageId = id;
    return *this;
  }
  ItemBuilder& Down(uint32_t id) {
    item_.downImageId = id;
    return *this;
  }
  // Text hue, button code or page to open.
  ItemBuilder& Param(int32_t value) {
    item_.param = value;
    return *this;
  }
  ItemBuilder& Text(std::string text) {
    item_.text = std::move(text);
    return *this;
  }
  ItemBuilder& Name(std::string name) {
    item_.name = std::move(name);
    return *this;
  }
  // Called with no argument, this and the other flag setters set their flag to 1.
  ItemBuilder& Closes(int32_t closes = 1) {
    item_.closesGump = closes;
    return *this;
  }
  ItemBuilder& Hue(int32_t value) {
    item_.hue = value;
    return *this;
  }
  ItemBuilder& Ident(int32_t value) {
    item_.ident = value;
    return *this;
  }
  ItemBuilder& Group(int32_t value) {
    item_.group = value;
    return *this;
  }
  ItemBuilder& Limit(int32_t value) {
    item_.limit = value;
    return *this;
  }
  ItemBuilder& Cliloc(int32_t value) {
    item_.cliloc = value;
    return *this;
  }
  ItemBuilder& Tooltip(int32_t value) {
    item_.tooltip = value;
    return *this;
  }
  // Localized HTML written with an RGB555 colour.
  ItemBuilder& Colour(int32_t rgb555) {
    item_.colour = rgb555;
    // Setting a colour always sets coloured to 1 as well, and no setter clears it again.
    item_.coloured = 1;
    return *this;
  }
  ItemBuilder& Checked(uint8_t checked = 1) {
    item_.checked = checked;
    return *this;
  }
  ItemBuilder& Background(uint8_t background = 1) {
    item_.background = background;
    return *this;
  }
  ItemBuilder& Scrollbar(uint8_t scrollbar = 1) {
    item_.scrollbar = scrollbar;
    return *this;
  }
  ItemBuilder& Selected(uint8_t selected = 1) {
    item_.selected = selected;
    return *this;
  }

  // Implicit, so a builder expression can be passed straight to calls such as AppendItem that take
  // a GumpItem.
  operator GumpItem() const { return item_; }  // NOLINT: converts where an item is wanted
  GumpItem Build() const { return item_; }

 private:
  GumpItem item_;
};

inline ItemBuilder Item(ItemType type) {
  return ItemBuilder(type);
}
