// What a parsed command line asks for, and how a program reports it: the part
// of the conventions of command_line.h that needs no option table, for a
// program that reads its arguments without CLI11 (the browser build's, whose
// arguments come from its page).
#pragma once

#include <string>

namespace platform::cli {

/// What a parsed command line asks for.
struct Outcome {
  bool run = false;  // the arguments are good: go on and do the work
  int exitCode = 0;  // when not running: 0 after --help or --version, 2 after a bad argument
  std::string out;   // for standard output: the help or version text
  std::string err;   // for standard error: the problem and where to read more
};

/// The lines of a bad argument: "PROGRAM: PROBLEM" and where to read more.
std::string ErrorText(const std::string& program, const std::string& problem);

/// Prints the outcome's texts and returns its exit code.
int Report(const Outcome& outcome);

}  // namespace platform::cli
