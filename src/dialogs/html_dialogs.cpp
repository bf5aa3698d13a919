/*
 * HTML and localized HTML element dialogs built on ElementDialog. Both share the background box
 * and a scroll bar list filled from kScrollbarLines. The localized one adds a cliloc field and an
 * optional 15-bit colour with a swatch and the colour chooser. Values go to the rules as raw text,
 * check states and list indices.
 */
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

#include "dialogs/colour_choice.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/element_dialog_base.h"
#include "dialogs/element_dialogs.h"
#include "dialogs/rules/html_rules.h"
#include "resources/dialog_templates.h"

namespace {

void FillScrollbarList(QComboBox& list, uint8_t scrollbar) {
  for (const std::string_view line : kScrollbarLines) {
    list.addItem(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  }
  // A stored value past the list picks the last line. With a count of 3, a stored 7 selects index
  // 2.
  list.setCurrentIndex(std::min<int>(scrollbar, kScrollbarLineCount - 1));
}

class HtmlDialog : public ElementDialog {
 public:
  HtmlDialog(QWidget* owner, DialogContext& context, const DialogTemplate& layout)
      : ElementDialog(owner, context, layout),
        text_(RequiredControl<QTextEdit>(controls_, kIdHtmlText)),
        background_(RequiredControl<QCheckBox>(controls_, kIdHtmlBackground)),
        scrollbar_(RequiredControl<QComboBox>(controls_, kIdScrollbar)) {
    const GumpItem& item = EditItem();
    // The stored HTML is first turned back into typed text (such as line breaks), then into shown
    // text for the editor.
    text_.setPlainText(ShownText(TypedFromHtml(item.text)));
    background_.setChecked(item.background != 0);
    FillScrollbarList(scrollbar_, item.scrollbar);
  }

 protected:
  std::optional<DialogMessage> Accept(GumpItem& item) override {
    HtmlValues values;
    values.area = Area();
    // The plain text goes through StoredText, and the rule gets it with the other values
    // unchanged.
    values.text = StoredText(text_.toPlainText());
    values.background = background_.isChecked();
    // The list index is sent as is, since the list lines follow kScrollbarLines in order.
    values.scrollbarLine = scrollbar_.currentIndex();
    values.tooltip = Tooltip();
    return AcceptHtmlDialog(values, item);
  }

 private:
  QTextEdit& text_;
  QCheckBox& background_;
  QComboBox& scrollbar_;
};

class LocalizedHtmlDialog : public ElementDialog {
 public:
  LocalizedHtmlDialog(QWidget* owner, DialogContext& context, const DialogTemplate& layout)
      : ElementDialog(owner, context, layout),
        cliloc_(RequiredControl<QLineEdit>(controls_, kIdCliloc)),
        background_(RequiredControl<QCheckBox>(controls_, kIdHtmlBackground)),
        scrollbar_(RequiredControl<QComboBox>(controls_, kIdScrollbar)),
        coloured_(RequiredControl<QCheckBox>(controls_, kIdColoured)),
        colour_(RequiredControl<QLineEdit>(controls_, kIdColour)),
        colourSpin_(new FieldSpin(colour_, RequiredControl<SpinArrows>(controls_, kIdColourSpin))),
        swatch_(RequiredControl<OwnerDrawnArea>(controls_, kIdColourSwatch)),
        choose_(RequiredControl<QPushButton>(controls_, kIdChooseColour)) {
    const GumpItem& item = EditItem();
    cliloc_.setText(QString::number(item.cliloc));
    background_.setChecked(item.background != 0);
    FillScrollbarList(scrollbar_, item.scrollbar);
    coloured_.setChecked(item.coloured != 0);
    // Without a colour of its own the field offers white, the client's default.
    colourSpin_->SetValue(item.coloured != 0 ? item.colour : kMaxRgb555);
    // Called with the item's state so the spin, chooser button and swatch start in step with the
    // box.
    EnableColour(item.coloured != 0);

    swatch_.SetPainter([this](QPainter& painter, const QRect& area) {
      // Unchecked, the swatch paints nothing and shows as blank.
      if (coloured_.isChecked()) {
        // The spin position is the 15-bit value, widened to a full colour only for painting.
        painter.fillRect(area, QColorFromColorRef(ColorRefFromRgb555(colourSpin_->Position())));
      }
    });
    connect(&colour_, &QLineEdit::textChanged, &swatch_, [this] { swatch_.update(); });
    connect(&coloured_, &QCheckBox::toggled, this, [this](bool checked) { EnableColour(checked); });
    connect(&choose_, &QPushButton::clicked, this, [this] { ChooseColour(); });
  }

 protected:
  std::optional<DialogMessage> Accept(GumpItem& item) override {
    LocalizedHtmlValues values;
    values.area = Area();
    values.cliloc = FieldText(cliloc_);
    values.background = background_.isChecked();
    values.scrollbarLine = scrollbar_.currentIndex();
    values.coloured = coloured_.isChecked();
    values.colour = FieldText(colour_);
    values.tooltip = Tooltip();
    return AcceptLocalizedHtmlDialog(values, item);
  }

 private:
  void EnableColour(bool enabled) {
    colourSpin_->SetEnabled(enabled);
    choose_.setEnabled(enabled);
    // The painter depends on the box state, so toggling it has to repaint the swatch.
    swatch_.update();
  }

  // The platform's colour chooser, its choice brought down to 15 bits.
  void ChooseColour() {
    // The chooser opens on the current 15-bit colour widened to full range.
    QColorDialog dialog(QColorFromColorRef(ColorRefFromRgb555(colourSpin_->Position())), this);
    if (!context_.runner.NativeDialogs()) {
      dialog.setOption(QColorDialog::DontUseNativeDialog);
    }
    // Cancel or an invalid selection leaves the spin untouched.
    if (context_.runner.Exec(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid()) {
      return;
    }
    // The picked colour loses its low bits here. Setting the spin changes the field text, which
    // repaints the swatch through the textChanged connection.
    colourSpin_->SetValue(Rgb555FromColorRef(ColorRefFromQColor(dialog.selectedColor())));
  }

  QLineEdit& cliloc_;
  QCheckBox& background_;
  QComboBox& scrollbar_;
  QCheckBox& coloured_;
  QLineEdit& colour_;
  FieldSpin* colourSpin_;
  OwnerDrawnArea& swatch_;
  QPushButton& choose_;
};

}  // namespace

int RunHtmlDialog(QWidget* owner, DialogContext& context) {
  return RunItemDialogOf<HtmlDialog>(DialogHtml, owner, context);
}

int RunLocalizedHtmlDialog(QWidget* owner, DialogContext& context) {
  return RunItemDialogOf<LocalizedHtmlDialog>(DialogLocalizedHtml, owner, context);
}
