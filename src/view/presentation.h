#pragma once

#include "view/view_state.h"

// Canvas pixel (0, 0) shows at client (20, 20) in the editing mode, between
// the rulers.
inline constexpr int kRulerMargin = 20;

// Colours of the guide overlays, 0x00RRGGBB.
inline constexpr uint32_t kGuideLineColour = 0x0000FF;    // blue
inline constexpr uint32_t kActiveGuideColour = 0xFF0000;  // red
inline constexpr uint32_t kAttachmentColour = 0x00FF00;   // green

// The two rulers with their ticks, the guide markers and the dotted guide
// lines, drawn into the window buffer.
void DrawRulers(ViewState& view);
// What a guide drag or a selection band shows over the window buffer.
void DrawDragOverlay(ViewState& view);
