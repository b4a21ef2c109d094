#include "converter/PageCount.h"

#include "converter/ImageFile.h"
#include "converter/OfficeFile.h"
#include "converter/OfficePdf.h"
#include "converter/PdfOpen.h"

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
