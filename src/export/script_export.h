#pragma once

#include <string>

#include "document/atomic_file.h"
#include "document/document.h"

// The gump script of the whole document, byte for byte as it is written:
// CR LF line ends, 8-bit texts unchanged.
std::string FormatGumpScript(const Document& document);

// Writes the script to `path` through WriteFileReplacing, so a failed write
// never leaves a half-written script in place of a good one. Converts to
// false, leaving any existing file untouched, when anything goes wrong, and
// then says why.
FileWriteResult ExportGumpScript(const Document& document, const std::string& path);
