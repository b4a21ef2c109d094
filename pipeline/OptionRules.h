// The choices the main window's option controls make for a conversion, written as functions of
// which options are selected, so the rules hold whatever draws the options.
#pragma once

#include <functional>
#include <string>

#include "pipeline/ConversionFamily.h"

// Answers whether the option control of the given name is selected.
using OptionSelected = std::function<bool(const char* optionName)>;

// The output format index (0..12) a new PDF-to-other row starts with.
int SelectedFormatIndex(const OptionSelected& selected);

// The page of the output-format tabs that belongs to a main format option ("opt_pdf2excel": 1);
// -1 for any other name.
int FormatPageOf(const std::string& mainOption);

// The index applied to the rows when the user chooses a main format option: that of its
// selected sub-option, else the option's first format; -1 for any other name.
int ChosenFormatIndex(const std::string& mainOption, const OptionSelected& selected);

// The index of a sub-option ("opt_xlsx": 3); -1 for any other name.
int FormatOptionIndex(const std::string& option);

// The kind of an other-to-PDF start: "imgall", "word", "excel", "ppt" or "img".
std::string TopdfKind(const OptionSelected& selected);

// The kind of a PDF-operations start: "split", "merge", "compress", "decrypt", "tojpg" or "ocrto".
std::string OpertoKind(const OptionSelected& selected);

// Whether the operations list takes pictures while this kind is chosen: text recognition reads
// pictures as well as PDF files, every other operation works on PDF files only.
bool OperKindTakesPictures(const std::string& kind);

// Whether a start of the given operations kind converts a row with this file extension (exact,
// lower-case, as registration compares): "pdf" for every kind, the pictures for text recognition.
bool OperKindTakesRow(const std::string& kind, const std::string& extension);

// Whether the family's list takes the file now: the operations list what its chosen kind
// converts, the other lists the extensions of their family.
bool ListTakesFile(ConversionFamily family, const std::string& operKind, const std::string& path);
