#pragma once

#include <cstdint>
#include <string>

#include <QObject>

#include "dialogs/rules/hue_rules.h"
#include "resources/template_builder.h"

class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;
struct DialogContext;

// The hue of a gump or tile image: the Hue field (kIdImageHue), "Hues..."
// (kIdHuePickerButton) opening the hue picker over context.data.hues, and on
// the tile dialog the "Partial hue" box (kIdPartialHue). Without hues.mul
// the button is greyed, its tooltip saying why; the field still takes any
// number. Owned by the dialog.
class HueField : public QObject {
 public:
  HueField(QDialog& dialog, const DialogControls& controls, HueNumbering numbering,
           DialogContext& context);

  void Open(int32_t hue, bool partialHue);
  // The field as typed, and the box (false where there is none).
  std::string Text() const;
  bool PartialHue() const;

 private:
  void Pick();

  QDialog& dialog_;
  QLineEdit& field_;
  QPushButton& pick_;
  QCheckBox* partial_;
  HueNumbering numbering_;
  DialogContext& context_;
};
