/*
 * Builds small PDF files for the tests with qpdf, and reads back page counts, page content, media
 * boxes and images from PDFs. The writers assemble pages from a content string and a resources
 * dictionary, through NewPage or WritePagesPdf, and every one of them ends in Write, which fixes
 * the document ID so that the same input gives the same bytes. Chinese text takes two steps:
 * FontFor pulls the raw font file and glyph numbers from GDI, and ChineseFont wraps them as a
 * Type0 font with a ToUnicode map. Each reader reopens the file through Open, and PdfPageCount
 * turns qpdf failures into -1 or 0.
 */
#include "tests/converter/PdfFixtures.h"

#include <windows.h>

#include <qpdf/Pl_DCT.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The fopen check gives a clear error for a missing path before qpdf sees the file. The stream is
// then handed to processFile with its close flag set, so qpdf closes it. Warnings are suppressed
// so that damaged but readable files print nothing into the test output. A wrong password comes
// out as a QPDFExc with qpdf_e_password, which PdfPageCount relies on.
std::unique_ptr<QPDF> Open(const std::string& path, const std::string& password) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot open " + path);
  auto pdf = std::make_unique<QPDF>();
  pdf->setSuppressWarnings(true);
  pdf->processFile(path.c_str(), file, true, password.c_str());
  return pdf;
}

// setStaticID keeps /ID constant between runs. Uncompressed output turns off both stream
// compression and object streams, so content operators appear as plain text in the file. A
// non-empty user password selects R6 encryption (AES-256) with the owner password "owner", every
// permission granted and the metadata encrypted. The writer's close flag closes the FILE once the
// file is written.
void Write(QPDF& pdf, const std::string& path, const std::string& userPassword = std::string(),
           bool uncompressed = false) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  QPDFWriter writer(pdf, path.c_str(), file, true);
  writer.setStaticID(true);
  if (uncompressed) {
    writer.setCompressStreams(false);
    writer.setObjectStreamMode(qpdf_o_disable);
  }
  if (!userPassword.empty()) {
    writer.setR6EncryptionParameters(userPassword.c_str(), "owner", true, true, true, true, true,
                                     true, qpdf_r3p_full, true);
  }
  writer.write();
}

// Every page made here is 612 x 792 points. The result is a direct dictionary, and callers make it
// indirect before addPage.
QPDFObjectHandle NewPage(QPDF& pdf, const std::string& content, QPDFObjectHandle resources) {
  QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>");
  page.replaceKey("/Resources", resources);
  page.replaceKey("/Contents", pdf.newStream(content));
  return page;
}

// The data is stored exactly as given under the named filter. A JPEG therefore passes through as
// /DCTDecode, and a null filter means raw samples, 3 bytes a pixel. Nothing checks that width and
// height match the data.
QPDFObjectHandle ImageStream(QPDF& pdf, const std::string& data, int width, int height,
                             const char* filter) {
  QPDFObjectHandle image = pdf.newStream();
  image.replaceDict(QPDFObjectHandle::parse(
      "<< /Type /XObject /Subtype /Image /ColorSpace /DeviceRGB /BitsPerComponent 8 >>"));
  image.getDict().replaceKey("/Width", QPDFObjectHandle::newInteger(width));
  image.getDict().replaceKey("/Height", QPDFObjectHandle::newInteger(height));
  image.replaceStreamData(data,
                          filter ? QPDFObjectHandle::newName(filter) : QPDFObjectHandle::newNull(),
                          QPDFObjectHandle::newNull());
  return image;
}


// The embedded font is the CJK font the system gives for simplified Chinese with serifs (under
// Wine, WenQuanYi Micro Hei), whole, so that the text drawn with it and with the font the
// converter loads for a font the file lacks look the same.
constexpr DWORD kCollectionTag = 0x66637474;  // "ttcf"

// Keeps only the low 16 bits as four upper-case hex digits: 0x4E2D gives "4E2D", and 0x12345 gives
// "2345". This is the two-byte code width used by Identity-H, UCS-2 and the ToUnicode codespace.
std::string Hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
  return text;
}

// data holds the whole font file, and glyphs holds one glyph number for each UTF-16 unit of the
// text.
struct SystemFont {
  std::string data;
  std::vector<WORD> glyphs;  // of the text
};

