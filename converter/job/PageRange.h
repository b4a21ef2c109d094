// Page ranges as the program sends them: "first-last" with 1-based page numbers, "0-0" (or
// both numbers 0) for all pages.
#pragma once

#include <optional>
#include <string>

struct PageSpan {
  int first = 1;  // 1-based, inclusive
  int last = 1;
};

// The pages of a document of `pageCount` pages that a range selects. A range reaching past the
// end is cut at the last page (the range dialog does not know the page count); nothing when
// the text is not a range or no page of the document is in it.
std::optional<PageSpan> ResolvePageRange(const std::string& range, int pageCount);
