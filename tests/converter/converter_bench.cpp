// converter_bench: merges 50 copies of a 20-page PDF with the converter, driven through the
// channel's server half as the program drives it (list file, command, job instance on a slot,
// result reply), and the same merge with qpdf's own command-line program on the build machine;
// then draws the 20 pages as PNG images at 150 dpi with the converter and with the build
// machine's mupdf program ("mutool draw"). It prints the median of five runs of each and, as
// its last two lines, merge/qpdf_cli=<ratio> and render20/mutool=<ratio>.
//
//   converter_bench [large] [path of the qpdf program]
//
// "large" pads every page with uncompressed drawing (about 0.7 MB a file instead of a few KB).
// The qpdf program defaults to the host's /usr/bin/qpdf; Wine starts it and mutool through the
// host's shell. The files are made under Z:\tmp, the host's /tmp, so that both sides can name
// them.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "ConverterHarness.h"
#include "HostCommand.h"
#include "ListFile.h"
#include "PdfFixtures.h"
#include "Protocol.h"
#include "ScopedProfile.h"
#include "TempFolder.h"

namespace {

constexpr int kCopies = 50;
constexpr int kPages = 20;
constexpr int kRuns = 5;

double Seconds() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / frequency.QuadPart;
}

// One merge by the converter: from starting the job instance to its result reply.
double ConverterMerge(ProgramSide& program, const std::vector<std::string>& files,
                      const std::string& out, int run) {
  const std::vector<std::string> ranges(files.size(), "0-0"), passwords(files.size());
  const auto list = WriteListFile("operto", files, ranges, passwords, "merge");
  if (!list) return -1;
  const std::string command =
      FormatCommand("operto", 0, FormatTarget(list->path, out), "0-0", list->digest, "merge");
  const int slot = run % 10 + 1;
  const double start = Seconds();
  ConverterProcess converter(FormatJobArguments(slot, command));
  const auto reply = program.WaitForReply("okoperto", list->path, 600000);
  const double took = Seconds() - start;
  converter.Wait();
  if (!reply || reply->code() != 0 || PdfPageCount(reply->field(3)) != kCopies * kPages) return -1;
  DeleteFileA(reply->field(3).c_str());
  return took;
}

// One merge by the qpdf program, started through the host's shell.
double CliMerge(const std::string& qpdf, const std::string& unixFolder, const std::string& folder) {
  const std::string output = folder + "\\cli.pdf";
  std::string line = qpdf + " --empty --pages";
  for (int i = 0; i < kCopies; ++i) line += " " + unixFolder + "/copy" + std::to_string(i) + ".pdf";
  line += " -- " + unixFolder + "/cli.pdf";
  const double start = Seconds();
  const int status = RunOnHost(line, folder, 600);
  const double took = Seconds() - start;
  const bool merged = status == 0 && PdfPageCount(output) == kCopies * kPages;
  DeleteFileA(output.c_str());
  return merged ? took : -1;
}

// The 20 pages drawn by the converter: from starting the job instance to its result reply.
double ConverterRender(ProgramSide& program, const std::string& source, const std::string& out,
                       int run) {
  const std::string command =
      FormatCommand("pdfto", 0, FormatTarget(source, out), "0-0", "", "Image(.png)");
  const int slot = run % 10 + 1;
  const size_t earlier = program.Replies().size();
  const double start = Seconds();
  ConverterProcess converter(FormatJobArguments(slot, command));
  std::optional<Reply> reply;
  while (!reply && Seconds() - start < 600) {
    const std::vector<Reply> replies = program.Replies();
    for (size_t i = earlier; i < replies.size() && !reply; ++i)
      if (replies[i].slot == slot && replies[i].key == "okpdfto") reply = replies[i];
    if (!reply) Sleep(1);
  }
  const double took = Seconds() - start;
  converter.Wait();
  if (!reply || reply->code() != 0) return -1;
  const std::string folder = reply->field(3);
  for (int page = 1; page <= kPages; ++page)
    DeleteFileA((folder + "\\source_" + std::to_string(page) + ".png").c_str());
  return RemoveDirectoryA(folder.c_str()) ? took : -1;
}

