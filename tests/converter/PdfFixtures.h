// Small PDF files made by the tests with qpdf (and the system's Chinese font), and what the
// tests read back from the converter's outputs. Paths are ANSI byte strings, opened through
// the C library.
#pragma once

#include <string>
#include <vector>

class QPDF;
class QPDFObjectHandle;

// Each page shows "Page <n>". With a user password the file is encrypted with AES-256; an
// uncompressed file leaves its content streams as they are, each padded with drawing. Throws
// when the file cannot be written.
void WritePdf(const std::string& path, int pages, const std::string& userPassword = std::string(),
              bool uncompressed = false);

// A two-page document with images: a JPEG (whose exact bytes are returned) on page 1 and again
// on page 2 beside an uncompressed RGB image of 8 x 4 pixels.
std::string WriteImagePdf(const std::string& path);

// A one-page document showing `text` in 24-point Chinese type. With `embed` it holds the
// system's Chinese font, with the text as glyph numbers and a table back to Unicode; without,
// it names the font "STSong-Light" and leaves it to the reader, with the text as UCS-2 codes.
// Throws when the system has no Chinese font.
void WriteChinesePdf(const std::string& path, const std::wstring& text, bool embed);

// Adds a page of width x height points for each content stream, all with the same resources,
// and writes the document with a fixed ID, so that its bytes repeat. Throws when it cannot be
// written.
void WritePagesPdf(QPDF& pdf, const std::string& path, const QPDFObjectHandle& resources,
                   const std::vector<std::string>& contents, double width, double height);

// A JPEG of a colour gradient, made with the JPEG library behind qpdf.
std::string MakeJpeg(int width, int height);

// The page count read with qpdf: -1 when the file needs a password, 0 when it cannot be read.
int PdfPageCount(const std::string& path, const std::string& password = std::string());
bool PdfIsEncrypted(const std::string& path, const std::string& password = std::string());
// The decoded content of one page (1-based); empty when it cannot be read.
std::string PageContent(const std::string& path, int page);
// Width and height of a page's media box, in points.
std::pair<double, double> PageSizeOf(const std::string& path, int page);
// The raw (undecoded) data and filter of the first image on a page.
std::string FirstImageData(const std::string& path, int page, std::string* filter = nullptr);

// Pieces of pages made elsewhere: the system's Chinese font, embedded whole, as a font of `pdf`
// that shows `text` (`shown` receives the text as glyph numbers, four hex digits a character);
// and a JPEG image.
QPDFObjectHandle ChineseFontObject(QPDF& pdf, const std::wstring& text, std::string& shown);
QPDFObjectHandle JpegImageObject(QPDF& pdf, const std::string& jpeg, int width, int height);
// A standard Type 1 font ("Helvetica") in WinAnsi encoding.
QPDFObjectHandle Type1FontObject(QPDF& pdf, const char* name);
// Content that shows text (a literal, or "<hex glyph numbers>") in a font of the page's
// resources at x and `top` points below the top of a page 792 points high.
std::string ShowText(const char* font, double size, double x, double top, const std::string& text);
