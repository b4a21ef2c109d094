// Files by their ANSI paths, as the program sends them. The paths are turned into UTF-16 here,
// so the libraries behind (which read names as UTF-8) never see them.
#pragma once

#include <cstdio>
#include <string>

// Opens an existing file for reading in binary mode; null when it cannot be opened.
FILE* OpenForReading(const std::string& path);

// Reads a whole file of at most `limit` bytes; false when it is missing, unreadable or larger.
bool ReadSmallFile(const std::string& path, size_t limit, std::string& bytes);

// Reads exactly `size` bytes from the start of a file; false when it cannot.
bool ReadFileInto(const std::string& path, void* bytes, size_t size);

// Size in bytes; -1 when the file cannot be looked at.
long long FileSizeOf(const std::string& path);

// True when the path ends in ".pdf", in any case.
bool HasPdfExtension(const std::string& path);

// True when the path names an existing folder.
bool FolderExists(const std::string& folder);

// Makes a folder and the folders above it that are missing; true when it exists afterwards.
bool MakeFolderTree(const std::string& folder);

// The UTF-8 form of an ANSI text (a password typed in the program, for instance).
std::string AnsiToUtf8(const std::string& text);
