#pragma once

#include <string>
#include <string_view>

#include "document/document.h"
#include "export/export_formats.h"

// The C# both server families take, apart where their Gump APIs part: one
// class in a block-scoped namespace Server.Gumps (nothing newer than C# 7.2),
// an enum Buttons of the push buttons' codes, the layout, and an OnResponse
// with one case a push button.
struct CSharpDialect {
  std::string_view baseClass;
  // Whether the layout is built in BuildLayout on a builder (ModernUO)
  // rather than in the constructor (RunUO / ServUO).
  bool layoutBuilder = false;
  std::string_view responseParameters;
  // Sends the gump again; "{}" stands for the class name.
  std::string_view sendAgain;
  // What turns GetTextEntry's answer into the text ("" for ModernUO's string,
  // "?.Text" for RunUO's TextRelay).
  std::string_view entryText;
};

std::string FormatCSharpGump(const Document& document, const ExportOptions& options,
                             const CSharpDialect& dialect);

// A document text (Windows-1252) as a C# string literal, quotes included:
// written as UTF-8, with '"', '\' and the control characters escaped.
std::string CSharpStringLiteral(std::string_view text);

// The class name a file stem gives: a C# identifier that clashes with none
// of the names the written class uses.
std::string CSharpClassName(std::string_view stem);
