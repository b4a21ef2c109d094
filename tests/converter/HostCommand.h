// Programs of the build machine, run from a test under Wine: Wine's drive Z: is the machine's
// root, and Wine starts the machine's own programs, though without a process handle to wait on.
#pragma once

#include <string>

// The build machine's path of a Windows path; empty when there is none (not under Wine).
std::string HostPath(const std::string& path);

// Runs a command line in the build machine's shell and waits up to the time for it to end; its
// exit status, or -1 when it could not be started or did not end in time. A file in `folder`
// (a Windows path) carries the status back.
int RunOnHost(const std::string& command, const std::string& folder, double seconds = 120);

// The build machine's LibreOffice converts a file (`soffice --headless --convert-to <target>`)
// into `folder`, with a profile folder of its own at `profile` (both Windows paths), so that
// runs do not share settings; its exit status as RunOnHost gives it.
int RunSoffice(const std::string& file, const std::string& target, const std::string& folder,
               const std::string& profile, double seconds = 240);
