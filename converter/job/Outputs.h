// The files and folders a job writes. Each is created new (a taken name moves on to the next
// numbered one, so nothing is ever replaced) and recorded; a job that fails, is cancelled or
// runs out of time removes what it created, and only a finished job keeps its outputs.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Creates "<folder><base><extension>" or its first free numbered variant and opens it for
// writing; null when no name could be created. `path` receives the name taken.
FILE* CreateOutputFile(const std::string& folder, const std::string& base,
                       const std::string& extension, std::string& path);

// Writes bytes to a new output file as above; empty when it fails.
std::string WriteOutputFile(const std::string& folder, const std::string& base,
                            const std::string& extension, const std::string& bytes);

// Moves a finished file (made elsewhere, by another program) to "<folder><base><extension>" or
// its first free numbered variant; the path taken, or empty when it could not be moved.
std::string MoveIntoOutput(const std::string& source, const std::string& folder,
                           const std::string& base, const std::string& extension);

// Creates a new folder "<folder><base>" or its first free numbered variant; the path taken
// (without a final "\"), or empty when none could be made.
std::string CreateOutputFolder(const std::string& folder, const std::string& base);

// The files created so far and neither kept nor discarded.
std::vector<std::string> CreatedFiles();

// Keeps everything created so far: the job has finished.
void KeepOutputs();

// Removes everything created and not kept. A file still open elsewhere in the process goes
// when it is closed, at the latest when the process ends.
void DiscardOutputs();
