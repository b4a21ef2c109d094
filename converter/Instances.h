// The two kinds of converter instance the program starts.
#pragma once

#include <string>

// The page-count service: answers the page-count queries that arrive on its slot until the
// program closes the channel. `commandLine` restarts it should it crash.
int RunPageService(int slot, const std::string& commandLine);

// A job instance: does its one command, reports progress and the result on its slot, and ends.
int RunJobInstance(int slot, const std::string& command);
