#include <cctype>
#include <string>
#include <vector>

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

std::string Number(int64_t value) {
  return std::to_string(value);
}

// A text entry or HTML area whose text is blank takes its text on its own
// line (Sphere's d-form, which keeps the text out of the TEXT block).
bool WritesTextInline(const GumpItem& item) {
  return (item.type == ItemTextEntry || item.type == ItemHtml) && IsBlank(item.text);
}

std::string InlineCommand(const GumpItem& item) {
  const std::string where = Number(item.x) + " " + Number(item.y) + " " + Number(item.width) + " " +
                            Number(item.height) + " ";
  if (item.type == ItemHtml) {
    return "dhtmlgump " + where + Number(item.background != 0 ? 1 : 0) + " " +
           Number(item.scrollbar);
  }
  const std::string entry = where + Number(item.param) + " " + Number(item.ident);
  return item.limit != 0 ? "dtextentrylimited " + entry + " " + Number(item.limit)
                         : "dtextentry " + entry;
}

// What the dialog's lines are: its controls (and comments in place of the
// blank texts it leaves out) and its TEXT lines.
struct SphereLines {
  std::vector<std::string> controls;
  std::vector<std::string> texts;
  int controlCount = 0;
  int textCount = 0;  // TEXT lines and the texts of the d-form lines
};

SphereLines LayOut(const Document& document) {
  SphereLines lines;
  const auto control = [&lines](std::string line) {
    lines.controls.push_back(std::move(line));
    ++lines.controlCount;
  };
  control("nodispose");
  for (const ExportedPage& page : ExportedPages(document)) {
    // Page 0's controls come before the first page, as Sphere drops a "page 0" line.
    if (page.number != 0) {
      control("page " + Number(page.number));
    }
    const GumpItem* leftOut = nullptr;
    for (const LayoutStep& step : page.steps) {
      const GumpItem& item = *step.item;
      if (step.kind == LayoutStep::kGroup) {
        control(RawStepCommand(step));
        continue;
      }
      if (step.kind == LayoutStep::kTooltip) {
        // A tooltip belongs to the control before it, so it goes with its item.
        if (step.item != leftOut) {
          // Sphere refuses a tooltip without arguments; @@ gives the client none.
          control(RawStepCommand(step) + " @@");
        }
        continue;
      }
      if ((item.type == ItemText || item.type == ItemSizedText) && IsBlank(item.text)) {
        lines.controls.push_back("// The empty text at " + Number(item.x) + ", " + Number(item.y) +
                                 " draws nothing.");
        leftOut = &item;
        continue;
      }
      if (WritesTextInline(item)) {
        control(InlineCommand(item));
        ++lines.textCount;
        continue;
      }
      if (item.type == ItemGumpPic && item.hue != 0) {
        // Sphere sends the rest of the line as hue=, so the hue goes bare.
        control("gumppic " + Number(item.x) + " " + Number(item.y) + " " + Number(item.imageId) +
                " " + Number(item.hue));
        continue;
      }
      control(RawLayoutCommand(item, static_cast<int>(lines.texts.size())));
      if (HasText(item)) {
        lines.texts.push_back(TextAsUtf8(item.text));
        ++lines.textCount;
      }
    }
  }
  return lines;
}

}  // namespace

std::string FormatSphereDialog(const Document& document, const ExportOptions& options) {
  const std::string name = DialogName(options.name);
  const SphereLines lines = LayOut(document);
  // The position first.
  std::string out = "// " + std::string(kMadeWithLine) + "\n[DIALOG " + name + "]\n0, 0\n";
  for (const std::string& line : lines.controls) {
    out += line + "\n";
  }
  out += "\n[DIALOG " + name + " TEXT]\n";
  for (const std::string& text : lines.texts) {
    out += text + "\n";
  }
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
  for (const ExportedPage& page : ExportedPages(document)) {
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
      }
      // Sphere reads "-n" as n pixels back from the previous control in the
      // controls it rewrites; the texts' lines reach the client as they are.
      if ((!HasText(*item) || WritesTextInline(*item)) && (item->x < 0 || item->y < 0)) {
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
  const SphereLines lines = LayOut(document);
  if (lines.controlCount > kMostControls) {
    problems.push_back("The dialog has " + std::to_string(lines.controlCount) +
                       " controls; Sphere takes " + std::to_string(kMostControls) + " at most.");
  }
  if (lines.textCount > kMostTexts) {
    problems.push_back("The dialog has " + std::to_string(lines.textCount) +
                       " texts; Sphere takes " + std::to_string(kMostTexts) + " at most.");
  }
  return problems;
}
