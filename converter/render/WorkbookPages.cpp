/*
 * Writes a workbook with one sheet a page: each page's content is laid out as a sheet and added in
 * order, and an .xlsx goes through a scratch file.
 */
#include "converter/render/WorkbookPages.h"

#include <memory>

#include "converter/job/ScratchFile.h"
#include "converter/layout/SheetLayout.h"
#include "converter/office/WorkbookWriter.h"

bool WriteWorkbookPages(PdfRenderer& pdf, FILE* file, PageOutput output, const PageSpan& span,
                        const std::function<void(int, bool)>& pageDone) {
  std::unique_ptr<ScratchFile> scratch;
  std::unique_ptr<WorkbookWriter> writer;
  if (output == PageOutput::kXlsx) {
    scratch = std::make_unique<ScratchFile>(".xlsx");
    // An empty path means the scratch file could not be made.
    if (scratch->path().empty()) return false;
    writer = NewXlsxWriter(file, scratch->path());
  } else {
    writer = NewXlsWriter(file);
  }
  for (int page = span.first; page <= span.last; ++page) {
    const PageContent content = pdf.Content(page - 1);
    // Ruling lines alone do not keep a page from counting as empty.
    const bool empty = content.lines.empty() && content.images.empty();
    if (!writer->AddSheet(SheetName(page), LayOutSheet(content))) return false;
    pageDone(page - 1, empty);
  }
  const bool written = writer->Finish();
  writer.reset();  // before its scratch file goes
  return written;
}
