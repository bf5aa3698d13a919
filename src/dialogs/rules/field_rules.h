#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reading the numeric fields of the dialogs and stepping their spins. The
// fields take digit keys only, yet X and Y may show a negative number put
// there by the item or by a spin. Typed values are never clamped to a spin's
// range: 40000 typed into X is 40000.

// The number a field holds: digits only, with one leading '-' where
// `allowSign`. Nothing for an empty field or any other text. Numbers beyond
// the 64-bit range saturate, so they stay larger than anything a field stores.
std::optional<int64_t> ParseFieldNumber(std::string_view text, bool allowSign);

// X and Y: signed. An empty field, or one holding no number a 32-bit signed
// value can take, reads as 0.
int32_t ReadSignedField(std::string_view text);

// Width and Height: unsigned. An empty field, or one holding no number a
// size can take (0 to 2147483647, the item keeps sizes as non-negative
// 32-bit values), reads as 0.
int32_t ReadSizeField(std::string_view text);

// Button codes: unsigned 32-bit. An empty field, or one holding no number
// from 0 to 4294967295, reads as 0.
uint32_t ReadUnsignedField(std::string_view text);

// The inclusive range a spin steps through; stepping past one end lands on
// the other.
struct SpinRange {
  int32_t low = 0;
  int32_t high = 0;
};

inline constexpr SpinRange kCoordinateSpinRange{-32767, 32767};  // X, Y
inline constexpr SpinRange kSizeSpinRange{0, 32767};             // Width, Height
inline constexpr SpinRange kResizeSizeSpinRange{20, 32767};      // Width, Height of frames
inline constexpr SpinRange kHueSpinRange{0, 100};
inline constexpr SpinRange kButtonCodeSpinRange{0, 32767};

// Where a spin that writes into its field starts its next step from: the
// field's number when it lies in the range, otherwise the spin's last
// position (the value it last wrote or read).
int32_t SpinPosition(std::string_view fieldText, SpinRange range, int32_t lastPosition);

// The value one step leads to. A step may be larger than 1 (the widget
// accelerates while an arrow is held); it wraps around the range, so up from
// 32767 in X gives -32767. A position outside the range is first brought
// into it the same way.
int32_t SpinStep(int32_t position, int32_t step, SpinRange range);
