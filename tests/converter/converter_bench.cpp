// converter_bench: merges 50 copies of a 20-page PDF through the real pipeline (the main window
// hosted here: its operations list, the start button, the merge worker, the launcher, the channel
// and a job instance of our converter beside this program, until the family is idle again), and
// the same merge with qpdf's own command-line program on the build machine; then draws the 20
// pages as PNG images at 150 dpi with the converter, driven through the channel's server half,
// and with the build machine's mupdf program ("mutool draw"). It prints the median of five runs
// of each and, as its last two lines, merge/qpdf_cli=<ratio> and render20/mutool=<ratio>.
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
#include "JobRow.h"
#include "List.h"
#include "MainWindowHarness.h"
#include "Option.h"
#include "PdfFixtures.h"
#include "Protocol.h"
#include "ScopedProfile.h"
#include "Skin_win.h"
#include "TempFolder.h"
#include "ToolkitTestSupport.h"

namespace {

constexpr int kCopies = 50;
constexpr int kPages = 20;
constexpr int kRuns = 5;

double Seconds() { return NowMs() / 1000; }

// The main window with the copies listed in its operations area, merge chosen.
class MergeWindow {
 public:
  explicit MergeWindow(const std::vector<std::string>& files) {
    skin::SetInstance(GetModuleHandleA(nullptr));
    if (!skin::LoadArchiveResource(GetModuleHandleA(nullptr), 102)) return;
    m_wnd = new CMorvaneWnd();
    m_hwnd = m_wnd->Create(nullptr, "MORVANE", WS_OVERLAPPEDWINDOW, WS_EX_WINDOWEDGE);
    if (!m_hwnd) return;
    for (const std::string& file : files) m_wnd->RegisterOperFile(true, true, file);
    Select("opt_operPdf");
    Select("opt_pdfmerge");
    // Page counts first, so that the merge asks nothing and reads no file for a marker.
    const std::string pages = std::to_string(kPages);
    m_ready = PumpUntil([&] {
      CList& list = *dynamic_cast<CList*>(Manager().FindControl("list_operpdf"));
      for (int i = 0; i < list.GetCount(); ++i)
        if (JobRow(list.GetItemAt(i)).PageText() != pages) return false;
      return list.GetCount() == static_cast<int>(files.size());
    }, 60000);
  }
  ~MergeWindow() {
    if (m_hwnd) SendMessageA(m_hwnd, WM_CLOSE, CMorvaneWnd::kCloseWithoutAsking, 0);
  }
  bool ready() const { return m_ready; }

  // One merge: from the start button to the family idle again.
  double Merge(const std::string& output) {
    const double start = Seconds();
    Manager().SendNotify(Manager().FindControl("btn_conver_operpdf"), "click");
    MainPipeline& pipeline = CMorvaneWndTestApi::Pipeline(*m_wnd);
    if (!PumpUntil([&] { return !pipeline.families[2].BusyFlag; }, 600000)) return -1;
    const double took = Seconds() - start;
    const bool merged = PdfPageCount(output) == kCopies * kPages;
    DeleteFileA(output.c_str());
    return merged ? took : -1;
  }

 private:
  CPaintManager& Manager() { return CMorvaneWndTestApi::Manager(*m_wnd); }
  void Select(const char* option) { dynamic_cast<COption*>(Manager().FindControl(option))->Selected(true); }

  CMorvaneWnd* m_wnd = nullptr;
  HWND m_hwnd = nullptr;
  bool m_ready = false;
};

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
  RuntimeKey runtime(true);       // so the program starts its page-count service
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

  std::vector<double> converter, cli;
  {
    MergeWindow window(copies);
    if (!window.ready()) {
      std::printf("the main window did not come up with the page counts of the copies\n");
      return 1;
    }
    for (int run = 0; run < kRuns; ++run) {
      converter.push_back(window.Merge(folder + "\\copy0_merged.pdf"));
      cli.push_back(CliMerge(qpdf, unixFolder, folder));
      std::printf("run %d: program %.3f s, qpdf program %.3f s\n", run + 1, converter.back(), cli.back());
    }
  }

  ProgramSide program;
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
  std::printf("merge: program median %.3f s, qpdf program median %.3f s\n", Median(converter),
              Median(cli));
  std::printf("render: converter median %.3f s, mutool median %.3f s\n", Median(rendered),
              Median(mutool));
  std::printf("merge/qpdf_cli=%.2f\n", Median(converter) / Median(cli));
  std::printf("render20/mutool=%.2f\n", Median(rendered) / Median(mutool));
  return 0;
}
