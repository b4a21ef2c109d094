// The program's two logs: the main log, in the data folder's "log/程序日志", and "RunLog", in
// "log/uilog". Records go into one sub-folder per month, files are limited in size (100 MB and
// 1 MB) and roll over to numbered ones. Program texts are always arguments of a record, never its
// format: a GBK character may end in a brace byte.
#pragma once

#include <spdlog/logger.h>

#include <memory>
#include <string>

// Opens both logs below `dataFolder` (with its trailing backslash), replacing logs opened before.
// False when they could not be made; the program then runs without.
bool StartProgramLogs(const std::string& dataFolder);
// Closes the log files; records written afterwards go nowhere.
void StopProgramLogs();

// Usable at any time and from any thread: before the logs are started and after they are
// stopped they write nothing. The logger stays valid while the caller holds it.
std::shared_ptr<spdlog::logger> MainLog();
std::shared_ptr<spdlog::logger> RunLog();
