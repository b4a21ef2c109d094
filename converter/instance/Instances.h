// The instance stage, the top of the converter: the process itself. Its entry point reads the
// start-up arguments, connects to its slot of the channel, watches the program and installs
// the crash reply; the job instance hands its command to the table of operations (Operations.h),
// which sends it down to the stage that does it; the page-count service counts pages. It uses
// render/, pdf/, office/ and job/, and the channel's client half.
//
// The two kinds of converter instance the program starts.
#pragma once

#include <string>

// The page-count service: answers the page-count queries that arrive on its slot until the
// program closes the channel. `commandLine` restarts it should it crash.
int RunPageService(int slot, const std::string& commandLine);

// A job instance: does its one command, reports progress and the result on its slot, and ends.
int RunJobInstance(int slot, const std::string& command);
