#include "document/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>
#define MORVANE_POSIX_FILES 1
#endif

namespace {

namespace fs = std::filesystem;

// The system's own limit on links followed in one lookup (Linux and the
// BSDs use 32 to 40); a longer chain is as good as a loop.
constexpr int kMaxLinks = 40;

// Tries of fresh temporary names before giving up on the folder.
constexpr int kNameTries = 64;

struct Target {
  fs::path path;  // the file that gets the bytes, with every link followed
  fs::file_status status;
  FileWriteError error = FileWriteError::kNone;
};

// Follows the links the name itself is made of. Links among its folders
// need no following: the system resolves those whenever the path is used,
// and the temporary file goes into the same folder all the same.
Target Resolve(const fs::path& path) {
  Target target{path, {}, FileWriteError::kNone};
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    std::error_code error;
    target.status = fs::symlink_status(target.path, error);
    if (target.status.type() != fs::file_type::symlink) {
      return target;
    }
    const fs::path to = fs::read_symlink(target.path, error);
    if (error) {
      target.error = FileWriteError::kCannotCreate;
      return target;
    }
    target.path = to.is_absolute() ? to : target.path.parent_path() / to;
  }
  target.error = FileWriteError::kLinkLoop;
  return target;
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Read-only is the file's own bits first, so that a user whom the system
// lets write anything still keeps off a file marked so; then whether this
// user may write it at all.
bool IsReadOnly(const fs::path& file, fs::perms permissions) {
  constexpr fs::perms kWriteBits =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if ((permissions & kWriteBits) == fs::perms::none) {
    return true;
  }
#if defined(MORVANE_POSIX_FILES)
  if (::access(file.c_str(), W_OK) != 0) {
    return errno == EACCES || errno == EROFS;
  }
#else
  (void)file;
#endif
  return false;
}

FileWriteError Check(const Target& target) {
  if (target.error != FileWriteError::kNone) {
    return target.error;
  }
  if (!target.path.has_filename()) {
    return FileWriteError::kNotAFile;
  }
  std::error_code error;
  if (!fs::is_directory(FolderOf(target.path), error)) {
    return FileWriteError::kFolderMissing;
  }
  switch (target.status.type()) {
    case fs::file_type::directory:
      return FileWriteError::kNotAFile;
    case fs::file_type::not_found:
    case fs::file_type::none:  // not knowable here; opening will tell
      return FileWriteError::kNone;
    default:
      return IsReadOnly(target.path, target.status.permissions()) ? FileWriteError::kReadOnly
                                                                  : FileWriteError::kNone;
  }
}

// A short name of fixed length: a suffix on the target's name would push a
// name near the length limit over it.
fs::path TemporaryName(const fs::path& folder) {
  static std::atomic<uint64_t> sequence{0};
  uint64_t mixed =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) +
      0x9E3779B97F4A7C15ULL * ++sequence;
#if defined(MORVANE_POSIX_FILES)
  mixed += static_cast<uint64_t>(::getpid()) << 32;
#endif
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
  mixed ^= mixed >> 31;
  char name[16];
  std::snprintf(name, sizeof name, ".~mv%08x", static_cast<unsigned>(mixed & 0xFFFFFFFFU));
  return folder / name;
}

bool WriteAndClose(std::FILE* file, std::string_view bytes) {
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
#if defined(MORVANE_POSIX_FILES)
  // A script that reached only the page cache is not safely on disk yet.
  ok = ok && ::fsync(::fileno(file)) == 0;
#endif
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

}  // namespace

FileWriteError CheckFileReplaceable(const std::string& path) {
  return Check(Resolve(fs::path(path)));
}

FileWriteResult WriteFileReplacing(const std::string& path, std::string_view bytes) {
  const Target target = Resolve(fs::path(path));
  if (const FileWriteError problem = Check(target); problem != FileWriteError::kNone) {
    return {problem};
  }
  const fs::path folder = FolderOf(target.path);
  fs::path temporary;
  std::FILE* file = nullptr;
  for (int tries = 0; tries < kNameTries && file == nullptr; ++tries) {
    temporary = TemporaryName(folder);
    // "x": never reuse or clobber a file that happens to carry the name.
    errno = 0;
    file = std::fopen(temporary.string().c_str(), "wbx");
    if (file == nullptr && errno != EEXIST) {
      break;
    }
  }
  if (file == nullptr) {
    return {FileWriteError::kCannotCreate};
  }
  std::error_code error;
#if defined(MORVANE_POSIX_FILES)
  // The new file is made with the user's usual mode; one it replaces may have
  // been kept private on purpose.
  if (target.status.type() == fs::file_type::regular &&
      ::fchmod(::fileno(file),
               static_cast<mode_t>(target.status.permissions() & fs::perms::mask)) != 0) {
    std::fclose(file);
    fs::remove(temporary, error);
    return {FileWriteError::kCannotCreate};
  }
#endif
  if (!WriteAndClose(file, bytes)) {
    fs::remove(temporary, error);
    return {FileWriteError::kWriteFailed};
  }
  fs::rename(temporary, target.path, error);
  if (error) {
    fs::remove(temporary, error);
    return {FileWriteError::kCannotReplace};
  }
  return {};
}

std::string_view DescribeFileWriteError(FileWriteError error) {
  switch (error) {
    case FileWriteError::kNone:
      return "The file was written.";
    case FileWriteError::kFolderMissing:
      return "The folder does not exist.";
    case FileWriteError::kReadOnly:
      return "The file is read-only.";
    case FileWriteError::kNotAFile:
      return "The name belongs to a folder.";
    case FileWriteError::kLinkLoop:
      return "The name is a link that never leads to a file.";
    case FileWriteError::kCannotCreate:
      return "No file can be created in the folder.";
    case FileWriteError::kWriteFailed:
      return "Not all of the file could be written; the disk may be full.";
    case FileWriteError::kCannotReplace:
      return "The new file could not take the place of the old one.";
  }
  return "The file could not be written.";
}
