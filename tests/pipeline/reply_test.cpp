/*
 * Checks the helpers that turn text received from a conversion worker into classified replies.
 * ExtractBody takes the bracketed body out of noisy received text. ParseReply reads queued text of
 * the form slot?key|field1|field2|field3, which is the shape FormatQueuedReply builds.
 * ClassifyReplyKey and ClassifyResult then name the reply's family, kind and outcome. Several
 * tests chain these calls, so each stage's output is the next stage's input.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pipeline/Reply.h"

TEST(ExtractBody, TakesTheTextBetweenTheBrackets) {
  struct Case {
    std::string received;
    std::optional<std::string> body;
  };
  // The body runs from the first '<' to the first '>' after it. A '>' before any '<' is skipped,
  // as in "stray> before". Later text such as " tail>" is ignored, and so are control bytes before
  // the bracket. "<>" yields an empty body, not nullopt. Nullopt comes only when one of the two
  // brackets is missing.
  const Case cases[] = {
      {"<okpdfto|0|C:\\a.pdf|D:\\a.docx>", "okpdfto|0|C:\\a.pdf|D:\\a.docx"},
      {"log\x01\xff <ppdfto|3|C:\\a.pdf> tail>", "ppdfto|3|C:\\a.pdf"},
      {"stray> before <pgpdfto|50|C:\\a.pdf>", "pgpdfto|50|C:\\a.pdf"},
      {"<>", ""},
      {"no brackets", std::nullopt},
      {"<unterminated", std::nullopt},
      {"only>", std::nullopt},
  };
  // The streamed input names the failing case, because one expectation covers the whole table.
  for (const Case& c : cases) EXPECT_EQ(ExtractBody(c.received), c.body) << c.received;
}

TEST(ParseReply, SplitsSlotKeyAndFields) {
  const auto wrapped = ExtractBody("##<okpdfto|0|C:\\x\\a.pdf|D:\\out\\a.docx>##");
  ASSERT_TRUE(wrapped);
  // The extracted body is queued under slot 1 and parsed back, so this checks that the two formats
  // fit together. Backslashes in the paths survive unchanged.
  const auto reply = ParseReply(FormatQueuedReply(1, *wrapped));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->slotText, "1");
  EXPECT_EQ(reply->body, "okpdfto|0|C:\\x\\a.pdf|D:\\out\\a.docx");
  EXPECT_EQ(reply->key, "okpdfto");
  EXPECT_EQ(reply->field1, "0");
  EXPECT_EQ(reply->field2, "C:\\x\\a.pdf");
  EXPECT_EQ(reply->field3, "D:\\out\\a.docx");

  // With only three parts, field1 keeps "-1" as text. field3 is absent rather than empty, which
  // differs from the "||" case below.
  const auto pageCount = ParseReply("0?ppdfto|-1|C:\\a.pdf");
  ASSERT_TRUE(pageCount);
  EXPECT_EQ(pageCount->field1, "-1");
  EXPECT_FALSE(pageCount->field3);

  // Empty fields are fields; a fifth one is not used.
  const auto sparse = ParseReply("2?okoperto||C:\\a.pdf||extra");
  ASSERT_TRUE(sparse);
  EXPECT_EQ(sparse->field1, "");
  EXPECT_EQ(sparse->field3, "");
}

TEST(ParseReply, DropsEveryQuestionMarkAfterTheSlot) {
  // Every '?' after the slot separator is dropped, even inside a path. "C:\a?b?.pdf" becomes
  // "C:\ab.pdf" in field2 and in the rebuilt body.
  const auto reply = ParseReply("3?pgpdfto|40|C:\\a?b?.pdf");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->slotText, "3");
  EXPECT_EQ(reply->field2, "C:\\ab.pdf");
  EXPECT_EQ(reply->body, "pgpdfto|40|C:\\ab.pdf");
}

TEST(ParseReply, IgnoresShortAndMalformedTexts) {
  // Texts without '?', keys with no '|' after them, and the short texts here are all refused as a
  // whole rather than parsed in part.
  for (const char* text : {"", "1?a|", "12?ab|c", "1?okpdfto", "no question mark|a|b"}) {
    EXPECT_FALSE(ParseReply(text)) << text;
  }
}

// The slot must be an optional sign followed only by digits that fit an int. Spaces, trailing
// letters, "0x", a lone sign, the empty text and 99999999999 (above 2147483647) all give nullopt.
// ReplyNumber instead reads leading digits the way atoi does: "12abc" gives 12 and text with no
// digits gives 0.
TEST(ReplyNumbers, SlotMustBeWhollyAnIntegerAndFieldsReadTheirLeadingDigits) {
  EXPECT_EQ(ReadSlotNumber("1"), 1);
  EXPECT_EQ(ReadSlotNumber("10"), 10);
  EXPECT_EQ(ReadSlotNumber("-3"), -3);
  EXPECT_EQ(ReadSlotNumber("+4"), 4);
  for (const char* bad : {"", "-", "1a", " 1", "1 ", "0x1", "99999999999"}) {
    EXPECT_EQ(ReadSlotNumber(bad), std::nullopt) << '"' << bad << '"';
  }

  EXPECT_EQ(ReplyNumber("75"), 75);
  EXPECT_EQ(ReplyNumber("-2"), -2);
  EXPECT_EQ(ReplyNumber("12abc"), 12);
  EXPECT_EQ(ReplyNumber("abc"), 0);
  EXPECT_EQ(ReplyNumber(""), 0);
}

TEST(ReplyKeys, NameFamilyAndKindExactly) {
  struct Case {
    const char* key;
    ConversionFamily family;
    ReplyKind kind;
  };
  // The nine keys are the prefixes "p", "pg" and "ok" combined with each of the three family
  // names. Matching is exact and case-sensitive.
  const Case cases[] = {
      {"ppdfto", ConversionFamily::pdfto, ReplyKind::PageCount},
      {"pgpdfto", ConversionFamily::pdfto, ReplyKind::Progress},
      {"okpdfto", ConversionFamily::pdfto, ReplyKind::Result},
      {"ptopdf", ConversionFamily::topdf, ReplyKind::PageCount},
      {"pgtopdf", ConversionFamily::topdf, ReplyKind::Progress},
      {"oktopdf", ConversionFamily::topdf, ReplyKind::Result},
      {"poperto", ConversionFamily::operto, ReplyKind::PageCount},
      {"pgoperto", ConversionFamily::operto, ReplyKind::Progress},
      {"okoperto", ConversionFamily::operto, ReplyKind::Result},
  };
  for (const Case& c : cases) {
    const auto key = ClassifyReplyKey(c.key);
    ASSERT_TRUE(key) << c.key;
    EXPECT_EQ(key->family, c.family) << c.key;
    EXPECT_EQ(key->kind, c.kind) << c.key;
  }
  for (const char* unknown : {"OKPDFTO", "okpdf", "pdfto", ""}) {
    EXPECT_FALSE(ClassifyReplyKey(unknown)) << unknown;
  }
}

TEST(ResultOutcome, ByCodeFamilyAndOutputPath) {
  struct Case {
    ConversionFamily family;
    const char* queued;
    ResultOutcome outcome;
  };
  // Code -6 gives NeedsPassword for pdfto and operto even when field3 holds a format or an
  // operation name. For topdf, -6 is Locked. Codes 0, -3 and 1 with a non-empty field3 succeed. -2
  // without field3 fails. Code 0 with a missing or empty field3 is MissingOutput.
  const Case cases[] = {
      {ConversionFamily::pdfto, "1?okpdfto|0|C:\\a.pdf|D:\\a.docx", ResultOutcome::Succeeded},
      {ConversionFamily::pdfto, "1?okpdfto|-3|C:\\a.pdf|D:\\a.docx", ResultOutcome::Succeeded},
      {ConversionFamily::pdfto, "1?okpdfto|1|C:\\a.pdf|D:\\a.docx", ResultOutcome::Succeeded},
      {ConversionFamily::pdfto, "1?okpdfto|-2|C:\\a.pdf", ResultOutcome::Failed},
      {ConversionFamily::pdfto, "1?okpdfto|-6|C:\\a.pdf|Word(.docx)", ResultOutcome::NeedsPassword},
      {ConversionFamily::operto, "2?okoperto|-6|C:\\a.pdf|split", ResultOutcome::NeedsPassword},
      // Other-to-PDF jobs cannot be sent a password: -6 is a locked file, whatever follows it.
      {ConversionFamily::topdf, "3?oktopdf|-6|C:\\a.doc|D:\\a.pdf", ResultOutcome::Locked},
      {ConversionFamily::topdf, "3?oktopdf|-6|C:\\a.doc", ResultOutcome::Locked},
      // A success without an output path has nothing to show: reported, not read past.
      {ConversionFamily::pdfto, "1?okpdfto|0|C:\\a.pdf", ResultOutcome::MissingOutput},
      {ConversionFamily::pdfto, "1?okpdfto|0|C:\\a.pdf|", ResultOutcome::MissingOutput},
  };
  for (const Case& c : cases) {
    const auto reply = ParseReply(c.queued);
    ASSERT_TRUE(reply) << c.queued;
    EXPECT_EQ(ClassifyResult(c.family, *reply), c.outcome) << c.queued;
  }
}
