#include "export/csharp_writer.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "document/text_encoding.h"
#include "export/server_export.h"

namespace {

constexpr std::string_view kKeywords[] = {
    "abstract", "as",         "base",    "bool",     "break",     "byte",     "case",
    "catch",    "char",       "checked", "class",    "const",     "continue", "decimal",
    "default",  "delegate",   "do",      "double",   "else",      "enum",     "event",
    "explicit", "extern",     "false",   "finally",  "fixed",     "float",    "for",
    "foreach",  "goto",       "if",      "implicit", "in",        "int",      "interface",
    "internal", "is",         "lock",    "long",     "namespace", "new",      "null",
    "object",   "operator",   "out",     "override", "params",    "private",  "protected",
    "public",   "readonly",   "ref",     "return",   "sbyte",     "sealed",   "short",
    "sizeof",   "stackalloc", "static",  "string",   "struct",    "switch",   "this",
    "throw",    "true",       "try",     "typeof",   "uint",      "ulong",    "unchecked",
    "unsafe",   "ushort",     "using",   "virtual",  "void",      "volatile", "while",
};

std::vector<std::string_view> KeywordsAnd(std::initializer_list<std::string_view> names) {
  std::vector<std::string_view> all(std::begin(kKeywords), std::end(kKeywords));
  all.insert(all.end(), names);
  return all;
}

// Besides the keywords, the names the class declares and the types it
// refers to: a class of one of those names would not compile.
const std::vector<std::string_view>& ClassReserved() {
  static const std::vector<std::string_view> names =
      KeywordsAnd({"Buttons", "OnResponse", "BuildLayout", "Gump", "DynamicGump",
                   "DynamicGumpBuilder", "NetState", "RelayInfo", "GumpButtonType", "Mobile",
                   "Server", "Network", "Gumps", "System", "TextRelay", "GumpSystem"});
  return names;
}

// Besides the keywords, the enum's own name and the name the runtime keeps
// for an enum's value.
const std::vector<std::string_view>& EnumReserved() {
  static const std::vector<std::string_view> names = KeywordsAnd({"Buttons", "value__"});
  return names;
}

constexpr std::string_view kBody = "            ";

std::string Args(std::initializer_list<std::string> values) {
  std::string out;
  for (const std::string& value : values) {
    if (!out.empty()) {
      out += ", ";
    }
    out += value;
  }
  return out;
}

std::string N(int64_t value) {
  return std::to_string(value);
}

std::string ReplaceClassName(std::string_view pattern, const std::string& className) {
  std::string out(pattern);
  const auto at = out.find("{}");
  if (at != std::string::npos) {
    out.replace(at, 2, className);
  }
  return out;
}

}  // namespace

std::string CSharpStringLiteral(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const char32_t codePoint = DecodeWindows1252(static_cast<uint8_t>(c));
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) {
      std::array<char, 8> escape{};
      std::snprintf(escape.data(), escape.size(), "\\u%04X", static_cast<unsigned>(codePoint));
      out += escape.data();
    } else {
      out += TextAsUtf8(std::string_view(&c, 1));
    }
  }
  return out + "\"";
}

std::string CSharpClassName(std::string_view stem) {
  return MakeIdentifier(stem, "MorvaneGump", {ClassReserved(), true});
}

