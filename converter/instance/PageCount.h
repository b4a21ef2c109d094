// Page counts for the program's lists. A PDF counts its pages, or -1 when it needs a password;
// an image counts 1 (a TIFF its pages); an Office file what it states, or -1 when it needs a
// password. A file the converter cannot open or that does not say counts 0.
#pragma once

#include "converter/job/Command.h"
#include "converter/job/Replies.h"

int CountPages(const PageQuery& query);
