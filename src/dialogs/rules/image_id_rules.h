#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "data/client_data.h"
#include "document/document.h"

// Rules of the image id entry shared by the image and button dialogs: a
// visible id field, a hidden copy holding the last valid id, a spin whose
// own position is never used, and a ">>" button opening the picker.

// The ids an id entry takes are those below this: every slot of the index,
// which holds 65,536 or, on newer clients, as many as the files give.
uint64_t ImageIdLimit(const ImageIndex& index);

// What a change of the id field's text does.
struct ImageIdTyping {
  // The hidden copy after the change.
  uint32_t hiddenId = 0;
  // The field must be set back to show `hiddenId` (a number at or above the
  // limit was typed). Setting it back is not itself a typing.
  bool revertField = false;
  // The number just typed, for the frame style list to follow; nothing when
  // the text is no number, in which case nothing changes at all.
  std::optional<uint64_t> typedNumber;
};
ImageIdTyping TypeImageId(std::string_view fieldText, uint32_t hiddenId, uint64_t idLimit);

// One spin step: the hidden copy plus the step, modulo the limit, whether or
// not an image has that id. The field and the hidden copy both show it.
uint32_t StepImageId(uint32_t hiddenId, int32_t step, uint64_t idLimit);

// The size Width and Height show for an id: the image's size, or 0 x 0 when
// it has none.
ImageSize ShownImageSize(const ImageIndex& index, uint32_t id);

// ">>": the id the picker preselects, the field's number when that image
// exists in the index, else -1.
int32_t PickerPreselection(const ImageIndex& index, std::string_view fieldText);

// OK: the field read as an unsigned number (empty reads as 0) when that
// image exists in the index; nothing otherwise.
std::optional<uint32_t> ReadExistingImageId(const ImageIndex& index, std::string_view fieldText);
