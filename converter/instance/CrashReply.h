// What an instance says when it crashes after all: the reply that ends its current work with a
// failure, so that the program never waits for an answer that will not come. The page-count
// service also starts its successor, so later files still get their counts.
#pragma once

#include <string>

// Installs the handler for crashes and for exceptions nobody caught.
void InstallCrashReply();

// The reply to send on a crash; empty to send nothing.
void SetCrashReply(const std::string& reply);

// A command line to start on a crash; empty to start nothing.
void SetCrashSuccessor(const std::string& commandLine);
