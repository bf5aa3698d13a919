/*
 * Builds the grid settings dialog in code rather than from a template: a spin box held to the
 * spacing range, a colour button showing its colour as hex text on that colour, and OK and Cancel.
 * The chosen colour lives in a local until OK, so Cancel leaves grid untouched even after the
 * chooser was used.
 */
#include "dialogs/grid_dialog.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "dialogs/colour_choice.h"
#include "dialogs/dialog_runner.h"

namespace {

void ShowColour(QPushButton& button, const QColor& colour) {
  button.setText(colour.name(QColor::HexRgb).toUpper());
  // The text colour follows lightness so the hex stays readable. A lightness below 128, such as
  // #202020, gets white text; anything brighter gets black.
  button.setStyleSheet(QStringLiteral("background-color: %1; color: %2")
                           .arg(colour.name(), colour.lightness() < 128 ? "white" : "black"));
}

}  // namespace

bool EditGridSettings(QWidget* owner, GridSettings& grid, DialogRunner& runner) {
  QDialog dialog(owner);
  dialog.setWindowTitle(QStringLiteral("Grid Settings"));
  auto* layout = new QFormLayout(&dialog);
  auto* spacing = new QSpinBox(&dialog);
  spacing->setObjectName(QStringLiteral("gridSpacing"));
  spacing->setRange(kMinGridSpacing, kMaxGridSpacing);
  spacing->setSuffix(QStringLiteral(" px"));
  spacing->setValue(grid.spacing);
  layout->addRow(QStringLiteral("&Spacing:"), spacing);

  QColor colour = QColorFromColorRef(grid.colour);
  auto* colourButton = new QPushButton(&dialog);
  colourButton->setObjectName(QStringLiteral("gridColour"));
  // With autoDefault off the button never becomes the default, so Enter goes to OK instead of
  // reopening the chooser.
  colourButton->setAutoDefault(false);
  ShowColour(*colourButton, colour);
  layout->addRow(QStringLiteral("&Colour:"), colourButton);
  // Captures the local colour by reference; this is valid because the dialog runs and closes
  // inside this function.
  QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&] {
    QColorDialog chooser(colour, &dialog);
    if (!runner.NativeDialogs()) {
      chooser.setOption(QColorDialog::DontUseNativeDialog);
    }
    // A cancelled chooser or an invalid selection keeps the previous colour and button face.
    if (runner.Exec(chooser) == QDialog::Accepted && chooser.selectedColor().isValid()) {
      colour = chooser.selectedColor();
      ShowColour(*colourButton, colour);
    }
  });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

  if (runner.Exec(dialog) != QDialog::Accepted) {
    return false;
  }
  // Both values are written only after OK, and the spin box has already clamped the spacing.
  grid.spacing = spacing->value();
  grid.colour = ColorRefFromQColor(colour);
  return true;
}
