#include "document/atomic_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

const std::string kNewBytes = "line0=nodispose\r\n";
const std::string kOldBytes = "the script written yesterday\r\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every name under `root`, folders included, so a temporary file left
// anywhere or a link turned into a file shows up.
std::set<std::string> Listing(const fs::path& root) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path relative = entry.path().lexically_relative(root);
    names.insert(relative.generic_string() + (entry.is_symlink() ? " -> link" : ""));
  }
  return names;
}

// The permission bits in octal, as a failure should show them.
std::string Mode(const fs::path& path) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o",
                static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask));
  return text;
}
std::string Mode(int mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
  return text;
}

TEST(FileReplacing, WritesANewFileAndReplacesAnOldOne) {
  TemporaryDirectory folder("replace");
  const fs::path target = folder / "gump.ini";
  ASSERT_TRUE(WriteFileReplacing(target.string(), kOldBytes));
  EXPECT_EQ(ReadFile(target), kOldBytes);
  ASSERT_TRUE(WriteFileReplacing(target.string(), kNewBytes));
  EXPECT_EQ(ReadFile(target), kNewBytes);
  EXPECT_EQ(Listing(folder.path()), (std::set<std::string>{"gump.ini"}));
}

// The temporary file must fit the name-length limit wherever the target does.
TEST(FileReplacing, NamesUpToTheLengthLimit) {
  for (const std::size_t length : {std::size_t{250}, std::size_t{255}}) {
    SCOPED_TRACE(length);
    TemporaryDirectory folder("long-name");
    const std::string name = std::string(length - 4, 'g') + ".ini";
    ASSERT_TRUE(WriteFileReplacing((folder / name).string(), kNewBytes));
    EXPECT_EQ(ReadFile(folder / name), kNewBytes);
    EXPECT_EQ(Listing(folder.path()), (std::set<std::string>{name}));
  }
}

// Read-only means nobody may write it; even a user whom the system lets write
// anything must not replace such a file.
TEST(FileReplacing, RefusesAReadOnlyFileAndLeavesItAsItWas) {
  for (const int mode : {0444, 0400}) {
    SCOPED_TRACE(Mode(mode));
    TemporaryDirectory folder("read-only");
    const fs::path target = folder / "gump.ini";
    WriteFile(target, kOldBytes);
    fs::permissions(target, static_cast<fs::perms>(mode));

    EXPECT_EQ(CheckFileReplaceable(target.string()), FileWriteError::kReadOnly);
    EXPECT_EQ(WriteFileReplacing(target.string(), kNewBytes).error, FileWriteError::kReadOnly);

    EXPECT_EQ(ReadFile(target), kOldBytes);
    EXPECT_EQ(Mode(target), Mode(mode));
    EXPECT_EQ(Listing(folder.path()), (std::set<std::string>{"gump.ini"}));
    fs::permissions(target, fs::perms::owner_all);
  }
}

#if defined(__unix__) || defined(__APPLE__)

struct Link {
  const char* path;  // where the link is, inside the test's folder
  const char* to;    // what it holds; relative links start from their own folder
};

