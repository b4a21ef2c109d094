// PDF to Excel through the real converter, checked with a real reader: the build machine's
// LibreOffice opens each workbook and writes every sheet as CSV (raw values, not as shown), and
// converts the .xls to .xlsx so that its merged cells can be read. The source's first page has
// a title, a ruled table whose first row is one merged cell, a table drawn without lines,
// numbers, identifiers that stay text and Chinese text; its second page one line.
#include <qpdf/QPDF.hh>

#include <cstdio>

#include "tests/converter/ConverterTest.h"
#include "tests/converter/DocxText.h"
#include "tests/converter/HostCommand.h"
#include "tests/converter/PdfFixtures.h"

namespace {

using Grid = std::vector<std::vector<std::string>>;

// Every sheet as CSV, UTF-8, raw values rather than as shown, one file "<name>-<sheet>.csv" a
// sheet (the last field, -1).
const char kAllSheetsCsv[] =
    "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1";

// The first page's cells as a spreadsheet reads them back (UTF-8, numbers as raw values; a
// percentage keeps its sign in CSV, the sheet shows it holds 0.12).
const Grid kFirstSheet = {
    {"Sales Report", "", ""},
    {"Quarterly Sales", "", ""},
    {"North", "1234.5", "12%"},
    {u8"华东", "0123", "7"},
    {"Item", "Qty", "Phone"},
    {"Paper", "1200", "13812345678"},
    {"Ink", "35", "13900001111"},
    {u8"中文说明文字", "", ""},
};

std::string Lines(const char* const* cells, size_t count, const double* xs, double top) {
  std::string content;
  for (size_t c = 0; c < count; ++c) content += ShowText("F1", 10, xs[c], top, cells[c]);
  return content;
}

std::string Stroke(double x0, double top0, double x1, double top1) {
  char line[96];
  std::snprintf(line, sizeof line, "%.2f %.2f m %.2f %.2f l S\n", x0, 792 - top0, x1, 792 - top1);
  return line;
}

void WriteSourcePdf(const std::string& path) {
  QPDF pdf;
  pdf.emptyPDF();
  std::string shown;  // "华东" then "中文说明文字", four hex digits a character
  QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
  fonts.replaceKey("/F1", Type1FontObject(pdf, "Helvetica"));
  fonts.replaceKey("/F2", Type1FontObject(pdf, "Helvetica-Bold"));
  fonts.replaceKey("/F3", ChineseFontObject(pdf, L"华东中文说明文字", shown));
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  resources.replaceKey("/Font", fonts);

  std::string content = ShowText("F2", 16, 72, 60, "Sales Report");
  // The ruled table: the first row is one cell, its inner lines start below it.
  const double xs[] = {72, 192, 312, 432}, ys[] = {80, 102, 124, 146};
  content += "0.8 w\n";
  for (double y : ys) content += Stroke(xs[0], y, xs[3], y);
  for (double x : {xs[0], xs[3]}) content += Stroke(x, ys[0], x, ys[3]);
  for (double x : {xs[1], xs[2]}) content += Stroke(x, ys[1], x, ys[3]);
  const double inset[] = {xs[0] + 4, xs[1] + 4, xs[2] + 4};
  content += ShowText("F2", 10, inset[0], ys[0] + 15, "Quarterly Sales");
  const char* const north[] = {"North", "1,234.50", "12%"};
  content += Lines(north, 3, inset, ys[1] + 15);
  content += ShowText("F3", 10, inset[0], ys[2] + 15, "<" + shown.substr(0, 8) + ">");
  const char* const east[] = {"0123", "7"};
  content += Lines(east, 2, inset + 1, ys[2] + 15);
  // The table without lines, in the same columns.
  const char* const rows[][3] = {{"Item", "Qty", "Phone"}, {"Paper", "1,200", "13812345678"},
                                 {"Ink", "35", "13900001111"}};
  for (int r = 0; r < 3; ++r) content += Lines(rows[r], 3, xs, 180 + 16 * r);
  content += ShowText("F3", 10, 72, 250, "<" + shown.substr(8) + ">");

  WritePagesPdf(pdf, path, resources, {content, ShowText("F1", 10, 72, 72, "Second page")}, 612, 792);
}

// The XML of a cell of a worksheet part, "<c r=\"C3\" ...>...</c>"; empty when it is not there.
std::string CellXml(const std::string& sheet, const std::string& ref) {
  const size_t start = sheet.find("<c r=\"" + ref + "\"");
  if (start == std::string::npos) return std::string();
  const size_t end = sheet.find("</c>", start);
  return end == std::string::npos ? std::string() : sheet.substr(start, end - start);
}

// CSV as LibreOffice writes it (no field here holds a comma or a quote); a UTF-8 byte-order
// mark and line ends dropped.
Grid ReadCsv(std::string text) {
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  Grid rows;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
      const size_t comma = line.find(',', from);
      std::string field = line.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
      if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
      fields.push_back(field);
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    rows.push_back(fields);
    start = end + 1;
  }
  return rows;
}

