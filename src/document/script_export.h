#pragma once

#include <string>

#include "document/document.h"

// The gump script of the whole document, byte for byte as it is written:
// CR LF line ends, 8-bit texts unchanged.
std::string FormatGumpScript(const Document& document);

// Writes the script to `path`. The bytes go to a temporary file beside the
// target first, so a failed write never leaves a half-written script in place
// of a good one. Returns false, leaving any existing file untouched, when
// anything goes wrong.
bool ExportGumpScript(const Document& document, const std::string& path);
