// The row of a file being listed: made from its family's row layout, filled and appended to the
// list. The bookkeeping around it (the registry, the tag, the page-count query) is the engine's.
// UI thread only.
#pragma once

#include <string>

class CControl;
class CLayoutTemplate;
class CList;
class CTabLayout;

// Where a family's rows go: its list, the two-page holder around it (page 0 the empty-list
// hint, page 1 the list) and the family's row layout, parsed once.
struct WorkListTarget {
  CList* list = nullptr;
  CTabLayout* holder = nullptr;
  const CLayoutTemplate* rowLayout = nullptr;
};

// Each answers the row appended, or null when it could not be made.
CControl* AppendPdfToRow(const WorkListTarget& target, const std::string& path, int tag, int formatIndex);
CControl* AppendToPdfRow(const WorkListTarget& target, const std::string& path, int tag);
// `enablePreviousDown`: the batch starts here, so the row that was last may move down again;
// `disableNewDown`: the batch ends here, so the new last row may not.
CControl* AppendOperRow(const WorkListTarget& target, const std::string& path, int tag, bool enablePreviousDown,
                        bool disableNewDown);
