// How the converter has LibreOffice convert one file: its arguments, the file URLs it takes,
// the time a conversion may take, and the host shell's script that runs a program of the
// machine under Wine and reports its end in a file.
#pragma once

#include <string>
#include <vector>

// "file:///" and the path with "/" for "\", every byte outside letters, digits and "-._~/:"
// percent-encoded. The path is UTF-8; a Unix path keeps its leading "/".
std::string FileUrl(const std::string& utf8Path);

// Headless, without restoring documents, with a user profile of its own (so that a LibreOffice
// the user has open is not disturbed), converting `input` to PDF into `outFolder`.
std::vector<std::string> LibreOfficeArguments(const std::string& profileUrl,
                                              const std::string& outFolder,
                                              const std::string& input);

// The time LibreOffice may take: the base, and ten seconds more for every megabyte of input,
// at most an hour.
unsigned long OfficeTimeLimitMs(unsigned long baseSeconds, long long inputBytes);
constexpr unsigned long kDefaultOfficeBaseSeconds = 180;

// A word for the shell, in single quotes.
std::string ShellQuoted(const std::string& word);

// The shell script that runs `program` with its arguments under `timeout` (which ends the
// program with everything it started once the seconds are up), writes the process group's
// number to `<folder>/pid`, its output to `<folder>/output.log` and, when it has ended, its exit
// status to `<folder>/status`. Paths are the machine's own.
std::string HostRunScript(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& folder, unsigned long seconds);
