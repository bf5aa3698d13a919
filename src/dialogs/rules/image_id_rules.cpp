#include "dialogs/rules/image_id_rules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "dialogs/rules/field_rules.h"

namespace {

// The field's number; an empty field reads as 0.
uint64_t ReadIdField(std::string_view fieldText) {
  return static_cast<uint64_t>(ParseFieldNumber(fieldText, false).value_or(0));
}

// Checked before narrowing, so a huge number is no small id by truncation.
const ImageEntry* EntryOf(const ImageIndex& index, uint64_t id) {
  return id < index.size() ? FindImageEntry(index, static_cast<uint32_t>(id)) : nullptr;
}

}  // namespace

uint64_t ImageIdLimit(const ImageIndex& index) {
  // Ids are 32-bit wherever they are kept.
  return std::clamp<uint64_t>(index.size(), kImageSlots,
                              uint64_t{std::numeric_limits<uint32_t>::max()} + 1);
}

ImageIdTyping TypeImageId(std::string_view fieldText, uint32_t hiddenId, uint64_t idLimit) {
  ImageIdTyping typing;
  typing.hiddenId = hiddenId;
  const std::optional<int64_t> number = ParseFieldNumber(fieldText, false);
  if (!number) {
    return typing;
  }
  typing.typedNumber = static_cast<uint64_t>(*number);
  if (static_cast<uint64_t>(*number) < idLimit) {
    typing.hiddenId = static_cast<uint32_t>(*number);
  } else {
    typing.revertField = true;
  }
  return typing;
}

uint32_t StepImageId(uint32_t hiddenId, int32_t step, uint64_t idLimit) {
  const auto limit = static_cast<int64_t>(idLimit);
  const int64_t stepped = (int64_t{hiddenId} + step) % limit;
  return static_cast<uint32_t>(stepped < 0 ? stepped + limit : stepped);
}

ImageSize ShownImageSize(const ImageIndex& index, uint32_t id) {
  if (EntryOf(index, id) == nullptr) {
    return {};
  }
  const std::optional<ImageDimensions> size = FindImageSize(index, id);
  if (!size) {
    return {};
  }
  return {static_cast<int32_t>(size->width), static_cast<int32_t>(size->height)};
}

int32_t PickerPreselection(const ImageIndex& index, std::string_view fieldText) {
  const uint64_t id = ReadIdField(fieldText);
  return EntryOf(index, id) != nullptr ? static_cast<int32_t>(id) : -1;
}

std::optional<uint32_t> ReadExistingImageId(const ImageIndex& index, std::string_view fieldText) {
  const uint64_t id = ReadIdField(fieldText);
  if (EntryOf(index, id) == nullptr) {
    return std::nullopt;
  }
  return static_cast<uint32_t>(id);
}
