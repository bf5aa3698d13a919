#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "persist/design_file.h"

// A gump script (.ini, as the export writes it) read back into a design.
struct ScriptImport {
  std::optional<Design> design;  // none when the script could not be read at all
  LoadProblem problem;           // the reason, when there is no design
  // Lines that were skipped (unknown or malformed commands), each as
  // "line N: text", for one message after the rest has loaded.
  std::vector<std::string> skippedLines;
};

// Every command line comes back as its item (gumppic, resizepic, tilepic,
// text of both forms, both button forms, pages); image sizes come from the
// lookups; push-button identifiers are made as for a new button, the code
// kept. Exporting the result again gives the same bytes as the script read.
ScriptImport ParseGumpScript(std::string_view bytes, const std::string& fileName,
                             const ImageSizeLookup& gumpSize, const ImageSizeLookup& artSize);
ScriptImport LoadGumpScript(const std::string& path, const ImageSizeLookup& gumpSize,
                            const ImageSizeLookup& artSize);
