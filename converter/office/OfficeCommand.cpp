/*
 * Builds what is needed to run an office converter on one file. FileUrl turns a path into a file
 * URL, and LibreOfficeArguments uses that form for the user profile. OfficeTimeLimitMs sizes the
 * time allowed to a conversion. HostRunScript combines a program, its arguments and that limit in
 * seconds into one shell line whose results land as files in a folder.
 */
#include "converter/office/OfficeCommand.h"

#include <cstring>

namespace {

constexpr unsigned long kSecondsPerMegabyte = 10;
constexpr unsigned long kMaxSeconds = 3600;
// What `timeout` waits after its signal before it ends the program for good.
constexpr unsigned long kKillAfterSeconds = 5;

bool KeptInUrl(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         (c != 0 && std::strchr("-._~/:", c) != nullptr);
}

}  // namespace

std::string FileUrl(const std::string& utf8Path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  if (utf8Path.empty() || (utf8Path[0] != '/' && utf8Path[0] != '\\')) url += '/';
  for (const char raw : utf8Path) {
    const auto c = static_cast<unsigned char>(raw == '\\' ? '/' : raw);
    if (KeptInUrl(c)) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      // Each byte not kept becomes "%" and two upper-case hex digits, high nibble first. A space
      // (0x20) becomes "%20".
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

std::vector<std::string> LibreOfficeArguments(const std::string& profileUrl,
                                              const std::string& outFolder,
                                              const std::string& input) {
  return {"--headless",   "--norestore",   "--nologo",
          "--nodefault",  "--nolockcheck", "-env:UserInstallation=" + profileUrl,
          "--convert-to", "pdf",           "--outdir",
          outFolder,      input};
}

unsigned long OfficeTimeLimitMs(unsigned long baseSeconds, long long inputBytes) {
  // Whole mebibytes only, so anything under 1048576 bytes adds nothing. A base of 180 with 25 MiB
  // gives 180 + 250 = 430 s, returned as 430000 ms. Anything over 3600 s is capped at 3600000 ms.
  const long long megabytes = inputBytes > 0 ? inputBytes / (1024 * 1024) : 0;
  const long long seconds =
      static_cast<long long>(baseSeconds) + megabytes * static_cast<long long>(kSecondsPerMegabyte);
  return static_cast<unsigned long>(seconds < static_cast<long long>(kMaxSeconds) ? seconds
                                                                                  : kMaxSeconds) *
         1000UL;
}

std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  // A quote closes the quoted text, adds an escaped quote and reopens it, so it's becomes
  // 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string HostRunScript(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& folder, unsigned long seconds) {
  std::string command = "timeout -k " + std::to_string(kKillAfterSeconds) + " " +
                        std::to_string(seconds) + " " + ShellQuoted(program);
  for (const std::string& argument : arguments) command += " " + ShellQuoted(argument);
  const std::string at = ShellQuoted(folder) + "/";
  // `timeout` leads a process group of its own, whose number is that of the background job.
  return command + " >" + at + "output.log 2>&1 & echo $! >" + at + "pid; wait $!; echo $? >" +
         at + "status";
}
