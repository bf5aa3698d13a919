#pragma once

#include <cstdint>
#include <string>

#include "resources/template_builder.h"

class QLineEdit;

// The tooltip field of an item dialog (kIdTooltip, a row from TooltipRow):
// opened on the item's tooltip, read on OK.
class TooltipField {
 public:
  explicit TooltipField(const DialogControls& controls);

  // Shows the item's tooltip; 0, no tooltip, shows as 0.
  void Open(int32_t tooltip);
  // The field as typed, for the dialog's OK rule to read with
  // ReadTooltipField (dialogs/rules/tooltip_rules.h).
  std::string Text() const;

 private:
  QLineEdit& field_;
};
