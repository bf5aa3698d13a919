#include "export/csharp_writer.h"
#include "export/server_export.h"
#include "export/server_exports.h"

std::string FormatModernUoGump(const Document& document, const ExportOptions& options) {
  // ModernUO passes the reply `in` and sends gumps through the NetState.
  static constexpr CSharpDialect kModernUo{
      "DynamicGump", true, "NetState sender, in RelayInfo info", "sender.SendGump(new {}());"};
  return FormatCSharpGump(document, options, kModernUo);
}

std::vector<std::string> CSharpProblems(const Document& document) {
  // A C# string literal escapes anything a text holds.
  return ServerProblems(document);
}
