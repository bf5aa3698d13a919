#pragma once

#include <string>
#include <string_view>

// Replaces the file at `path` with exactly `bytes`, or leaves it untouched.
// The bytes are written and flushed to a new file in the same directory,
// which is renamed over the target only when every step succeeded.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);
