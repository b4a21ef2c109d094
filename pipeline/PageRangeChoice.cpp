/*
 * Converts between a row's page-range button text and the page-range dialog: the fields the dialog
 * starts with, the bounds checked from what was typed, and the button text a record produces.
 */
#include "pipeline/PageRangeChoice.h"

#include <cstdio>

#include "pipeline/RowTexts.h"
#include "platform/TextHelpers.h"

PageFieldTexts InitialPageFields(const std::string& rangeText, const std::string& pageText) {
  if (rangeText != kAllPagesText) {
    const std::vector<std::string> pieces = Split(rangeText, "-");
    // Example: "3-7" splits into "3" and "7", both whole numbers, so the fields start at 3 and 7;
    // "3-x" or "3" falls through to the page count.
    if (pieces.size() == 2 && ReadWholeInt(pieces[0]) && ReadWholeInt(pieces[1])) return {pieces[0], pieces[1]};
  }
  // The page count, once known, is the natural last page.
  return {"1", ReadWholeInt(pageText) ? pageText : "1"};
}

std::optional<PageBounds> ReadPageFields(const std::string& first, const std::string& last) {
  const std::optional<int> from = ReadWholeInt(first);
  const std::optional<int> to = ReadWholeInt(last);
  if (!from || !to || *to < *from) return std::nullopt;
  return PageBounds{*from, *to};
}

std::string PageRangeText(const PageRangeRecord& record) {
  if (record.allPages) return kAllPagesText;
  char text[32];
  // The fields are 32-bit, so the cast keeps %d matching; 32 bytes hold two ints of any sign and
  // the hyphen.
  std::snprintf(text, sizeof text, "%d-%d", static_cast<int>(record.firstPage), static_cast<int>(record.lastPage));
  return text;
}
