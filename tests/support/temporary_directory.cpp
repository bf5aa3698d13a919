/*
 * Creates a uniquely named directory under the system's temporary folder and removes it with its
 * contents on destruction. The name comes from a tag, the process id, a steady-clock count and an
 * atomic counter.
 */
#include "support/temporary_directory.h"

#include <atomic>
#include <chrono>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

TemporaryDirectory::TemporaryDirectory(const std::string& tag) {
  static std::atomic<unsigned> sequence{0};
  long process = 0;
#if defined(__unix__) || defined(__APPLE__)
  process = static_cast<long>(::getpid());
#endif
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  path_ = std::filesystem::temp_directory_path() /
          ("morvane-" + tag + "-" + std::to_string(process) + "-" + std::to_string(stamp) + "-" +
           std::to_string(sequence++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code error;
  // Removal errors are kept in error so that the destructor never throws.
  std::filesystem::remove_all(path_, error);
}