SystemFont FontFor(const std::wstring& text) {
  SystemFont font;
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT handle = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                             OUT_TT_ONLY_PRECIS, 0, 0, FF_ROMAN, L"SimSun");
  const HGDIOBJ previous = SelectObject(dc, handle);
  // Sizes the font data with a null buffer first, and asks for the collection table before the
  // plain font.
  DWORD size = GetFontData(dc, kCollectionTag, 0, nullptr, 0);
  // A failed collection query means the font is not part of a collection, so table 0 is used, and
  // GetFontData takes 0 as the whole font file.
  const DWORD table = size == GDI_ERROR ? 0 : kCollectionTag;
  if (size == GDI_ERROR) size = GetFontData(dc, 0, 0, nullptr, 0);
  if (size != GDI_ERROR && size > 0) {
    font.data.assign(size, '\0');
    GetFontData(dc, table, 0, &font.data[0], size);
  }
  // Characters missing from the font get 0xFFFF under GGI_MARK_NONEXISTING_GLYPHS.
  font.glyphs.assign(text.size(), 0);
  GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), font.glyphs.data(),
                   GGI_MARK_NONEXISTING_GLYPHS);
  // The GDI objects are released before the empty check, so the throw below leaves nothing
  // selected or leaked.
  SelectObject(dc, previous);
  DeleteObject(handle);
  DeleteDC(dc);
  if (font.data.empty()) throw std::runtime_error("the system has no Chinese font");
  return font;
}

// Writes one bfchar entry for each character, mapping its glyph number back to its UTF-16 code:
// glyph 0x0123 for U+4E2D gives "<0123> <4E2D>". The count after beginbfchar is the text length,
// so a repeated character gets a repeated entry.
std::string ToUnicodeMap(const std::vector<WORD>& glyphs, const std::wstring& text) {
  std::string map =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
      "1 begincodespacerange <0000> <FFFF> endcodespacerange\n" +
      std::to_string(text.size()) + " beginbfchar\n";
  for (size_t i = 0; i < text.size(); ++i)
    map += "<" + Hex4(glyphs[i]) + "> <" + Hex4(text[i]) + ">\n";
  return map + "endbfchar endcmap CMapName currentdict /CMap defineresource pop end end\n";
}

// The Type0 font and the hex string that shows the text in it.
QPDFObjectHandle ChineseFont(QPDF& pdf, const std::wstring& text, bool embed, std::string& shown) {
  QPDFObjectHandle descriptor = QPDFObjectHandle::parse(
      "<< /Type /FontDescriptor /Flags 6 /FontBBox [0 -200 1000 900] /ItalicAngle 0 "
      "/Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 >>");
  QPDFObjectHandle font = QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type0 >>");
  QPDFObjectHandle cid = QPDFObjectHandle::parse("<< /Type /Font /DW 1000 >>");
  shown.clear();
  // With Identity-H and an Identity CIDToGIDMap, each two-byte code is the glyph number itself.
  // The shown string therefore holds glyph numbers, and only the ToUnicode stream lets a reader
  // recover the text.
  if (embed) {
    const SystemFont system = FontFor(text);
    for (WORD glyph : system.glyphs) shown += Hex4(glyph);
    descriptor.replaceKey("/FontName", QPDFObjectHandle::newName("/ChineseEmbedded"));
    descriptor.replaceKey("/FontFile2", pdf.newStream(system.data));
    cid.replaceKey("/Subtype", QPDFObjectHandle::newName("/CIDFontType2"));
    cid.replaceKey("/CIDToGIDMap", QPDFObjectHandle::newName("/Identity"));
    cid.replaceKey("/CIDSystemInfo",
                   QPDFObjectHandle::parse(
                       "<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"));
    font.replaceKey("/Encoding", QPDFObjectHandle::newName("/Identity-H"));
    font.replaceKey("/ToUnicode", pdf.newStream(ToUnicodeMap(system.glyphs, text)));
  } else {
    // Without embedding, the shown codes are the UTF-16 units themselves, which UniGB-UCS2-H maps
    // to GB1 CIDs, and the reader supplies the font.
    for (wchar_t c : text) shown += Hex4(c);
    descriptor.replaceKey("/FontName", QPDFObjectHandle::newName("/STSong-Light"));
    cid.replaceKey("/Subtype", QPDFObjectHandle::newName("/CIDFontType0"));
    cid.replaceKey("/CIDSystemInfo", QPDFObjectHandle::parse(
                                         "<< /Registry (Adobe) /Ordering (GB1) /Supplement 2 >>"));
    font.replaceKey("/Encoding", QPDFObjectHandle::newName("/UniGB-UCS2-H"));
  }
  // The Type0 font and its CIDFont carry the same BaseFont as the descriptor's FontName.
  const char* name = embed ? "/ChineseEmbedded" : "/STSong-Light";
  cid.replaceKey("/BaseFont", QPDFObjectHandle::newName(name));
  cid.replaceKey("/FontDescriptor", pdf.makeIndirectObject(descriptor));
  font.replaceKey("/BaseFont", QPDFObjectHandle::newName(name));
  font.replaceKey("/DescendantFonts", QPDFObjectHandle::newArray({pdf.makeIndirectObject(cid)}));
  return pdf.makeIndirectObject(font);
}

}  // namespace

