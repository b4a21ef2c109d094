/*
 * Builds the ordered, duplicate-free list of soffice.exe paths to try, from the configured path,
 * the registered install folders and the program folders. Nothing here checks the disk.
 */
#include "platform/LibreOffice.h"

#include <algorithm>

namespace {

constexpr const char* kProgramName = "soffice.exe";

// Empty for an empty folder, so an unset setting or a missing registry value adds nothing. "C:\LO"
// and "C:\LO\" with "soffice.exe" both give "C:\LO\soffice.exe".
std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return std::string();
  const char last = folder.back();
  return last == '\\' || last == '/' ? folder + name : folder + "\\" + name;
}

// Skips empty paths and paths already listed, so each path keeps its first, best position.
void Add(std::vector<std::string>& list, const std::string& path) {
  if (!path.empty() && std::find(list.begin(), list.end(), path) == list.end())
    list.push_back(path);
}

}  // namespace

std::vector<std::string> LibreOfficeCandidates(const std::string& configured,
                                               const std::vector<std::string>& installPaths,
                                               const std::vector<std::string>& programFolders) {
  std::vector<std::string> candidates;
  // The configured value is tried as it stands first, in case it already names the program.
  Add(candidates, configured);
  Add(candidates, Joined(configured, kProgramName));
  Add(candidates, Joined(configured, std::string("program\\") + kProgramName));
  for (const std::string& folder : installPaths) {
    Add(candidates, Joined(folder, kProgramName));
    Add(candidates, Joined(folder, std::string("program\\") + kProgramName));
  }
  for (const std::string& folder : programFolders)
    Add(candidates, Joined(folder, std::string("LibreOffice\\program\\") + kProgramName));
  return candidates;
}
