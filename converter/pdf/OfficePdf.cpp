/*
 * Converts an Office or CAD file to PDF. It first checks the file itself for kind, opening,
 * password and damage, then finds LibreOffice and runs it in a private folder under a time limit
 * while progress advances. The PDF it made is reopened to count its pages. The whole PDF is moved
 * into the output folder, or, when the range selects fewer pages, just those pages are copied into
 * a new PDF there. CountOfficePages uses the same inspection to give a page count without
 * converting.
 */
#include "converter/pdf/OfficePdf.h"

#include <qpdf/QPDFPageDocumentHelper.hh>

#include <cstdlib>
#include <optional>

#include "converter/job/Files.h"
#include "converter/job/Log.h"
#include "converter/job/OutputName.h"
#include "converter/job/Outputs.h"
#include "converter/job/PageRange.h"
#include "converter/job/ProgramSettings.h"
#include "converter/office/OfficeCommand.h"
#include "converter/office/OfficeFile.h"
#include "converter/office/OfficeRun.h"
#include "converter/pdf/PdfOutput.h"
#include "platform/LibreOffice.h"

namespace {

// How long a conversion is expected to take, for the progress shown while LibreOffice works:
// the bar creeps towards the end and never claims it early.
constexpr unsigned long kExpectedBaseMs = 10000;
constexpr unsigned long kExpectedMsPerMegabyte = 2000;

// Nothing only when the file cannot be opened; a damaged or encrypted file still yields facts. The
// file is closed before returning.
std::optional<OfficeFacts> Inspect(const std::string& path) {
  std::FILE* file = OpenForReading(path);
  if (!file) return std::nullopt;
  const OfficeFacts facts = InspectOfficeFile(file, OfficeFormatOf(path));
  std::fclose(file);
  return facts;
}

unsigned long BaseSeconds() {
  // A setting that atol reads as zero or less, which includes an empty or non-numeric one, falls
  // back to the default base.
  const long configured = std::atol(ProgramSetting(kLibreOfficeTimeLimitKey).c_str());
  return configured > 0 ? static_cast<unsigned long>(configured) : kDefaultOfficeBaseSeconds;
}

// The pages of the range as a new PDF in the output folder; the whole document is moved there
// as it is.
JobOutcome PlaceOutput(const JobCommand& job, const std::string& pdf) {
  const std::string folder = PrepareOutputFolder(job.input, job.outputFolder);
  const std::string stem = OutputStem(job.input);
  int pageCount = 0;
  {
    // The opened PDF lives only inside this block, so the library has released the file before the
    // move below.
    const OpenedPdf opened = OpenPdf(pdf, std::string());
    if (opened.status != OpenedPdf::kOpened)
      return Failed(job.input + ": LibreOffice's PDF cannot be read: " + opened.problem);
    pageCount = opened.pageCount;
    const auto span = ResolvePageRange(job.range, pageCount);
    if (!span) {
      return Failed(job.input + ": the range \"" + job.range + "\" selects none of its " +
                    std::to_string(pageCount) + " pages");
    }
    // Only a range short of the whole document needs a new file. Pages 3-5 of 10 copy three pages,
    // in order, into an empty PDF; the library's page list counts from zero, hence page - 1.
    if (span->first != 1 || span->last != pageCount) {
      QPDF part;
      part.emptyPDF();
      const auto pages = QPDFPageDocumentHelper(*opened.pdf).getAllPages();
      for (int page = span->first; page <= span->last; ++page)
        QPDFPageDocumentHelper(part).addPage(pages[static_cast<size_t>(page - 1)], false);
      const std::string path = WriteNewPdf(part, folder, stem);
      return DonePdfs(path, {{path, span->last - span->first + 1, std::string()}},
                      "pages " + std::to_string(span->first) + "-" + std::to_string(span->last) +
                          " of " + std::to_string(pageCount));
    }
  }
  // The PDF library has let go of the file: it can move.
  const std::string path = MoveIntoOutput(pdf, folder, stem, ".pdf");
  // An empty path means the move failed.
  if (path.empty()) return Failed(job.input + ": the PDF cannot be moved into " + folder);
  return DonePdfs(path, {{path, pageCount, std::string()}}, std::to_string(pageCount) + " pages");
}

}  // namespace

JobOutcome OfficeToPdf(const JobCommand& job, Progress& progress) {
  if (OfficeFormatOf(job.input) == OfficeFormat::kNone)
    return Failed(job.input + ": not a Word, Excel, PowerPoint or CAD file");
  const auto facts = Inspect(job.input);
  if (!facts) return Failed(job.input + ": the file cannot be opened");
  // Without the password LibreOffice cannot open it, and there is no way to hand it one. No
  // option goes back: the program has no password to resend for these files.
  if (facts->encrypted)
    return NeedsPassword(std::string(), job.input + ": protected by a password");
  if (!facts->readable) return Failed(job.input + ": " + facts->problem);

  const std::string program = FindLibreOffice(ProgramSetting(kLibreOfficePathKey));
  if (program.empty()) {
    return Failed(job.input +
                  ": LibreOffice is not installed, and Office files are converted with it "
                  "(install it, or name its soffice.exe in the settings entry " +
                  kLibreOfficePathKey + ")");
  }
  // Progress starts only once the file and LibreOffice are known to be usable.
  progress.Opened();
  OfficeRun run;
  if (!run.ok()) return Failed(job.input + ": no private folder can be made for LibreOffice");
  const long long bytes = FileSizeOf(job.input);
  const unsigned long limitMs = OfficeTimeLimitMs(BaseSeconds(), bytes);
  // The expected time grows by two seconds per whole megabyte: 5.5 MB expects 10000 + 5 * 2000 =
  // 20000 ms. Progress is shown as elapsed out of elapsed plus expected, so it nears the end but
  // never reaches it while LibreOffice runs.
  const unsigned long expectedMs = kExpectedBaseMs + static_cast<unsigned long>(
                                                         bytes / (1024 * 1024)) * kExpectedMsPerMegabyte;
  Log("converting " + job.input + " with " + program);
  switch (run.Convert(program, job.input, limitMs, [&](unsigned long elapsedMs) {
    progress.Step(elapsedMs, static_cast<long long>(elapsedMs) + expectedMs);
  })) {
    case OfficeRun::kNotStarted:
      return Failed(job.input + ": LibreOffice (" + program + ") could not be started");
    case OfficeRun::kTimedOut:
      // The limit is shown in whole seconds: 90500 ms reads as 90 s.
      return Failed(job.input + ": LibreOffice did not finish within " +
                    std::to_string(limitMs / 1000) + " s and was ended");
    case OfficeRun::kEnded:
      break;
  }
  const std::string pdf = run.ProducedPdf();
  // A run that ended without a PDF is reported with LibreOffice's last output line, when it
  // printed one.
  if (pdf.empty()) {
    const std::string said = run.LastOutputLine();
    return Failed(job.input + ": LibreOffice made no PDF" + (said.empty() ? "" : " (" + said + ")"));
  }
  return PlaceOutput(job, pdf);
}

int CountOfficePages(const std::string& path) {
  const auto facts = Inspect(path);
  if (!facts) return kPageCountUnknown;
  // An encrypted file gives the locked value whatever page count its facts hold.
  return facts->encrypted ? kPageCountLocked : facts->pageCount;
}
