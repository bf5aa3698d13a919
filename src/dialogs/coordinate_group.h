#pragma once

#include <cstdint>
#include <string>

#include <QObject>

#include "dialogs/dialog_support.h"
#include "dialogs/rules/field_rules.h"
#include "resources/template_builder.h"

class QLineEdit;

// Spin arrows that write each step into their field, wrapping at the arrows'
// range. A step starts from the field's number when it lies in the range,
// else from the last position the spin wrote or read. What the user types is
// never clamped. Owned by the arrows.
class FieldSpin : public QObject {
 public:
  FieldSpin(QLineEdit& field, SpinArrows& arrows);

  // Shows the value; within the range it becomes the spin's position.
  void SetValue(int64_t value);
  // Where the next step starts when the field holds no number in the range.
  void SetPosition(int32_t position) { last_ = position; }
  // The field's number when it lies in the range, else the last position.
  int32_t Position() const;
  // Reads the field as a step does: a number in the range becomes the position.
  void ReadField();
  void SetEnabled(bool enabled);

 private:
  void Step(int delta);

  QLineEdit& field_;
  SpinArrows& arrows_;
  SpinRange range_;
  int32_t last_;
};

// X, Y, Width and Height with their spins, the group every item dialog opens with.
class CoordinateGroup {
 public:
  explicit CoordinateGroup(const DialogControls& controls);

  void SetPosition(int32_t x, int32_t y);
  void SetSize(int64_t width, int64_t height);
  // Width and Height with their spins.
  void SetSizeEnabled(bool enabled);

  std::string X() const { return FieldText(x_); }
  std::string Y() const { return FieldText(y_); }
  std::string Width() const { return FieldText(width_); }
  std::string Height() const { return FieldText(height_); }

 private:
  QLineEdit& x_;
  QLineEdit& y_;
  QLineEdit& width_;
  QLineEdit& height_;
  FieldSpin* xSpin_;
  FieldSpin* ySpin_;
  FieldSpin* widthSpin_;
  FieldSpin* heightSpin_;
};
