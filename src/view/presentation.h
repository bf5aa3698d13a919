#pragma once

#include <cstdint>

#include "view/view_state.h"

// Colours of the guide overlays, 0x00RRGGBB.
inline constexpr uint32_t kGuideLineColour = 0x0000FF;    // blue
inline constexpr uint32_t kActiveGuideColour = 0xFF0000;  // red
inline constexpr uint32_t kAttachmentColour = 0x00FF00;   // green

// Composes the canvas and hit map, then presents.
void RenderPage(ViewState& view);
// Draws the window buffer from the last composition (frame or rulers and
// guides, overlays) and hands it to the host. Mode 2 shows nothing.
void PresentView(ViewState& view);

// Whether the last stored mouse position lies over the canvas area between
// the rulers and the frame.
bool MouseInCanvasArea(const ViewState& view);

// The two rulers with their ticks, the guide markers and the dotted guide
// lines, drawn into the window buffer.
void DrawRulers(ViewState& view);
// What a guide drag or a selection band shows over the window buffer.
void DrawDragOverlay(ViewState& view);
