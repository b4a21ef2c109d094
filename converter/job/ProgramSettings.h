// The program's settings file ("macro.config" in its data folder under the user profile), read
// by the converter for the entries that concern it.
#pragma once

#include <string>

// The value of a key of section "ConfigSys"; empty when the file or the key is missing.
std::string ProgramSetting(const char* key);
