/*
 * Checks that a password request body splits on '|' into key, input path and option with an empty
 * password, that bodies of fewer than four fields are refused, and which keys map to a
 * resubmission family.
 */
#include <gtest/gtest.h>

#include "pipeline/PasswordRequest.h"

TEST(PasswordRequest, ReadsKeyInputAndOptionAndDropsShortBodies) {
  const std::optional<PasswordRecord> record = ReadPasswordRequest("okoperto|-6|C:\\文档\\secret.pdf|split");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->key, "okoperto");
  EXPECT_EQ(record->inputPath, "C:\\文档\\secret.pdf");
  EXPECT_EQ(record->option, "split");
  EXPECT_EQ(record->password, "");
  EXPECT_FALSE(ReadPasswordRequest("okoperto|-6|C:\\secret.pdf"));
  EXPECT_FALSE(ReadPasswordRequest(""));

  EXPECT_STREQ(ResubmitFamilyOf("okpdfto")->verb, "pdfto");
  EXPECT_EQ(ResubmitFamilyOf("okoperto")->family, 2);
  EXPECT_FALSE(ResubmitFamilyOf("oktopdf"));
}
