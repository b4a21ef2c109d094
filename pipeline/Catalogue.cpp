/*
 * Holds the fixed tables behind each conversion family and answers lookups against them: a number
 * becomes a family, a family its FamilyInfo row, a path its extension, and an extension whether a
 * family or the picture set accepts it. FamilyInfoOf indexes kFamilies by FamilyNumber, so the
 * rows must stay in the enum's order. Every extension check compares byte for byte with the
 * lower-case tables.
 */
#include "pipeline/Catalogue.h"

#include "platform/TextHelpers.h"

namespace {

const char* const kPdfExtensions[] = {"pdf"};
// "jpeg" is the common four-letter name of JPEG pictures; "jpge", a long-standing misspelling of
// it, stays accepted as well.
const char* const kToPdfExtensions[] = {"doc", "docx", "xls", "xlsx", "ppt", "pptx", "jpg", "jpge",
                                        "jpeg", "png", "bmp", "gif", "tif", "tiff", "dwg"};

// The pictures among them: the operations list takes these too while it recognises text.
const char* const kImageExtensions[] = {"jpg", "jpge", "jpeg", "png", "bmp", "gif", "tif", "tiff"};

// Gives an array's element count at compile time, so each row's extensionCount follows its table:
// CountOf(kToPdfExtensions) is 15.
template <int N>
constexpr int CountOf(const char* const (&)[N]) { return N; }

// Row i describes the family whose number is i, and its historyType holds that same number as
// text.
const FamilyInfo kFamilies[kFamilyCount] = {
    {"opt_pdf2other", "tab_pdf2other", "list_pdf2other", "listitem.xml", "btn_conver_pdf2other",
     "gif_conver_pdf2other", "pdfto", "ppdfto", "ppdfto", "pgpdfto", "okpdfto", "0",
     kPdfExtensions, CountOf(kPdfExtensions)},
    {"opt_other2pdf", "tab_other2pdf", "list_other2pdf", "listitem_o2p.xml", "btn_conver_other2pdf",
     "gif_conver_other2pdf", "topdf", "ptopdf", "ptopdf", "pgtopdf", "oktopdf", "1",
     kToPdfExtensions, CountOf(kToPdfExtensions)},
    {"opt_operPdf", "tab_operpdf", "list_operpdf", "listitem_oper.xml", "btn_conver_operpdf",
     "gif_conver_operpdf", "operto", "poperto", "poperto", "pgoperto", "okoperto", "2",
     kPdfExtensions, CountOf(kPdfExtensions)},
};

// Index i is the i-th entry of a row's format drop-down; the array is sized by kOutputFormatCount,
// so more texts than that would not compile.
const char* const kOutputFormats[kOutputFormatCount] = {
    "Word(.doc)",  "Word(.docx)", "Excel(.xls)", "Excel(.xlsx)", "Ppt(.ppt)",
    "Ppt(.pptx)",  "Image(.png)", "Image(.jpg)", "Image(.gif)",  "Image(.bmp)",
    "Image(.emf)", "Html(.html)", "Txt(.txt)"};

}  // namespace

bool FamilyFromNumber(int number, ConversionFamily& family) {
  // A number outside 0..kFamilyCount-1 leaves `family` untouched and returns false.
  if (number < 0 || number >= kFamilyCount) return false;
  family = static_cast<ConversionFamily>(number);
  return true;
}

const FamilyInfo& FamilyInfoOf(ConversionFamily family) {
  return kFamilies[FamilyNumber(family)];
}

bool AcceptsExtension(ConversionFamily family, const std::string& extension) {
  const FamilyInfo& info = FamilyInfoOf(family);
  // A linear scan; "PDF" in upper case, or an empty extension, matches no entry.
  for (int i = 0; i < info.extensionCount; ++i) {
    if (extension == info.extensions[i]) return true;
  }
  return false;
}

bool IsImageExtension(const std::string& extension) {
  for (const char* image : kImageExtensions) {
    if (extension == image) return true;
  }
  return false;
}

std::string ExtensionOfPath(const std::string& path) {
  // The file name is taken first, so a dot in a folder name does not count: "C:\x.y\report" gives
  // an empty extension.
  return ExtensionOf(FileNameOf(path));
}

bool AcceptsFile(ConversionFamily family, const std::string& path) {
  return AcceptsExtension(family, ExtensionOfPath(path));
}

std::string OutputFormatText(int index) {
  // Negative indexes and 13 or above give an empty string instead of reading past the table.
  if (index < 0 || index >= kOutputFormatCount) return std::string();
  return kOutputFormats[index];
}
