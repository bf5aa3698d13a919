#include "dialogs/rules/save_name_rules.h"

FileWriteError SaveNameRefusal(const std::string& path) {
  // A folder or a link loop is left alone: the dialog opens folders itself,
  // and the writing reports the rest.
  const FileWriteError problem = CheckFileReplaceable(path);
  return problem == FileWriteError::kFolderMissing || problem == FileWriteError::kReadOnly
             ? problem
             : FileWriteError::kNone;
}

std::string SaveNameRefusalText(std::string_view shownName, FileWriteError refusal) {
  std::string text(shownName);
  text += '\n';
  text += DescribeFileWriteError(refusal);
  text += refusal == FileWriteError::kFolderMissing ? "\nCheck the name and try again."
                                                    : "\nTry again with another name.";
  return text;
}
