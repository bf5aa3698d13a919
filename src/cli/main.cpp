// morvane-cli: renders, exports and imports designs without a display.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_app.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return RunCli(arguments, std::cout, std::cerr);
}
