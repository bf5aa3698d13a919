#pragma once

#include <cstdint>

// Surfaces hold 0x00RRGGBB; the document stores COLORREF values 0x00BBGGRR.
// These two are the only crossing between the orders. The top byte is dropped.

constexpr uint32_t ColourFromColorRef(uint32_t colorRef) {
  return ((colorRef & 0xFFu) << 16) | (colorRef & 0xFF00u) | ((colorRef >> 16) & 0xFFu);
}

constexpr uint32_t ColorRefFromColour(uint32_t colour) {
  return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}
