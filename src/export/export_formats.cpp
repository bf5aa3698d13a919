#include "export/export_formats.h"

#include <array>

#include "export/script_export.h"

namespace {

std::string FormatIni(const Document& document, const ExportOptions&) {
  return FormatGumpScript(document);
}

constexpr std::array kFormats{
    ExportFormat{"ini", ".&ini File", "Ini Files (*.ini)", "ini", FormatIni},
};

}  // namespace

std::span<const ExportFormat> ExportFormats() {
  return kFormats;
}

const ExportFormat* FindExportFormat(std::string_view key) {
  for (const ExportFormat& format : kFormats) {
    if (format.key == key) {
      return &format;
    }
  }
  return nullptr;
}

std::vector<std::string> ExportProblems(const Document&, const ExportFormat&) {
  return {};
}

FileWriteResult ExportDocument(const Document& document, const ExportFormat& format,
                               const ExportOptions& options, const std::string& path) {
  return WriteFileReplacing(path, format.format(document, options));
}
