// Writes a made-up client data set, so the designer can be run and tried out
// without a game client installed.
#include <cstdio>
#include <filesystem>

#include "sample_client/sample_client.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: make_sample_client <directory>\n");
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  const std::vector<SampleClientFile> files = MakeSampleClient();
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
