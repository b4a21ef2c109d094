// Word, Excel, PowerPoint and CAD files into PDF. The converter has no engine of its own for
// them: it looks at the file itself (kind, damage, password) and has the LibreOffice installed
// on the computer convert it.
#pragma once

#include <string>

#include "converter/job/Command.h"
#include "converter/job/Job.h"

// "<name>.pdf" from the Office file, with the command's page range. -2 at once when LibreOffice
// is not installed, for a damaged file, or when LibreOffice fails or outlives its time; -6 for a
// password-protected file (LibreOffice cannot be given the password).
JobOutcome OfficeToPdf(const JobCommand& job, Progress& progress);

// The page count an Office file states (slides of a presentation), -1 when it is protected by a
// password, 0 when it does not say or cannot be read.
int CountOfficePages(const std::string& path);
