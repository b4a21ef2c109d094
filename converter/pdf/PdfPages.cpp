// Split and merge: new documents made of pages copied from others.
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <memory>
#include <vector>

#include "converter/job/OutputName.h"
#include "converter/job/Outputs.h"
#include "converter/job/PageRange.h"
#include "converter/pdf/PdfJobs.h"
#include "converter/pdf/PdfOutput.h"

namespace {

// Builds the message for a range that selects no page; for a file of 5 pages the text ends
// "selects none of its 5 pages".
std::string RangeProblem(const std::string& path, const std::string& range, int pageCount) {
  return path + ": the range \"" + range + "\" selects none of its " + std::to_string(pageCount) +
         " pages";
}

}  // namespace

// Writes each page of the selected range into its own file, inside a new folder named after the
// input's stem with "_split", and reports the files together. An open failure or an empty range
// returns before anything is made.
JobOutcome SplitPdf(const JobCommand& job, Progress& progress) {
  const OpenedPdf opened = OpenPdf(job.input, job.password);
  if (opened.status != OpenedPdf::kOpened) return OpenFailure(opened, job.input, job.option);
  const auto span = ResolvePageRange(job.range, opened.pageCount);
  if (!span) return Failed(RangeProblem(job.input, job.range, opened.pageCount));
  progress.Opened();

  const std::string stem = OutputStem(job.input);
  const std::string folder =
      CreateOutputFolder(PrepareOutputFolder(job.input, job.outputFolder), stem + "_split");
  // An empty name from CreateOutputFolder means the folder could not be made.
  if (folder.empty()) return Failed("no folder can be made for the pages of " + job.input);
  const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*opened.pdf).getAllPages();
  std::vector<WrittenPdf> parts;
  // Page numbers in the span count from 1, hence page - 1 into the vector.
  for (int page = span->first; page <= span->last; ++page) {
    QPDF part;
    part.emptyPDF();
    // Each part starts as an empty document and gets one page copied from the source.
    QPDFPageDocumentHelper(part).addPage(pages[static_cast<size_t>(page - 1)], false);
    // Part names carry the page's own number: pages 3 to 5 of "report" give report_3, report_4 and
    // report_5.
    parts.push_back({WriteNewPdf(part, folder + "\\", stem + "_" + std::to_string(page),
                                 [&](QPDFWriter& writer) {
                                   // Keeps each part's version at least that of the source.
                                   writer.setMinimumPDFVersion(opened.pdf->getPDFVersion());
                                 }),
                     1, std::string()});
    // Progress counts pages done over pages in the span: for pages 3 to 5, page 4 reports 2 of 3.
    progress.Step(page - span->first + 1, span->last - span->first + 1);
  }
  return DonePdfs(folder, std::move(parts),
                  std::to_string(span->last - span->first + 1) + " pages split");
}

// Appends the selected pages of the listed files, in list order, to one new document and writes it
// beside the first listed file as "<stem>_merged". The first entry that fails to open or selects
// no page ends the job, and nothing is written.
JobOutcome MergePdfs(const JobCommand& job, const JobList& list, Progress& progress) {
  // The sources stay open until the merged file is written: its pages still read from them.
  std::vector<std::unique_ptr<QPDF>> sources;
  QPDF merged;
  merged.emptyPDF();
  QPDFPageDocumentHelper target(merged);
  int pageCount = 0;
  for (const JobListEntry& entry : list.entries) {
    // Checked before each file, so a cancel takes effect between files.
    progress.CheckCancelled();
    OpenedPdf opened = OpenPdf(entry.path, entry.password);
    if (opened.status != OpenedPdf::kOpened) return OpenFailure(opened, entry.path, job.option);
    const auto span = ResolvePageRange(entry.range, opened.pageCount);
    if (!span) return Failed(RangeProblem(entry.path, entry.range, opened.pageCount));
    const std::vector<QPDFPageObjectHelper> pages =
        QPDFPageDocumentHelper(*opened.pdf).getAllPages();
    for (int page = span->first; page <= span->last; ++page)
      target.addPage(pages[static_cast<size_t>(page - 1)], false);
    pageCount += span->last - span->first + 1;
    sources.push_back(std::move(opened.pdf));
  }
  progress.Opened();

  const std::string& first = list.entries.front().path;
  // The merged file is named and placed after the first entry, and the writer's progress drives
  // the job's from here on.
  const std::string path = WriteNewPdf(
      merged, PrepareOutputFolder(first, job.outputFolder), OutputStem(first) + "_merged",
      [&](QPDFWriter& writer) {
        // Called once per source, so the output's version is at least the highest among them.
        for (const auto& source : sources) writer.setMinimumPDFVersion(source->getPDFVersion());
      },
      &progress);
  // With 3 files and 12 selected pages the summary reads "3 files, 12 pages merged".
  return DonePdfs(path, {{path, pageCount, std::string()}},
                  std::to_string(sources.size()) + " files, " + std::to_string(pageCount) +
                      " pages merged");
}
