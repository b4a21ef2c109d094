// The pdf stage: PDF files through qpdf. Opening (with the page tree repaired), split, merge,
// compress, decrypt and the images of pages; images and Office files into PDF; writing new
// PDFs into the outputs and reading every job's outputs back. The image files and JPEG data
// those jobs read and write sit here too. It uses office/ (to look at and convert Office files)
// and job/, qpdf and GDI+; nothing that draws pages.
//
// The operations on PDF files. Each opens its input(s) with the password given, writes new
// files named after the input, and returns the outcome; a library error on the way is thrown
// and ends the job as a failure.
#pragma once

#include "converter/job/Command.h"
#include "converter/job/Job.h"
#include "converter/job/JobList.h"

// One PDF per page of the range, in a new folder "<name>_split".
JobOutcome SplitPdf(const JobCommand& job, Progress& progress);
// The pages of every listed file, in list order and with each file's range and password.
JobOutcome MergePdfs(const JobCommand& job, const JobList& list, Progress& progress);
// The same document with object streams, every stream compressed at the highest level and
// unused resources dropped; the encryption stays as it is.
JobOutcome CompressPdf(const JobCommand& job, Progress& progress);
// The same document without its encryption.
JobOutcome DecryptPdf(const JobCommand& job, Progress& progress);
// The images of the pages in range as JPEG files in a new folder "<name>_images".
JobOutcome ExtractImages(const JobCommand& job, Progress& progress);
