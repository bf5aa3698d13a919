/*
 * Helpers that drive a built dialog's controls as a user would. Each one finds its control through
 * Control by id and kind, which ends the test with qFatal when nothing matches, and then sends
 * synthetic key or mouse events. Retype types key by key, while Paste changes the field in a
 * single insert. PressOk and PressCancel click the dialog's buttons and then read its result.
 */
#include "dialog_driving.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "resources/dialog_templates.h"
#include "resources/template_builder.h"

QString Text(QDialog& dialog, int id) {
  return Control<QLineEdit>(dialog, id).text();
}

bool Enabled(QDialog& dialog, int id) {
  return Control<QWidget>(dialog, id).isEnabled();
}

void Type(QWidget& widget, const QString& text) {
  for (const QChar c : text) {
    // Each character is sent with an unknown key code and the character as its text, so the field
    // inserts the text. A release follows each press.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&widget, &release);
  }
}

void Retype(QDialog& dialog, int id, const QString& text) {
  auto& field = Control<QLineEdit>(dialog, id);
  field.selectAll();
  if (text.isEmpty()) {
    // Backspace removes the selected text; typing no keys would leave the old text in place.
    QTest::keyClick(&field, Qt::Key_Backspace);
  } else {
    Type(field, text);
  }
}

void Paste(QDialog& dialog, int id, const QString& text) {
  auto& field = Control<QLineEdit>(dialog, id);
  field.selectAll();
  field.insert(text);
}

void ClickSpin(QDialog& dialog, int spinId, int direction, int times) {
  auto& spin = Control<SpinArrows>(dialog, spinId);
  // Up is clicked one pixel below the top and down two pixels above the bottom, both at the
  // middle, e.g. y 1 or y 14 on a spin 16 pixels high. Any direction above 0 means up.
  const QPoint arrow(spin.width() / 2, direction > 0 ? 1 : spin.height() - 2);
  for (int i = 0; i < times; ++i) {
    QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, arrow);
  }
}

void Click(QDialog& dialog, int id) {
  QTest::mouseClick(&Control<QAbstractButton>(dialog, id), Qt::LeftButton);
}

void ChooseLine(QDialog& dialog, int id, int line) {
  auto& combo = Control<QComboBox>(dialog, id);
  if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
    // The dropped list is a popup, which that platform cannot raise or let grab the keyboard.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
  }
  // The line is made current in the open list's view and then confirmed with Return; line counts
  // from 0 in the combo's model.
  combo.showPopup();
  QAbstractItemView* list = combo.view();
  list->setCurrentIndex(combo.model()->index(line, 0));
  QTest::keyClick(list, Qt::Key_Return);
}

int PressOk(QDialog& dialog) {
  Click(dialog, kIdOk);
  return dialog.result();
}

int PressCancel(QDialog& dialog) {
  Click(dialog, kIdCancel);
  return dialog.result();
}
