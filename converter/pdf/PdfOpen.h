// Opening a PDF file with the PDF library. A file that can only be read with repairs is opened
// repaired; one that needs a password that was not given (or not the right one) is told apart
// from one that cannot be read at all; a file without pages counts as unreadable. Every job and
// the page count open PDFs here, so that they all agree on what a file is.
#pragma once

#include <qpdf/QPDF.hh>

#include <memory>
#include <string>

struct OpenedPdf {
  enum Status { kOpened, kNeedsPassword, kUnreadable };
  Status status = kUnreadable;
  std::unique_ptr<QPDF> pdf;  // set when opened
  int pageCount = 0;
  bool pageTreeRepaired = false;  // its page tree repeated a node (see PageTree.h)
  std::string problem;            // why it was not opened, for the log
};

// The password is tried as the program holds it (ANSI) and, when that differs, as UTF-8, which
// is how newer encryption stores non-ASCII passwords.
OpenedPdf OpenPdf(const std::string& path, const std::string& password);
