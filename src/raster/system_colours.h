#pragma once

#include <cstdint>

// The platform colours the view draws with, as 0x00RRGGBB, named after the
// platform's colour indices. The defaults are the classic Windows 2000
// "Windows Standard" scheme, so the view looks right before (or without) the
// shell reading the real palette.
struct SystemColours {
  uint32_t window = 0xFFFFFF;           // COLOR_WINDOW
  uint32_t highlight = 0x0A246A;        // COLOR_HIGHLIGHT
  uint32_t buttonFace = 0xD4D0C8;       // COLOR_BTNFACE
  uint32_t buttonShadow = 0x808080;     // COLOR_BTNSHADOW
  uint32_t buttonHighlight = 0xFFFFFF;  // COLOR_BTNHIGHLIGHT
  uint32_t darkShadow = 0x404040;       // COLOR_3DDKSHADOW
  uint32_t light = 0xD4D0C8;            // COLOR_3DLIGHT
  uint32_t grayText = 0x808080;         // COLOR_GRAYTEXT
  uint32_t windowText = 0x000000;       // COLOR_WINDOWTEXT

  bool operator==(const SystemColours&) const = default;
};
