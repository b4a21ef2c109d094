// Page counts for the program's lists. A PDF counts its pages, or -1 when it needs a password;
// an image counts 1 (a TIFF its pages). A file the converter cannot open, damaged or of a
// format it does not read (Word, Excel, PowerPoint, CAD), counts 0: no page it could convert.
#pragma once

#include "Command.h"

constexpr int kPageCountLocked = -1;
constexpr int kPageCountUnknown = 0;

int CountPages(const PageQuery& query);
