#pragma once

#include <cstddef>
#include <functional>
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
  // "line N: text" with N the line of the file counted from 1, for one
  // message after the rest has loaded. Only the first kMaxListedSkippedLines
  // are listed; skippedLineCount counts them all.
  std::vector<std::string> skippedLines;
  std::size_t skippedLineCount = 0;
};

inline constexpr std::size_t kMaxListedSkippedLines = 100;
// Far beyond any real script; a larger file is refused before it is read.
inline constexpr std::size_t kMaxGumpScriptBytes = std::size_t{64} << 20;

// The size a text item shows its text at (the client's font, hue 0).
using TextSizeLookup = std::function<ImageSize(const std::string& text)>;

// Every command line comes back as its item (gumppic with or without its
// hue, resizepic, tilepic, tilepichue, text of both forms, both button forms,
// gumppictiled, checkertrans, checkbox, radio, textentry, textentrylimited,
// htmlgump, xmfhtmlgump, xmfhtmlgumpcolor) or sets where the next items go
// (page) and how (group: the group of the radios after it on its page;
// tooltip: the tooltip of the item the line before made). Image sizes come
// from the lookups; push-button identifiers are made as for a new button,
// the code kept. Exporting the result again gives the same bytes as the
// script read. Texts keep the 8-bit bytes of the file. Without `textSize` a
// plain text item is 0 x 0 until its dialog measures it.
ScriptImport ParseGumpScript(std::string_view bytes, const std::string& fileName,
                             const ImageSizeLookup& gumpSize, const ImageSizeLookup& artSize,
                             const TextSizeLookup& textSize = {});
ScriptImport LoadGumpScript(const std::string& path, const ImageSizeLookup& gumpSize,
                            const ImageSizeLookup& artSize, const TextSizeLookup& textSize = {});
