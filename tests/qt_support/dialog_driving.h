#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QString>

class QWidget;

// Driving a built dialog's controls as the user does, found by their ids.

template <typename Widget>
Widget& Control(QDialog& dialog, int id) {
  auto* widget = dialog.findChild<Widget*>(QString::number(id));
  if (widget == nullptr) {
    qFatal("the dialog has no control %d of the expected kind", id);
  }
  return *widget;
}

QString Text(QDialog& dialog, int id);
bool Enabled(QDialog& dialog, int id);
// Types the text one key at a time at the cursor, as the keyboard would.
void Type(QWidget& widget, const QString& text);
// Selects the whole field and types over it; an empty text deletes it.
void Retype(QDialog& dialog, int id, const QString& text);
// Replaces the field's text in one change, as a paste does.
void Paste(QDialog& dialog, int id, const QString& text);
// Clicks the spin's up (+1) or down (-1) arrow `times` times.
void ClickSpin(QDialog& dialog, int spinId, int direction, int times = 1);
void Click(QDialog& dialog, int id);
// Chooses a line of a drop-down list as the user does.
void ChooseLine(QDialog& dialog, int id, int line);
// Presses OK or Cancel and gives the result the dialog then has (0 while open).
int PressOk(QDialog& dialog);
int PressCancel(QDialog& dialog);
