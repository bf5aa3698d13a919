#include "export/csharp_writer.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <set>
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

// A number as part of a name: a minus sign is no name's character.
std::string Suffix(int64_t value) {
  return value < 0 ? "_minus" + std::to_string(-value) : std::to_string(value);
}

std::string ReplaceClassName(std::string_view pattern, const std::string& className) {
  std::string out(pattern);
  const auto at = out.find("{}");
  if (at != std::string::npos) {
    out.replace(at, 2, className);
  }
  return out;
}

std::string Bool(bool value) {
  return value ? "true" : "false";
}

// The call that lays out one step, without the builder and the semicolon;
// empty for an item of no known type.
template <typename ConstantOf>
std::string LayoutCall(const LayoutStep& step, const CSharpDialect& dialect,
                       const ConstantOf& constantOf) {
  if (step.kind == LayoutStep::kGroup) {
    return "AddGroup(" + N(step.number) + ")";
  }
  if (step.kind == LayoutStep::kTooltip) {
    return "AddTooltip(" + N(step.number) + ")";
  }
  const GumpItem& i = *step.item;
  const std::string area = Args({N(i.x), N(i.y), N(i.width), N(i.height)});
  switch (i.type) {
    case ItemGumpPic:
      return "AddImage(" +
             (i.hue != 0 ? Args({N(i.x), N(i.y), N(i.imageId), N(i.hue)})
                         : Args({N(i.x), N(i.y), N(i.imageId)})) +
             ")";
    case ItemResizePic:
      return "AddBackground(" + Args({N(i.x), N(i.y), N(i.width), N(i.height), N(i.imageId)}) + ")";
    case ItemTilePic:
      return "AddItem(" +
             (i.hue != 0 ? Args({N(i.x), N(i.y), N(i.imageId), N(i.hue)})
                         : Args({N(i.x), N(i.y), N(i.imageId)})) +
             ")";
    case ItemText:
      return "AddLabel(" + Args({N(i.x), N(i.y), N(i.param), CSharpStringLiteral(i.text)}) + ")";
    case ItemSizedText:
      return "AddLabelCropped(" + Args({area, N(i.param), CSharpStringLiteral(i.text)}) + ")";
    case ItemPushButton:
      // ModernUO's builder makes a reply button by default.
      return "AddButton(" +
             (dialect.layoutBuilder
                  ? Args({N(i.x), N(i.y), N(i.imageId), N(i.downImageId), constantOf(&i)})
                  : Args({N(i.x), N(i.y), N(i.imageId), N(i.downImageId), constantOf(&i),
                          "GumpButtonType.Reply", "0"})) +
             ")";
    case ItemPageButton:
      return "AddButton(" +
             Args({N(i.x), N(i.y), N(i.imageId), N(i.downImageId), "0", "GumpButtonType.Page",
                   N(i.param)}) +
             ")";
    case ItemTiledPic:
      return "AddImageTiled(" + Args({area, N(i.imageId)}) + ")";
    case ItemAlphaRegion:
      return "AddAlphaRegion(" + area + ")";
    case ItemCheckbox:
    case ItemRadio: {
      const char* method = i.type == ItemRadio     ? "AddRadio("
                           : dialect.layoutBuilder ? "AddCheckbox("
                                                   : "AddCheck(";
      return method +
             Args({N(i.x), N(i.y), N(i.imageId), N(i.downImageId), Bool(i.checked != 0),
                   N(i.ident)}) +
             ")";
    }
    case ItemTextEntry: {
      const std::string args = Args({area, N(i.param), N(i.ident), CSharpStringLiteral(i.text)});
      if (i.limit == 0) {
        return "AddTextEntry(" + args + ")";
      }
      // RunUO takes the limit as one more argument, ModernUO's builder as a method of its own.
      return (dialect.layoutBuilder ? "AddTextEntryLimited(" : "AddTextEntry(") +
             Args({args, N(i.limit)}) + ")";
    }
    case ItemHtml:
      // ModernUO's builder has colour, size and style between the text and the flags.
      return "AddHtml(" +
             (dialect.layoutBuilder ? Args({area, CSharpStringLiteral(i.text),
                                            "background: " + Bool(i.background != 0),
                                            "scrollbar: " + Bool(i.scrollbar != 0)})
                                    : Args({area, CSharpStringLiteral(i.text),
                                            Bool(i.background != 0), Bool(i.scrollbar != 0)})) +
             ")";
    case ItemLocalizedHtml:
      return "AddHtmlLocalized(" +
             (i.coloured != 0
                  ? Args({area, N(i.cliloc), N(i.colour), Bool(i.background != 0),
                          Bool(i.scrollbar != 0)})
                  : Args({area, N(i.cliloc), Bool(i.background != 0), Bool(i.scrollbar != 0)})) +
             ")";
    default:
      return {};
  }
}

// How the player's choices are read, one line a switch id and an entry id,
// as comments: a local the shard builder has not used yet would not compile
// where warnings count as errors.
std::string ReadChoices(const Document& document, const CSharpDialect& dialect) {
  std::set<int32_t> switches;
  std::set<int32_t> entries;
  for (const ExportedPage& page : ExportedPages(document)) {
    for (const GumpItem* item : page.items) {
      if (item->type == ItemCheckbox || item->type == ItemRadio) {
        switches.insert(item->ident);
      } else if (item->type == ItemTextEntry) {
        entries.insert(item->ident);
      }
    }
  }
  if (switches.empty() && entries.empty()) {
    return {};
  }
  std::string out = std::string(kBody) +
                    "// Every reply holds the checkboxes and radios that are on and every "
                    "entry's text:\n";
  for (const int32_t id : switches) {
    out +=
        std::string(kBody) + "// bool switch" + Suffix(id) + " = info.IsSwitched(" + N(id) + ");\n";
  }
  for (const int32_t id : entries) {
    out += std::string(kBody) + "// string entry" + Suffix(id) + " = info.GetTextEntry(" + N(id) +
           ")" + std::string(dialect.entryText) + " ?? \"\";\n";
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
    for (const LayoutStep& step : page.steps) {
      const std::string line = LayoutCall(step, dialect, constantOf);
      if (!line.empty()) {
        out += std::string(kBody) + call + line + ";\n";
      }
    }
  }
  out += "        }\n\n";

  out += "        public override void OnResponse(" + std::string(dialect.responseParameters) +
         ")\n        {\n";
  out += ReadChoices(document, dialect);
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
