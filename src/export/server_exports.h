#pragma once

#include <string>
#include <vector>

#include "document/document.h"
#include "export/export_formats.h"

// The exporters for the servers, one file each, and what stops a design in
// each of them (one message a problem, naming the items).

// RunUO / ServUO: a Gump subclass whose constructor lays the gump out.
std::string FormatRunUoGump(const Document& document, const ExportOptions& options);
// ModernUO: a DynamicGump subclass that lays the gump out in BuildLayout.
std::string FormatModernUoGump(const Document& document, const ExportOptions& options);
std::vector<std::string> CSharpProblems(const Document& document);

// Sphere: the [DIALOG] block, its TEXT block and its BUTTON block.
std::string FormatSphereDialog(const Document& document, const ExportOptions& options);
std::vector<std::string> SphereProblems(const Document& document);

// POL: an eScript program that sends the layout with SendDialogGump.
std::string FormatPolScript(const Document& document, const ExportOptions& options);
std::vector<std::string> PolProblems(const Document& document);

// The raw layout: the commands on the first line, exactly as a server sends
// them, then one line a text, text 0 first.
std::string FormatRawLayout(const Document& document, const ExportOptions& options);
std::vector<std::string> RawLayoutProblems(const Document& document);
