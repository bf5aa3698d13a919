/*
 * Wraps the kIdTooltip line edit. Open writes the number, and Text hands back the typed text
 * unparsed.
 */
#include "dialogs/tooltip_field.h"

#include <QLineEdit>

#include "dialogs/dialog_support.h"
#include "resources/dialog_templates.h"

TooltipField::TooltipField(const DialogControls& controls)
    : field_(RequiredControl<QLineEdit>(controls, kIdTooltip)) {}

void TooltipField::Open(int32_t tooltip) {
  field_.setText(QString::number(tooltip));
}

std::string TooltipField::Text() const {
  return FieldText(field_);
}
