#pragma once

class QString;
class QWidget;

// Shows a window and waits until it is the active one, so the keyboard
// focus and focus changes behave as on a desktop. False when it did not
// become active.
bool ShowActive(QWidget& window);

// Settings kept under "Morvane Tests/<application>", apart from any other
// program's and other test classes'; LeaveTestSettings clears them and
// restores the empty names.
void UseTestSettings(const QString& application);
void LeaveTestSettings();
