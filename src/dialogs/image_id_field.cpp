/*
 * Keeps an image id entry in step with a hidden copy of the last valid id. Typed text goes through
 * TypeImageId, which decides whether it was a number, what the hidden id becomes and whether the
 * field must show the last valid id again. Arrow steps and the picker both end in Enter, which
 * sets the field and its copy together and emits both entered and chosen. The picker's result is
 * written into context_.pickerImageId before it is range-checked, so the context holds whatever
 * the picker gave, including -1.
 */
#include "dialogs/image_id_field.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "dialogs/rules/image_id_rules.h"

// The dialog is the QObject parent, so the field is destroyed with it; the index and context are
// held by reference and must outlive the dialog.
ImageIdField::ImageIdField(QDialog& dialog, const DialogControls& controls, ImageIdControlIds ids,
                           const ImageIndex& index, PickerKind kind, DialogContext& context,
                           PickImage pick)
    : QObject(&dialog),
      dialog_(dialog),
      field_(RequiredControl<QLineEdit>(controls, ids.field)),
      hiddenCopy_(RequiredControl<QLineEdit>(controls, ids.hiddenCopy)),
      index_(index),
      kind_(kind),
      context_(context),
      pick_(std::move(pick)) {
  connect(&field_, &QLineEdit::textChanged, this, &ImageIdField::Typed);
  connect(&RequiredControl<SpinArrows>(controls, ids.spin), &SpinArrows::stepped, this,
          &ImageIdField::Step);
  connect(&RequiredControl<QPushButton>(controls, ids.browse), &QPushButton::clicked, this,
          &ImageIdField::Browse);
}

void ImageIdField::Open(uint32_t id) {
  // Blocked so that setText does not run Typed and emit entered for an id that was only opened,
  // not typed.
  const QSignalBlocker quiet(field_);
  field_.setText(QString::number(id));
  SetHiddenId(id);
}

std::string ImageIdField::Text() const {
  return FieldText(field_);
}

void ImageIdField::Typed(const QString& text) {
  const ImageIdTyping typing = TypeImageId(text.toStdString(), hiddenId_, ImageIdLimit(index_));
  // When TypeImageId reports no typed number, the hidden id, its copy and both signals are left as
  // they were.
  if (!typing.typedNumber) {
    return;
  }
  // The hidden id is updated before entered goes out, so a listener calling HiddenId already sees
  // the new value.
  SetHiddenId(typing.hiddenId);
  emit entered(*typing.typedNumber);
  if (typing.revertField) {
    // Putting the last valid id back is not a typing of it: whatever follows
    // the entry stays with the number that was typed.
    const QSignalBlocker quiet(field_);
    field_.setText(QString::number(hiddenId_));
  }
}

void ImageIdField::Enter(uint32_t id) {
  {
    const QSignalBlocker quiet(field_);
    field_.setText(QString::number(id));
  }
  SetHiddenId(id);
  emit entered(id);
  emit chosen(id);
}

void ImageIdField::SetHiddenId(uint32_t id) {
  hiddenId_ = id;
  hiddenCopy_.setText(QString::number(id));
}

void ImageIdField::Step(int delta) {
  // Stepping starts from the hidden id, not the field text, so a field holding a non-number still
  // steps from the last valid id.
  Enter(StepImageId(hiddenId_, delta, ImageIdLimit(index_)));
}

void ImageIdField::Browse() {
  context_.pickerImageId = PickerPreselection(index_, Text());
  const int32_t picked = pick_(&dialog_, kind_, context_);
  context_.pickerImageId = picked;
  // Cancel gives -1, and a value at or beyond the index's slots is ignored; the field then keeps
  // its text. The sign is checked first, so the unsigned cast is done only on a non-negative
  // value.
  if (picked < 0 || static_cast<uint64_t>(picked) >= ImageIdLimit(index_)) {
    return;
  }
  Enter(static_cast<uint32_t>(picked));
}
