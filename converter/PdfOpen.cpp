/*
 * Opens a PDF with qpdf and reports whether it opened, needs a password or cannot be read, along
 * with its page count or the reason. OpenPdf first tries the password as given. If qpdf asks for a
 * password, it tries once more with the password's UTF-8 form, when that form differs.
 */
#include "PdfOpen.h"

#include <qpdf/QPDFExc.hh>

#include "Files.h"

namespace {

OpenedPdf TryOpen(const std::string& path, const std::string& password) {
  OpenedPdf opened;
  FILE* file = OpenForReading(path);
  if (!file) {
    opened.problem = "cannot be read";
    return opened;
  }
  auto pdf = std::make_unique<QPDF>();
  pdf->setSuppressWarnings(true);
  try {
    // With true, qpdf takes over the open file and closes it when done.
    pdf->processFile(path.c_str(), file, true, password.c_str());
    opened.pageCount = static_cast<int>(pdf->getAllPages().size());
  } catch (const QPDFExc& e) {
    opened.status =
        e.getErrorCode() == qpdf_e_password ? OpenedPdf::kNeedsPassword : OpenedPdf::kUnreadable;
    opened.problem = e.what();
    return opened;
  } catch (const std::exception& e) {
    opened.problem = e.what();
    return opened;
  }
  // A repair that found no page has not found the document.
  if (opened.pageCount < 1) {
    opened.problem = "no pages";
    return opened;
  }
  opened.status = OpenedPdf::kOpened;
  opened.pdf = std::move(pdf);
  return opened;
}

}  // namespace

OpenedPdf OpenPdf(const std::string& path, const std::string& password) {
  OpenedPdf opened = TryOpen(path, password);
  if (opened.status != OpenedPdf::kNeedsPassword || password.empty()) return opened;
  const std::string utf8 = AnsiToUtf8(password);
  // An empty password, or one already the same in UTF-8, gives nothing new to try.
  return utf8 == password ? std::move(opened) : TryOpen(path, utf8);
}
