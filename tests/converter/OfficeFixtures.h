// Office documents for the tests, made by the machine's own LibreOffice (through Wine's drive Z:)
// from small text, CSV and slide sources with Chinese text; and the
// settings entries that point the converter at that LibreOffice.
#pragma once

#include <string>

// The machine's LibreOffice, as the settings entry names it.
constexpr const char* kHostLibreOffice = "/usr/bin/soffice";

// The folder (a Windows path) holding word.docx and word.doc (two pages, the first reading
// u8"第一页 文字", the second u8"第二页 文字"; the .docx states 2 pages), sheet.xlsx and sheet.xls
// (one sheet with u8"名称" and u8"苹果"), slides.pptx and slides.ppt (three slides, u8"第一张幻灯片"
// to u8"第三张幻灯片"; the .pptx states 3), and locked.doc and locked.xls, protected by the
// password "s3cret". They are made once, into "lumvex-office-documents-1" in the temporary
// folder, and kept for later runs. Empty when they could not be made.
const std::string& OfficeDocuments();

// Writes the LibreOffice entries into the settings file of the data folder under the profile
// folder; an empty value leaves its entry out.
void WriteLibreOfficeSettings(const std::string& profileFolder, const std::string& program,
                              const std::string& timeLimitSeconds = std::string());

// The text of a PDF as the machine's mutool reads it (UTF-8); `scratch` is a folder for its
// output.
std::string PdfTextOnHost(const std::string& pdf, const std::string& scratch);

// Whether any process of the machine has the text in its command line (a LibreOffice left
// running with a private profile, say).
bool HostProcessRunning(const std::string& commandLinePart, const std::string& scratch);
