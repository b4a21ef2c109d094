/*
 * Gives file access by ANSI path: each path goes through WidePath from the ANSI code page to
 * UTF-16 and then to a wide Windows or CRT call. ReadSmallFile sizes a file with FileSizeOf before
 * ReadFileInto opens and reads it. The open, size and folder checks refuse an empty path before
 * converting it.
 */
#include "converter/job/Files.h"

#include <windows.h>

#include <vector>

#include "converter/job/Files_win.h"

// Measures first with a null buffer, then converts into a string of that many UTF-16 units; an
// empty input or a failed measure gives an empty string.
std::wstring WidePath(const std::string& path) {
  if (path.empty()) return std::wstring();
  const int length =
      MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), &wide[0], length);
  return wide;
}

FILE* OpenForReading(const std::string& path) {
  return path.empty() ? nullptr : _wfopen(WidePath(path).c_str(), L"rb");
}

bool ReadSmallFile(const std::string& path, size_t limit, std::string& bytes) {
  const long long size = FileSizeOf(path);
  if (size < 0 || static_cast<unsigned long long>(size) > limit) return false;
  bytes.assign(static_cast<size_t>(size), '\0');
  // An empty file succeeds without being opened; otherwise the read must fill every byte, so a
  // file that shrank after it was sized fails.
  return bytes.empty() || ReadFileInto(path, &bytes[0], bytes.size());
}

bool ReadFileInto(const std::string& path, void* bytes, size_t size) {
  FILE* file = OpenForReading(path);
  if (!file) return false;
  const size_t read = std::fread(bytes, 1, size, file);
  std::fclose(file);
  return read == size;
}

bool HasPdfExtension(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  return extension == ".pdf";
}

long long FileSizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path.empty() || !GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return -1;
  // Joins the two 32-bit halves of the size; a folder gives -1, like a file that cannot be looked
  // at.
  return static_cast<long long>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

bool FolderExists(const std::string& folder) {
  const DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES
                                          : GetFileAttributesW(WidePath(folder).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeFolderTree(const std::string& folder) {
  const std::wstring wide = WidePath(folder);
  if (wide.empty()) return false;
  // Each separator ends one level; the drive or share part fails harmlessly.
  for (size_t pos = 0; pos <= wide.size(); ++pos) {
    if (pos == wide.size() || wide[pos] == L'\\' || wide[pos] == L'/')
      CreateDirectoryW(wide.substr(0, pos).c_str(), nullptr);
  }
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Goes through UTF-16 with the same measure-then-convert steps, so an empty or unconvertible text
// gives an empty string.
std::string AnsiToUtf8(const std::string& text) {
  const std::wstring wide = WidePath(text);
  if (wide.empty()) return std::string();
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0], length,
                      nullptr, nullptr);
  return utf8;
}
