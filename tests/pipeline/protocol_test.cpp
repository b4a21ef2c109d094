/*
 * Fixes the exact texts sent to the converter: start arguments, page queries, job commands,
 * resubmissions and page ranges. It also fixes the mailbox size limit and the failure body made up
 * for a job that never replies. Length fields count the bytes of the path or target.
 */
#include <gtest/gtest.h>

#include <string>

#include "pipeline/Protocol.h"

TEST(Protocol, TextsSentToTheConverter) {
  struct Case {
    std::string formed;
    std::string expected;
  };
  // Commands take the form "1<verb|row|length|target|range|password|option>", where length counts
  // the target, for example 11 for C:\x\a.pdf plus '*'. Page queries start with "0<p" and count
  // only the path.
  const Case cases[] = {
      {FormatPageServiceArguments(0), "0 page_num"},
      {FormatJobArguments(3, "1<pdfto|0|11|C:\\x\\a.pdf*|0-0||Word(.doc)>"),
       "3 1<pdfto|0|11|C:\\x\\a.pdf*|0-0||Word(.doc)>"},
      {FormatPageQuery(ConversionFamily::pdfto, 0, "C:\\x\\a.pdf"), "0<ppdfto|0|10|C:\\x\\a.pdf>"},
      // The length is in bytes: each of the two Chinese characters takes two.
      {FormatPageQuery(ConversionFamily::topdf, 7, "D:\\报告.docx"), "0<ptopdf|7|12|D:\\报告.docx>"},
      {FormatPageQuery(ConversionFamily::operto, 41, "E:\\a b\\c.pdf"), "0<poperto|41|12|E:\\a b\\c.pdf>"},
      {FormatTarget("C:\\x\\a.pdf", ""), "C:\\x\\a.pdf*"},
      {FormatTarget("C:\\x\\a.pdf", "D:\\out\\"), "C:\\x\\a.pdf*D:\\out\\"},
      // No password known: two adjacent separators between range and option.
      {FormatCommand("pdfto", 0, "C:\\x\\a.pdf*", "0-0", "", "Word(.docx)"),
       "1<pdfto|0|11|C:\\x\\a.pdf*|0-0||Word(.docx)>"},
      {FormatCommand("topdf", 4, "C:\\报告.doc*D:\\out\\", "0-0", "", "word"),
       "1<topdf|4|19|C:\\报告.doc*D:\\out\\|0-0||word>"},
      {FormatCommand("operto", 2, "C:\\a b\\c.pdf*", "3-7", "pw", "split"),
       "1<operto|2|13|C:\\a b\\c.pdf*|3-7|pw|split>"},
      {FormatResubmission("pdfto", "C:\\x\\a.pdf*D:\\out\\", "2-5", "secret", "Word(.doc)"),
       "1<pdfto|0|0|C:\\x\\a.pdf*D:\\out\\|2-5|secret|Word(.doc)>"},
      {FormatPageRange(3, 7), "3-7"},
      {kAllPagesRange, "0-0"},
  };
  // The resubmission carries 0 in both its row and its length field.
  for (const Case& c : cases) EXPECT_EQ(c.formed, c.expected);
}

TEST(Protocol, APageQueryLongerThanAMailboxIsRecognised) {
  // "0<ppdfto|0|" + "1006" + "|" + path + ">" is 1023 bytes for a path of 1006 bytes.
  const std::string fits = FormatPageQuery(ConversionFamily::pdfto, 0, "C:\\" + std::string(1003, 'a'));
  const std::string tooLong = FormatPageQuery(ConversionFamily::pdfto, 0, "C:\\" + std::string(1004, 'a'));
  // 1023 bytes fit and 1024 do not, so 1023 bytes is the largest text a mailbox takes.
  EXPECT_EQ(fits.size(), 1023u);
  EXPECT_TRUE(FitsMailbox(fits));
  EXPECT_FALSE(FitsMailbox(tooLong));
}

TEST(Protocol, AJobThatNeverAnswersEndsWithAFailureOfItsInput) {
  const struct {
    std::string command;
    std::string body;
  } cases[] = {
      {FormatCommand("pdfto", 3, "C:\\文档\\a.pdf*D:\\out\\", "0-0", "", "Word(.docx)"), "okpdfto|-2|C:\\文档\\a.pdf|"},
      {FormatResubmission("operto", "C:\\b.pdf*", "1-2", "592746", "split"), "okoperto|-2|C:\\b.pdf|"},
      {FormatCommand("topdf", 0, "C:\\common\\imgto1.hs*C:\\p\\", "0-0", "d41d8", "imgall"), "oktopdf|-2|C:\\common\\imgto1.hs|"},
      {"1<ocr|0|3|a.pdf*|0-0||x>", ""},
      {"0<ppdfto|0|5|a.pdf>", ""},
      {"1<pdfto|0|5>", ""},
  };
  // The body is "ok" plus the verb, then -2, then the target's part before '*', then an empty
  // output. An unknown verb such as ocr, a page query, or a command without a target gives an
  // empty string.
  for (const auto& c : cases) EXPECT_EQ(JobFailureBody(c.command), c.body) << c.command;
}
