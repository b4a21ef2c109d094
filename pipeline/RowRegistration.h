// Registering a file in a work list, row half: the row is made from its family's row layout,
// filled and appended to the list, around the bookkeeping of Registration.h. Files that the
// family does not take, and paths already listed, are skipped without a word. UI thread only.
#pragma once

#include <string>

#include "FamilyBook.h"
#include "LockedQueue.h"

class CControl;
class CList;
class CTabLayout;

// Where a family's rows go: its list, the two-page holder around it (page 0 the empty-list
// hint, page 1 the list), its bookkeeping and the queue the page-count query joins.
struct WorkListTarget {
  CList* list = nullptr;
  CTabLayout* holder = nullptr;
  FamilyBook<CControl>* book = nullptr;
  LockedQueue<std::string>* sendQueue = nullptr;
};

// Each answers whether the file was listed.
bool RegisterPdfToFile(const WorkListTarget& target, int formatIndex, const std::string& path);
bool RegisterToPdfFile(const WorkListTarget& target, const std::string& path);
// `enablePreviousDown`: the batch starts here, so the row that was last may move down again;
// `disableNewDown`: the batch ends here, so the new last row may not.
bool RegisterOperFile(const WorkListTarget& target, bool enablePreviousDown, bool disableNewDown,
                      const std::string& path);
