// The UTF-16 form of an ANSI path, for the wide file functions.
#pragma once

#include <string>

std::wstring WidePath(const std::string& path);
