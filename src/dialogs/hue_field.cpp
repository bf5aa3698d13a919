/*
 * Ties an image dialog's hue line edit, the picker button and the optional partial-hue box
 * together. When HuePickerUnavailable gives a reason, the button is disabled with that reason as
 * its tooltip. Otherwise a click runs the picker, starting from the field's text, and writes the
 * chosen number back.
 */
#include "dialogs/hue_field.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "dialogs/hue_picker.h"
#include "resources/dialog_templates.h"

HueField::HueField(QDialog& dialog, const DialogControls& controls, HueNumbering numbering,
                   DialogContext& context)
    : QObject(&dialog),
      dialog_(dialog),
      field_(RequiredControl<QLineEdit>(controls, kIdImageHue)),
      pick_(RequiredControl<QPushButton>(controls, kIdHuePickerButton)),
      partial_(ControlWidget<QCheckBox>(controls, kIdPartialHue)),
      numbering_(numbering),
      context_(context) {
  if (const std::optional<std::string> why = HuePickerUnavailable(context_.data)) {
    pick_.setEnabled(false);
    pick_.setToolTip(QString::fromStdString(*why));
  }
  connect(&pick_, &QPushButton::clicked, this, [this] { Pick(); });
}

void HueField::Open(int32_t hue, bool partialHue) {
  field_.setText(QString::number(hue));
  if (partial_ != nullptr) {
    partial_->setChecked(partialHue);
  }
}

std::string HueField::Text() const {
  return FieldText(field_);
}

bool HueField::PartialHue() const {
  return partial_ != nullptr && partial_->isChecked();
}

void HueField::Pick() {
  // Guards a click even if the button was left enabled without a hue table.
  if (context_.data.hues == nullptr) {
    return;
  }
  if (const std::optional<uint32_t> hue = RunHuePicker(
          &dialog_, context_.runner, *context_.data.hues, numbering_, HuePickerOpening(Text()))) {
    field_.setText(QString::number(*hue));
  }
  // Focus returns to the field whether or not a hue was picked.
  field_.setFocus(Qt::OtherFocusReason);
}
