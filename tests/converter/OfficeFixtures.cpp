/*
 * Makes a set of Office documents once per Wine prefix with the host's LibreOffice.
 * OfficeDocuments returns their folder, or an empty string when making them failed, and keeps that
 * answer for the process. MakeDocuments writes three flat sources, converts them in one chained
 * host command, then installs a Basic macro in the new private profile and runs it to save two
 * password-protected older files. The other functions write the converter's LibreOffice settings,
 * read a PDF's text with mutool and look for a host process by its command line.
 */
#include "tests/converter/OfficeFixtures.h"

#include <windows.h>

#include "tests/converter/HostCommand.h"
#include "tests/support/TempFolder.h"

namespace {

// A flat text document of two paragraphs; the second one's style P1 breaks the page before it,
// giving two pages.
const char kWordSource[] =
    u8R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:meta><meta:document-statistic meta:page-count="2" meta:paragraph-count="2"/></office:meta>
<office:automatic-styles><style:style style:name="P1" style:family="paragraph"><style:paragraph-properties fo:break-before="page"/></style:style></office:automatic-styles>
<office:body><office:text><text:p>第一页 文字</text:p><text:p text:style-name="P1">第二页 文字</text:p></office:text></office:body></office:document>
)";

// A flat presentation of three pages, each with one text frame.
const char kSlidesSource[] =
    u8R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.presentation">
<office:meta><meta:document-statistic meta:page-count="3"/></office:meta>
<office:body><office:presentation>
<draw:page draw:name="p1"><draw:frame svg:x="2cm" svg:y="2cm" svg:width="20cm" svg:height="3cm"><draw:text-box><text:p>第一张幻灯片</text:p></draw:text-box></draw:frame></draw:page>
<draw:page draw:name="p2"><draw:frame svg:x="2cm" svg:y="2cm" svg:width="20cm" svg:height="3cm"><draw:text-box><text:p>第二张幻灯片</text:p></draw:text-box></draw:frame></draw:page>
<draw:page draw:name="p3"><draw:frame svg:x="2cm" svg:y="2cm" svg:width="20cm" svg:height="3cm"><draw:text-box><text:p>第三张幻灯片</text:p></draw:text-box></draw:frame></draw:page>
</office:presentation></office:body></office:document>
)";

// UTF-8 comma-separated rows: a header and two data rows.
const char kSheetSource[] = u8"名称,数量\n苹果,3\n香蕉,5\n";

// A macro in the private profile's own library, which LibreOffice trusts: it saves the two
// older formats with a password (they are encrypted then; LibreOffice 7.4 writes no encrypted
// Office Open XML).
std::string LockMacro(const std::string& unixFolder) {
  // The module is XML, so each Basic double quote is written as &quot;; LockAs opens the source
  // hidden, stores it with the given filter and password, and closes it.
  const std::string lock = R"(
Sub LockAs(source As String, target As String, filter As String)
  Dim hidden(0) As New com.sun.star.beans.PropertyValue
  hidden(0).Name = &quot;Hidden&quot;
  hidden(0).Value = True
  doc = StarDesktop.loadComponentFromURL(ConvertToURL(source), &quot;_blank&quot;, 0, hidden())
  Dim store(1) As New com.sun.star.beans.PropertyValue
  store(0).Name = &quot;FilterName&quot;
  store(0).Value = filter
  store(1).Name = &quot;Password&quot;
  store(1).Value = &quot;s3cret&quot;
  doc.storeToURL(ConvertToURL(target), store())
  doc.close(True)
End Sub
)";
  // Each path argument becomes &quot;, the Unix folder, a slash and the file name, closed by
  // &quot; below, so Basic reads one absolute string.
  const std::string at = "&quot;" + unixFolder + "/";
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE script:module PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "module.dtd">
<script:module xmlns:script="http://openoffice.org/2000/script" script:name="Module1" script:language="StarBasic">)" +
         lock + "Sub LockAll\n  LockAs(" + at + "word.fodt&quot;, " + at +
         "locked.doc&quot;, &quot;MS Word 97&quot;)\n  LockAs(" + at + "sheet.xlsx&quot;, " + at +
         "locked.xls&quot;, &quot;MS Excel 97&quot;)\nEnd Sub\n</script:module>\n";
}

// The eight files AllMade requires; only their existence is checked.
const char* const kDocuments[] = {"word.docx",  "word.doc",  "slides.pptx", "slides.ppt",
                                  "sheet.xlsx", "sheet.xls", "locked.doc",  "locked.xls"};

