#include "export/export_formats.h"

#include <array>

#include "export/script_export.h"
#include "export/server_exports.h"

namespace {

std::string FormatIni(const Document& document, const ExportOptions&) {
  return FormatGumpScript(document);
}

constexpr std::array kFormats{
    ExportFormat{"ini", ".&ini File", "Ini Files (*.ini)", "ini", FormatIni, nullptr},
    ExportFormat{"runuo", "&RunUO / ServUO C#…", "C# Files (*.cs)", "cs", FormatRunUoGump,
                 CSharpProblems},
    ExportFormat{"modernuo", "&ModernUO C#…", "C# Files (*.cs)", "cs", FormatModernUoGump,
                 CSharpProblems},
    ExportFormat{"sphere", "&Sphere Dialog…", "Sphere Scripts (*.scp)", "scp", FormatSphereDialog,
                 SphereProblems},
    ExportFormat{"pol", "&POL eScript…", "eScript Files (*.src)", "src", FormatPolScript,
                 PolProblems},
    ExportFormat{"layout", "Raw &Layout…", "Text Files (*.txt)", "txt", FormatRawLayout,
                 RawLayoutProblems},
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

std::vector<std::string> ExportProblems(const Document& document, const ExportFormat& format) {
  return format.problems != nullptr ? format.problems(document) : std::vector<std::string>{};
}

FileWriteResult ExportDocument(const Document& document, const ExportFormat& format,
                               const ExportOptions& options, const std::string& path) {
  return WriteFileReplacing(path, format.format(document, options));
}
