/*
 * Parses digit-only field text into 64-bit numbers that saturate instead of overflowing, then
 * narrows them to the range each kind of field stores, reading anything outside it as 0. The spin
 * helpers choose where a step starts, the field's number or the last position, and wrap steps
 * around an inclusive range in 64-bit arithmetic, so the int32 ends of a range never overflow.
 */
#include "dialogs/rules/field_rules.h"

#include <algorithm>
#include <limits>

namespace {

// Far above any stored value, and far enough below the 64-bit limit that
// one more digit cannot overflow.
constexpr int64_t kSaturated = int64_t{1} << 59;

// Unparsable text and numbers outside low..high both give 0, so a caller cannot tell them from a
// typed 0; "-5" with allowSign false fails to parse and reads as 0.
int32_t ReadInRange(std::string_view text, bool allowSign, int64_t low, int64_t high) {
  const std::optional<int64_t> number = ParseFieldNumber(text, allowSign);
  if (!number || *number < low || *number > high) {
    return 0;
  }
  return static_cast<int32_t>(*number);
}

}  // namespace

std::optional<int64_t> ParseFieldNumber(std::string_view text, bool allowSign) {
  bool negative = false;
  if (allowSign && !text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty()) {
    return std::nullopt;
  }
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    // Once value reaches 2^59 it stays there: 10 * 2^59 + 9 is still below 2^63, so the multiply
    // cannot overflow on the next digit.
    value = std::min(value * 10 + (c - '0'), kSaturated);
  }
  // A lone "-" has already failed as empty text; "-0" gives 0.
  return negative ? -value : value;
}

int32_t ReadSignedField(std::string_view text) {
  return ReadInRange(text, true, std::numeric_limits<int32_t>::min(),
                     std::numeric_limits<int32_t>::max());
}

int32_t ReadSizeField(std::string_view text) {
  return ReadInRange(text, false, 0, std::numeric_limits<int32_t>::max());
}

uint32_t ReadUnsignedField(std::string_view text) {
  const std::optional<int64_t> number = ParseFieldNumber(text, false);
  if (!number || *number > std::numeric_limits<uint32_t>::max()) {
    return 0;
  }
  return static_cast<uint32_t>(*number);
}

int32_t SpinPosition(std::string_view fieldText, SpinRange range, int32_t lastPosition) {
  // A sign is read only when the range reaches below zero, so "-5" in the hue spin counts as no
  // number and the last position is used.
  const std::optional<int64_t> number = ParseFieldNumber(fieldText, range.low < 0);
  if (number && *number >= range.low && *number <= range.high) {
    return static_cast<int32_t>(*number);
  }
  return lastPosition;
}

int32_t SpinStep(int32_t position, int32_t step, SpinRange range) {
  // Computed in 64 bits: the coordinate range -32767..32767 gives 65535. A reversed range gives
  // span 0 or less and always answers low.
  const int64_t span = int64_t{range.high} - range.low + 1;
  if (span <= 0) {
    return range.low;
  }
  // Up from 32767 by 1: (32767 + 32767 + 1) % 65535 = 0, giving -32767. Down from -32767 by 1: -1
  // % 65535 is -1 in C++, raised to 65534, giving 32767.
  int64_t offset = (int64_t{position} - range.low + step) % span;
  if (offset < 0) {
    offset += span;
  }
  return static_cast<int32_t>(range.low + offset);
}
