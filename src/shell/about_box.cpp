#include "shell/about_box.h"

#include "resources/dialog_templates.h"
#include "resources/template_builder.h"

std::unique_ptr<QDialog> MakeAboutBox(QWidget* owner) {
  auto box = std::make_unique<QDialog>(owner);
  if (const DialogTemplate* about = FindDialogTemplate(DialogAbout)) {
    BuildDialog(*box, *about);
  }
  return box;
}
