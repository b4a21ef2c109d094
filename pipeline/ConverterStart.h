// Starting the converter program, Tarnel.exe, from the program's own folder: the page-count
// service and every job instance go through here.
#pragma once

#include <string>

constexpr const char* kConverterProgram = "Tarnel.exe";

// Asks the shell to open the converter with the argument string; true when the shell started it.
// Either way the start goes to the program's log.
bool StartConverter(const std::string& arguments);

// The same for a job instance, whose end is watched: its process handle (for the caller to close),
// or null when the shell did not start it.
void* StartWatchedConverter(const std::string& arguments);
