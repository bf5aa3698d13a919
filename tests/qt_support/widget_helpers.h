#pragma once

class QWidget;

// Shows a window and waits until it is the active one, so the keyboard
// focus and focus changes behave as on a desktop. False when it did not
// become active.
bool ShowActive(QWidget& window);
