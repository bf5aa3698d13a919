// Input: a gump script. Whatever design comes of it must export and read
// back to the same items, with no line skipped, and export the same bytes
// again; a script that gives no design must say why.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "export/script_export.h"
#include "persist/script_import.h"

namespace {

// Ids below 1000 have an image, all of one size; the others have none.
std::optional<ImageSize> FixedSize(uint32_t id) {
  if (id < 1000) {
    return ImageSize{32, 24};
  }
  return std::nullopt;
}

ImageSize TextSize(const std::string& text) {
  return ImageSize{static_cast<int32_t>(std::min<std::size_t>(text.size(), 4096) * 6), 14};
}

ScriptImport Import(std::string_view bytes) {
  return ParseGumpScript(bytes, "fuzz.ini", FixedSize, FixedSize, TextSize);
}

bool SameItems(const Document& a, const Document& b) {
  for (int page = 0; page < kPageCount; ++page) {
    const GumpPage& left = a.pages[static_cast<std::size_t>(page)];
    const GumpPage& right = b.pages[static_cast<std::size_t>(page)];
    if (!std::equal(left.begin(), left.end(), right.begin(), right.end())) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ScriptImport first = Import(std::string_view(reinterpret_cast<const char*>(data), size));
  if (first.skippedLines.size() > kMaxListedSkippedLines ||
      first.skippedLines.size() > first.skippedLineCount) {
    std::abort();
  }
  if (!first.design) {
    if (first.problem.file != "fuzz.ini" || first.problem.cause.empty()) {
      std::abort();
    }
    return 0;
  }
  const std::string script = FormatGumpScript(first.design->document);
  const ScriptImport second = Import(script);
  if (!second.design || second.skippedLineCount != 0 ||
      !SameItems(first.design->document, second.design->document) ||
      FormatGumpScript(second.design->document) != script) {
    std::abort();
  }
  return 0;
}
