#pragma once

#include <memory>

#include <QDialog>
#include <QString>

class DialogRunner;

// The About box of template 119: the program's name, version and maker, the
// client read (control 1062, showing `clientLine`), the credits and release
// notes (control 1061) and "OK" (control 1). Nothing, after an
// internal-error message, when the template is missing.
std::unique_ptr<QDialog> MakeAboutBox(QWidget* owner, DialogRunner& runner,
                                      const QString& clientLine = {});