// The same pages drawn by mutool at the same resolution.
double MutoolRender(const std::string& unixFolder, const std::string& folder) {
  const double start = Seconds();
  const int status = RunOnHost("mutool draw -q -r 150 -o " + unixFolder + "/mutool-%d.png " +
                                   unixFolder + "/source.pdf",
                               folder, 600);
  const double took = Seconds() - start;
  bool drawn = status == 0;
  for (int page = 1; page <= kPages; ++page)
    drawn = DeleteFileA((folder + "\\mutool-" + std::to_string(page) + ".png").c_str()) && drawn;
  return drawn ? took : -1;
}

void RemoveFolder(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveFolder(folder + "\\" + name);
      } else {
        DeleteFileA((folder + "\\" + name).c_str());
      }
    } while (FindNextFileA(find, &found));
    FindClose(find);
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  bool large = false;
  std::string qpdf = "/usr/bin/qpdf";
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "large") {
      large = true;
    } else {
      qpdf = argv[i];
    }
  }
  const std::string unixFolder = "/tmp/converter_bench_" + std::to_string(GetCurrentProcessId());
  std::string folder = "Z:" + unixFolder;
  std::replace(folder.begin(), folder.end(), '/', '\\');
  if (!CreateDirectoryA(folder.c_str(), nullptr)) {
    std::printf("cannot make %s (this benchmark runs under Wine)\n", folder.c_str());
    return 1;
  }
  ScopedProfile profile(folder);  // the list files and the converter's log go here
  const std::string source = folder + "\\source.pdf";
  WritePdf(source, kPages, std::string(), large);
  const std::string bytes = ReadFileBytes(source);
  std::vector<std::string> copies;
  for (int i = 0; i < kCopies; ++i) {
    copies.push_back(folder + "\\copy" + std::to_string(i) + ".pdf");
    WriteFileBytes(copies.back(), bytes);
  }
  std::printf("merging %d separate copies of a %d-page PDF of %zu bytes\n", kCopies, kPages,
              bytes.size());

  ProgramSide program;
  std::vector<double> converter, cli;
  for (int run = 0; run < kRuns; ++run) {
    converter.push_back(ConverterMerge(program, copies, folder + "\\", run));
    cli.push_back(CliMerge(qpdf, unixFolder, folder));
    std::printf("run %d: converter %.3f s, qpdf program %.3f s\n", run + 1, converter.back(),
                cli.back());
  }

  std::printf("drawing the %d pages as PNG images at 150 dpi\n", kPages);
  std::vector<double> rendered, mutool;
  for (int run = 0; run < kRuns; ++run) {
    rendered.push_back(ConverterRender(program, source, folder + "\\", run));
    mutool.push_back(MutoolRender(unixFolder, folder));
    std::printf("run %d: converter %.3f s, mutool %.3f s\n", run + 1, rendered.back(),
                mutool.back());
  }
  RemoveFolder(folder);
  for (const auto* times : {&converter, &cli, &rendered, &mutool}) {
    if (*std::min_element(times->begin(), times->end()) < 0) {
      std::printf("a merge or a drawing failed, or gave the wrong pages\n");
      return 1;
    }
  }
  std::printf("merge: converter median %.3f s, qpdf program median %.3f s\n", Median(converter),
              Median(cli));
  std::printf("render: converter median %.3f s, mutool median %.3f s\n", Median(rendered),
              Median(mutool));
  std::printf("merge/qpdf_cli=%.2f\n", Median(converter) / Median(cli));
  std::printf("render20/mutool=%.2f\n", Median(rendered) / Median(mutool));
  return 0;
}
