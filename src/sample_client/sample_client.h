#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/hues.h"
#include "sample_client/le_bytes.h"
#include "sample_client/unicode_font_writer.h"

// One file of the sample client data set.
struct SampleClientFile {
  std::string name;
  Bytes bytes;
};

// The eight client files (art.mul, artidx.mul, gumpart.mul, gumpidx.mul,
// verdata.mul, fonts.mul, hues.mul, unifont1.mul) in the client's own
// layouts, filled with made-up images: every frame style, the start-up
// sample's images, buttons, checkboxes and radios, backgrounds, the HTML
// frame and scroll bar, land tiles 0 to 40, static items 0x4000 to 0x4027,
// patches in verdata.mul, a readable text font, SampleHueRecords and
// SampleUnicodeGlyphs. The same bytes on every call.
std::vector<SampleClientFile> MakeSampleClient();

// A gump id above 65535 that only the UOP sample set holds: a copy of the
// start-up sample's ornament 60970.
inline constexpr uint32_t kSampleHighGumpId = 69980;

// The same images as UOP containers: gumpartLegacyMUL.uop (version 4, stored
// and zlib entries by turns), artLegacyMUL.uop (version 5, likewise) and
// fonts.mul, hues.mul and unifont1.mul, with verdata.mul's patches already in
// the containers and the gump kSampleHighGumpId besides. No .mul image files,
// no verdata.mul.
std::vector<SampleClientFile> MakeUopSampleClient();

// The records of the sample hues.mul: twelve colour families of eight shades
// each, then eight greys, every one named, so every text hue 0 to 100 has a
// record.
std::vector<HueRecord> SampleHueRecords();

// The glyphs of the sample unifont1.mul: printable ASCII as the readable
// font's letters, a space without ink and a few accented small letters.
std::map<char16_t, UnicodeGlyphPicture> SampleUnicodeGlyphs();

// Writes the files into `directory`, creating it when needed. Nothing on
// success, else a message saying what could not be written.
std::optional<std::string> WriteClientFiles(const std::filesystem::path& directory,
                                            const std::vector<SampleClientFile>& files);
