#include <cctype>

#include "export/server_export.h"
#include "export/server_exports.h"

namespace {

// Sphere 0.56's dialog holds this many controls and text lines at most.
constexpr int kMostControls = 1024;
constexpr int kMostTexts = 512;

// Sphere skips blank script lines, so a blank text cannot be a TEXT line.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string DialogName(std::string_view stem) {
  std::string name = MakeIdentifier(stem, "morvane", {});
  const bool hasPrefix =
      name.size() > 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'd' && name[1] == '_';
  return hasPrefix ? name : "d_" + name;
}

}  // namespace

std::string FormatSphereDialog(const Document& document, const ExportOptions& options) {
  const std::string name = DialogName(options.name);
  // The position first; page 0's controls before the first page, as Sphere
  // drops a "page 0" line.
  std::string out =
      "// " + std::string(kMadeWithLine) + "\n[DIALOG " + name + "]\n0, 0\nnodispose\n";
  std::string texts;
  int textCount = 0;
  for (const ExportedPage& page : ExportedPages(document)) {
    if (page.number != 0) {
      out += "page " + std::to_string(page.number) + "\n";
    }
    for (const GumpItem* item : page.items) {
      if (HasText(*item) && IsBlank(item->text)) {
        out += "// The empty text at " + std::to_string(item->x) + ", " + std::to_string(item->y) +
               " draws nothing.\n";
        continue;
      }
      out += RawLayoutCommand(*item, textCount) + "\n";
      if (HasText(*item)) {
        texts += TextAsUtf8(item->text) + "\n";
        ++textCount;
      }
    }
  }
  out += "\n[DIALOG " + name + " TEXT]\n" + texts;
  out += "\n[DIALOG " + name + " BUTTON]\n";
  for (const NamedButton& button : NameButtons(document, {})) {
    out += "ON=" + std::to_string(button.item->param) + " // " + button.constant + "\n";
    if (button.item->closesGump != 0) {
      out += "// The dialog stays closed.\n";
    } else {
      out += "// The client closes a dialog on every reply: open it again to keep it open.\n";
      out += "SRC.DIALOG " + name + "\n";
    }
  }
  return out + "\n[EOF]\n";
}

std::vector<std::string> SphereProblems(const Document& document) {
  std::vector<std::string> problems = ServerProblems(document);
  AddLineBreakProblems(document, "a Sphere script", problems);
  int controls = 1;  // nodispose
  int texts = 0;
  for (const ExportedPage& page : ExportedPages(document)) {
    controls += page.number != 0 ? 1 : 0;
    for (const GumpItem* item : page.items) {
      const std::string what = "The " + DescribeItem(*item, page.number);
      if (HasText(*item)) {
        if (item->text.find("//") != std::string::npos) {
          problems.push_back(what + " holds //, which starts a comment in a Sphere script.");
        }
        const auto first = item->text.find_first_not_of(" \t");
        if (first != std::string::npos && item->text[first] == '[') {
          problems.push_back(what +
                             " starts with [, which starts a new section in a Sphere script.");
        }
        if (!IsBlank(item->text)) {
          ++texts;
          ++controls;
        }
        continue;
      }
      ++controls;
      // Sphere reads "-n" as n pixels back from the previous control.
      if (item->x < 0 || item->y < 0) {
        problems.push_back(what +
                           " has a negative position, which Sphere takes as relative to the "
                           "control before it.");
      }
      // Sphere numbers the pages it sends from 1 and turns a button to page 0 into one to page 1.
      if (item->type == ItemPageButton && item->param == 0) {
        problems.push_back(what + " opens page 0, which a Sphere dialog cannot switch to.");
      }
    }
  }
  if (controls > kMostControls) {
    problems.push_back("The dialog has " + std::to_string(controls) + " controls; Sphere takes " +
                       std::to_string(kMostControls) + " at most.");
  }
  if (texts > kMostTexts) {
    problems.push_back("The dialog has " + std::to_string(texts) + " texts; Sphere takes " +
                       std::to_string(kMostTexts) + " at most.");
  }
  return problems;
}
