// Writing documents into new output files, and the opening failures every PDF job shares.
#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <functional>
#include <string>

#include "converter/job/Job.h"
#include "converter/pdf/PdfOpen.h"

class Progress;

// The folder a job's outputs go to (see OutputFolderFor), created when missing. Throws when it
// cannot be made.
std::string PrepareOutputFolder(const std::string& inputPath, const std::string& folder);

// Writes the document into a new file "<folder><base>.pdf" (or a numbered variant) and returns
// its path; `configure` sets the writer's options. The writer's progress moves `progress`, when
// given, over the work's share. Throws on failure.
std::string WriteNewPdf(QPDF& pdf, const std::string& folder, const std::string& base,
                        const std::function<void(QPDFWriter&)>& configure = nullptr,
                        Progress* progress = nullptr);

// The outcome of a file that did not open: -6 with the option to resend when it needs a
// password, -2 otherwise.
JobOutcome OpenFailure(const OpenedPdf& opened, const std::string& path, const std::string& option);
