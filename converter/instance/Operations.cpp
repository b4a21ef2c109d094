#include "converter/instance/Operations.h"

#include <algorithm>

#include "converter/job/Files.h"
#include "converter/pdf/ImagePdf.h"
#include "converter/pdf/OfficePdf.h"
#include "converter/pdf/OutputCheck.h"
#include "converter/pdf/PdfJobs.h"
#include "converter/render/PdfToFormat.h"
#include "converter/render/SearchablePdf.h"

namespace {

// Office and CAD files go to LibreOffice, whichever of the three kinds the user chose: it reads
// each file by what it is. Text recognition ("ocrto") takes image files and PDFs alike.
const Operation kOperations[] = {
    {"topdf", "word", OfficeToPdf, nullptr},      {"topdf", "excel", OfficeToPdf, nullptr},
    {"topdf", "ppt", OfficeToPdf, nullptr},
    {"operto", "split", SplitPdf, nullptr},       {"operto", "merge", nullptr, MergePdfs},
    {"operto", "compress", CompressPdf, nullptr}, {"operto", "decrypt", DecryptPdf, nullptr},
    {"operto", "tojpg", ExtractImages, nullptr},  {"operto", "ocrto", MakeSearchablePdf, nullptr},
    {"topdf", "img", ImageToPdf, nullptr},        {"topdf", "imgall", nullptr, ImagesToOnePdf},
};

// The program writes list files of a few kilobytes; anything much larger is not one of them.
constexpr size_t kMaxListFileBytes = 4 * 1024 * 1024;

// PDF to the formats of PdfToFormat.h.
const Operation kConvertPdf = {"pdfto", nullptr, ConvertPdf, nullptr};

const Operation* FindOperation(const JobCommand& command) {
  if (command.verb == "pdfto") return FindPdfToFormat(command.option) ? &kConvertPdf : nullptr;
  for (const Operation& operation : kOperations)
    if (command.verb == operation.verb && command.option == operation.option) return &operation;
  return nullptr;
}

std::optional<JobOutcome> ReadList(const JobCommand& command, PreparedJob& prepared) {
  std::string content;
  if (!ReadSmallFile(command.input, kMaxListFileBytes, content))
    return Failed(command.input + ": the list file cannot be read");
  prepared.list = ReadJobList(content, command.password);
  if (!prepared.list.error.empty()) return Failed(command.input + ": " + prepared.list.error);
  if (prepared.list.verb != command.verb || prepared.list.kind != command.option)
    return Failed(command.input + ": the list file is for another kind of job");
  for (const JobListEntry& entry : prepared.list.entries)
    prepared.inputBytes += std::max(0LL, FileSizeOf(entry.path));
  return std::nullopt;
}

}  // namespace

std::optional<JobOutcome> PrepareJob(const JobCommand& command, PreparedJob& prepared) {
  prepared.command = command;
  prepared.operation = FindOperation(command);
  if (!prepared.operation)
    return Failed("\"" + command.verb + "\" with \"" + command.option + "\" is not supported");
  if (prepared.operation->multi) return ReadList(command, prepared);
  prepared.inputBytes = std::max(0LL, FileSizeOf(command.input));
  return std::nullopt;
}

JobOutcome RunPreparedJob(const PreparedJob& prepared, Progress& progress) {
  const Operation& operation = *prepared.operation;
  return CheckOutcome(operation.multi
                          ? operation.multi(prepared.command, prepared.list, progress)
                          : operation.single(prepared.command, progress));
}
