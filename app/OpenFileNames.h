// Reading the result buffer of the classic open-file dialog with multiple selection: the folder,
// then each chosen name, each ended by a zero, the list ended by an empty name; for a single
// choice the buffer holds the full path and the name offset points into it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The full paths of the choice in the dialog's order. `nameOffset` is where the first name
// starts; the folder is what comes before it, at most 259 characters.
std::vector<std::string> SplitOpenFileNames(const char* buffer, size_t size, size_t nameOffset);
