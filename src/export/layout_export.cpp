#include "export/server_export.h"
#include "export/server_exports.h"

std::string FormatRawLayout(const Document& document, const ExportOptions&) {
  std::string layout = "{ nodispose }";
  std::string texts;
  int textCount = 0;
  for (const ExportedPage& page : ExportedPages(document)) {
    layout += "{ page " + std::to_string(page.number) + " }";
    for (const LayoutStep& step : page.steps) {
      if (step.kind != LayoutStep::kItem) {
        layout += "{ " + RawStepCommand(step) + " }";
        continue;
      }
      const GumpItem* item = step.item;
      layout += "{ " + RawLayoutCommand(*item, textCount) + " }";
      if (HasText(*item)) {
        texts += TextAsUtf8(item->text) + "\n";
        ++textCount;
      }
    }
  }
  return layout + "\n" + texts;
}

std::vector<std::string> RawLayoutProblems(const Document& document) {
  std::vector<std::string> problems = ServerProblems(document);
  AddLineBreakProblems(document, "the raw layout", problems);
  return problems;
}
