// Reading the list file of a multi-file job: digest, Base64 and the paired lists.
#include <mbedtls/base64.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "converter/job/JobList.h"
#include "platform/TextHelpers.h"

namespace {

std::string Encode(const std::string& text) {
  // Four characters a started group of three bytes, plus one byte for the terminator mbedtls
  // writes; the string is cut to the written length.
  std::string out((text.size() + 2) / 3 * 4 + 1, '\0');
  size_t length = 0;
  mbedtls_base64_encode(reinterpret_cast<unsigned char*>(&out[0]), out.size(), &length,
                        reinterpret_cast<const unsigned char*>(text.data()), text.size());
  out.resize(length);
  return out;
}

JobList Read(const std::string& body) {
  const std::string content = Encode(body);
  // The digest is of the Base64 text, not of the body.
  return ReadJobList(content, Md5Hex(content));
}

}  // namespace

TEST(JobListFile, PairsEachPathWithItsRangeAndPassword) {
  // "億" ends in the byte "|": the separator search must step over it.
  const JobList list = Read("<operto|0|-1|C:\\a.pdf*D:\\億 b.pdf|0-0*2-5|*se|cr t|merge>");
  ASSERT_EQ(list.error, "");
  EXPECT_EQ(list.verb, "operto");
  EXPECT_EQ(list.kind, "merge");
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].path, "C:\\a.pdf");
  EXPECT_EQ(list.entries[0].range, "0-0");
  EXPECT_EQ(list.entries[0].password, "");
  EXPECT_EQ(list.entries[1].path, "D:\\億 b.pdf");
  EXPECT_EQ(list.entries[1].range, "2-5");
  EXPECT_EQ(list.entries[1].password, "se|cr t");
}

// With one path the password field is not split, so "a*b" stays whole; an upper-case digest is
// accepted.
TEST(JobListFile, KeepsTheOnlyFilesPasswordWholeAndAcceptsEitherCaseOfDigest) {
  const std::string content = Encode("<topdf|0|-1|C:\\x.png|0-0|a*b|imgall>");
  std::string upper = Md5Hex(content);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  const JobList list = ReadJobList(content, upper);
  ASSERT_EQ(list.error, "");
  ASSERT_EQ(list.entries.size(), 1u);
  EXPECT_EQ(list.entries[0].password, "a*b");
  EXPECT_EQ(list.kind, "imgall");
}

// Refused: a zero or empty digest, content changed after its digest, text that is not Base64, a
// body without angle brackets, missing fields, counts of ranges or passwords that do not match the
// paths, and an empty path.
TEST(JobListFile, RefusesAWrongDigestAndLists) {
  const std::string content = Encode("<operto|0|-1|C:\\a.pdf|0-0||merge>");
  EXPECT_NE(ReadJobList(content, std::string(32, '0')).error, "");
  EXPECT_NE(ReadJobList(content, "").error, "");
  EXPECT_NE(ReadJobList(content + "\n", Md5Hex(content)).error, "");  // a changed file
  EXPECT_NE(ReadJobList("not*base64!", Md5Hex("not*base64!")).error, "");
  for (const char* body :
       {"operto|0|-1|C:\\a.pdf|0-0||merge", "<operto|0|-1|C:\\a.pdf>",
        "<operto|0|-1|C:\\a.pdf|0-0>", "<operto|0|-1|C:\\a.pdf*C:\\b.pdf|0-0|||merge>",
        "<operto|0|-1|C:\\a.pdf*C:\\b.pdf|0-0*0-0|a*b*c|merge>",
        "<operto|0|-1|C:\\a.pdf*|0-0*0-0|*|merge>"})
    EXPECT_NE(Read(body).error, "") << body;
}
