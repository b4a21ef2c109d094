#include "converter/instance/PageCount.h"

#include "converter/office/OfficeFile.h"
#include "converter/pdf/ImageFile.h"
#include "converter/pdf/OfficePdf.h"
#include "converter/pdf/PdfOpen.h"

int CountPages(const PageQuery& query) {
  // Images are converted only by the list of other formats; every other list holds PDFs.
  if (query.verb == "ptopdf") {
    if (OfficeFormatOf(query.path) != OfficeFormat::kNone) return CountOfficePages(query.path);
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
