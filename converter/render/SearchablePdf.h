// Searchable PDFs: a scanned PDF or an image file (every page of a TIFF) with the text read from
// its pictures laid invisibly over each page, which looks exactly as before.
#pragma once

#include "converter/job/Command.h"
#include "converter/job/Job.h"

// "<name>_ocr.pdf" beside the input (or in the chosen folder). Pages that have text already keep
// it as it is and get no layer.
JobOutcome MakeSearchablePdf(const JobCommand& job, Progress& progress);
