#include "export/csharp_writer.h"
#include "export/server_exports.h"

std::string FormatRunUoGump(const Document& document, const ExportOptions& options) {
  // RunUO's NetState reaches the player's Mobile, which sends gumps.
  static constexpr CSharpDialect kRunUo{"Gump", false, "NetState sender, RelayInfo info",
                                        "sender.Mobile.SendGump(new {}());", "?.Text"};
  return FormatCSharpGump(document, options, kRunUo);
}
