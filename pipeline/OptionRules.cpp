/*
 * Turns the main window's option selections, asked through the OptionSelected callback, into what
 * a job needs: a PDF conversion row's output-format index, the kind word of to-PDF and
 * PDF-operation jobs, and whether a file may join a family's list. Each table is scanned in order;
 * the first selected entry wins, with a fixed fallback when none is.
 */
#include "pipeline/OptionRules.h"

#include "pipeline/Catalogue.h"

namespace {

struct NamedChoice {
  const char* option;
  const char* value;
};

struct IndexedChoice {
  const char* option;
  int index;
};

// A main format option with its sub-options, in the order of the output-format pages. A new
// row takes `fallback` when no sub-option is selected; choosing the main option applies
// `chosenFallback` to the rows then.
struct FormatGroup {
  const char* mainOption;
  int fallback;
  int chosenFallback;
  // Five slots fit the image group; shorter groups leave the rest null, which every scan skips.
  IndexedChoice subOptions[5];
};

// Indexes match OutputFormatText, e.g. opt_xlsx is 3, "Excel(.xlsx)". Word, Excel, PPT and image
// groups give a new row 0 but their own first format when chosen; HTML and text use 11 and 12 both
// ways.
const FormatGroup kFormatGroups[] = {
    {"opt_morvane", 0, 0, {{"opt_doc", 0}, {"opt_docx", 1}}},
    {"opt_pdf2excel", 0, 2, {{"opt_xls", 2}, {"opt_xlsx", 3}}},
    {"opt_pdf2ppt", 0, 4, {{"opt_ppt", 4}, {"opt_pptx", 5}}},
    {"opt_pdf2img", 0, 6,
     {{"opt_png", 6}, {"opt_jpg", 7}, {"opt_gif", 8}, {"opt_bmp", 9}, {"opt_emf", 10}}},
    {"opt_pdf2html", 11, 11, {}},
    {"opt_pdf2txt", 12, 12, {}},
};

// -1 when none of the group's sub-options is selected.
int SelectedSubOption(const FormatGroup& group, const OptionSelected& selected) {
  for (const IndexedChoice& sub : group.subOptions) {
    if (sub.option && selected(sub.option)) return sub.index;
  }
  return -1;
}

const NamedChoice kTopdfKinds[] = {
    {"opt_imageinonepdf", "imgall"}, {"opt_word2pdf", "word"}, {"opt_excel2pdf", "excel"},
    {"opt_ppt2pdf", "ppt"},          {"opt_img2pdf", "img"},
};

const NamedChoice kOpertoKinds[] = {
    {"opt_pdfsplit", "split"},     {"opt_pdfmerge", "merge"},   {"opt_pdfcompress", "compress"},
    {"opt_pdfdecode", "decrypt"},  {"opt_pdfgetimg", "tojpg"},  {"opt_ocrtext", "ocrto"},
};

template <size_t N>
std::string FirstSelected(const NamedChoice (&choices)[N], const char* fallback,
                          const OptionSelected& selected) {
  for (const NamedChoice& choice : choices) {
    if (selected(choice.option)) return choice.value;
  }
  return fallback;
}

}  // namespace

// Only the first selected main option counts: opt_pdf2ppt alone gives 0, with opt_pptx 5; nothing
// selected gives 0, Word(.doc).
int SelectedFormatIndex(const OptionSelected& selected) {
  for (const FormatGroup& group : kFormatGroups) {
    if (!selected(group.mainOption)) continue;
    const int index = SelectedSubOption(group, selected);
    return index >= 0 ? index : group.fallback;
  }
  return 0;
}

int FormatPageOf(const std::string& mainOption) {
  // The page is the group's position in kFormatGroups, so opt_pdf2img is page 3; an unknown option
  // gives -1.
  for (size_t page = 0; page < sizeof kFormatGroups / sizeof kFormatGroups[0]; ++page) {
    if (mainOption == kFormatGroups[page].mainOption) return static_cast<int>(page);
  }
  return -1;
}

int ChosenFormatIndex(const std::string& mainOption, const OptionSelected& selected) {
  const int page = FormatPageOf(mainOption);
  if (page < 0) return -1;
  const int index = SelectedSubOption(kFormatGroups[page], selected);
  return index >= 0 ? index : kFormatGroups[page].chosenFallback;
}

int FormatOptionIndex(const std::string& option) {
  for (const FormatGroup& group : kFormatGroups) {
    for (const IndexedChoice& sub : group.subOptions) {
      if (sub.option && option == sub.option) return sub.index;
    }
  }
  return -1;
}

// The CAD option has no kind of its own: CAD drawings go to the converter as "word".
std::string TopdfKind(const OptionSelected& selected) {
  return FirstSelected(kTopdfKinds, "word", selected);
}

std::string OpertoKind(const OptionSelected& selected) {
  return FirstSelected(kOpertoKinds, "split", selected);
}

bool OperKindTakesPictures(const std::string& kind) { return kind == "ocrto"; }

// A PDF always qualifies; pictures only for "ocrto", so a "png" row is taken for ocrto and refused
// for merge.
bool OperKindTakesRow(const std::string& kind, const std::string& extension) {
  return extension == "pdf" || (OperKindTakesPictures(kind) && IsImageExtension(extension));
}

bool ListTakesFile(ConversionFamily family, const std::string& operKind, const std::string& path) {
  // Other families go by their extension tables; operto depends on the selected operation kind.
  if (family != ConversionFamily::operto) return AcceptsFile(family, path);
  return OperKindTakesRow(operKind, ExtensionOfPath(path));
}
