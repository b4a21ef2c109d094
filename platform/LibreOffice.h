// Where the LibreOffice program is that converts Office files to PDF. The program and the
// converter look for it the same way, in this order: the path the user set in the settings file,
// the install path LibreOffice registers, and its usual folder under the program folders. A
// candidate counts only when the file is there.
#pragma once

#include <string>
#include <vector>

// The settings entries (section "ConfigSys" of the program's settings file): the LibreOffice
// program, its folder or its "program" folder; and the seconds a conversion may take before
// its size is counted in.
constexpr const char* kLibreOfficePathKey = "LibreOfficePath";
constexpr const char* kLibreOfficeTimeLimitKey = "LibreOfficeTimeLimit";

// The paths to try, best first: what the user set (a program, or a folder holding it directly
// or in "program"), then each registered install path (LibreOffice registers its "program"
// folder), then "<folder>\LibreOffice\program\soffice.exe" for each program folder.
std::vector<std::string> LibreOfficeCandidates(const std::string& configured,
                                               const std::vector<std::string>& installPaths,
                                               const std::vector<std::string>& programFolders);

// The first candidate that exists as a file, with what this system tells (registry, program
// folders); empty when LibreOffice is not installed. A configured Unix path ("/usr/bin/soffice")
// names the program of the machine that runs Wine, where there is one.
std::string FindLibreOffice(const std::string& configured);