class ExcelConvertTest : public ConverterTest {
 protected:
  // LibreOffice converts the file in a new folder; the folder.
  std::string Soffice(const std::string& file, const std::string& target) {
    const std::string folder = Folder("lo" + std::to_string(++m_runs));
    EXPECT_EQ(RunSoffice(file, target, folder, m_dir / ("profile" + std::to_string(m_runs))), 0)
        << "soffice " << file << " (is libreoffice-calc-nogui installed?)";
    return folder;
  }

  std::string m_out = Folder("out");
  int m_runs = 0;
};

TEST_F(ExcelConvertTest, XlsxAndXlsOpenInLibreOfficeWithTheCellsNumbersAndMergesOfThePages) {
  const std::string source = m_in + "report.pdf";
  WriteSourcePdf(source);
  ProgramSide program;
  const char* const options[] = {"Excel(.xlsx)", "Excel(.xls)"};
  int slot = 1;
  for (const std::string option : options) {
    const std::string extension = option == "Excel(.xlsx)" ? ".xlsx" : ".xls";
    const auto reply = RunJob(program, Command("pdfto", source, m_out, "0-0", "", option), slot++);
    ASSERT_TRUE(reply) << option;
    ASSERT_EQ(reply->code(), 0) << option;
    const std::string output = reply->field(3);
    ASSERT_EQ(output, m_out + "report" + extension);
    EXPECT_GE(ProgressOf(program, "pgpdfto", source).size(), 2u) << option;

    // Every sheet as CSV: one a page, named after it.
    const std::string csv = Soffice(output, kAllSheetsCsv);
    EXPECT_EQ(FilesIn(csv), (std::vector<std::string>{"report-第1页.csv", "report-第2页.csv"})) << option;
    EXPECT_EQ(ReadCsv(ReadFileBytes(csv + "report-第1页.csv")), kFirstSheet) << option;
    EXPECT_EQ(ReadCsv(ReadFileBytes(csv + "report-第2页.csv")), Grid{{"Second page"}}) << option;

    // The table's first row is one merged cell, as LibreOffice reads it; the percentage is a
    // number.
    const std::string xlsx = extension == ".xlsx" ? output : Soffice(output, "xlsx") + "report.xlsx";
    const std::string sheet = ReadZipEntry(xlsx, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(Contains(sheet, "<mergeCell ref=\"A2:C2\"/>")) << option << "\n" << sheet;
    EXPECT_FALSE(Contains(sheet, "<mergeCell ref=\"A3")) << option;
    const std::string share = CellXml(sheet, "C3");
    EXPECT_TRUE(Contains(share, "<v>0.12</v>") && !Contains(share, "t=\"s\"")) << option << " " << share;
  }
}

TEST_F(ExcelConvertTest, ALockedFileTakesItsPasswordAndTheRangesPagesNameTheSheets) {
  const std::string locked = m_in + "locked.pdf";
  WritePdf(locked, 3, "secret");
  ProgramSide program;
  const auto asks = RunJob(program, Command("pdfto", locked, m_out, "0-0", "", "Excel(.xls)"), 1);
  ASSERT_TRUE(asks);
  EXPECT_EQ(asks->code(), -6);
  EXPECT_EQ(asks->field(3), "Excel(.xls)");
  EXPECT_TRUE(FilesIn(m_out).empty());

  // Twice, so that the second takes the next free name.
  std::vector<std::string> outputs;
  for (int slot : {2, 3}) {
    const auto reply = RunJob(
        program, FormatResubmission("pdfto", FormatTarget(locked, m_out), "2-3", "secret", "Excel(.xlsx)"),
        slot);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->code(), 0);
    outputs.push_back(reply->field(3));
  }
  EXPECT_EQ(outputs, (std::vector<std::string>{m_out + "locked.xlsx", m_out + "locked(1).xlsx"}));
  const std::string csv = Soffice(outputs[0], kAllSheetsCsv);
  EXPECT_EQ(FilesIn(csv), (std::vector<std::string>{"locked-第2页.csv", "locked-第3页.csv"}));
  EXPECT_EQ(ReadCsv(ReadFileBytes(csv + "locked-第3页.csv")), Grid{{"Page 3"}});
}

}  // namespace
