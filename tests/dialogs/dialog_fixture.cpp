/*
 * Implements the dialog fixture: a picker hook that replays scripted image ids, and a constructor
 * that sets up the document, the frame styles and a font with two extra glyphs. The helpers add
 * image index entries and place items on document pages.
 */
#include "dialog_fixture.h"

#include "data/font_atlas.h"
#include "sample_client/font_writer.h"

PickImage ScriptedPicker::Hook() {
  // The lambda captures this, so the picker must outlive any dialog run with the hook.
  return [this](QWidget* owner, PickerKind kind, DialogContext& context) {
    openings.push_back({kind, context.pickerImageId, owner});
    int32_t answer = -1;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    // The answer is written into the context as well as returned. An exhausted script gives -1 in
    // both.
    context.pickerImageId = answer;
    return answer;
  };
}

DialogFixture::DialogFixture() {
  SetUpDocument(document);
  FillFrameStyles(data);
  ClientFont font = ReadableFont();
  // Glyphs are indexed from character 32, so 0xE9 lands at slot 201 and 0x80 at slot 96.
  font.glyphs[0xE9 - 32] = SolidGlyph(11, 12, hueKeyValue);
  font.glyphs[0x80 - 32] = SolidGlyph(3, 4, hueKeyValue);
  data.fontFile = ByteSource::FromBytes(FontFileWithTextFont(font));
  view.data = &data;
}

void DialogFixture::AddGump(uint32_t id, uint32_t width, uint32_t height) {
  data.gumpIndex[id] = ImageEntry{0, 1, width, height, 0};
}

void DialogFixture::AddArt(uint32_t id, uint32_t width, uint32_t height) {
  data.artIndex[id] = ImageEntry{0, 1, width, height, 0};
}

void DialogFixture::Place(int page, const GumpItem& item) {
  // The page number indexes document.pages directly.
  AppendItem(document.pages[static_cast<std::size_t>(page)], item);
}
