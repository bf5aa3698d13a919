/*
 * A Qt dialog that edits a text item. The constructor builds the controls from the template, fills
 * them from OpenTextDialog and wires the signals. Hue typing repaints the swatch, leaving the hue
 * field settles the spin, and text edits re-measure the size while Specify Size is unchecked.
 * accept gathers the raw field texts into TextDialogValues and lets AcceptTextDialog check them
 * and write editItem. On a refusal it shows the message and keeps the dialog open.
 */
#include "dialogs/text_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPainter>

#include "dialogs/colour_choice.h"
#include "dialogs/coordinate_group.h"
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "dialogs/rules/text_rules.h"
#include "dialogs/tooltip_field.h"
#include "document/document.h"
#include "resources/dialog_templates.h"

namespace {

class TextDialog : public QDialog {
 public:
  TextDialog(QWidget* owner, DialogContext& context, const DialogTemplate& layout);

 protected:
  void accept() override;

 private:
  void Measure();

  DialogContext& context_;
  // controls_ must stay declared before the members that follow, because their initializers look
  // up their controls in it.
  DialogControls controls_;
  CoordinateGroup coordinates_;
  QLineEdit& text_;
  QLineEdit& hue_;
  FieldSpin* hueSpin_;
  OwnerDrawnArea& swatch_;
  QCheckBox& specifySize_;
  TooltipField tooltip_;
};

TextDialog::TextDialog(QWidget* owner, DialogContext& context, const DialogTemplate& layout)
    : QDialog(owner),
      context_(context),
      controls_(BuildDialog(*this, layout)),
      coordinates_(controls_),
      text_(RequiredControl<QLineEdit>(controls_, kIdText)),
      hue_(RequiredControl<QLineEdit>(controls_, kIdHue)),
      hueSpin_(new FieldSpin(hue_, RequiredControl<SpinArrows>(controls_, kIdImageSpin))),
      swatch_(RequiredControl<OwnerDrawnArea>(controls_, kIdHueSwatch)),
      specifySize_(RequiredControl<QCheckBox>(controls_, kIdSpecifySize)),
      tooltip_(controls_) {
  const TextDialogOpening opening = OpenTextDialog(context_.data, context_.document.editItem);
  text_.setText(ShownText(opening.text));
  specifySize_.setChecked(opening.specifySize);
  coordinates_.SetSize(opening.width, opening.height);
  coordinates_.SetSizeEnabled(opening.specifySize);
  coordinates_.SetPosition(opening.x, opening.y);
  // The field shows the stored hue as it is, while the spin position is the reduced one the swatch
  // paints from.
  hueSpin_->SetValue(opening.hue);
  hueSpin_->SetPosition(opening.lastHuePosition);
  tooltip_.Open(opening.tooltip);

  swatch_.SetPainter([this](QPainter& painter, const QRect& area) {
    painter.fillRect(area, QColorFromColorRef(HueSwatchColour(hueSpin_->Position())));
  });
  // The hue is the field's number when it is 0 to 100, else the hue from
  // before the typing. Typing passes through other numbers on its way (150
  // through 15), so a keystroke never settles the hue: leaving the field
  // does, as a spin step and OK do. The swatch shows the hue as it stands.
  connect(&hue_, &QLineEdit::textChanged, &swatch_, [this] { swatch_.update(); });
  connect(&hue_, &QLineEdit::editingFinished, this, [this] { hueSpin_->ReadField(); });
  connect(&text_, &QLineEdit::textChanged, this, [this] {
    // While Specify Size is checked, Width and Height hold the item's own size, so typing the text
    // must not overwrite them.
    if (!specifySize_.isChecked()) {
      Measure();
    }
  });
  // clicked fires only on user action, not on the setChecked call above, so opening the dialog
  // does not re-measure a sized text.
  connect(&specifySize_, &QCheckBox::clicked, this, [this](bool checked) {
    // Checked, the measured size is where a size of its own starts from.
    coordinates_.SetSizeEnabled(checked);
    if (!checked) {
      // Unchecking discards any size typed and shows the text's measured size again.
      Measure();
    }
  });
}

void TextDialog::Measure() {
  // The text is measured through the same StoredText conversion that accept stores, so the size
  // matches the saved bytes.
  const TextSize size = MeasureText(context_.data, StoredText(text_.text()));
  coordinates_.SetSize(size.width, size.height);
}

void TextDialog::accept() {
  TextDialogValues values;
  values.text = StoredText(text_.text());
  values.specifySize = specifySize_.isChecked();
  values.x = coordinates_.X();
  values.y = coordinates_.Y();
  values.width = coordinates_.Width();
  values.height = coordinates_.Height();
  values.hue = FieldText(hue_);
  // This position is the fallback HuePosition uses when the hue field holds no acceptable number.
  values.lastHuePosition = hueSpin_->Position();
  values.tooltip = tooltip_.Text();
  if (const std::optional<DialogMessage> refusal =
          AcceptTextDialog(values, context_.document.editItem)) {
    // Returning without QDialog::accept keeps the dialog open so the user can correct the field.
    ShowRefusal(context_.runner, *this, *refusal);
    return;
  }
  QDialog::accept();
}

}  // namespace

int RunTextDialog(QWidget* owner, DialogContext& context) {
  return RunItemDialogOf<TextDialog>(DialogText, owner, context);
}
