#pragma once

#include <filesystem>
#include <string>

// A fresh, empty directory under the system's temporary folder, removed
// again when the object goes.
class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(const std::string& tag);
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};
