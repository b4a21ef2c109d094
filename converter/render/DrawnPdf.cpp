#include "converter/render/DrawnPdf.h"

#include <qpdf/QPDFWriter.hh>

#include "converter/job/Files.h"

namespace {

// A document the drawing library reads otherwise than the PDF library is drawn from the PDF
// library's own copy of it, held in memory; larger files are not copied.
constexpr long long kMaxCopyBytes = 64LL * 1024 * 1024;

}  // namespace

std::string CopyInMemory(QPDF& pdf) {
  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  writer.setPreserveEncryption(false);
  writer.write();
  const auto buffer = writer.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

std::unique_ptr<PdfRenderer> OpenAsTheOthersDo(OpenedPdf& opened, const JobCommand& job,
                                               std::string& problem) {
  auto pdf = std::make_unique<PdfRenderer>();
  if (!opened.pageTreeRepaired &&
      pdf->Open(job.input, job.password, problem) == PdfRenderer::kOpened &&
      pdf->PageCount() == opened.pageCount)
    return pdf;
  if (FileSizeOf(job.input) > kMaxCopyBytes) {
    problem = "the pages cannot be drawn as they are read (" + problem + ")";
    return nullptr;
  }
  pdf = std::make_unique<PdfRenderer>();
  if (pdf->OpenCopy(CopyInMemory(*opened.pdf), problem) == PdfRenderer::kOpened &&
      pdf->PageCount() == opened.pageCount)
    return pdf;
  problem = "the pages cannot be drawn as they are read (" + problem + ")";
  return nullptr;
}

