/*
 * Four element dialogs built on ElementDialog: tiled image, alpha region, check box or radio
 * switch, and text entry. Each constructor fills its extra controls from the edited item after the
 * base has opened position, size and tooltip. Each Accept gathers the controls' raw text into a
 * values struct and hands it, with the item copy, to the matching rule function, which either
 * fills the item or returns a refusal. The Run functions choose the template and pass the extra
 * constructor arguments through RunItemDialogOf.
 */
#include "dialogs/element_dialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>

#include "dialogs/colour_choice.h"
#include "dialogs/element_dialog_base.h"
#include "dialogs/rules/image_id_rules.h"
#include "dialogs/rules/text_rules.h"
#include "resources/dialog_templates.h"

namespace {

class TiledImageDialog : public ElementDialog {
 public:
  TiledImageDialog(QWidget* owner, DialogContext& context, const DialogTemplate& layout,
                   const PickImage& pick)
      : ElementDialog(owner, context, layout),
        id_(new ImageIdField(*this, controls_,
                             {kIdTiledImage, kIdTiledImageCopy, kIdImageSpin, kIdBrowse},
                             context.data.gumpIndex, PickerKind::Gump, context, pick)) {
    id_->Open(EditItem().imageId);
    // An area not yet given a size takes the first image chosen for it.
    connect(id_, &ImageIdField::chosen, this, [this](quint32 id) {
      // The size is filled only when both fields read as zero. With width 0 and height 0, choosing
      // an image sets its shown size. With width 40 and height 0, the typed size is kept.
      if (ReadSizeField(coordinates_.Width()) == 0 && ReadSizeField(coordinates_.Height()) == 0) {
        const ImageSize size = ShownImageSize(context_.data.gumpIndex, id);
        coordinates_.SetSize(size.width, size.height);
      }
    });
  }

 protected:
  // The area, id text and tooltip go unparsed to AcceptTiledImageDialog, which decides both the
  // refusal and what goes into item.
  std::optional<DialogMessage> Accept(GumpItem& item) override {
    return AcceptTiledImageDialog(context_.data, {Area(), id_->Text(), Tooltip()}, item);
  }

 private:
  ImageIdField* id_;
};

// Needs no controls beyond the base ones, so it inherits the base constructor and supplies only
// its rule.
class AlphaRegionDialog : public ElementDialog {
 public:
  using ElementDialog::ElementDialog;

 protected:
  std::optional<DialogMessage> Accept(GumpItem& item) override {
    return AcceptAlphaRegionDialog({Area(), Tooltip()}, item);
  }
};

class SwitchDialog : public ElementDialog {
 public:
  SwitchDialog(QWidget* owner, DialogContext& context, const DialogTemplate& layout,
               const PickImage& pick)
      : ElementDialog(owner, context, layout),
        radio_(context.document.editItem.type == ItemRadio),
        off_(new ImageIdField(*this, controls_,
                              {kIdOffImage, kIdOffImageCopy, kIdOffSpin, kIdOffBrowse},
                              context.data.gumpIndex, PickerKind::Gump, context, pick)),
        on_(new ImageIdField(*this, controls_, {kIdOnImage, kIdOnImageCopy, kIdOnSpin, kIdOnBrowse},
                             context.data.gumpIndex, PickerKind::Gump, context, pick)),
        switchId_(RequiredControl<QLineEdit>(controls_, kIdSwitchId)),
        checked_(RequiredControl<QCheckBox>(controls_, kIdInitiallyChecked)) {
    const GumpItem& item = EditItem();
    off_->Open(item.imageId);
    on_->Open(item.downImageId);
    // The switch's size always follows its off image, so the size fields cannot be typed.
    coordinates_.SetSizeEnabled(false);
    ShowOffSize(item.imageId);
    (new FieldSpin(switchId_, RequiredControl<SpinArrows>(controls_, kIdSwitchIdSpin)))
        ->SetValue(item.ident);
    checked_.setChecked(item.checked != 0);
    // A check box layout has no group field, so group_ stays null and Accept sends an empty group
    // text.
    if (radio_) {
      group_ = &RequiredControl<QLineEdit>(controls_, kIdGroup);
      (new FieldSpin(*group_, RequiredControl<SpinArrows>(controls_, kIdGroupSpin)))
          ->SetValue(item.group);
    }
    // Only a new off image resizes the switch; choosing an on image leaves the size alone.
    connect(off_, &ImageIdField::chosen, this, [this](quint32 id) { ShowOffSize(id); });
  }

 protected:
  std::optional<DialogMessage> Accept(GumpItem& item) override {
    SwitchValues values;
    values.x = coordinates_.X();
    values.y = coordinates_.Y();
    values.offImageId = off_->Text();
    values.onImageId = on_->Text();
    values.switchId = FieldText(switchId_);
    // The empty string for a check box keeps SwitchValues filled whatever the layout.
    values.group = group_ != nullptr ? FieldText(*group_) : std::string();
    values.checked = checked_.isChecked();
    values.tooltip = Tooltip();
    return AcceptSwitchDialog(context_.data, values, item);
  }

