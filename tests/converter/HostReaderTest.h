// The fixture of the tests that convert PDFs with the real converter and read the outputs
// back with the build machine's programs, started through Wine: LibreOffice converts an output
// into another format (each run with a profile folder of its own), mupdf reads the text and
// draws the pages of PDFs.
#pragma once

#include <cctype>
#include <string>

#include "tests/converter/ConverterTest.h"
#include "tests/converter/HostCommand.h"
#include "tests/converter/RgbImage.h"

// Text without its white space (ASCII, no-break and ideographic spaces).
inline std::string Squeezed(const std::string& text) {
  std::string squeezed;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isspace(c)) continue;
    if (text.compare(i, 2, "\xC2\xA0") == 0) { ++i; continue; }
    if (text.compare(i, 3, "\xE3\x80\x80") == 0) { i += 2; continue; }
    squeezed += text[i];
  }
  return squeezed;
}

class HostReaderTest : public ConverterTest {
 protected:
  std::string Convert(ProgramSide& program, const std::string& input, const std::string& option,
                      int slot) {
    const auto reply = RunJob(program, Command("pdfto", input, m_out, "0-0", "", option), slot);
    EXPECT_TRUE(reply) << option;
    if (!reply) return std::string();
    EXPECT_EQ(reply->code(), 0) << option;
    return reply->field(3);
  }

  // LibreOffice converts the file to "pdf" or "docx" in a new folder; the path of the result.
  std::string Soffice(const std::string& file, const std::string& format) {
    const std::string folder = Folder("lo" + std::to_string(++m_runs));
    const int status = RunSoffice(file, format, folder, m_dir / ("profile" + std::to_string(m_runs)));
    EXPECT_EQ(status, 0) << "soffice " << file << " (is libreoffice-writer-nogui installed?)";
    const std::vector<std::string> made = FilesIn(folder);
    const auto result = std::find_if(made.begin(), made.end(), [&](const std::string& name) {
      return name.size() > format.size() && name.compare(name.size() - format.size(), format.size(), format) == 0;
    });
    EXPECT_NE(result, made.end()) << "soffice made no " << format << " of " << file;
    return result == made.end() ? std::string() : folder + *result;
  }

  // What the build machine's mupdf reads from a PDF: "txt", or "xhtml" with the pictures.
  std::string Mutool(const std::string& pdf, const std::string& format) {
    const std::string out = m_dir / ("read" + std::to_string(++m_reads) + "." + format);
    const int status = RunOnHost("mutool draw -q -F " + format + " -o '" + HostPath(out) + "' '" +
                                     HostPath(pdf) + "' 2>/dev/null",
                                 m_dir.path());
    EXPECT_EQ(status, 0) << "mutool draw " << pdf;
    return ReadFileBytes(out);
  }

  // A page (from 1) of a PDF as the build machine's mupdf draws it at the resolution.
  RgbImage DrawPage(const std::string& pdf, int page, int dpi) {
    const std::string out = m_dir / ("page" + std::to_string(++m_reads) + ".ppm");
    const int status = RunOnHost("mutool draw -q -r " + std::to_string(dpi) + " -o '" +
                                     HostPath(out) + "' '" + HostPath(pdf) + "' " +
                                     std::to_string(page) + " 2>/dev/null",
                                 m_dir.path());
    EXPECT_EQ(status, 0) << "mutool draw " << pdf;
    return ReadPpm(ReadFileBytes(out));
  }

  std::string m_out = Folder("out");
  int m_runs = 0, m_reads = 0;
};
