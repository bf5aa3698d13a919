#pragma once

#include <string>
#include <string_view>

// Why a file could not be written.
enum class FileWriteError {
  kNone,
  kFolderMissing,  // the folder that would hold the file does not exist
  kReadOnly,       // the file is read-only, or not writable by this user
  kNotAFile,       // the name is a folder, or a link to one
  kLinkLoop,       // the name is a link that never reaches a file
  kCannotCreate,   // no new file can be made in the folder
  kWriteFailed,    // the bytes did not all reach the disk (full, quota, ...)
  kCannotReplace,  // the new file could not take the old one's place
};

struct FileWriteResult {
  FileWriteError error = FileWriteError::kNone;
  explicit operator bool() const { return error == FileWriteError::kNone; }
};

// Replaces the file at `path` with exactly `bytes`, or leaves it untouched.
// A link is followed (through any chain) to the file it names, which gets
// the bytes while the links stay links; a link to a missing file creates
// that file. The bytes are written and flushed to a new file in the target's
// own folder, which is renamed over the target only when every step
// succeeded. The replaced file's permission bits carry over; a new file gets
// the usual ones of the user. Read-only files are refused.
FileWriteResult WriteFileReplacing(const std::string& path, std::string_view bytes);

// The checks WriteFileReplacing makes before it writes anything: the folder,
// a read-only or non-file target, a link loop. kNone when none of them
// fails; the writing itself may still fail.
FileWriteError CheckFileReplaceable(const std::string& path);

// One sentence a message can show as the cause.
std::string_view DescribeFileWriteError(FileWriteError error);