std::string FormatCSharpGump(const Document& document, const ExportOptions& options,
                             const CSharpDialect& dialect) {
  const std::string className = CSharpClassName(options.name);
  const std::vector<NamedButton> buttons = NameButtons(document, {EnumReserved(), true});
  const auto constants = ConstantsByItem(buttons);
  const auto constantOf = [&constants](const GumpItem* item) {
    return "(int)Buttons." + constants.at(item);
  };
  const std::string call = dialect.layoutBuilder ? "builder." : "";

  std::string out = "// " + std::string(kMadeWithLine) + "\n";
  out += "using Server.Network;\n\nnamespace Server.Gumps\n{\n";
  out += "    public class " + className + " : " + std::string(dialect.baseClass) + "\n    {\n";
  out += "        public enum Buttons\n        {\n";
  for (const NamedButton& button : buttons) {
    out += "            " + button.constant + " = " + N(button.item->param) + ",\n";
  }
  out += "        }\n\n";

  out += "        public " + className + "()\n            : base(0, 0)\n        {\n";
  if (dialect.layoutBuilder) {
    out += "        }\n\n";
    out += "        protected override void BuildLayout(ref DynamicGumpBuilder builder)\n";
    out += "        {\n";
    out += std::string(kBody) + "builder.SetNoDispose();\n";
  } else {
    out += std::string(kBody) + "Disposable = false;\n";
  }

  for (const ExportedPage& page : ExportedPages(document)) {
    // Appended piece by piece: GCC 12 misreads the chained + at -O3 as an overlapping copy.
    out += '\n';
    out += kBody;
    out += call;
    out += "AddPage(";
    out += N(page.number);
    out += ");\n";
    for (const GumpItem* item : page.items) {
      const GumpItem& i = *item;
      std::string line;
      switch (i.type) {
        case ItemGumpPic:
          line = "AddImage(" + Args({N(i.x), N(i.y), N(i.imageId)}) + ")";
          break;
        case ItemResizePic:
          line = "AddBackground(" + Args({N(i.x), N(i.y), N(i.width), N(i.height), N(i.imageId)}) +
                 ")";
          break;
        case ItemTilePic:
          line = "AddItem(" + Args({N(i.x), N(i.y), N(i.imageId)}) + ")";
          break;
        case ItemText:
          line =
              "AddLabel(" + Args({N(i.x), N(i.y), N(i.param), CSharpStringLiteral(i.text)}) + ")";
          break;
        case ItemSizedText:
          line = "AddLabelCropped(" +
                 Args({N(i.x), N(i.y), N(i.width), N(i.height), N(i.param),
                       CSharpStringLiteral(i.text)}) +
                 ")";
          break;
        case ItemPushButton:
          // ModernUO's builder makes a reply button by default.
          line = "AddButton(" +
                 (dialect.layoutBuilder
                      ? Args({N(i.x), N(i.y), N(i.imageId), N(i.downImageId), constantOf(item)})
                      : Args({N(i.x), N(i.y), N(i.imageId), N(i.downImageId), constantOf(item),
                              "GumpButtonType.Reply", "0"})) +
                 ")";
          break;
        case ItemPageButton:
          line = "AddButton(" +
                 Args({N(i.x), N(i.y), N(i.imageId), N(i.downImageId), "0", "GumpButtonType.Page",
                       N(i.param)}) +
                 ")";
          break;
        default:
          continue;
      }
      out += std::string(kBody) + call + line + ";\n";
    }
  }
  out += "        }\n\n";

  out += "        public override void OnResponse(" + std::string(dialect.responseParameters) +
         ")\n        {\n";
  out += std::string(kBody) + "// Button 0: the gump was closed with a right click.\n";
  if (!buttons.empty()) {
    out += std::string(kBody) + "switch (info.ButtonID)\n" + std::string(kBody) + "{\n";
    for (const NamedButton& button : buttons) {
      out += std::string(kBody) + "    case (int)Buttons." + button.constant + ":\n";
      if (button.item->closesGump != 0) {
        out += std::string(kBody) + "        // The gump stays closed.\n";
      } else {
        out += std::string(kBody) +
               "        // The client closes a gump on every reply: send it again to keep it "
               "open.\n";
        out +=
            std::string(kBody) + "        " + ReplaceClassName(dialect.sendAgain, className) + "\n";
      }
      out += std::string(kBody) + "        break;\n";
    }
    out += std::string(kBody) + "}\n";
  }
  out += "        }\n    }\n}\n";
  return out;
}
