// What an instance of the converter was started for, read from its command line. The program
// receives one argument string without quoting: a slot number, one space, and then either
// "page_num" (the page-count service) or a whole conversion command, spaces and all.
#pragma once

#include <string>

struct Startup {
  enum Mode { kInvalid, kPageService, kJob };
  Mode mode = kInvalid;
  int slot = -1;
  std::string command;  // the job's command, exactly as received
};

// The arguments of a whole command line: what follows the program path (quoted or not) and
// the blanks after it.
std::string ArgumentsOf(const std::string& commandLine);

// Reads "<slot> page_num" or "<slot> <command>"; slots are 0 to 59, the channel's range.
Startup ParseStartup(const std::string& arguments);
