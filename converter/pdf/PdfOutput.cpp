/*
 * Shared steps of the PDF jobs: making the output folder, writing a document into a fresh file,
 * and turning an open failure into a job outcome. A job opens its input, returns OpenFailure when
 * that fails, then hands WriteNewPdf the folder that PrepareOutputFolder gives.
 */
#include "converter/pdf/PdfOutput.h"

#include <memory>
#include <stdexcept>

#include "converter/job/Files.h"
#include "converter/job/OutputName.h"
#include "converter/job/Outputs.h"

std::string PrepareOutputFolder(const std::string& inputPath, const std::string& folder) {
  // The folder ends in a separator, which the substring drops before the tree is made.
  const std::string target = OutputFolderFor(inputPath, folder);
  // An input without a folder leaves its outputs in the current folder.
  if (!target.empty() && !MakeFolderTree(target.substr(0, target.size() - 1)))
    throw std::runtime_error("the output folder " + target + " cannot be made");
  return target;
}

std::string WriteNewPdf(QPDF& pdf, const std::string& folder, const std::string& base,
                        const std::function<void(QPDFWriter&)>& configure, Progress* progress) {
  std::string path;
  FILE* file = CreateOutputFile(folder, base, ".pdf", path);
  if (!file) throw std::runtime_error("no new file can be made for " + folder + base + ".pdf");
  // The last argument makes the writer close the file once it is written.
  QPDFWriter writer(pdf, path.c_str(), file, true);
  if (configure) configure(writer);
  if (progress) {
    // The writer reports percentages, so each one becomes a step out of 100.
    writer.registerProgressReporter(std::make_shared<QPDFWriter::FunctionProgressReporter>(
        [progress](int percent) { progress->Step(percent, 100); }));
  }
  writer.write();
  return path;
}

JobOutcome OpenFailure(const OpenedPdf& opened, const std::string& path,
                       const std::string& option) {
  const std::string why = path + ": " + opened.problem;
  return opened.status == OpenedPdf::kNeedsPassword ? NeedsPassword(option, why) : Failed(why);
}
