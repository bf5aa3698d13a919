/*
 * Runs the Button Properties dialog. The constructor builds the controls from the template and
 * fills them from what OpenButtonDialog reads of document.editItem. It then wires the up-image
 * choice to the size fields and the push radio to which controls are enabled. On OK, accept
 * gathers every field as text into ButtonDialogValues and hands them to AcceptButtonDialog, which
 * either refuses with a message or lets the dialog close.
 */
#include "dialogs/button_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

#include "dialogs/coordinate_group.h"
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "dialogs/rules/button_rules.h"
#include "dialogs/rules/image_id_rules.h"
#include "dialogs/tooltip_field.h"
#include "resources/dialog_templates.h"

namespace {

class ButtonDialog : public QDialog {
 public:
  ButtonDialog(QWidget* owner, DialogContext& context, const DialogTemplate& layout,
               const PickImage& pick);

 protected:
  void accept() override;

 private:
  ButtonKind Kind() const;
  void EnableForKind(ButtonKind kind);

  DialogContext& context_;
  // Built first from the template, and every control member below is looked up in it, so it must
  // stay declared before them: members are initialised in declaration order.
  DialogControls controls_;
  CoordinateGroup coordinates_;
  ImageIdField* up_;
  ImageIdField* down_;
  QRadioButton& push_;
  QRadioButton& page_;
  QLineEdit& name_;
  QLineEdit& code_;
  // Its QObject parent is the code's spin arrows, so the arrows widget owns it.
  FieldSpin* codeSpin_;
  QCheckBox& closesGump_;
  QComboBox& pageToOpen_;
  TooltipField tooltip_;
};

ButtonDialog::ButtonDialog(QWidget* owner, DialogContext& context, const DialogTemplate& layout,
                           const PickImage& pick)
    : QDialog(owner),
      context_(context),
      controls_(BuildDialog(*this, layout)),
      coordinates_(controls_),
      up_(new ImageIdField(*this, controls_, {kIdUpImage, kIdUpImageCopy, kIdUpSpin, kIdUpBrowse},
                           context.data.gumpIndex, PickerKind::Gump, context, pick)),
      down_(new ImageIdField(*this, controls_,
                             {kIdDownImage, kIdDownImageCopy, kIdDownSpin, kIdDownBrowse},
                             context.data.gumpIndex, PickerKind::Gump, context, pick)),
      push_(RequiredControl<QRadioButton>(controls_, kIdPushButton)),
      page_(RequiredControl<QRadioButton>(controls_, kIdPageButton)),
      name_(RequiredControl<QLineEdit>(controls_, kIdButtonName)),
      code_(RequiredControl<QLineEdit>(controls_, kIdButtonCode)),
      codeSpin_(new FieldSpin(code_, RequiredControl<SpinArrows>(controls_, kIdButtonCodeSpin))),
      closesGump_(RequiredControl<QCheckBox>(controls_, kIdClosesGump)),
      pageToOpen_(RequiredControl<QComboBox>(controls_, kIdPageToOpen)),
      tooltip_(controls_) {
  // Everything shown on opening comes from this one read of the edited item. The constructor
  // computes nothing from the document itself.
  const ButtonDialogOpening opening =
      OpenButtonDialog(context_.data, context_.document, context_.document.editItem);
  up_->Open(opening.upImageId);
  down_->Open(opening.downImageId);
  // Width and height cannot be typed; they only follow the up image's size.
  coordinates_.SetSizeEnabled(false);
  coordinates_.SetSize(opening.size.width, opening.size.height);
  coordinates_.SetPosition(opening.x, opening.y);
  // The combo box is filled before an index is set, so opening.pageLine selects an existing line.
  for (int page = 0; page < kPageCount; ++page) {
    pageToOpen_.addItem(QString::fromStdString(PageListLine(page)));
  }
  pageToOpen_.setCurrentIndex(opening.pageLine);
  (opening.kind == ButtonKind::Page ? page_ : push_).setChecked(true);
  name_.setText(ShownText(opening.name));
  codeSpin_->SetValue(opening.code);
  closesGump_.setChecked(opening.closesGump);
  tooltip_.Open(opening.tooltip);
  // Called directly because the toggled connection is only made below, so the setChecked above
  // reaches no handler.
  EnableForKind(opening.kind);

  // Only the up image resizes the item. Choosing a down image leaves the size alone.
  connect(up_, &ImageIdField::chosen, this, [this](quint32 id) {
    const ImageSize size = ShownImageSize(context_.data.gumpIndex, id);
    coordinates_.SetSize(size.width, size.height);
  });
  // Only push_ is connected. Checking page_ unchecks push_ when the two radios are exclusive, so
  // both directions reach EnableForKind.
  connect(&push_, &QRadioButton::toggled, this, [this] { EnableForKind(Kind()); });
}

ButtonKind ButtonDialog::Kind() const {
  // Page only when page_ is checked; any other state, including neither radio checked, counts as
  // Push.
  return page_.isChecked() ? ButtonKind::Page : ButtonKind::Push;
}

void ButtonDialog::EnableForKind(ButtonKind kind) {
  // Name, code and "Closes gump" share the identifier flag, while the page list has its own.
  const ButtonControlsEnabled enabled = ButtonControlsFor(kind);
  name_.setEnabled(enabled.identifier);
  codeSpin_->SetEnabled(enabled.identifier);
  closesGump_.setEnabled(enabled.identifier);
  pageToOpen_.setEnabled(enabled.pageList);
}

void ButtonDialog::accept() {
  // Every field goes over as raw text; range and uniqueness checks belong to AcceptButtonDialog.
  ButtonDialogValues values;
  values.x = coordinates_.X();
  values.y = coordinates_.Y();
  values.upImageId = up_->Text();
  values.downImageId = down_->Text();
  values.kind = Kind();
  values.pageLine = pageToOpen_.currentIndex();
  // The name is converted to Windows-1252 for storage, while the code is passed as typed.
  values.name = StoredText(name_.text());
  values.code = FieldText(code_);
  values.closesGump = closesGump_.isChecked();
  values.tooltip = tooltip_.Text();
  if (const std::optional<DialogMessage> refusal = AcceptButtonDialog(
          context_.data, context_.document, values, context_.document.editItem)) {
    // Returning without QDialog::accept keeps the dialog open with the user's entries intact for
    // correction.
    ShowRefusal(context_.runner, *this, *refusal);
    return;
  }
  QDialog::accept();
}

}  // namespace

// Gives kItemDialogOk or kItemDialogCancel, and kItemDialogCancel without opening anything when
// the DialogButton template is missing.
int RunButtonDialog(QWidget* owner, DialogContext& context, const PickImage& pick) {
  return RunItemDialogOf<ButtonDialog>(DialogButton, owner, context, pick);
}
