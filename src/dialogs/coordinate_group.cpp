/*
 * FieldSpin ties a text field to its spin arrows. Each step starts from the field's position,
 * wraps within the range through SpinStep, then writes the result back and remembers it.
 * CoordinateGroup builds four such pairs over the template's X, Y, Width and Height controls and
 * sets their values.
 */
#include "dialogs/coordinate_group.h"

#include <algorithm>

#include <QLineEdit>

#include "resources/dialog_templates.h"

// With the arrows as QObject parent, the spin is destroyed with them.
FieldSpin::FieldSpin(QLineEdit& field, SpinArrows& arrows)
    : QObject(&arrows),
      field_(field),
      arrows_(arrows),
      range_{arrows.Range().low, arrows.Range().high},
      // Until the field shows a number in the range, steps start from 0 or
      // the end of the range nearest to it.
      last_(std::clamp(0, range_.low, range_.high)) {
  connect(&arrows, &SpinArrows::stepped, this, [this](int delta) { Step(delta); });
}

void FieldSpin::SetValue(int64_t value) {
  field_.setText(QString::number(value));
  // An out-of-range value is still shown but leaves the remembered position unchanged.
  if (value >= range_.low && value <= range_.high) {
    last_ = static_cast<int32_t>(value);
  }
}

int32_t FieldSpin::Position() const {
  return SpinPosition(FieldText(field_), range_, last_);
}

void FieldSpin::ReadField() {
  last_ = Position();
}

void FieldSpin::SetEnabled(bool enabled) {
  field_.setEnabled(enabled);
  arrows_.setEnabled(enabled);
}

void FieldSpin::Step(int delta) {
  // Reads the field first, so a typed in-range number is where the step starts.
  last_ = SpinStep(Position(), delta, range_);
  field_.setText(QString::number(last_));
}

CoordinateGroup::CoordinateGroup(const DialogControls& controls)
    : x_(RequiredControl<QLineEdit>(controls, kIdX)),
      y_(RequiredControl<QLineEdit>(controls, kIdY)),
      width_(RequiredControl<QLineEdit>(controls, kIdWidth)),
      height_(RequiredControl<QLineEdit>(controls, kIdHeight)),
      xSpin_(new FieldSpin(x_, RequiredControl<SpinArrows>(controls, kIdXSpin))),
      ySpin_(new FieldSpin(y_, RequiredControl<SpinArrows>(controls, kIdYSpin))),
      widthSpin_(new FieldSpin(width_, RequiredControl<SpinArrows>(controls, kIdWidthSpin))),
      heightSpin_(new FieldSpin(height_, RequiredControl<SpinArrows>(controls, kIdHeightSpin))) {}

void CoordinateGroup::SetPosition(int32_t x, int32_t y) {
  xSpin_->SetValue(x);
  ySpin_->SetValue(y);
}

// Takes int64_t so any image size is shown as is, even one outside the spin's range.
void CoordinateGroup::SetSize(int64_t width, int64_t height) {
  widthSpin_->SetValue(width);
  heightSpin_->SetValue(height);
}

void CoordinateGroup::SetSizeEnabled(bool enabled) {
  widthSpin_->SetEnabled(enabled);
  heightSpin_->SetEnabled(enabled);
}