bool AllMade(const std::string& folder) {
  for (const char* name : kDocuments)
    if (GetFileAttributesA((folder + "\\" + name).c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  return true;
}

// In the temporary folder of the Wine prefix, so that every test program of a run, and later
// runs, make them once.
std::string DocumentsFolder() {
  char temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathA(MAX_PATH, temp);
  // Zero means failure, and a length above MAX_PATH is the size a longer path would need; both
  // give an empty folder, which MakeDocuments refuses. The temporary path ends in a backslash, so
  // the name is appended directly.
  if (length == 0 || length > MAX_PATH) return std::string();
  const std::string folder = std::string(temp) + "lumvex-office-documents-1";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

std::string MakeDocuments(const std::string& folder) {
  if (folder.empty()) return std::string();
  // Documents left by an earlier run are used as they are; HostPath is empty outside Wine, and
  // nothing is made then.
  if (AllMade(folder)) return folder;
  const std::string unix = HostPath(folder);
  if (unix.empty() || !WriteFileBytes(folder + "\\word.fodt", kWordSource) ||
      !WriteFileBytes(folder + "\\slides.fodp", kSlidesSource) ||
      !WriteFileBytes(folder + "\\sheet.csv", kSheetSource))
    return std::string();
  const std::string office = std::string(kHostLibreOffice) + " -env:UserInstallation=file://" +
                             unix + "/profile --headless --norestore";
  const std::string csv = " --infilter=CSV:44,34,76,1";
  // One shell runs every conversion from the folder joined by &&, so the first failure stops the
  // rest and fails the whole command; LibreOffice writes each output into the current folder.
  std::string command = "cd '" + unix + "'";
  for (const char* step : {" --convert-to docx word.fodt", " --convert-to doc word.fodt",
                           " --convert-to pptx slides.fodp", " --convert-to ppt slides.fodp"})
    command += " && " + office + step;
  command += " && " + office + csv + " --convert-to xlsx sheet.csv";
  command += " && " + office + csv + " --convert-to xls sheet.csv";
  if (RunOnHost(command + " >/dev/null 2>&1", folder, 600) != 0) return std::string();
  // The profile exists now, with its empty library of macros.
  if (!WriteFileBytes(folder + "\\profile\\user\\basic\\Standard\\Module1.xba", LockMacro(unix)) ||
      RunOnHost(office + " macro:///Standard.Module1.LockAll >/dev/null 2>&1", folder, 300) != 0)
    return std::string();
  // The result counts only when all eight files exist at the end.
  return AllMade(folder) ? folder : std::string();
}

}  // namespace

const std::string& OfficeDocuments() {
  // A function-local static, so MakeDocuments runs on the first call only, and its result, an
  // empty one from a failure included, is returned by every later call in the process.
  static const std::string made = MakeDocuments(DocumentsFolder());
  return made;
}

void WriteLibreOfficeSettings(const std::string& profileFolder, const std::string& program,
                              const std::string& timeLimitSeconds) {
  const std::string data = profileFolder + "\\LumvexConverter";
  CreateDirectoryA(data.c_str(), nullptr);
  const std::string file = data + "\\macro.config";
  // Empty values leave their key alone, so a test can set only the path or only the limit; both
  // keys go to section ConfigSys of macro.config.
  if (!program.empty())
    WritePrivateProfileStringA("ConfigSys", "LibreOfficePath", program.c_str(), file.c_str());
  if (!timeLimitSeconds.empty()) {
    WritePrivateProfileStringA("ConfigSys", "LibreOfficeTimeLimit", timeLimitSeconds.c_str(),
                               file.c_str());
  }
}

std::string PdfTextOnHost(const std::string& pdf, const std::string& scratch) {
  // Host commands go through an ANSI command line: the PDF gets a plain name first.
  const std::string copy = scratch + "\\read.pdf", text = scratch + "\\read.txt";
  // Old text is removed first so a failed run cannot return an earlier PDF's text; the copy
  // overwrites any earlier read.pdf.
  DeleteFileA(text.c_str());
  if (!CopyFileA(pdf.c_str(), copy.c_str(), FALSE)) return std::string();
  const std::string unix = HostPath(scratch);
  if (RunOnHost("mutool draw -q -F txt -o '" + unix + "/read.txt' '" + unix + "/read.pdf'",
                scratch) != 0)
    return std::string();
  return ReadFileBytes(text);
}

bool HostProcessRunning(const std::string& commandLinePart, const std::string& scratch) {
  if (commandLinePart.empty()) return false;
  // "[x]" for the last character: the pattern does not find the shell that searches for it.
  std::string pattern = commandLinePart.substr(0, commandLinePart.size() - 1) + "[" +
                        commandLinePart.back() + "]";
  // pgrep exits 0 only when something matched, so a timeout or start failure (-1) also reads as
  // not running. For soffice the pattern is soffic[e], which matches soffice but not the shell's
  // own command line.
  return RunOnHost("pgrep -f '" + pattern + "' >/dev/null", scratch) == 0;
}
