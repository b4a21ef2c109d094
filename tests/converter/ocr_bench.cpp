// ocr_bench: reads the same scanned pages with the converter and with the build machine's
// tesseract command (Debian's tesseract-ocr, with the same Simplified Chinese and English data
// from its data packages). The pages are a document page (Latin and Chinese paragraphs, two
// columns, a ruled table) drawn by the build machine's mupdf at 300 dpi into gray pictures. The
// converter reads them as a picture-only PDF into a text file ("Txt(.txt)"), one job for all the
// pages; the command reads the same pictures from a list file, one run for all of them. It
// prints the median of three runs of each, per page, and as its last lines
// ocr/tesseract_cli=<ratio> and ocr_accuracy=<0..1> tesseract_cli_accuracy=<0..1>: how much
// of the source's text (as mutool reads it from the source PDF) each holds, character by
// character in order.
//
//   ocr_bench [pages]
//
// The files are made under Z:\tmp, the host's /tmp, so that both sides can name them.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/converter/ConverterHarness.h"
#include "tests/converter/DocxText.h"
#include "tests/converter/HostCommand.h"
#include "tests/converter/TimedJob.h"
#include "tests/converter/WordSourcePdf.h"
#include "pipeline/ListFile.h"
#include "pipeline/Protocol.h"
#include "tests/storage/ScopedProfile.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kRuns = 3;
constexpr const char* kTessdata = "/usr/share/tesseract-ocr/5/tessdata";

double CliRead(const std::string& unixFolder, const std::string& folder) {
  DeleteFileA((folder + "\\cli.txt").c_str());
  const double start = Seconds();
  const int status = RunOnHost(std::string("tesseract ") + unixFolder + "/pictures.txt " +
                                   unixFolder + "/cli -l chi_sim+eng --tessdata-dir " + kTessdata +
                                   " txt >/dev/null 2>&1",
                               folder, 1200);
  const double took = Seconds() - start;
  return status == 0 ? took : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string unixFolder = "/tmp/ocr_bench_" + std::to_string(GetCurrentProcessId());
  std::string folder = "Z:" + unixFolder;
  std::replace(folder.begin(), folder.end(), '/', '\\');
  if (!CreateDirectoryA(folder.c_str(), nullptr)) {
    std::printf("cannot make %s (this benchmark runs under Wine)\n", folder.c_str());
    return 1;
  }
  ScopedProfile profile(folder);  // the converter's log goes here

  // The source, its text, and its pages as pictures: each picture a page of the scanned PDF and
  // a line of the command's list file.
  WriteWordSourcePdf(folder + "\\source.pdf", pages);
  std::string list;
  for (int page = 1; page <= pages; ++page)
    list += unixFolder + "/page-" + std::to_string(page) + ".png\n";
  WriteFileBytes(folder + "\\pictures.txt", list);
  const int made = RunOnHost("mutool draw -q -F txt -o " + unixFolder + "/source.txt " +
                                 unixFolder + "/source.pdf && mutool draw -q -r 300 -c gray -o " +
                                 unixFolder + "/page-%d.png " + unixFolder + "/source.pdf",
                             folder, 600);
  const std::string sourceText = ReadFileBytes(folder + "\\source.txt");
  if (made != 0 || sourceText.empty()) {
    std::printf("mutool could not read or draw the source\n");
    return 1;
  }

  ProgramSide program;
  std::string scan;
  std::vector<std::string> pictures;
  for (int page = 1; page <= pages; ++page)
    pictures.push_back(folder + "\\page-" + std::to_string(page) + ".png");
  const auto listFile = WriteListFile("topdf", pictures, std::vector<std::string>(pictures.size(), "0-0"),
                                      std::vector<std::string>(pictures.size()), "imgall");
  if (!listFile || TimedJob(program,
                            FormatCommand("topdf", 0, FormatTarget(listFile->path, folder + "\\"),
                                          "0-0", listFile->digest, "imgall"),
                            0, scan) < 0) {
    std::printf("the pictures could not be made a PDF\n");
    return 1;
  }
  std::printf("reading %d scanned pages of %s\n", pages, scan.c_str());

  std::vector<double> ours, cli;
  std::string text;
  for (int run = 0; run < kRuns; ++run) {
    if (!text.empty()) DeleteFileA(text.c_str());
    ours.push_back(TimedJob(
        program, FormatCommand("pdfto", 0, FormatTarget(scan, folder + "\\"), "0-0", "", "Txt(.txt)"),
        run + 1, text));
    cli.push_back(CliRead(unixFolder, folder));
    std::printf("run %d: converter %.3f s, tesseract %.3f s\n", run + 1, ours.back(), cli.back());
  }
  if (*std::min_element(ours.begin(), ours.end()) < 0 || *std::min_element(cli.begin(), cli.end()) < 0) {
    std::printf("a reading failed (is tesseract-ocr installed?)\n");
    return 1;
  }
  const double accuracy = CharSimilarity(sourceText, ReadFileBytes(text));
  const double cliAccuracy = CharSimilarity(sourceText, ReadFileBytes(folder + "\\cli.txt"));
  std::printf("per page: converter median %.3f s, tesseract median %.3f s\n",
              Median(ours) / pages, Median(cli) / pages);
  std::printf("ocr/tesseract_cli=%.2f\n", Median(ours) / Median(cli));
  std::printf("ocr_accuracy=%.3f tesseract_cli_accuracy=%.3f\n", accuracy, cliAccuracy);
  return 0;
}
