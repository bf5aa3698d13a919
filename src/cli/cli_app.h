#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Exit statuses of morvane-cli.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the work failed: a file missing, unreadable, invalid
inline constexpr int kExitUsage = 2;    // the command line itself is wrong

// Runs one command line (the arguments after the program's name): output on
// `out`, each error one line on `err` naming the file and the cause. Returns
// the exit status. Nothing is written to a file when the command fails.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
