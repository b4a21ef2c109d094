/*
 * Tests crash handling in two layers. The first layer is the plain helpers: the dump file name,
 * splitting the module path, the report text and the minidump callback. The second runs
 * platform_probe end to end: it is copied into a temporary folder and started in crash mode, and a
 * worker thread there faults. The test then checks the process exit code, the minidump written
 * under the folder's dump subfolder, and the hook file in which the probe records the dump path
 * and the report. Both end-to-end tests depend on CopyProbeTo running before RunCrashingProbe.
 */
#include "platform/CrashHandler_win.h"

#include <windows.h>
#include <dbghelp.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/CrashDumpCallback_win.h"
#include "platform/CrashReport.h"
#include "platform/ProgramIdentity.h"
#include "tests/support/TempFolder.h"
#include "platform/TextFormat.h"

namespace {

// Read as a signed 32-bit number, 0xC0000005 is -1073741819, which is how the report prints it.
const DWORD kAccessViolation = 0xC0000005;

TEST(CrashReport, FileNameAndModulePath) {
  // The name has the form "\exception_<process>_<thread>.dmp". Its leading backslash lets it be
  // appended straight to a folder.
  EXPECT_EQ(CrashDumpFileName(4312, 9876), "\\exception_4312_9876.dmp");

  // The path is split at the last slash of either kind. A path with no slash gives an empty folder
  // and an empty name.
  const struct { const char* path; const char* folder; const char* name; } cases[] = {
      {"C:\\Tools\\Morvane.exe", "C:\\Tools", "Morvane.exe"},
      {"C:/Tools/Morvane.exe", "C:/Tools", "Morvane.exe"},
      {"C:\\a/b\\Morvane.exe", "C:\\a/b", "Morvane.exe"},
      {"Morvane.exe", "", ""},
  };
  for (const auto& c : cases) {
    const ModulePathParts parts = SplitModulePath(c.path);
    EXPECT_EQ(parts.folder, c.folder) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
  }
}

TEST(CrashReport, ReportShowsSignedNumbersAndIsCut) {
  CrashFacts facts;
  facts.exeName = "Morvane.exe";
  facts.threadId = 9876;
  facts.code = kAccessViolation;
  facts.address = 0x401000;
  facts.parameterCount = 2;
  facts.dumpPath = "C:\\Tools\\dump\\exception_4312_9876.dmp";
  // The code is printed signed and the address in decimal: 0x401000 is 4198400. Lines are joined
  // with CRLF.
  EXPECT_EQ(FormatCrashReport(facts),
            "Morvane.exe发生未知错误，错误信息：\r\n    Thread ID:9876\r\n"
            "    ExceptionCode:-1073741819\r\n    ExceptionFlags:0\r\n"
            "    ExceptionAddress:4198400\r\n    NumberParameters:2\r\n"
            "    错误报告路径:C:\\Tools\\dump\\exception_4312_9876.dmp");

  // A 600-character dump path would push the report past its limit, so the text is cut to 511
  // bytes.
  facts.dumpPath = "C:\\" + std::string(600, 'd');
  EXPECT_EQ(FormatCrashReport(facts).size(), 511u);
}

TEST(CrashDumpCallback, KeepsDataSectionsOfNtdllOnly) {
  MINIDUMP_CALLBACK_OUTPUT output = {};
  // A null input or a null output makes the callback return FALSE.
  EXPECT_FALSE(CrashDumpCallback(nullptr, nullptr, &output));

  MINIDUMP_CALLBACK_INPUT input = {};
  EXPECT_FALSE(CrashDumpCallback(nullptr, &input, nullptr));

  input.CallbackType = ModuleCallback;
  // Module names compare without regard to case and may be a bare "ntdll" or a full path.
  // "ntdll2.dll" and a null path do not count. For those, the data-segment flag is cleared and the
  // module flag is kept.
  const struct { const wchar_t* path; bool keepsData; } modules[] = {
      {L"C:\\windows\\system32\\NTDLL.DLL", true},
      {L"ntdll", true},
      {L"C:\\windows\\system32\\kernel32.dll", false},
      {L"C:\\Tools\\ntdll2.dll", false},
      {nullptr, false},
  };
  for (const auto& m : modules) {
    input.Module.FullPath = const_cast<wchar_t*>(m.path);
    output.ModuleWriteFlags = ModuleWriteModule | ModuleWriteDataSeg | ModuleWriteMiscRecord;
    EXPECT_TRUE(CrashDumpCallback(nullptr, &input, &output));
    EXPECT_EQ((output.ModuleWriteFlags & ModuleWriteDataSeg) != 0, m.keepsData);
    EXPECT_TRUE(output.ModuleWriteFlags & ModuleWriteModule);
  }

  // Thread and include callbacks return TRUE, and memory and cancel callbacks return FALSE.
  const struct { ULONG type; BOOL result; } kinds[] = {
      {ThreadCallback, TRUE},  {ThreadExCallback, TRUE}, {IncludeThreadCallback, TRUE},
      {IncludeModuleCallback, TRUE}, {MemoryCallback, FALSE}, {CancelCallback, FALSE},
  };
  for (const auto& k : kinds) {
    input.CallbackType = k.type;
    EXPECT_EQ(CrashDumpCallback(nullptr, &input, &output), k.result) << k.type;
  }
}

// Copies the probe and the runtime DLLs it needs into `folder`, so its dump lands there.
void CopyProbeTo(const std::string& folder) {
  ASSERT_TRUE(CopyFileA((ExeFolder() + "platform_probe.exe").c_str(),
                        (folder + "\\platform_probe.exe").c_str(), FALSE));
  WIN32_FIND_DATAA found;
  // Every DLL next to the test program is copied. Individual copy failures are not checked, only
  // the search itself.
  HANDLE find = FindFirstFileA((ExeFolder() + "*.dll").c_str(), &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  do {
    CopyFileA((ExeFolder() + found.cFileName).c_str(), (folder + "\\" + found.cFileName).c_str(),
              FALSE);
  } while (FindNextFileA(find, &found));
  FindClose(find);
}

struct ProbeRun {
  DWORD processId = 0;
  DWORD exitCode = 0;
};

// processId stays 0 when the process cannot be started. A probe still running after 60 seconds is
// ended with exit code 1, so a hung handler shows up as a wrong code.
ProbeRun RunCrashingProbe(const std::string& folder) {
  ProbeRun run;
  const std::string exe = folder + "\\platform_probe.exe";
  // CreateProcessA may write into its command-line argument, so the line is passed as a writable
  // buffer.
  std::string line = "\"" + exe + "\" crash \"" + folder + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info))
    return run;
  run.processId = info.dwProcessId;
  if (WaitForSingleObject(info.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
  GetExitCodeProcess(info.hProcess, &run.exitCode);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return run;
}

// The exception stream of a minidump: the faulting thread and its exception code.
bool ReadExceptionStream(const std::string& dump, DWORD& threadId, DWORD& code) {
  MINIDUMP_HEADER header;
  if (dump.size() < sizeof header) return false;
  std::memcpy(&header, dump.data(), sizeof header);
  for (ULONG32 i = 0; i < header.NumberOfStreams; ++i) {
    MINIDUMP_DIRECTORY entry;
    // Each entry sits at the directory RVA plus i times the entry size.
    const size_t at = header.StreamDirectoryRva + i * sizeof entry;
    if (at + sizeof entry > dump.size()) return false;
    std::memcpy(&entry, dump.data() + at, sizeof entry);
    MINIDUMP_EXCEPTION_STREAM stream;
    if (entry.StreamType != ExceptionStream || entry.Location.Rva + sizeof stream > dump.size())
      continue;
    std::memcpy(&stream, dump.data() + entry.Location.Rva, sizeof stream);
    threadId = stream.ThreadId;
    code = stream.ExceptionRecord.ExceptionCode;
    return true;
  }
  return false;
}

TEST(CrashHandler, WorkerThreadCrashWritesDumpAndEndsWithTheCode) {
  TempFolder temp;
  CopyProbeTo(temp.path());
  const ProbeRun run = RunCrashingProbe(temp.path());
  ASSERT_NE(run.processId, 0u);
  // The process ends with the exception code itself, which shows the handler passed the code on.
  EXPECT_EQ(run.exitCode, kAccessViolation);

  const std::string threadId = ReadFileBytes(temp / "thread.txt");
  ASSERT_FALSE(threadId.empty());
  // The dump name is rebuilt from the process id and the thread id the probe wrote. A dump file
  // starts with the "MDMP" signature.
  const std::string dumpPath =
      FormatText("%s\\dump\\exception_%lu_%s.dmp", temp.path().c_str(), run.processId,
                 threadId.c_str());
  const std::string dump = ReadFileBytes(dumpPath);
  ASSERT_GT(dump.size(), 4u) << dumpPath;
  EXPECT_EQ(dump.substr(0, 4), "MDMP");
  DWORD dumpedThread = 0, dumpedCode = 0;
  ASSERT_TRUE(ReadExceptionStream(dump, dumpedThread, dumpedCode));
  EXPECT_EQ(std::to_string(dumpedThread), threadId);
  EXPECT_EQ(dumpedCode, kAccessViolation);

  const std::string hook = ReadFileBytes(temp / "hook.txt");
  // The first line of hook.txt is the dump path, and the report follows it.
  EXPECT_EQ(hook.substr(0, hook.find('\n')), dumpPath);
  EXPECT_NE(hook.find("\nplatform_probe.exe发生未知错误，错误信息：\r\n    Thread ID:" + threadId +
                      "\r\n    ExceptionCode:-1073741819\r\n"),
            std::string::npos)
      << hook;
  EXPECT_NE(hook.find("错误报告路径:" + dumpPath), std::string::npos) << hook;
}

TEST(CrashHandler, WithoutADumpFolderTheHookAndExitCodeStillFollow) {
  TempFolder temp;
  CopyProbeTo(temp.path());
  // A plain file named "dump" stops the dump folder from being created. The hook still receives a
  // path under that name, and the exit code is still the exception code.
  ASSERT_TRUE(WriteFileBytes(temp / "dump", "a file where the folder should be"));
  const ProbeRun run = RunCrashingProbe(temp.path());
  EXPECT_EQ(run.exitCode, kAccessViolation);
  const std::string hook = ReadFileBytes(temp / "hook.txt");
  EXPECT_EQ(hook.find(temp / "dump\\exception_"), 0u) << hook;
  EXPECT_NE(hook.find("ExceptionCode:-1073741819"), std::string::npos) << hook;
}

}  // namespace
