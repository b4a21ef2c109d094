/*
 * Checks the tables that decide which files each family's list takes, and which output format and
 * operation kinds the selected options mean. The option rules receive an OptionSelected predicate,
 * so each case just names the options that count as selected. Names and extensions match only
 * exactly and in lower case.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pipeline/Catalogue.h"
#include "pipeline/OptionRules.h"

namespace {

// The set is captured by value, so the predicate stays usable after the argument is gone; any name
// not in it counts as unselected.
OptionSelected SelectedAmong(std::set<std::string> names) {
  return [names](const char* name) { return names.count(name) > 0; };
}

}  // namespace

TEST(Catalogue, AcceptsFilesByExactLowerCaseExtension) {
  struct Case {
    ConversionFamily family;
    const char* path;
    bool accepted;
  };
  // Only the text after the last dot of the file name counts, and only in lower case. A dot in a
  // folder name or a bare name without a dot gives no extension. jpge is accepted as well as jpeg,
  // and non-ASCII paths are matched the same way.
  const Case cases[] = {
      {ConversionFamily::pdfto, "C:\\x\\a.pdf", true},
      {ConversionFamily::pdfto, "C:\\x\\a.PDF", false},
      {ConversionFamily::operto, "C:\\x\\a.PDF", false},
      {ConversionFamily::operto, "C:\\x\\a.pdf", true},
      {ConversionFamily::pdfto, "C:\\x\\a.b.pdf", true},
      {ConversionFamily::pdfto, "C:\\x\\pdf", false},
      {ConversionFamily::pdfto, "C:\\x.pdf\\noext", false},
      {ConversionFamily::pdfto, "C:\\x\\a.doc", false},
      {ConversionFamily::topdf, "C:\\x\\a.jpge", true},
      {ConversionFamily::topdf, "C:\\x\\a.jpeg", true},
      {ConversionFamily::topdf, "C:\\x\\a.JPEG", false},
      {ConversionFamily::topdf, "C:\\x\\plan.dwg", true},
      {ConversionFamily::topdf, "C:\\x\\a.tiff", true},
      {ConversionFamily::topdf, "C:\\x\\a.pdf", false},
      {ConversionFamily::topdf, "D:\\报告\\季度.xlsx", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AcceptsFile(c.family, c.path), c.accepted)
        << c.path << " in family " << FamilyNumber(c.family);
  }
}

// Every picture the program reads is one the list of other formats takes.
TEST(Catalogue, PicturesAreNamedByExactLowerCaseExtension) {
  // Every picture extension must also be one the list of other formats accepts, so a picture is
  // never recognised yet refused there.
  for (const char* image : {"jpg", "jpge", "jpeg", "png", "bmp", "gif", "tif", "tiff"}) {
    EXPECT_TRUE(IsImageExtension(image)) << image;
    EXPECT_TRUE(AcceptsExtension(ConversionFamily::topdf, image)) << image;
  }
  for (const char* other : {"JPG", "Png", "pdf", "dwg", "emf", "webp", ""}) EXPECT_FALSE(IsImageExtension(other)) << other;
}

TEST(Catalogue, OutputFormatTextsFollowTheDropDownOrder) {
  EXPECT_EQ(OutputFormatText(0), "Word(.doc)");
  EXPECT_EQ(OutputFormatText(1), "Word(.docx)");
  EXPECT_EQ(OutputFormatText(6), "Image(.png)");
  EXPECT_EQ(OutputFormatText(10), "Image(.emf)");
  EXPECT_EQ(OutputFormatText(12), "Txt(.txt)");
  // The valid indices are 0 to 12; anything outside gives an empty text rather than failing.
  EXPECT_EQ(OutputFormatText(13), "");
  EXPECT_EQ(OutputFormatText(-1), "");
}

TEST(Catalogue, FamilyNumbersOutsideTheThreeAreRefused) {
  ConversionFamily family = ConversionFamily::pdfto;
  EXPECT_TRUE(FamilyFromNumber(2, family));
  EXPECT_EQ(family, ConversionFamily::operto);
  // A refused number leaves the output argument as it was, still operto from the call above.
  EXPECT_FALSE(FamilyFromNumber(3, family));
  EXPECT_FALSE(FamilyFromNumber(-1, family));
  EXPECT_EQ(family, ConversionFamily::operto);
}

TEST(OptionRules, SelectedFormatIndex) {
  struct Case {
    std::set<std::string> selected;
    int index;
  };
  // With no main option the index is 0. A main option without its sub-option gives 0 for pdf2excel
  // and pdf2img, while pdf2html and pdf2txt, with no sub-option, give 11 and 12.
  const Case cases[] = {
      {{}, 0},
      {{"opt_morvane"}, 0},
      {{"opt_morvane", "opt_docx"}, 1},
      {{"opt_pdf2excel"}, 0},
      {{"opt_pdf2excel", "opt_xls"}, 2},
      {{"opt_pdf2excel", "opt_xlsx"}, 3},
      {{"opt_pdf2ppt", "opt_ppt"}, 4},
      {{"opt_pdf2ppt", "opt_pptx"}, 5},
      {{"opt_pdf2img"}, 0},
      {{"opt_pdf2img", "opt_jpg"}, 7},
      {{"opt_pdf2img", "opt_emf"}, 10},
      {{"opt_pdf2html"}, 11},
      {{"opt_pdf2txt"}, 12},
      // A sub-option counts only under its own main option.
      {{"opt_docx"}, 0},
      {{"opt_pdf2txt", "opt_xlsx"}, 12},
      // Main options are checked in a fixed order.
      {{"opt_morvane", "opt_pdf2txt"}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectedFormatIndex(SelectedAmong(c.selected)), c.index)
        << ::testing::PrintToString(c.selected);
  }
}

TEST(OptionRules, KindsOfAStart) {
  struct Case {
    std::set<std::string> selected;
    const char* topdf;
    const char* operto;
  };
  // TopdfKind falls back to word and OpertoKind to split. imageinonepdf gives imgall even with
  // img2pdf selected, and pdfsplit wins over pdfmerge.
  const Case cases[] = {
      {{}, "word", "split"},
      {{"opt_cad2pdf"}, "word", "split"},
      {{"opt_imageinonepdf", "opt_img2pdf"}, "imgall", "split"},
      {{"opt_excel2pdf"}, "excel", "split"},
      {{"opt_ppt2pdf", "opt_pdfcompress"}, "ppt", "compress"},
      {{"opt_img2pdf", "opt_pdfmerge"}, "img", "merge"},
      {{"opt_pdfdecode"}, "word", "decrypt"},
      {{"opt_pdfgetimg"}, "word", "tojpg"},
      {{"opt_ocrtext"}, "word", "ocrto"},
      {{"opt_pdfsplit", "opt_pdfmerge"}, "word", "split"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TopdfKind(SelectedAmong(c.selected)), c.topdf) << ::testing::PrintToString(c.selected);
    EXPECT_EQ(OpertoKind(SelectedAmong(c.selected)), c.operto) << ::testing::PrintToString(c.selected);
  }
}

TEST(OptionRules, TextRecognitionTakesPdfAndPictureRowsTheOtherKindsOnlyPdfRows) {
  // Text recognition takes lower-case pdf and every lower-case picture extension, including jpge;
  // every other kind takes only lower-case pdf.
  const struct {
    const char* kind;
    const char* extension;
    bool taken;
  } cases[] = {
      {"ocrto", "pdf", true},     {"ocrto", "png", true},     {"ocrto", "jpg", true},
      {"ocrto", "jpeg", true},    {"ocrto", "jpge", true},    {"ocrto", "bmp", true},
      {"ocrto", "gif", true},     {"ocrto", "tif", true},     {"ocrto", "tiff", true},
      {"ocrto", "PNG", false},    {"ocrto", "PDF", false},    {"ocrto", "docx", false},
      {"ocrto", "", false},       {"split", "pdf", true},     {"merge", "png", false},
      {"split", "PDF", false},    {"compress", "tif", false}, {"decrypt", "jpg", false},
      {"tojpg", "png", false},    {"tojpg", "pdf", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OperKindTakesRow(c.kind, c.extension), c.taken) << c.kind << " " << c.extension;
  }
  // Of the two kinds checked here, only ocrto lets pictures into the operations list.
  EXPECT_TRUE(OperKindTakesPictures("ocrto"));
  EXPECT_FALSE(OperKindTakesPictures("split"));
}

TEST(OptionRules, ChoosingAMainFormatAppliesItsSelectedOrFirstFormat) {
  // Each main option maps to a format page. ChosenFormatIndex uses the selected sub-option when
  // there is one and otherwise the page's first format: pdf2img with nothing gives 6, but with
  // opt_emf it gives 10. opt_xls is not a main option and gives -1 for both.
  const struct {
    const char* option;
    std::set<std::string> selected;
    int page;
    int index;
  } cases[] = {
      {"opt_morvane", {"opt_docx"}, 0, 1},   {"opt_morvane", {}, 0, 0},
      {"opt_pdf2excel", {"opt_xls"}, 1, 2},  {"opt_pdf2excel", {}, 1, 2},
      {"opt_pdf2ppt", {}, 2, 4},             {"opt_pdf2img", {"opt_emf"}, 3, 10},
      {"opt_pdf2img", {}, 3, 6},             {"opt_pdf2html", {}, 4, 11},
      {"opt_pdf2txt", {}, 5, 12},            {"opt_xls", {}, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    EXPECT_EQ(FormatPageOf(c.option), c.page);
    EXPECT_EQ(ChosenFormatIndex(c.option, SelectedAmong(c.selected)), c.index);
  }
  // FormatOptionIndex gives a sub-option's place in the drop-down, and main options give -1.
  EXPECT_EQ(FormatOptionIndex("opt_xlsx"), 3);
  EXPECT_EQ(FormatOptionIndex("opt_emf"), 10);
  EXPECT_EQ(FormatOptionIndex("opt_html"), -1);  // the only choice of its page changes nothing
  EXPECT_EQ(FormatOptionIndex("opt_pdf2txt"), -1);
}
