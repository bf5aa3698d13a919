#pragma once

#include "view/view_state.h"

// Guide lines of the rulers: planting, picking, dragging with the items they
// carry, deleting. Vertical guides live on the top ruler, horizontal ones on
// the left ruler; the rules are the same with the axes exchanged.

// Refills the four guide tables from the two guide lists.
void RebuildGuideTables(ViewState& view);

// A left press on the top ruler at client x, or on the left ruler at client
// y. Plants a guide where no marker is, otherwise picks the guide and
// gathers the items it carries.
void PressTopRuler(ViewState& view, int x);
void PressLeftRuler(ViewState& view, int y);

// A mouse move during a guide drag, from the stored mouse position.
void DragGuide(ViewState& view);
// The release of a guide drag: applies the carried geometry, or deletes the
// guide when it was dragged off its ruler.
void ReleaseGuide(ViewState& view);