 private:
  void ShowOffSize(uint32_t id) {
    const ImageSize size = ShownImageSize(context_.data.gumpIndex, id);
    coordinates_.SetSize(size.width, size.height);
  }

  // Fixed at construction; it decides whether group_ is ever set.
  bool radio_;
  ImageIdField* off_;
  ImageIdField* on_;
  QLineEdit& switchId_;
  QCheckBox& checked_;
  QLineEdit* group_ = nullptr;
};

class TextEntryDialog : public ElementDialog {
 public:
  TextEntryDialog(QWidget* owner, DialogContext& context, const DialogTemplate& layout)
      : ElementDialog(owner, context, layout),
        text_(RequiredControl<QLineEdit>(controls_, kIdEntryText)),
        hue_(RequiredControl<QLineEdit>(controls_, kIdHue)),
        hueSpin_(new FieldSpin(hue_, RequiredControl<SpinArrows>(controls_, kIdImageSpin))),
        swatch_(RequiredControl<OwnerDrawnArea>(controls_, kIdHueSwatch)),
        entryId_(RequiredControl<QLineEdit>(controls_, kIdEntryId)),
        limited_(RequiredControl<QCheckBox>(controls_, kIdLimitLength)),
        limit_(RequiredControl<QLineEdit>(controls_, kIdLimit)),
        limitSpin_(new FieldSpin(limit_, RequiredControl<SpinArrows>(controls_, kIdLimitSpin))) {
    const GumpItem& item = EditItem();
    text_.setText(ShownText(item.text));
    // The field shows the stored param as is, while the spin's position starts at ReduceHue of it,
    // and the swatch paints from that position.
    hueSpin_->SetValue(item.param);
    hueSpin_->SetPosition(ReduceHue(item.param));
    (new FieldSpin(entryId_, RequiredControl<SpinArrows>(controls_, kIdEntryIdSpin)))
        ->SetValue(item.ident);
    // A limit of zero or below counts as unlimited, so the box starts unchecked.
    const bool limited = item.limit > 0;
    limited_.setChecked(limited);
    // Without a limit the field offers the most servers accept.
    limitSpin_->SetValue(limited ? item.limit : kMaxTextEntryLimit);
    limitSpin_->SetEnabled(limited);

    // The painter reads the spin position at paint time, so the swatch has to be repainted
    // whenever the hue text changes.
    swatch_.SetPainter([this](QPainter& painter, const QRect& area) {
      painter.fillRect(area, QColorFromColorRef(HueSwatchColour(hueSpin_->Position())));
    });
    connect(&hue_, &QLineEdit::textChanged, &swatch_, [this] { swatch_.update(); });
    // When editing finishes, the spin rereads the field, so the position the swatch paints from
    // follows the typed number.
    connect(&hue_, &QLineEdit::editingFinished, this, [this] { hueSpin_->ReadField(); });
    connect(&limited_, &QCheckBox::toggled, this,
            [this](bool checked) { limitSpin_->SetEnabled(checked); });
  }

 protected:
  std::optional<DialogMessage> Accept(GumpItem& item) override {
    TextEntryValues values;
    values.area = Area();
    values.text = StoredText(text_.text());
    values.hue = FieldText(hue_);
    // The position goes along with the raw hue text, so the rule has both the typed value and the
    // spin's last reading.
    values.lastHuePosition = hueSpin_->Position();
    values.entryId = FieldText(entryId_);
    values.limited = limited_.isChecked();
    values.limit = FieldText(limit_);
    values.tooltip = Tooltip();
    return AcceptTextEntryDialog(values, item);
  }

 private:
  QLineEdit& text_;
  QLineEdit& hue_;
  FieldSpin* hueSpin_;
  OwnerDrawnArea& swatch_;
  QLineEdit& entryId_;
  QCheckBox& limited_;
  QLineEdit& limit_;
  FieldSpin* limitSpin_;
};

}  // namespace

int RunTiledImageDialog(QWidget* owner, DialogContext& context, const PickImage& pick) {
  return RunItemDialogOf<TiledImageDialog>(DialogTiledImage, owner, context, pick);
}

int RunAlphaRegionDialog(QWidget* owner, DialogContext& context) {
  return RunItemDialogOf<AlphaRegionDialog>(DialogAlphaRegion, owner, context);
}

int RunSwitchDialog(QWidget* owner, DialogContext& context, const PickImage& pick) {
  // ItemRadio gets the radio layout with its group field; any other type gets the check box
  // layout.
  const int templateId = context.document.editItem.type == ItemRadio ? DialogRadio : DialogCheckbox;
  return RunItemDialogOf<SwitchDialog>(templateId, owner, context, pick);
}

int RunTextEntryDialog(QWidget* owner, DialogContext& context) {
  return RunItemDialogOf<TextEntryDialog>(DialogTextEntry, owner, context);
}
