#include "platform/ProgramLog.h"

#include <windows.h>

#include <spdlog/sinks/null_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <memory>
#include <mutex>
#include <vector>

#include "platform/MonthlyFileSink.h"

namespace {

constexpr const char* kMainFolder = "log/程序日志";
constexpr const char* kRunFolder = "log/uilog";
constexpr std::size_t kMegabyte = 1024 * 1024;
constexpr std::size_t kMainFileLimit = 100 * kMegabyte;
constexpr std::size_t kRunFileLimit = 1 * kMegabyte;
// Level, time and text; no source location.
constexpr const char* kPattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] %v";
// The program's own texts are GBK bytes, whatever code page the system runs with.
constexpr UINT kProgramCodePage = 936;

std::mutex g_lock;
std::shared_ptr<spdlog::logger> g_main;
std::shared_ptr<spdlog::logger> g_run;

std::shared_ptr<spdlog::logger> Silent(const char* name) {
  return std::make_shared<spdlog::logger>(name, std::make_shared<spdlog::sinks::null_sink_mt>());
}

std::wstring Wide(const std::string& text, UINT codePage) {
  if (text.empty()) return std::wstring();
  const int units = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(units > 0 ? units : 0), L'\0');
  if (units > 0) MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &wide[0], units);
  return wide;
}

// The data folder comes from the system in its ANSI code page; the folder names are the
// program's own.
std::shared_ptr<spdlog::logger> OpenLog(const char* name, const std::string& dataFolder, const char* folder,
                                        std::size_t limit) {
  std::vector<spdlog::sink_ptr> sinks;
  // Records are echoed where there is a console to show them. A program without one may still
  // hold a stale standard-output handle, whose number a log file can take over later.
  if (GetConsoleWindow()) sinks.push_back(std::make_shared<spdlog::sinks::stdout_color_sink_mt>());
  sinks.push_back(std::make_shared<MonthlyFileSink<std::mutex>>(
      Wide(dataFolder, CP_ACP) + Wide(folder, kProgramCodePage), Wide(std::string(name) + ".log", CP_ACP), limit));
  auto logger = std::make_shared<spdlog::logger>(name, sinks.begin(), sinks.end());
  logger->set_level(spdlog::level::debug);
  logger->set_pattern(kPattern);
  // The records are few and matter most right before a crash: each one reaches the file at once.
  logger->flush_on(spdlog::level::debug);
  return logger;
}

}  // namespace

bool StartProgramLogs(const std::string& dataFolder) {
  try {
    auto main = OpenLog("Morvane", dataFolder, kMainFolder, kMainFileLimit);
    auto run = OpenLog("RunLog", dataFolder, kRunFolder, kRunFileLimit);
    std::lock_guard<std::mutex> hold(g_lock);
    g_main = std::move(main);
    g_run = std::move(run);
    return true;
  } catch (const spdlog::spdlog_ex&) {
    return false;
  }
}

void StopProgramLogs() {
  std::lock_guard<std::mutex> hold(g_lock);
  g_main = Silent("Morvane");
  g_run = Silent("RunLog");
}

std::shared_ptr<spdlog::logger> MainLog() {
  std::lock_guard<std::mutex> hold(g_lock);
  if (!g_main) g_main = Silent("Morvane");
  return g_main;
}

std::shared_ptr<spdlog::logger> RunLog() {
  std::lock_guard<std::mutex> hold(g_lock);
  if (!g_run) g_run = Silent("RunLog");
  return g_run;
}
