#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/atomic_file.h"
#include "document/document.h"

// What an exporter needs beside the document.
struct ExportOptions {
  // The stem of the file written ("shop_gump" for "shop_gump.cs"): the C#
  // class name, the Sphere dialog name and the eScript program name are made
  // from it.
  std::string name;
};

// One output format: a row of the table the Export menu, the file dialog and
// the command-line tool are built from. Adding a format is one file and one
// row.
struct ExportFormat {
  std::string_view key;        // the command line's --format value
  std::string_view menuText;   // the Export to menu's caption, with its & mnemonic
  std::string_view filter;     // the save dialog's file filter
  std::string_view extension;  // the default extension, without the dot
  std::string (*format)(const Document& document, const ExportOptions& options);
  // What stops a document in this format; nullptr when nothing does.
  std::vector<std::string> (*problems)(const Document& document);
};

// Every format in menu order, the gump script first.
std::span<const ExportFormat> ExportFormats();

// The format of a --format key, or nullptr.
const ExportFormat* FindExportFormat(std::string_view key);

// What stops `document` from being exported in `format`, one message each
// (e.g. a reply button with code 0, two buttons sharing a code); empty when
// it can be exported.
std::vector<std::string> ExportProblems(const Document& document, const ExportFormat& format);

// Formats the document and writes it through WriteFileReplacing: nothing is
// replaced when anything goes wrong.
FileWriteResult ExportDocument(const Document& document, const ExportFormat& format,
                               const ExportOptions& options, const std::string& path);
