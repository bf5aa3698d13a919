#include "cli/design_source.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "data/client_data.h"
#include "dialogs/rules/text_rules.h"
#include "persist/script_import.h"
#include "view/image_sizes.h"

bool IsGumpScriptPath(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".ini";
}

namespace {

// The readers only say "cannot be opened"; a missing file is the common case
// and deserves its own words.
bool Missing(const std::string& path, DesignSource& source) {
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored)) {
    return false;
  }
  source.load.problem = LoadProblem{path, 0, "no such file"};
  return true;
}

}  // namespace

DesignSource ReadDesignSource(const std::string& path, ClientData* data) {
  if (IsGumpScriptPath(path)) {
    return ReadGumpScript(path, data);
  }
  DesignSource source;
  if (!Missing(path, source)) {
    source.load = LoadDesign(path);
  }
  return source;
}

DesignSource ReadGumpScript(const std::string& path, ClientData* data) {
  DesignSource source;
  if (Missing(path, source)) {
    return source;
  }
  const ImageSizeLookup gumpSize = [data](uint32_t id) -> std::optional<ImageSize> {
    return data != nullptr ? IndexedImageSize(data->gumpIndex, id) : std::nullopt;
  };
  const ImageSizeLookup artSize = [data](uint32_t id) -> std::optional<ImageSize> {
    return data != nullptr ? IndexedImageSize(data->artIndex, id) : std::nullopt;
  };
  // A plain text takes the size of its text in the client font, as in the
  // designer; without a client it stays 0 x 0 until its dialog measures it.
  TextSizeLookup textSize;
  if (data != nullptr) {
    textSize = [data](const std::string& text) {
      const TextSize measured = MeasureText(*data, text);
      return ImageSize{static_cast<int32_t>(measured.width), static_cast<int32_t>(measured.height)};
    };
  }
  ScriptImport import = LoadGumpScript(path, gumpSize, artSize, textSize);
  source.load.design = std::move(import.design);
  source.load.problem = std::move(import.problem);
  source.skippedLines = std::move(import.skippedLines);
  source.skippedLineCount = import.skippedLineCount;
  return source;
}
