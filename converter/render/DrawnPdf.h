// A PDF opened for drawing its pages with mupdf, so that it shows the pages the PDF library
// and every other job find in it.
#pragma once

#include <qpdf/QPDF.hh>

#include <memory>
#include <string>

#include "converter/job/Command.h"
#include "converter/pdf/PdfOpen.h"
#include "converter/render/PdfRenderer.h"

// The document as the PDF library has read it, without its encryption.
std::string CopyInMemory(QPDF& pdf);

// The file opened for drawing and reading its text, with the pages the other jobs and the page
// count find in it. Where the drawing library reads it otherwise (other pages, a password it
// does not take, a page tree that had to be repaired), it reads the PDF library's copy instead;
// null when even that differs.
std::unique_ptr<PdfRenderer> OpenAsTheOthersDo(OpenedPdf& opened, const JobCommand& job,
                                               std::string& problem);
