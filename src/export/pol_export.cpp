#include <iterator>
#include <utility>

#include "export/server_export.h"
#include "export/server_exports.h"

namespace {

// eScript's words, which it reads in any case, and the program's variables.
constexpr std::string_view kReserved[] = {
    "if",      "then",     "elseif",      "endif",  "else",    "goto",       "gosub",
    "return",  "exit",     "declare",     "var",    "const",   "do",         "dowhile",
    "while",   "endwhile", "for",         "endfor", "foreach", "endforeach", "repeat",
    "until",   "program",  "endprogram",  "case",   "default", "endcase",    "enum",
    "endenum", "function", "endfunction", "use",    "include", "break",      "continue",
    "and",     "or",       "not",         "in",     "array",   "struct",     "dictionary",
    "error",   "begin",    "end",         "byref",  "unused",  "class",      "endclass",
    "uninit",  "who",      "layout",      "data",   "result",  "keep_open",  "SendDialogGump",
};

std::string StringLiteral(std::string_view text) {
  std::string out = "\"";
  for (const char c : TextAsUtf8(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
    }
    out += c;
  }
  return out + "\"";
}

// A layout command as an eScript string (no quote or backslash in it).
std::string InQuotes(const std::string& command) {
  // Appended piece by piece: GCC 12 misreads the chained + at -O3 as an overlapping copy.
  std::string quoted(1, '"');
  quoted += command;
  quoted += '"';
  return quoted;
}

// eScript arrays have no trailing comma: the last line ends without one.
void AppendArray(std::string& out, std::string_view name, const std::vector<std::string>& lines) {
  out += "  var " + std::string(name) + " := array{";
  for (std::size_t n = 0; n < lines.size(); ++n) {
    out += (n == 0 ? "\n    " : ",\n    ") + lines[n];
  }
  out += lines.empty() ? "};\n" : "\n  };\n";
}

}  // namespace

std::string FormatPolScript(const Document& document, const ExportOptions& options) {
  const IdentifierRules rules{kReserved, false};
  const std::string program = MakeIdentifier(options.name, "morvane_gump", rules);
  std::vector<std::string_view> reserved(std::begin(kReserved), std::end(kReserved));
  reserved.push_back(program);
  const std::vector<NamedButton> buttons = NameButtons(document, {reserved, false});
  const auto constants = ConstantsByItem(buttons);

  std::string out = "// " + std::string(kMadeWithLine) + "\nuse uo;\n\n";
  for (const NamedButton& button : buttons) {
    out += "const " + button.constant + " := " + std::to_string(button.item->param) + ";\n";
  }
  out += buttons.empty() ? "" : "\n";
  out += "program " + program + "(who)\n";

  std::vector<std::string> layout = {"\"nodispose\""};
  std::vector<std::string> texts;
  for (const ExportedPage& page : ExportedPages(document)) {
    layout.push_back("\"page " + std::to_string(page.number) + "\"");
    for (const LayoutStep& step : page.steps) {
      if (step.kind != LayoutStep::kItem) {
        layout.push_back(InQuotes(RawStepCommand(step)));
        continue;
      }
      const GumpItem* item = step.item;
      const int textIndex = static_cast<int>(texts.size());
      if (item->type == ItemPushButton) {
        // The constant goes in place of the code, after the other numbers.
        std::string command = RawLayoutCommand(*item, textIndex, "|");
        command.pop_back();
        layout.push_back("\"" + command + "\" + " + constants.at(item));
        continue;
      }
      layout.push_back(InQuotes(RawLayoutCommand(*item, textIndex)));
      if (HasText(*item)) {
        texts.push_back(StringLiteral(item->text));
      }
    }
  }
  AppendArray(out, "layout", layout);
  AppendArray(out, "data", texts);

  out +=
      "\n  // The client closes a gump on every reply; a button that keeps it open sends it "
      "again.\n";
  out += "  var keep_open := 1;\n  while (keep_open)\n    keep_open := 0;\n";
  out += "    // 0 when the gump was closed with a right click, else [0] is the button's code.\n";
  out += "    var result := SendDialogGump(who, layout, data);\n";
  if (!buttons.empty()) {
    out += "    case (result[0])\n";
    for (const NamedButton& button : buttons) {
      out += "      " + button.constant + ":\n";
      out +=
          button.item->closesGump != 0 ? "        keep_open := 0;\n" : "        keep_open := 1;\n";
    }
    out += "    endcase\n";
  }
  out += "  endwhile\nendprogram\n";
  return out;
}

std::vector<std::string> PolProblems(const Document& document) {
  // The reply is one dictionary keyed by button codes, switch ids and entry ids alike.
  std::vector<std::string> problems = ServerProblems(document, ReplyKeys::kOneSpace);
  AddLineBreakProblems(document, "an eScript string", problems);
  return problems;
}
