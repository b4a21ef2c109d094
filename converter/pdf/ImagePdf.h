// Images into PDF: one page per picture (every page of a TIFF), each page the size of its
// picture. JPEG files go in unchanged; other formats are decoded and stored losslessly, with
// their transparency as a soft mask.
#pragma once

#include <qpdf/QPDF.hh>

#include <string>

#include "converter/job/Command.h"
#include "converter/job/Job.h"
#include "converter/job/JobList.h"

// The pages of one image file (every page of a TIFF) added to the document; their number, 0
// when the file is not an image that can be read.
int AddImageFilePages(QPDF& pdf, const std::string& path);

// One image file into "<name>.pdf".
JobOutcome ImageToPdf(const JobCommand& job, Progress& progress);
// Every listed image, in list order, into one "<first name>_combined.pdf".
JobOutcome ImagesToOnePdf(const JobCommand& job, const JobList& list, Progress& progress);