// One Helvetica object is shared by every page through the same resources dictionary, and each
// page draws "Page n" at (72, 700) in 24 point. Pages are appended in order. A page count of zero
// or less gives a document with no pages.
void WritePdf(const std::string& path, int pageCount, const std::string& userPassword,
              bool uncompressed) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle font =
      QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  resources.replaceKey("/Font", QPDFObjectHandle::newDictionary());
  resources.getKey("/Font").replaceKey("/F1", pdf.makeIndirectObject(font));
  QPDFPageDocumentHelper pages(pdf);
  for (int n = 1; n <= pageCount; ++n) {
    std::string content = "BT /F1 24 Tf 72 700 Td (Page " + std::to_string(n) + ") Tj ET\n";
    // Repetitive drawing: what a compressor shrinks well.
    if (uncompressed)
      for (int line = 0; line < 1500; ++line) content += "72 72 m 540 720 l S\n";
    pages.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(NewPage(pdf, content, resources))),
                  false);
  }
  Write(pdf, path, userPassword, uncompressed);
}

// The caller's QPDF normally comes fresh from emptyPDF and already holds the fonts and images from
// ChineseFontObject and its companions. One page is added for each content string, in order, and
// width and height are stored as reals with two decimals.
void WritePagesPdf(QPDF& pdf, const std::string& path, const QPDFObjectHandle& resources,
                   const std::vector<std::string>& contents, double width, double height) {
  QPDFPageDocumentHelper document(pdf);
  for (const std::string& content : contents) {
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                     QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
                                     QPDFObjectHandle::newReal(width, 2), QPDFObjectHandle::newReal(height, 2)}));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", pdf.newStream(content));
    document.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
  }
  Write(pdf, path);
}

// Red rises with x and green with y, while blue stays at 128. For a width of 32, x = 16 gives 16 *
// 255 / 32 = 127.
std::string MakeJpeg(int width, int height) {
  std::string pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      pixels += static_cast<char>(x * 255 / width);
      pixels += static_cast<char>(y * 255 / height);
      pixels += static_cast<char>(128);
    }
  std::string jpeg;
  Pl_String sink("jpeg", nullptr, jpeg);
  Pl_DCT encoder("dct", &sink, static_cast<JDIMENSION>(width), static_cast<JDIMENSION>(height), 3,
                 JCS_RGB);
  encoder.write(reinterpret_cast<const unsigned char*>(pixels.data()), pixels.size());
  // finish flushes the encoder into the Pl_String sink, and only after it does jpeg hold a
  // complete file.
  encoder.finish();
  return jpeg;
}

// Page 1 draws the 32 x 16 JPEG scaled to 320 x 160 at the origin. Page 2 draws it again and adds
// the 8 x 4 image at 80 x 40, 200 points up. Both pages name the same photo stream object, so its
// stored bytes equal the returned JPEG.
std::string WriteImagePdf(const std::string& path) {
  QPDF pdf;
  pdf.emptyPDF();
  const std::string jpeg = MakeJpeg(32, 16);
  QPDFObjectHandle photo = ImageStream(pdf, jpeg, 32, 16, "/DCTDecode");
  std::string rgb;
  // The 32 pixels run red 0, 8, …, 248 against blue 255 down to 7, with green at 0.
  for (int i = 0; i < 8 * 4; ++i)
    rgb += std::string{static_cast<char>(i * 8), 0, static_cast<char>(255 - i * 8)};
  QPDFObjectHandle plain = ImageStream(pdf, rgb, 8, 4, nullptr);

  QPDFObjectHandle first = QPDFObjectHandle::newDictionary();
  first.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
  first.getKey("/XObject").replaceKey("/Im1", photo);
  QPDFObjectHandle second = QPDFObjectHandle::newDictionary();
  second.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
  second.getKey("/XObject").replaceKey("/Im1", photo);
  second.getKey("/XObject").replaceKey("/Im2", plain);
  QPDFPageDocumentHelper pages(pdf);
  pages.addPage(QPDFPageObjectHelper(
                    pdf.makeIndirectObject(NewPage(pdf, "q 320 0 0 160 0 0 cm /Im1 Do Q", first))),
                false);
  pages.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(NewPage(
                    pdf, "q 320 0 0 160 0 0 cm /Im1 Do Q q 80 0 0 40 0 200 cm /Im2 Do Q", second))),
                false);
  Write(pdf, path);
  return jpeg;
}

