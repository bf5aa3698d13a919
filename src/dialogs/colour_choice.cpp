/*
 * Converts between the document's COLORREF values and QColor, and runs the background colour
 * chooser. Around each opening, the document's custom colours are copied into Qt's
 * application-wide set and read back afterwards.
 */
#include "dialogs/colour_choice.h"

#include <QColorDialog>

#include "dialogs/dialog_runner.h"
#include "document/document.h"
#include "view/view_window.h"

// Red comes from the low byte, green from the next and blue from the third; the top byte is
// ignored. For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
QColor QColorFromColorRef(uint32_t colorRef) {
  return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                static_cast<int>((colorRef >> 16) & 0xFF));
}

uint32_t ColorRefFromQColor(const QColor& colour) {
  const QRgb rgb = colour.rgb();
  // Alpha is dropped, so the top byte is always 0.
  return static_cast<uint32_t>(qRed(rgb)) | (static_cast<uint32_t>(qGreen(rgb)) << 8) |
         (static_cast<uint32_t>(qBlue(rgb)) << 16);
}

bool ChooseBackgroundColour(QWidget* owner, Document& document, ViewState& view,
                            DialogRunner& runner) {
  // Qt keeps the custom colours application-wide; the document's copy is the
  // one that counts, so it is handed over and taken back around every opening.
  const int customCount = static_cast<int>(document.customColours.size());
  // Only as many slots as both the document and Qt hold are copied; any further document entries
  // stay untouched.
  for (int i = 0; i < customCount && i < QColorDialog::customCount(); ++i) {
    QColorDialog::setCustomColor(
        i, QColorFromColorRef(document.customColours[static_cast<std::size_t>(i)]));
  }
  QColorDialog dialog(QColorFromColorRef(document.backgroundColour), owner);
  if (!runner.NativeDialogs()) {
    dialog.setOption(QColorDialog::DontUseNativeDialog);
  }
  const int result = runner.Exec(dialog);
  // Read back even on cancel, so custom colours edited in a cancelled dialog still stay in the
  // document.
  for (int i = 0; i < customCount && i < QColorDialog::customCount(); ++i) {
    document.customColours[static_cast<std::size_t>(i)] =
        ColorRefFromQColor(QColorDialog::customColor(i));
  }
  // A dialog that was accepted without a valid colour counts as cancelled, and the background is
  // left as it was.
  if (result != QDialog::Accepted || !dialog.selectedColor().isValid()) {
    return false;
  }
  document.backgroundColour = ColorRefFromQColor(dialog.selectedColor());
  SendViewRequest(view, {GVM_SETBKCOLOR, nullptr, document.backgroundColour, 0});
  return true;
}
