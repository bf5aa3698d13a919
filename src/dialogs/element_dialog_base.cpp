/*
 * Builds an element dialog from its template and fills the shared coordinate and tooltip controls
 * from the document's edited item. On OK, the subclass rule writes into a copy, and that copy
 * replaces the item only when no refusal comes back.
 */
#include "dialogs/element_dialog_base.h"

ElementDialog::ElementDialog(QWidget* owner, DialogContext& context, const DialogTemplate& layout)
    : QDialog(owner),
      context_(context),
      controls_(BuildDialog(*this, layout)),
      coordinates_(controls_),
      tooltip_(controls_) {
  const GumpItem& item = context_.document.editItem;
  tooltip_.Open(item.tooltip);
  coordinates_.SetSize(item.width, item.height);
  coordinates_.SetPosition(item.x, item.y);
}

AreaValues ElementDialog::Area() const {
  return {coordinates_.X(), coordinates_.Y(), coordinates_.Width(), coordinates_.Height()};
}

void ElementDialog::accept() {
  // Working on a copy means a refused OK leaves editItem exactly as it was, even if the rule had
  // half filled the copy.
  GumpItem item = context_.document.editItem;
  if (const std::optional<DialogMessage> refusal = Accept(item)) {
    ShowRefusal(context_.runner, *this, *refusal);
    return;
  }
  context_.document.editItem = item;
  QDialog::accept();
}
