// converter_bench: merges 50 copies of a 20-page PDF through the real pipeline (the main window
// hosted here: its operations list, the start button, the merge worker, the launcher, the channel
// and a job instance of our converter beside this program, until the family is idle again), and
// the same merge with qpdf's own command-line program on the build machine; then draws the 20
// pages as PNG images at 150 dpi with the converter, driven through the channel's server half,
// and with the build machine's mupdf program ("mutool draw"); then converts a 36-page text PDF to
// a Word document with the converter and with the build machine's LibreOffice (its PDF import,
// saved as DOCX), and compares the text of each document's body with the source's. It prints the
// median of five runs of each and, as its last lines, merge/qpdf_cli=<ratio>,
// render20/mutool=<ratio>, docx36/libreoffice=<ratio> and docx_text=<0..1>
// libreoffice_text=<0..1>.
//
//   converter_bench [large] [path of the qpdf program]
//
// "large" pads every page with uncompressed drawing (about 0.7 MB a file instead of a few KB).
// The qpdf program defaults to the host's /usr/bin/qpdf; Wine starts it, mutool and soffice
// through the host's shell. The files are made under Z:\tmp, the host's /tmp, so that both sides can name
// them.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/BenchTiming.h"
#include "tests/converter/ConverterHarness.h"
#include "tests/converter/DocxText.h"
#include "tests/converter/HostCommand.h"
#include "pipeline/ui/JobRow.h"
#include "toolkit/controls/List.h"
#include "tests/app/MainWindowHarness.h"
#include "toolkit/controls/Option.h"
#include "tests/converter/PdfFixtures.h"
#include "tests/converter/TimedJob.h"
#include "pipeline/Protocol.h"
#include "tests/storage/ScopedProfile.h"
#include "toolkit/drawing/Skin_win.h"
#include "tests/support/TempFolder.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "tests/converter/WordSourcePdf.h"

namespace {

constexpr int kCopies = 50;
constexpr int kPages = 20;
constexpr int kRuns = 5;
constexpr int kWordPages = 36;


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

// The 20 pages drawn by the converter.
double ConverterRender(ProgramSide& program, const std::string& source, const std::string& out,
                       int run) {
  std::string folder;
  const double took = TimedJob(
      program, FormatCommand("pdfto", 0, FormatTarget(source, out), "0-0", "", "Image(.png)"), run,
      folder);
  if (took < 0) return -1;
  for (int page = 1; page <= kPages; ++page)
    DeleteFileA((folder + "\\source_" + std::to_string(page) + ".png").c_str());
  return RemoveDirectoryA(folder.c_str()) ? took : -1;
}

// The Word document of the converter; the last one made stays for its text to be compared.
double ConverterDocx(ProgramSide& program, const std::string& source, const std::string& out,
                     int run, std::string& output) {
  if (!output.empty()) DeleteFileA(output.c_str());
  return TimedJob(program,
                  FormatCommand("pdfto", 0, FormatTarget(source, out), "0-0", "", "Word(.docx)"),
                  run, output);
}

// LibreOffice's import of the same PDF saved as a Word document, with a profile folder that
// its first start made; it writes "<folder>\lo\text36.docx".
double LibreOfficeDocx(const std::string& unixFolder, const std::string& folder) {
  const std::string output = folder + "\\lo\\text36.docx";
  DeleteFileA(output.c_str());
  const double start = Seconds();
  const int status = RunOnHost("soffice -env:UserInstallation=file://" + unixFolder +
                                   "/lo-profile --headless --infilter=writer_pdf_import "
                                   "--convert-to docx --outdir " + unixFolder + "/lo " +
                                   unixFolder + "/text36.pdf >/dev/null 2>&1",
                               folder, 600);
  const double took = Seconds() - start;
  return status == 0 && GetFileAttributesA(output.c_str()) != INVALID_FILE_ATTRIBUTES ? took : -1;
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

  // A text PDF to a Word document, by the converter and by LibreOffice's PDF import; then how
  // much of the source's text each document's body holds, in order.
  const std::string text36 = folder + "\\text36.pdf";
  WriteWordSourcePdf(text36, kWordPages);
  std::printf("converting a %d-page PDF to Word\n", kWordPages);
  LibreOfficeDocx(unixFolder, folder);  // its first start makes its profile: not timed
  std::vector<double> docx, libreoffice;
  std::string ours;
  for (int run = 0; run < kRuns; ++run) {
    docx.push_back(ConverterDocx(program, text36, folder + "\\", run, ours));
    libreoffice.push_back(LibreOfficeDocx(unixFolder, folder));
    std::printf("run %d: converter %.3f s, LibreOffice %.3f s\n", run + 1, docx.back(),
                libreoffice.back());
  }
  const int read = RunOnHost("mutool draw -q -F txt -o " + unixFolder + "/text36.txt " +
                                 unixFolder + "/text36.pdf", folder, 600);
  const std::string sourceText = read == 0 ? ReadFileBytes(folder + "\\text36.txt") : "";
  const double docxText = TextSimilarity(sourceText, ReadDocxBody(ours).text);
  const double libreofficeText =
      TextSimilarity(sourceText, ReadDocxBody(folder + "\\lo\\text36.docx").text);

  RemoveFolder(folder);
  if (sourceText.empty()) {
    std::printf("the source's text could not be read with mutool\n");
    return 1;
  }
  for (const auto* times : {&converter, &cli, &rendered, &mutool, &docx, &libreoffice}) {
    if (*std::min_element(times->begin(), times->end()) < 0) {
      std::printf("a merge, a drawing or a Word conversion failed, or gave the wrong pages\n");
      return 1;
    }
  }
  std::printf("merge: program median %.3f s, qpdf program median %.3f s\n", Median(converter),
              Median(cli));
  std::printf("render: converter median %.3f s, mutool median %.3f s\n", Median(rendered),
              Median(mutool));
  std::printf("merge/qpdf_cli=%.2f\n", Median(converter) / Median(cli));
  std::printf("docx: converter median %.3f s, LibreOffice median %.3f s\n", Median(docx),
              Median(libreoffice));
  std::printf("render20/mutool=%.2f\n", Median(rendered) / Median(mutool));
  std::printf("docx36/libreoffice=%.3f\n", Median(docx) / Median(libreoffice));
  std::printf("docx_text=%.3f libreoffice_text=%.3f\n", docxText, libreofficeText);
  return 0;
}
