// Writing a compound file (the container of the older Office formats) that holds one stream
// below its root, as an Excel 97-2003 workbook holds its "Workbook" stream.
#pragma once

#include <cstdio>
#include <string>

// Writes the whole compound file into the open file; false when it cannot be written. A stream
// shorter than 4096 bytes is padded with zeros to that size, so that it lives in regular
// sectors rather than the mini stream.
[[nodiscard]] bool WriteCompoundFile(FILE* file, const std::string& streamName, std::string stream);
