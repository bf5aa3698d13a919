#pragma once

#include <string>

#include "document/document.h"
#include "support/item_builders.h"

// The export's bytes that tests of the export and of the script import both
// pin: the version block every script starts with, and the script of the
// worked example (a frame, a text and a closing push button on page 1; a
// sized text and a page button on page 2).
inline const std::string kScriptVersionBlock =
    "\r\n[Version]\r\ncreator=Morvane\r\nversion=0.2\r\nurl=https://morvane.example.org/\r\n"
    "author=Kestrin\r\nemail=kestrin@morvane.example.org\r\nicq=204816357\r\n";

inline const std::string kWorkedExampleScript = kScriptVersionBlock +
                                                "\r\n[Command]\r\n"
                                                "line0=nodispose\r\n"
                                                "line1=page 0\r\n"
                                                "line2=page 1\r\n"
                                                "line3=resizepic 50 100 5100 605 400\r\n"
                                                "line4=text 70 120 33 0\r\n"
                                                "line5=button 80 200 247 248 1 0 1\r\n"
                                                "line6=page 2\r\n"
                                                "line7=text 10 20 100 20 0 1\r\n"
                                                "line8=button 10 50 4005 4007 0 1\r\n"
                                                "line9=page 3\r\n"
                                                "line10=page 4\r\n"
                                                "line11=page 5\r\n"
                                                "line12=page 6\r\n"
                                                "line13=page 7\r\n"
                                                "line14=page 8\r\n"
                                                "line15=page 9\r\n"
                                                "\r\n"
                                                "[Data]\r\n"
                                                "line0=Hello\r\n"
                                                "line1=World\r\n";

// The worked example's design, whose script is kWorkedExampleScript.
inline Document WorkedExampleDesign() {
  Document document;
  SetUpDocument(document);
  AppendItem(document.pages[1], Item(ItemResizePic).At(50, 100).Size(605, 400).Image(5100));
  AppendItem(document.pages[1], Item(ItemText).At(70, 120).Param(33).Text("Hello"));
  AppendItem(
      document.pages[1],
      Item(ItemPushButton).At(80, 200).Name("ID_BUTTON").Image(247).Down(248).Param(1).Closes());
  AppendItem(document.pages[2], Item(ItemSizedText).At(10, 20).Size(100, 20).Text("World"));
  AppendItem(document.pages[2], Item(ItemPageButton).At(10, 50).Image(4005).Down(4007).Param(1));
  return document;
}
