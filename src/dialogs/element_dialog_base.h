#pragma once

#include <optional>

#include <QDialog>

#include "dialogs/coordinate_group.h"
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "dialogs/rules/dialog_message.h"
#include "dialogs/rules/element_rules.h"
#include "dialogs/tooltip_field.h"

// What the dialogs of the server elements share: the built template, the
// coordinate group opened on the item's position and size, the tooltip
// field opened on its tooltip, and an OK that
// asks the dialog's rule and either takes the item or says why not.
class ElementDialog : public QDialog {
 public:
  ElementDialog(QWidget* owner, DialogContext& context, const DialogTemplate& layout);

 protected:
  // The dialog's rule over `item`, a copy of the edited item.
  virtual std::optional<DialogMessage> Accept(GumpItem& item) = 0;
  void accept() override;

  AreaValues Area() const;
  std::string Tooltip() const { return tooltip_.Text(); }
  GumpItem& EditItem() { return context_.document.editItem; }

  DialogContext& context_;
  DialogControls controls_;
  CoordinateGroup coordinates_;
  TooltipField tooltip_;
};
