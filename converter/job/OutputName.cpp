#include "converter/job/OutputName.h"

#include <cctype>
#include <cstring>

#include "platform/CharWalk.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// Characters a file name cannot hold; only ever tested at a character start, so the trail byte
// of a two-byte character stays untouched.
bool IsForbidden(char c) {
  return static_cast<unsigned char>(c) < 0x20 || std::strchr("<>:\"/\\|?*", c) != nullptr;
}

// Names the system reserves for devices, with or without an extension.
bool IsDeviceName(const std::string& name) {
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  std::string upper;
  for (char c : name.substr(0, name.find('.')))
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (!upper.empty() && upper.back() == ' ') upper.pop_back();
  for (const char* device : kDevices)
    if (upper == device) return true;
  return upper.size() == 4 &&
         (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) && upper[3] >= '0' &&
         upper[3] <= '9';
}

// Offset just past the last separator that starts a character; 0 when there is none.
size_t NameStart(const std::string& path) {
  size_t start = 0;
  for (size_t pos = 0; pos < path.size(); pos += CharLengthAt(path, pos))
    if (IsSeparator(path[pos])) start = pos + 1;
  return start;
}

bool EndsWithSlash(const std::string& text) {
  bool slash = false;
  for (size_t pos = 0; pos < text.size(); pos += CharLengthAt(text, pos))
    slash = text[pos] == '\\' || text[pos] == '/';
  return slash;
}

}  // namespace

std::string OutputStem(const std::string& inputPath) {
  const std::string name = inputPath.substr(NameStart(inputPath));
  const size_t dot = FindLastCharOf(name, '.');
  const std::string base = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  std::string stem;
  for (size_t pos = 0; pos < base.size();) {
    const size_t length = CharLengthAt(base, pos);
    if (stem.size() + length > kMaxStemBytes) break;
    if (length == 1 && IsForbidden(base[pos])) {
      stem += '_';
    } else {
      stem.append(base, pos, length);
    }
    pos += length;
  }
  // The system drops trailing dots and blanks, which would merge names or leave ".." behind.
  while (!stem.empty() && (stem.back() == '.' || stem.back() == ' ')) stem.pop_back();
  if (stem.empty()) return "output";
  if (IsDeviceName(stem)) return "_" + stem;
  return stem;
}

std::string OutputFolderFor(const std::string& inputPath, const std::string& folder) {
  if (folder.empty() || folder == "\\") return inputPath.substr(0, NameStart(inputPath));
  return EndsWithSlash(folder) ? folder : folder + "\\";
}

std::string CandidatePath(const std::string& folder, const std::string& base,
                          const std::string& extension, int attempt) {
  if (attempt == 0) return folder + base + extension;
  return folder + base + "(" + std::to_string(attempt) + ")" + extension;
}
