/*
 * Fixes how the page-range dialog fills its first and last fields, which typed pairs it accepts,
 * and how a stored record of six ints turns back into range text.
 */
#include <gtest/gtest.h>

#include "pipeline/PageRangeChoice.h"

namespace {

struct InitialCase {
  const char* range;
  const char* pages;
  const char* first;
  const char* last;
};

TEST(PageRangeChoice, TheDialogStartsFromTheRowsRangeElseFromItsPageCount) {
  // A well-formed range is kept as it is, 0-0 included. Otherwise the fields run from 1 to the
  // page count, or 1 to 1 when the count is not a bare number such as "12页". Malformed or
  // overflowing ranges take the same fallback.
  const InitialCase cases[] = {
      {"3-7", "12", "3", "7"},         {"0-0", "读取中", "0", "0"},
      {"全部", "12", "1", "12"},       {"全部", "读取中", "1", "1"},
      {"全部", "有密码", "1", "1"},    {"全部", "12页", "1", "1"},
      {"3-7-9", "12", "1", "12"},      {"3-", "12", "1", "12"},
      {"a-7", "5", "1", "5"},          {"99999999999-1", "4", "1", "4"},
  };
  for (const InitialCase& c : cases) {
    const PageFieldTexts fields = InitialPageFields(c.range, c.pages);
    EXPECT_EQ(fields.first, c.first) << c.range << " / " << c.pages;
    EXPECT_EQ(fields.last, c.last) << c.range << " / " << c.pages;
  }
}

TEST(PageRangeChoice, TypedPagesNeedBothFieldsInOrderAndWithinAnInt) {
  struct Case {
    const char* first;
    const char* last;
    bool accepted;
  };
  // Leading zeros are accepted ("007" reads as 7), both fields are required, first may not exceed
  // last, and a value past int range is refused.
  const Case cases[] = {{"5", "5", true},   {"0", "0", true},           {"007", "12", true},
                        {"", "5", false},   {"5", "", false},           {"8", "3", false},
                        {"1", "99999999999", false}};
  for (const Case& c : cases) EXPECT_EQ(ReadPageFields(c.first, c.last).has_value(), c.accepted) << c.first << "-" << c.last;
  EXPECT_EQ(ReadPageFields("007", "12")->first, 7);
  EXPECT_EQ(ReadPageFields("007", "12")->last, 12);
}

TEST(PageRangeChoice, ARecordBecomesAllPagesOrTheTwoNumbers) {
  // The first record gives its two numbers, the second gives 0-0, and the third gives the
  // all-pages text although it holds 3 and 9.
  EXPECT_EQ(PageRangeText({0, 0, 5, 5, 0, 0}), "5-5");
  EXPECT_EQ(PageRangeText({2, 1, 0, 0, 1, 0}), "0-0");
  EXPECT_EQ(PageRangeText({1, 0, 3, 9, 0, 1}), "全部");
  // The record is exactly six 32-bit ints, with no padding.
  EXPECT_EQ(sizeof(PageRangeRecord), 6 * sizeof(int32_t));
}

}  // namespace
