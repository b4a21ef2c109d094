#include "converter/instance/PageCount.h"

#include "converter/job/Files.h"
#include "converter/office/OfficeFile.h"
#include "converter/pdf/ImageFile.h"
#include "converter/pdf/OfficePdf.h"
#include "converter/pdf/PdfOpen.h"

int CountPages(const PageQuery& query) {
  // The list of other formats holds Office files and images, the operations list PDFs and (for
  // text recognition) images; the list of PDFs only PDFs.
  if (query.verb == "ptopdf" && OfficeFormatOf(query.path) != OfficeFormat::kNone)
    return CountOfficePages(query.path);
  if (query.verb == "ptopdf" || (query.verb == "poperto" && !HasPdfExtension(query.path))) {
    const auto image = ProbeImage(query.path);
    return image ? static_cast<int>(image->frames.size()) : kPageCountUnknown;
  }
  const OpenedPdf opened = OpenPdf(query.path, std::string());
  switch (opened.status) {
    case OpenedPdf::kOpened:
      return opened.pageCount;
    case OpenedPdf::kNeedsPassword:
      return kPageCountLocked;
    default:
      return kPageCountUnknown;
  }
}
