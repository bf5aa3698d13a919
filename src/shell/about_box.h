#pragma once

#include <memory>

#include <QDialog>

// The About box: the program's name and version, its maker, and the credits
// and release notes in a read-only box (objectName "1061"); "OK" has
// objectName "1".
std::unique_ptr<QDialog> MakeAboutBox(QWidget* owner);

// The text of the credits box.
extern const char* const kAboutCredits;
