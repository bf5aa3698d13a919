/*
 * Tests SaveNameRefusal on real files in a temporary folder: it refuses only a read-only existing
 * file, or a path whose parent folder is missing or is a plain file, and passes new names,
 * writable files and folders.
 */
#include "dialogs/rules/save_name_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

TEST(SaveNameRules, RefusesAMissingFolderAndAReadOnlyFileOnly) {
  TemporaryDirectory folder("save-name");
  std::ofstream(folder / "writable.ini") << "x";
  std::ofstream(folder / "locked.ini") << "x";
  // Leaving no write bit makes locked.ini read-only for the check.
  fs::permissions(folder / "locked.ini", fs::perms::owner_read | fs::perms::group_read);
  fs::create_directory(folder / "sub");
  std::ofstream(folder / "plain-file") << "x";

  struct Case {
    const char* name;
    FileWriteError refusal;
  };
  // A parent that is an ordinary file is refused as a missing folder.
  const Case cases[] = {
      {"new.ini", FileWriteError::kNone},
      {"writable.ini", FileWriteError::kNone},
      {"sub/new.ini", FileWriteError::kNone},
      {"sub", FileWriteError::kNone},  // the dialog opens a folder instead
      {"locked.ini", FileWriteError::kReadOnly},
      {"missing/new.ini", FileWriteError::kFolderMissing},
      {"plain-file/new.ini", FileWriteError::kFolderMissing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveNameRefusal((folder / c.name).string()), c.refusal) << c.name;
  }
}

}  // namespace
