#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"

// A whole design as our own design file (.mgump) keeps it: the document and
// the guide lines of both rulers (canvas positions).
struct DesignGuides {
  std::vector<int32_t> vertical;
  std::vector<int32_t> horizontal;
  bool operator==(const DesignGuides&) const = default;
};

struct Design {
  Document document;
  DesignGuides guides;
};

// Why a file could not be read: the file's name, the line of the first
// problem (0 when it has none, e.g. a file that cannot be opened) and the
// cause in words, for one message.
struct LoadProblem {
  std::string file;
  int line = 0;
  std::string cause;
};

// A design, or the first problem that stopped the reading. Never half a
// design.
struct DesignLoad {
  std::optional<Design> design;
  LoadProblem problem;
};

inline constexpr std::string_view kDesignFileExtension = ".mgump";
inline constexpr std::string_view kDesignFormatName = "morvane-design";
// Raised only when older readers could not safely ignore what changed.
inline constexpr uint32_t kDesignFormatVersion = 1;
// No design comes near this; a bigger file is refused before it is read.
inline constexpr std::size_t kMaxDesignFileBytes = std::size_t{64} * 1024 * 1024;
// Guide lines per ruler that a design file may carry.
inline constexpr std::size_t kMaxDesignGuides = 255;

// The design file's text (UTF-8 JSON). Item texts are held as Windows-1252
// bytes in the document and written as UTF-8.
std::string FormatDesign(const Document& document, const DesignGuides& guides);
// Reads a design file's text; `fileName` only names the file in a problem.
DesignLoad ParseDesign(std::string_view text, const std::string& fileName);

// Writes through the safe replacement of the script export; on failure
// `error` (when given) gets a one-sentence cause and the file is untouched.
bool SaveDesign(const std::string& path, const Document& document, const DesignGuides& guides,
                std::string* error);
DesignLoad LoadDesign(const std::string& path);