// A link to a script is how a user keeps one script in two places; writing
// through it must change the script, not swap the link for a copy.
TEST(FileReplacing, WritesThroughLinksToTheFileTheyName) {
  struct Case {
    const char* name;
    std::vector<const char*> folders;
    std::vector<Link> links;
    const char* existing;  // the linked file before the write, or nullptr
    const char* written;   // where the link leads
  };
  const Case cases[] = {
      {"beside its file", {}, {{"link.ini", "real.ini"}}, "real.ini", "real.ini"},
      {"relative into another folder",
       {"a", "b"},
       {{"a/link.ini", "../b/real.ini"}},
       "b/real.ini",
       "b/real.ini"},
      {"absolute", {"b"}, {{"link.ini", "@/b/real.ini"}}, "b/real.ini", "b/real.ini"},
      {"a chain of links",
       {"b", "c"},
       {{"link.ini", "b/second.ini"}, {"b/second.ini", "../c/real.ini"}},
       "c/real.ini",
       "c/real.ini"},
      {"dangling: its file is created", {"b"}, {{"link.ini", "b/new.ini"}}, nullptr, "b/new.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory folder("links");
    for (const char* name : c.folders) {
      fs::create_directory(folder / name);
    }
    for (const Link& link : c.links) {
      std::string to = link.to;
      if (to.starts_with('@')) {
        to = folder.path().string() + to.substr(1);
      }
      fs::create_symlink(to, folder / link.path);
    }
    if (c.existing != nullptr) {
      WriteFile(folder / c.existing, kOldBytes);
    }
    std::set<std::string> expected = Listing(folder.path());
    expected.insert(c.written);

    ASSERT_TRUE(WriteFileReplacing((folder / c.links.front().path).string(), kNewBytes));

    EXPECT_EQ(ReadFile(folder / c.written), kNewBytes);
    for (const Link& link : c.links) {
      EXPECT_TRUE(fs::is_symlink(folder / link.path)) << link.path;
    }
    EXPECT_EQ(Listing(folder.path()), expected);
  }
}

TEST(FileReplacing, LinksToNothingWritableFailAndStayLinks) {
  struct Case {
    const char* name;
    std::vector<Link> links;
    FileWriteError error;
  };
  const Case cases[] = {
      {"a loop", {{"a.ini", "b.ini"}, {"b.ini", "a.ini"}}, FileWriteError::kLinkLoop},
      {"into a missing folder", {{"a.ini", "missing/gump.ini"}}, FileWriteError::kFolderMissing},
      {"to a folder", {{"a.ini", "."}}, FileWriteError::kNotAFile},
      {"to a read-only file", {{"a.ini", "locked.ini"}}, FileWriteError::kReadOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory folder("bad-links");
    for (const Link& link : c.links) {
      fs::create_symlink(link.to, folder / link.path);
    }
    WriteFile(folder / "locked.ini", kOldBytes);
    fs::permissions(folder / "locked.ini", fs::perms::owner_read);
    const std::set<std::string> before = Listing(folder.path());
    const std::string path = (folder / c.links.front().path).string();

    EXPECT_EQ(CheckFileReplaceable(path), c.error);
    EXPECT_EQ(WriteFileReplacing(path, kNewBytes).error, c.error);

    EXPECT_EQ(Listing(folder.path()), before);
    EXPECT_EQ(ReadFile(folder / "locked.ini"), kOldBytes);
  }
}

// A private script stays private when it is written again; a new one gets
// the mode every new file gets.
TEST(FileReplacing, KeepsTheModeOfTheFileItReplaces) {
  struct Case {
    const char* name;
    int existingMode;  // -1: no file yet
    bool throughLink;
    mode_t umask;
    int expectedMode;
  };
  const Case cases[] = {
      {"private", 0600, false, 022, 0600},
      {"group readable", 0640, false, 022, 0640},
      {"executable, wider than the umask", 0775, false, 077, 0775},
      {"behind a link", 0600, true, 022, 0600},
      {"new file", -1, false, 022, 0644},
      {"new file under a strict umask", -1, false, 077, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory folder("modes");
    const fs::path real = folder / "real.ini";
    if (c.existingMode >= 0) {
      WriteFile(real, kOldBytes);
      fs::permissions(real, static_cast<fs::perms>(c.existingMode));
    }
    fs::path target = real;
    if (c.throughLink) {
      target = folder / "link.ini";
      fs::create_symlink("real.ini", target);
    }

    const mode_t saved = ::umask(c.umask);
    const FileWriteResult written = WriteFileReplacing(target.string(), kNewBytes);
    ::umask(saved);

    ASSERT_EQ(written.error, FileWriteError::kNone);
    EXPECT_EQ(ReadFile(real), kNewBytes);
    EXPECT_EQ(Mode(real), Mode(c.expectedMode));
  }
}

#endif

}  // namespace
