// Names of the files and folders a job writes. Outputs are named after their input and go into
// the output folder the command gives, or beside the input when it gives none. A name that is
// taken gets a number, "report_merged(1).pdf", rather than replacing anyone's file; and a name
// made from an input never leads out of the output folder.
#pragma once

#include <string>

// The input's file name without folder and extension, made safe as a name of its own: no
// separators or characters that file names cannot hold, no device name, not empty, at most
// kMaxStemBytes bytes (cut between characters).
std::string OutputStem(const std::string& inputPath);
constexpr size_t kMaxStemBytes = 80;

// The folder outputs go to, ending in "\": the given folder, or when it is empty (or a lone
// "\") the input's own folder; empty when the input names no folder either.
std::string OutputFolderFor(const std::string& inputPath, const std::string& folder);

// The name to try for the attempt-th time: "<folder><base><extension>" first, then with "(1)",
// "(2)", ... before the extension. The extension includes its dot, or is empty for a folder.
std::string CandidatePath(const std::string& folder, const std::string& base,
                          const std::string& extension, int attempt);
// How many numbered names are tried before a job gives up.
constexpr int kMaxNameAttempts = 1000;
