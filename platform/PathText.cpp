/*
 * Splits backslash paths into file name, folder and extension by finding the last separator or dot
 * with FindLastCharOf. A forward slash does not count as a separator.
 */
#include "platform/TextHelpers.h"

#include "platform/CharWalk.h"

std::string FileNameOf(const std::string& path) {
  const size_t slash = FindLastCharOf(path, '\\');
  // A bare name with no backslash gives an empty result.
  return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path, bool keepSeparator) {
  const size_t slash = FindLastCharOf(path, '\\');
  // With no backslash, "a.txt" gives "" when the separator is kept and the whole text otherwise.
  if (slash == std::string::npos) return keepSeparator ? std::string() : path;
  return path.substr(0, keepSeparator ? slash + 1 : slash);
}

std::string ExtensionOf(const std::string& nameOrPath) {
  const size_t dot = FindLastCharOf(nameOrPath, '.');
  // Only the last dot counts, so "x.tar.gz" gives "gz".
  return dot == std::string::npos ? std::string() : nameOrPath.substr(dot + 1);
}