// A password error, whether the password is wrong or missing, gives -1. Any other qpdf error, or
// the runtime_error from a failed fopen, gives 0.
int PdfPageCount(const std::string& path, const std::string& password) {
  try {
    return static_cast<int>(Open(path, password)->getAllPages().size());
  } catch (const QPDFExc& e) {
    return e.getErrorCode() == qpdf_e_password ? -1 : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

bool PdfIsEncrypted(const std::string& path, const std::string& password) {
  // Throws when the file cannot be opened with this password.
  return Open(path, password)->isEncrypted();
}

std::string PageContent(const std::string& path, int page) {
  const auto pdf = Open(path, std::string());
  std::string content;
  Pl_String sink("content", nullptr, content);
  // page is 1-based, and at() throws when it is out of range. pipeContents decodes all of the
  // page's content streams into one string.
  QPDFPageDocumentHelper(*pdf).getAllPages().at(static_cast<size_t>(page - 1)).pipeContents(&sink);
  return content;
}

std::pair<double, double> PageSizeOf(const std::string& path, int page) {
  const auto pdf = Open(path, std::string());
  QPDFObjectHandle box =
      QPDFPageDocumentHelper(*pdf).getAllPages().at(static_cast<size_t>(page - 1)).getMediaBox();
  // The size is upper corner minus lower corner: [0 0 612 792] gives (612, 792).
  return {box.getArrayItem(2).getNumericValue() - box.getArrayItem(0).getNumericValue(),
          box.getArrayItem(3).getNumericValue() - box.getArrayItem(1).getNumericValue()};
}

std::string FirstImageData(const std::string& path, int page, std::string* filter) {
  const auto pdf = Open(path, std::string());
  const auto images =
      QPDFPageDocumentHelper(*pdf).getAllPages().at(static_cast<size_t>(page - 1)).getImages();
  if (images.empty()) return std::string();
  // getImages returns a map keyed by resource name, so the first image is the one whose name sorts
  // first: /Im1 ahead of /Im2 on page 2 of WriteImagePdf.
  QPDFObjectHandle image = images.begin()->second;
  // The filter comes back as unparsed text, such as "/DCTDecode", or "null" when the image has
  // none.
  if (filter) *filter = image.getDict().getKey("/Filter").unparse();
  const auto data = image.getRawStreamData();
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

void WriteChinesePdf(const std::string& path, const std::wstring& text, bool embed) {
  QPDF pdf;
  pdf.emptyPDF();
  std::string shown;
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  resources.replaceKey("/Font", QPDFObjectHandle::newDictionary());
  resources.getKey("/Font").replaceKey("/F1", ChineseFont(pdf, text, embed, shown));
  // shown holds four hex digits a character, so it goes into a hex string.
  const std::string content = "BT /F1 24 Tf 72 700 Td <" + shown + "> Tj ET\n";
  QPDFPageDocumentHelper(pdf).addPage(
      QPDFPageObjectHelper(pdf.makeIndirectObject(NewPage(pdf, content, resources))), false);
  Write(pdf, path);
}

QPDFObjectHandle ChineseFontObject(QPDF& pdf, const std::wstring& text, std::string& shown) {
  return ChineseFont(pdf, text, true, shown);
}

QPDFObjectHandle JpegImageObject(QPDF& pdf, const std::string& jpeg, int width, int height) {
  return ImageStream(pdf, jpeg, width, height, "/DCTDecode");
}

QPDFObjectHandle Type1FontObject(QPDF& pdf, const char* name) {
  return pdf.makeIndirectObject(QPDFObjectHandle::parse(
      std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + name +
      " /Encoding /WinAnsiEncoding >>"));
}

// Converts top to a PDF y coordinate as 792 - top, so top 100 gives 692.00. Text that starts with
// '<' is passed through unescaped as a hex string. Any other text, an empty one included, becomes
// a literal string with its parentheses and backslashes escaped.
std::string ShowText(const char* font, double size, double x, double top, const std::string& text) {
  char head[96];
  std::snprintf(head, sizeof head, "BT /%s %.1f Tf 1 0 0 1 %.2f %.2f Tm ", font, size, x,
                792 - top);
  std::string escaped;
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return head + std::string(text.empty() || text[0] != '<' ? "(" + escaped + ")" : text) +
         " Tj ET\n";
}
