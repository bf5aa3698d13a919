#include "export/script_export.h"

#include <string_view>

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

class ScriptWriter {
 public:
  explicit ScriptWriter(std::string& out) : out_(out) {}

  // One "line<N>=" command line; the values follow separated by spaces.
  template <typename... Values>
  void Command(std::string_view keyword, Values... values) {
    out_ += "line";
    out_ += std::to_string(line_++);
    out_ += '=';
    out_ += keyword;
    ((out_ += ' ', out_ += std::to_string(values)), ...);
    out_ += "\r\n";
  }

 private:
  std::string& out_;
  int line_ = 0;
};

int32_t Signed(uint32_t value) {
  return static_cast<int32_t>(value);
}

}  // namespace

std::string FormatGumpScript(const Document& document) {
  std::string out(kVersionBlock);
  out += "\r\n[Command]\r\n";
  ScriptWriter command(out);
  command.Command("nodispose");

  std::vector<const std::string*> texts;
  for (int pageNumber = 0; pageNumber < kPageCount; ++pageNumber) {
    command.Command("page", pageNumber);
    const GumpPage& page = document.pages[static_cast<std::size_t>(pageNumber)];
    for (const GumpItem& item : page) {
      const auto textNumber = static_cast<int>(texts.size());
      switch (item.type) {
        case ItemGumpPic:
          command.Command("gumppic", item.x, item.y, Signed(item.imageId));
          break;
        case ItemResizePic:
          command.Command("resizepic", item.x, item.y, Signed(item.imageId), item.width,
                          item.height);
          break;
        case ItemTilePic:
          command.Command("tilepic", item.x, item.y, Signed(item.imageId));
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
        default:
          break;
      }
    }
  }

  out += "\r\n[Data]\r\n";
  for (std::size_t n = 0; n < texts.size(); ++n) {
    out += "line";
    out += std::to_string(n);
    out += '=';
    out += *texts[n];
    out += "\r\n";
  }
  return out;
}

FileWriteResult ExportGumpScript(const Document& document, const std::string& path) {
  return WriteFileReplacing(path, FormatGumpScript(document));
}
