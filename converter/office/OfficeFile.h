// The office stage: Office formats. The writers turn laid-out pages (layout/) into Word, RTF,
// Excel and PowerPoint files, with the containers they need (ZIP packages, compound files, XML
// text); the reading side looks at Office files without an Office program and runs LibreOffice
// on them. It uses layout/ and job/, minizip, pugixml and libxlsxwriter; no PDF library.
//
// Office files as the converter meets them, looked at without an Office program: which kind
// the name says, whether the file holds what such a file holds, whether it is protected by a
// password, and how many pages (slides) it says it has.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

enum class OfficeFormat {
  kNone,
  kWordXml,    // .docx
  kWord97,     // .doc
  kExcelXml,   // .xlsx
  kExcel97,    // .xls
  kSlidesXml,  // .pptx
  kSlides97,   // .ppt
  kDrawing,    // .dwg
};

// By the extension, in any case; kNone for every other file.
OfficeFormat OfficeFormatOf(const std::string& path);

struct OfficeFacts {
  bool readable = false;   // it holds what its kind of file holds, as far as can be seen
  bool encrypted = false;  // it cannot be opened without its password
  int pageCount = 0;       // what the file says; 0 when it does not say
  std::string problem;     // why it is not readable, for the log
};

// Looks at an open file (binary; it is read from the start, and left open).
OfficeFacts InspectOfficeFile(std::FILE* file, OfficeFormat format);

// The "Slides" or else the "Pages" entry of an Office Open XML package's docProps/app.xml; 0
// when it has neither or is not such a document.
int PagesFromAppProperties(const std::string& xml);

// An integer property of the first section of a property set stream (the summary information
// of a compound file) whose format identifier begins with `formatId`; nothing when it is absent,
// of another type, or the stream is damaged.
std::optional<int> IntProperty(const std::string& stream, uint32_t formatId, uint32_t id);
