/*
 * Builds the About dialog from template DialogAbout and puts the caller's client line into its
 * client label.
 */
#include "shell/about_box.h"

#include <QLabel>

#include "dialogs/dialog_support.h"
#include "resources/dialog_templates.h"
#include "resources/template_builder.h"

std::unique_ptr<QDialog> MakeAboutBox(QWidget* owner, DialogRunner& runner,
                                      const QString& clientLine) {
  const DialogTemplate* about = FindTemplateOrReport(runner, owner, DialogAbout);
  if (about == nullptr) {
    return nullptr;
  }
  auto box = std::make_unique<QDialog>(owner);
  const DialogControls controls = BuildDialog(*box, *about);
  // A template without that label still gives a box, only without the line.
  if (auto* client = ControlWidget<QLabel>(controls, kIdAboutClient)) {
    client->setText(clientLine);
  }
  return box;
}
