#pragma once

#include <string>
#include <vector>

#include "persist/design_file.h"

struct ClientData;

// A design as the tool reads it: a design file, or a gump script read as the
// designer opens one (image sizes, and text sizes in the client font, from
// `data` when it is given).
struct DesignSource {
  DesignLoad load;
  // The script lines that were skipped, each "line N: text", all of them
  // counted in skippedLineCount; empty for a design file.
  std::vector<std::string> skippedLines;
  std::size_t skippedLineCount = 0;
};

// Whether `path` names a gump script (.ini, in any case) rather than a
// design file.
bool IsGumpScriptPath(const std::string& path);

DesignSource ReadDesignSource(const std::string& path, ClientData* data);
// The file read as a gump script whatever its name.
DesignSource ReadGumpScript(const std::string& path, ClientData* data);
