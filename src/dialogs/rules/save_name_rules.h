#pragma once

#include <string>
#include <string_view>

#include "document/atomic_file.h"

// The save dialog's own checks of a chosen name, made before it closes: the
// name's folder must exist, and a read-only file is not returned. Either
// refusal keeps the dialog open with a message. Every other name passes,
// including one the writing may still fail on: that failure is reported
// after the dialog, which cannot see it.

// kFolderMissing or kReadOnly when the dialog refuses `path`, else kNone.
FileWriteError SaveNameRefusal(const std::string& path);

// The refusal's message: the name as the user sees it on a line of its own,
// then the cause and what to do.
std::string SaveNameRefusalText(std::string_view shownName, FileWriteError refusal);
