// Font files that hold several faces (TrueType collections, ".ttc"). The system hands over the
// whole collection and, separately, the table directory of the face it chose; the face's number
// in the collection is where that directory stands.
#pragma once

#include <string>

// The number of the face whose table directory (at the offset the collection's header gives)
// starts with `directory`; -1 when none does or the collection cannot be read.
int FaceInCollection(const std::string& collection, const std::string& directory);

// The size of a face's table directory from its first 12 bytes (the header: the number of
// tables at offset 4): the header and 16 bytes for every table; 0 when the header is short.
size_t TableDirectorySize(const std::string& header);
