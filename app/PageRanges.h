// A row's page range: its button opens the page-range dialog, seeded from the button's range or
// the row's page count, and the dialog's choice comes back as WM_PAGERANGE to be written into
// that row's button or into every button of the list.
#pragma once

#include <windows.h>

#include "pipeline/PageRangeChoice.h"

class CControl;
class CList;

// Opens the dialog over `owner` for the row of the button, when it is a row of `list`, the
// shown list of the family; the dialog's answer names the row by its index there.
void OpenPageRangeDialog(HWND owner, CList* list, int family, CControl* button);

// Writes the chosen range into the row it was chosen for, or into every row of `list`, the list
// of the record's family; nothing when there is no such list.
void ApplyPageRange(CList* list, const PageRangeRecord& record);
