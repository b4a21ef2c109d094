// The page range of a row, as its button shows it ("全部", or "3-7") and as the page-range dialog
// edits it: the texts the dialog starts with, the check of what the user typed, and the record
// the dialog hands to the main window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Sent with WM_PAGERANGE: six 32-bit integers, the same in both builds.
struct PageRangeRecord {
  int32_t family = 0;
  int32_t rowIndex = 0;
  int32_t firstPage = 0;
  int32_t lastPage = 0;
  int32_t applyToAll = 0;  // 1: every row of the family's list
  int32_t allPages = 0;    // 1: sent by "全部页数", the row reads "全部"
};

// What the dialog's two edit boxes start with.
struct PageFieldTexts {
  std::string first;
  std::string last;
};

// The button's own range when it holds one ("3-7"); otherwise 1 to the page count when the page
// column holds a number ("12"), else 1 to 1 (still reading, or locked).
PageFieldTexts InitialPageFields(const std::string& rangeText, const std::string& pageText);

struct PageBounds {
  int first = 0;
  int last = 0;
};

// The two typed pages, or nothing when either is empty, is no number an int holds, or the last
// comes before the first.
std::optional<PageBounds> ReadPageFields(const std::string& first, const std::string& last);

// The text a row's button gets for a record: "全部", or "%d-%d".
std::string PageRangeText(const PageRangeRecord& record);
