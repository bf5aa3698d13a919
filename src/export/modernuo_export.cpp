#include "export/csharp_writer.h"
#include "export/server_export.h"
#include "export/server_exports.h"

std::string FormatModernUoGump(const Document& document, const ExportOptions& options) {
  // ModernUO passes the reply `in` and sends gumps through the NetState.
  static constexpr CSharpDialect kModernUo{
      "DynamicGump", true, "NetState sender, in RelayInfo info", "sender.SendGump(new {}());", ""};
  return FormatCSharpGump(document, options, kModernUo);
}

std::vector<std::string> CSharpProblems(const Document& document) {
  // A C# string literal escapes anything a text holds.
  std::vector<std::string> problems = ServerProblems(document);
  for (const ExportedPage& page : ExportedPages(document)) {
    for (const GumpItem* item : page.items) {
      // Both APIs take the scroll bar as a bool, which sends 1.
      if ((item->type == ItemHtml || item->type == ItemLocalizedHtml) && item->scrollbar > 1) {
        problems.push_back("The " + DescribeItem(*item, page.number) +
                           " has the flag-style scroll bar, which C# can only ask for as the "
                           "plain one.");
      }
    }
  }
  return problems;
}
