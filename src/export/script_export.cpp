/*
 * Turns a document into a gump script: a fixed [Version] block, a [Command] section with one
 * numbered layout command per line, and a [Data] section with the texts those commands refer to by
 * index. ScriptWriter appends and numbers the command lines in the shared output string.
 * FormatGumpScript walks the pages in order and collects pointers to item texts as it goes,
 * writing them only after every command. Because of that order, a command's text number is the
 * line number of its text in [Data]. ExportGumpScript hands the finished string to
 * WriteFileReplacing.
 */
#include "export/script_export.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/atomic_file.h"

namespace {

// Maker's details for the [Version] block; fixed for this build.
constexpr std::string_view kVersionBlock =
    "\r\n"
    "[Version]\r\n"
    "creator=Morvane\r\n"
    "version=0.2\r\n"
    "url=https://morvane.example.org/\r\n"
    "author=Kestrin\r\n"
    "email=kestrin@morvane.example.org\r\n"
    "icq=204816357\r\n";

// Appends to a string it does not own, so that string must outlive the writer; numbering is per
// writer and starts at line0.
class ScriptWriter {
 public:
  explicit ScriptWriter(std::string& out) : out_(out) {}

  // One "line<N>=" command line; the values follow separated by spaces.
  template <typename... Values>
  void Command(std::string_view keyword, Values... values) {
    out_ += "line";
    // Post-increment: the first command written is line0, the second line1, and so on, independent
    // of the [Data] numbering.
    out_ += std::to_string(line_++);
    out_ += '=';
    out_ += keyword;
    ((out_ += ' ', Append(values)), ...);
    out_ += "\r\n";
  }

 private:
  void Append(int32_t value) { out_ += std::to_string(value); }
  void Append(const std::string& word) { out_ += word; }

  std::string& out_;
  int line_ = 0;
};

// Reinterprets the unsigned image number as a signed 32-bit value: numbers up to 0x7FFFFFFF are
// unchanged, and 0x80000000 comes out as -2147483648.
int32_t Signed(uint32_t value) {
  return static_cast<int32_t>(value);
}

}  // namespace

std::string FormatGumpScript(const Document& document) {
  std::string out(kVersionBlock);
  out += "\r\n[Command]\r\n";
  ScriptWriter command(out);
  command.Command("nodispose");

  // Pointers into the document's items, valid for this call because the document is const and not
  // changed here.
  std::vector<const std::string*> texts;
  for (int pageNumber = 0; pageNumber < kPageCount; ++pageNumber) {
    command.Command("page", pageNumber);
    const GumpPage& page = document.pages[static_cast<std::size_t>(pageNumber)];
    // Radios of a page are exclusive within a run opened by a group line;
    // without one at each page's first radio, groups would run across pages.
    std::optional<int32_t> radioGroup;
    for (const GumpItem& item : page) {
      // The index the next collected text will get. Only the cases that push a text use it, so the
      // third text of the gump gets 2.
      const auto textNumber = static_cast<int>(texts.size());
      // Cleared for item types the switch does not handle, so no tooltip line is written after an
      // item that produced no command.
      bool written = true;
      switch (item.type) {
        case ItemGumpPic:
          if (item.hue != 0) {
            command.Command("gumppic", item.x, item.y, Signed(item.imageId),
                            "hue=" + std::to_string(item.hue));
          } else {
            command.Command("gumppic", item.x, item.y, Signed(item.imageId));
          }
          break;
        case ItemResizePic:
          command.Command("resizepic", item.x, item.y, Signed(item.imageId), item.width,
                          item.height);
          break;
        case ItemTilePic:
          if (item.hue != 0) {
            command.Command("tilepichue", item.x, item.y, Signed(item.imageId), item.hue);
          } else {
            command.Command("tilepic", item.x, item.y, Signed(item.imageId));
          }
          break;
        case ItemText:
          command.Command("text", item.x, item.y, item.param, textNumber);
          texts.push_back(&item.text);
          break;
        case ItemSizedText:
          command.Command("text", item.x, item.y, item.width, item.height, item.param, textNumber);
          texts.push_back(&item.text);
          break;
        case ItemPushButton:
          command.Command("button", item.x, item.y, Signed(item.imageId), Signed(item.downImageId),
                          item.closesGump != 0 ? 1 : 0, 0, item.param);
          break;
        case ItemPageButton:
          command.Command("button", item.x, item.y, Signed(item.imageId), Signed(item.downImageId),
                          0, item.param);
          break;
        case ItemTiledPic:
          command.Command("gumppictiled", item.x, item.y, item.width, item.height,
                          Signed(item.imageId));
          break;
        case ItemAlphaRegion:
          command.Command("checkertrans", item.x, item.y, item.width, item.height);
          break;
        case ItemCheckbox:
          command.Command("checkbox", item.x, item.y, Signed(item.imageId),
                          Signed(item.downImageId), item.checked != 0 ? 1 : 0, item.ident);
          break;
        case ItemRadio:
          // An empty optional never equals a group, so each page's first radio writes a group
          // line. Later radios write one only on a change: groups 1, 1, 2 give group 1, radio,
          // radio, group 2, radio.
          if (radioGroup != item.group) {
            command.Command("group", item.group);
            radioGroup = item.group;
          }
          command.Command("radio", item.x, item.y, Signed(item.imageId), Signed(item.downImageId),
                          item.checked != 0 ? 1 : 0, item.ident);
          break;
        case ItemTextEntry:
          // A limit of 0 means no limit, and the plain textentry form is written.
          if (item.limit != 0) {
            command.Command("textentrylimited", item.x, item.y, item.width, item.height, item.param,
                            item.ident, textNumber, item.limit);
          } else {
            command.Command("textentry", item.x, item.y, item.width, item.height, item.param,
                            item.ident, textNumber);
          }
          texts.push_back(&item.text);
          break;
        case ItemHtml:
          command.Command("htmlgump", item.x, item.y, item.width, item.height, textNumber,
                          item.background != 0 ? 1 : 0, int32_t{item.scrollbar});
          texts.push_back(&item.text);
          break;
        case ItemLocalizedHtml:
          if (item.coloured != 0) {
            command.Command("xmfhtmlgumpcolor", item.x, item.y, item.width, item.height,
                            item.cliloc, item.background != 0 ? 1 : 0, int32_t{item.scrollbar},
                            item.colour);
          } else {
            command.Command("xmfhtmlgump", item.x, item.y, item.width, item.height, item.cliloc,
                            item.background != 0 ? 1 : 0, int32_t{item.scrollbar});
          }
          break;
        default:
          written = false;
          break;
      }
      // A tooltip belongs to the command just before it.
      if (written && item.tooltip != 0) {
        command.Command("tooltip", item.tooltip);
      }
    }
  }

  out += "\r\n[Data]\r\n";
  // [Data] lines are numbered from 0 in the order the texts were collected, which matches the
  // textNumber each command wrote.
  for (std::size_t n = 0; n < texts.size(); ++n) {
    out += "line";
    out += std::to_string(n);
    out += '=';
    // Text bytes are written unchanged, with no re-encoding.
    out += *texts[n];
    out += "\r\n";
  }
  return out;
}

// The whole script is built in memory before anything touches the file at path.
FileWriteResult ExportGumpScript(const Document& document, const std::string& path) {
  return WriteFileReplacing(path, FormatGumpScript(document));
}
