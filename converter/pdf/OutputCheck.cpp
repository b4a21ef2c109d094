/*
 * Acts only on outcomes marked done. It checks the named output first, then each file recorded as
 * created, then each written PDF. The first problem found replaces the outcome with a failure
 * carrying that text.
 */
#include "converter/pdf/OutputCheck.h"

#include "converter/job/Files.h"
#include "converter/job/Outputs.h"
#include "converter/pdf/PdfOpen.h"

namespace {

// Why the PDF does not read back as written; empty when it does.
std::string PdfProblem(const WrittenPdf& pdf) {
  const OpenedPdf reopened = OpenPdf(pdf.path, pdf.password);
  if (reopened.status != OpenedPdf::kOpened)
    return pdf.path + " cannot be read back: " + reopened.problem;
  // A PDF that opens but has a different page count fails too, for example 9 read back where 10
  // were written.
  if (reopened.pageCount != pdf.pages)
    return pdf.path + " reads back with " + std::to_string(reopened.pageCount) +
           " pages instead of " + std::to_string(pdf.pages);
  return std::string();
}

std::string OutputProblem(const JobOutcome& outcome) {
  // A size of zero or less, which also covers a missing file, passes only when the path is an
  // existing folder.
  if (FileSizeOf(outcome.third) <= 0 && !FolderExists(outcome.third))
    return "the output " + outcome.third + " is missing or empty";
  for (const std::string& file : CreatedFiles())
    if (FileSizeOf(file) <= 0) return "the output file " + file + " is missing or empty";
  for (const WrittenPdf& pdf : outcome.pdfs) {
    const std::string problem = PdfProblem(pdf);
    if (!problem.empty()) return problem;
  }
  return std::string();
}

}  // namespace

JobOutcome CheckOutcome(JobOutcome outcome) {
  if (outcome.code != kResultDone) return outcome;
  const std::string problem = OutputProblem(outcome);
  return problem.empty() ? outcome : Failed(problem);
}
