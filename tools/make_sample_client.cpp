// Writes a made-up client data set, so the designer can be run and tried out
// without a game client installed.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "sample_client/sample_client.h"

int main(int argc, char** argv) {
  const bool uop = argc == 3 && std::strcmp(argv[1], "--uop") == 0;
  // An option in the folder's place ("--help", a misspelt "--uop") would
  // otherwise become a folder of that name.
  const bool optionAsFolder = argc >= 2 && argv[argc - 1][0] == '-';
  if ((argc != 2 && !uop) || optionAsFolder) {
    std::fprintf(stderr,
                 "Usage: make_sample_client [--uop] <directory>\n"
                 "  --uop  gumps and art in UOP containers instead of .mul files\n");
    return 2;
  }
  const std::filesystem::path directory = argv[argc - 1];
  const std::vector<SampleClientFile> files = uop ? MakeUopSampleClient() : MakeSampleClient();
  if (const std::optional<std::string> error = WriteClientFiles(directory, files)) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return 1;
  }
  std::size_t total = 0;
  for (const SampleClientFile& file : files) {
    total += file.bytes.size();
  }
  std::printf("Wrote %zu sample client files (%zu bytes) to %s\n", files.size(), total,
              directory.string().c_str());
  return 0;
}
