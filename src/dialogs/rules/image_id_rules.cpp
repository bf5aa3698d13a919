/*
 * Reads the image id fields against an image index, treating ids at or past kImageIdLimit as
 * having no image. TypeImageId keeps a hidden copy of the id in step with the typing, StepImageId
 * wraps that copy within 0 to kImageIdLimit - 1, and the lookups give the shown size, the picker's
 * preselection and the id OK accepts.
 */
#include "dialogs/rules/image_id_rules.h"

#include "dialogs/rules/field_rules.h"

namespace {

// The field's number; an empty field reads as 0.
uint64_t ReadIdField(std::string_view fieldText) {
  // Non-digit text also reads as 0, so such a field is looked up as id 0.
  return static_cast<uint64_t>(ParseFieldNumber(fieldText, false).value_or(0));
}

const ImageEntry* EntryOf(const ImageIndex& index, uint64_t id) {
  // Ids at or past the limit are rejected before narrowing, so a large number cannot wrap onto a
  // real entry.
  return id < kImageIdLimit ? FindImageEntry(index, static_cast<uint32_t>(id)) : nullptr;
}

}  // namespace

ImageIdTyping TypeImageId(std::string_view fieldText, uint32_t hiddenId) {
  ImageIdTyping typing;
  typing.hiddenId = hiddenId;
  const std::optional<int64_t> number = ParseFieldNumber(fieldText, false);
  // Empty or non-digit text keeps the hidden id and leaves typedNumber at its default.
  if (!number) {
    return typing;
  }
  typing.typedNumber = static_cast<uint64_t>(*number);
  if (*number < kImageIdLimit) {
    typing.hiddenId = static_cast<uint32_t>(*number);
  } else {
    // A number at or past the limit keeps the old hidden id and asks for the field to be put back.
    typing.revertField = true;
  }
  return typing;
}

uint32_t StepImageId(uint32_t hiddenId, int32_t step) {
  // Wraps both ways: 0 stepped by -1 gives kImageIdLimit - 1.
  const int64_t stepped = (int64_t{hiddenId} + step) % kImageIdLimit;
  return static_cast<uint32_t>(stepped < 0 ? stepped + kImageIdLimit : stepped);
}

ImageSize ShownImageSize(const ImageIndex& index, uint32_t id) {
  if (EntryOf(index, id) == nullptr) {
    return {};
  }
  // An id with an entry but no size still shows 0 x 0.
  const std::optional<ImageDimensions> size = FindImageSize(index, id);
  if (!size) {
    return {};
  }
  return {static_cast<int32_t>(size->width), static_cast<int32_t>(size->height)};
}

int32_t PickerPreselection(const ImageIndex& index, std::string_view fieldText) {
  const uint64_t id = ReadIdField(fieldText);
  // -1 marks "nothing to preselect", for a missing entry and for any id the field cannot name.
  return EntryOf(index, id) != nullptr ? static_cast<int32_t>(id) : -1;
}

std::optional<uint32_t> ReadExistingImageId(const ImageIndex& index, std::string_view fieldText) {
  const uint64_t id = ReadIdField(fieldText);
  if (EntryOf(index, id) == nullptr) {
    return std::nullopt;
  }
  return static_cast<uint32_t>(id);
}
