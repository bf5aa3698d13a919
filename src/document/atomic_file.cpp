#include "document/atomic_file.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace {

std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> sequence{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  std::filesystem::path temporary = target;
  temporary += ".~" + std::to_string(stamp) + "-" + std::to_string(sequence++) + ".tmp";
  return temporary;
}

bool WriteAndClose(std::FILE* file, std::string_view bytes) {
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
#if defined(__unix__) || defined(__APPLE__)
  // A script that reached only the page cache is not safely on disk yet.
  ok = ok && ::fsync(::fileno(file)) == 0;
#endif
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
  const std::filesystem::path target(path);
  const std::filesystem::path temporary = TemporaryBeside(target);
  // "x": never reuse or clobber a file that happens to carry the name.
  std::FILE* file = std::fopen(temporary.string().c_str(), "wbx");
  if (file == nullptr) {
    return false;
  }
  std::error_code error;
  if (!WriteAndClose(file, bytes)) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}
