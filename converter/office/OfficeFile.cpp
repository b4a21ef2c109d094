/*
 * Judges an office file before conversion: its kind by extension, whether it can be read, whether
 * it is password-protected, and how many pages or slides it claims. The path starts with the first
 * 512 bytes. A compound-file signature sends the file to the compound-file checks whatever its
 * extension says. Otherwise XML kinds are opened as ZIP packages and read for docProps/app.xml.
 * Other old kinds are accepted only when they start as markup, RTF or bare records. Each result is
 * an OfficeFacts whose problem text is set only when the file is not readable.
 */
#include "converter/office/OfficeFile.h"

#include <unzip.h>

#include <pugixml.hpp>

#include <cctype>
#include <cstring>
#include <memory>

#include "converter/office/CompoundFile.h"
#include "converter/office/ZipStreams.h"

namespace {

struct FormatByExtension {
  const char* extension;
  OfficeFormat format;
};

// Matched exactly against the lower-cased extension, so the order of the entries does not matter.
const FormatByExtension kFormats[] = {
    {"docx", OfficeFormat::kWordXml},   {"doc", OfficeFormat::kWord97},
    {"xlsx", OfficeFormat::kExcelXml},  {"xls", OfficeFormat::kExcel97},
    {"pptx", OfficeFormat::kSlidesXml}, {"ppt", OfficeFormat::kSlides97},
    {"dwg", OfficeFormat::kDrawing},
};

// Summary information: the page count of a text document; the document summary information:
// the slide count of a presentation.
constexpr uint32_t kSummaryFormatId = 0xF29F85E0;
constexpr uint32_t kPageCountProperty = 14;
constexpr uint32_t kDocumentSummaryFormatId = 0xD5CDD502;
constexpr uint32_t kSlideCountProperty = 7;
constexpr uint16_t kInt16Type = 2;
constexpr uint16_t kInt32Type = 3;

constexpr uint16_t kWordIdent = 0xA5EC;
constexpr uint16_t kWordEncryptedFlag = 0x0100;
constexpr uint16_t kExcelPasswordRecord = 0x002F;
constexpr size_t kExcelRecordsLooked = 64;
// Caps on how much of a property stream or of app.xml is read, so a bad size cannot force a huge
// allocation.
constexpr size_t kMaxPropertyStream = 64 * 1024;
constexpr size_t kMaxAppPropertiesBytes = 1024 * 1024;

// Callers must keep pos + 1 inside the string; the byte at pos is the low one.
uint16_t Le16(const std::string& s, size_t pos) {
  return static_cast<uint16_t>(static_cast<unsigned char>(s[pos]) |
                               static_cast<unsigned char>(s[pos + 1]) << 8);
}

uint32_t Le32(const std::string& s, size_t pos) {
  return static_cast<uint32_t>(Le16(s, pos)) | static_cast<uint32_t>(Le16(s, pos + 2)) << 16;
}

bool Seek(std::FILE* file, uint64_t offset) {
#ifdef _WIN32
  return _fseeki64(file, static_cast<long long>(offset), SEEK_SET) == 0;
#else
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

// A file shorter than count gives fewer bytes, and a failed seek gives none. Because of the seek
// to 0, callers need not know where the file position was.
std::string FirstBytes(std::FILE* file, size_t count) {
  std::string bytes(count, '\0');
  if (!Seek(file, 0)) return std::string();
  bytes.resize(std::fread(&bytes[0], 1, count, file));
  return bytes;
}

bool IsXml(OfficeFormat format) {
  return format == OfficeFormat::kWordXml || format == OfficeFormat::kExcelXml ||
         format == OfficeFormat::kSlidesXml;
}

struct ZipCloser {
  void operator()(void* zip) const { unzClose(zip); }
};

// A file of the package, at most `limit` bytes; nothing when it is missing or unreadable.
std::optional<std::string> ReadPackageFile(unzFile zip, const char* name, size_t limit) {
  if (unzLocateFile(zip, name, 0) != UNZ_OK) return std::nullopt;
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      info.uncompressed_size > limit || unzOpenCurrentFile(zip) != UNZ_OK)
    return std::nullopt;
  // An empty entry skips the read. Anything short of the full size, or a failing close, counts as
  // unreadable.
  std::string bytes(static_cast<size_t>(info.uncompressed_size), '\0');
  const int read = bytes.empty() ? 0 : unzReadCurrentFile(zip, &bytes[0], static_cast<unsigned>(bytes.size()));
  const bool whole = unzCloseCurrentFile(zip) == UNZ_OK && read == static_cast<int>(bytes.size());
  if (!whole) return std::nullopt;
  return bytes;
}

OfficeFacts InspectPackage(std::FILE* file) {
  OfficeFacts facts;
  zlib_filefunc64_def functions = OpenFileFunctions();
  // The handle closes through ZipCloser on every return below.
  std::unique_ptr<void, ZipCloser> zip(unzOpen2_64(file, &functions));
  if (!zip) {
    facts.problem = "not a readable ZIP package";
    return facts;
  }
  if (unzLocateFile(zip.get(), "[Content_Types].xml", 0) != UNZ_OK) {
    facts.problem = "a ZIP package without the content types of an Office document";
    return facts;
  }
  // The package counts as readable once it has a content-types part. A missing or unparsable
  // app.xml only leaves pageCount at its default.
  facts.readable = true;
  if (const auto app = ReadPackageFile(zip.get(), "docProps/app.xml", kMaxAppPropertiesBytes))
    facts.pageCount = PagesFromAppProperties(*app);
  return facts;
}

bool WordEncrypted(const CompoundFile& compound) {
  // Only the stream's first 12 bytes are read. The identifier must be at offset 0 and the flag is
  // tested in the 16-bit word at offset 0x0A. A stream shorter than 12 bytes counts as not
  // encrypted.
  const auto fib = compound.ReadStream("WordDocument", 12);
  return fib && fib->size() == 12 && Le16(*fib, 0) == kWordIdent &&
         (Le16(*fib, 0x0A) & kWordEncryptedFlag) != 0;
}

// The password record comes right after the workbook's first records.
bool ExcelEncrypted(const CompoundFile& compound) {
  // Older workbooks name the stream "Book". With neither stream the file is treated as not
  // encrypted.
  auto stream = compound.ReadStream("Workbook", 8192);
  if (!stream) stream = compound.ReadStream("Book", 8192);
  if (!stream) return false;
  size_t pos = 0;
  // Each record is a 16-bit type, a 16-bit body length and the body. The scan stops after 64
  // records, or when the next four-byte header would run past the 8192 bytes read.
  for (size_t n = 0; n < kExcelRecordsLooked && pos + 4 <= stream->size(); ++n) {
    if (Le16(*stream, pos) == kExcelPasswordRecord) return true;
    pos += 4 + Le16(*stream, pos + 2);
  }
  return false;
}

int CountFromProperties(const CompoundFile& compound, const char* stream, uint32_t formatId,
                        uint32_t id) {
  const auto bytes = compound.ReadStream(stream, kMaxPropertyStream);
  const auto count = bytes ? IntProperty(*bytes, formatId, id) : std::nullopt;
  // A missing, unparsable, zero or negative count all give 0.
  return count && *count > 0 ? *count : 0;
}

OfficeFacts InspectCompound(std::FILE* file, OfficeFormat format) {
  OfficeFacts facts;
  // Reads a range of the file for CompoundFile, failing on a seek error or a short read. It shares
  // the file position with the other readers of this file.
  const auto compound = CompoundFile::Open([file](uint64_t offset, size_t size, char* out) {
    return Seek(file, offset) && std::fread(out, 1, size, file) == size;
  });
  if (!compound) {
    facts.problem = "a damaged compound file";
    return facts;
  }
  // A password-protected Office Open XML document is a compound file around the encrypted
  // package, whatever its name says.
  if (compound->HasStream("EncryptedPackage")) {
    facts.readable = facts.encrypted = true;
    return facts;
  }
  // Other formats, including XML kinds stored as compound files without an encrypted package, keep
  // readable false and get the problem below.
  switch (format) {
    case OfficeFormat::kWord97:
      facts.readable = compound->HasStream("WordDocument");
      facts.encrypted = WordEncrypted(*compound);
      facts.pageCount =
          CountFromProperties(*compound, "\x05SummaryInformation", kSummaryFormatId, kPageCountProperty);
      break;
    case OfficeFormat::kExcel97:
      facts.readable = compound->HasStream("Workbook") || compound->HasStream("Book");
      facts.encrypted = ExcelEncrypted(*compound);
      break;
    case OfficeFormat::kSlides97:
      facts.readable = compound->HasStream("PowerPoint Document");
      // A presentation counts as encrypted when it has a stream of this name.
      facts.encrypted = compound->HasStream("EncryptedSummary");
      facts.pageCount = CountFromProperties(*compound, "\x05" "DocumentSummaryInformation",
                                            kDocumentSummaryFormatId, kSlideCountProperty);
      break;
    default:
      break;
  }
  if (!facts.readable) facts.problem = "a compound file without the streams of its kind";
  return facts;
}

// Older files of these kinds are not always compound files: Word and Excel also save RTF, HTML
// and XML under these names, and Excel its oldest formats as bare records.
bool OtherOldForm(const std::string& first, OfficeFormat format) {
  // A UTF-8 byte-order mark and leading white space are skipped before looking for "<". The RTF
  // and record tests look at the very first bytes instead.
  size_t start = first.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (start < first.size() && std::isspace(static_cast<unsigned char>(first[start]))) ++start;
  const bool markup = start < first.size() && first[start] == '<';
  // In the record test, the first byte must be 0x09 and the second one of three values.
  if (format == OfficeFormat::kWord97) return markup || first.compare(0, 5, "{\\rtf") == 0;
  if (format == OfficeFormat::kExcel97)
    return markup || (first.size() >= 2 && first[0] == '\x09' &&
                      (first[1] == '\x00' || first[1] == '\x02' || first[1] == '\x04'));
  return false;
}

}  // namespace

OfficeFormat OfficeFormatOf(const std::string& path) {
  // A dot before the last slash belongs to a folder name: "a.b/c" gives kNone. "Report.DOCX" gives
  // kWordXml, and "x." gives an empty extension and kNone.
  const size_t dot = path.rfind('.');
  const size_t slash = path.find_last_of("\\/");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return OfficeFormat::kNone;
  std::string extension;
  for (char c : path.substr(dot + 1))
    extension += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const FormatByExtension& known : kFormats)
    if (extension == known.extension) return known.format;
  return OfficeFormat::kNone;
}

OfficeFacts InspectOfficeFile(std::FILE* file, OfficeFormat format) {
  OfficeFacts facts;
  if (format == OfficeFormat::kNone) {
    facts.problem = "not an Office file";
    return facts;
  }
  // Drawings are left to the Office program to judge.
  if (format == OfficeFormat::kDrawing) {
    facts.readable = true;
    return facts;
  }
  const std::string first = FirstBytes(file, 512);
  // Checked before the extension's kind, so a ".docx" that is really a compound file goes to
  // InspectCompound.
  if (CompoundFile::HasSignature(first)) return InspectCompound(file, format);
  if (IsXml(format)) return InspectPackage(file);
  facts.readable = OtherOldForm(first, format);
  if (!facts.readable) facts.problem = "not a file of its kind";
  return facts;
}

int PagesFromAppProperties(const std::string& xml) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) return 0;
  const pugi::xml_node properties = document.document_element();
  // Names may carry a namespace prefix.
  const auto child = [&](const char* name) {
    for (pugi::xml_node node : properties.children()) {
      const char* full = node.name();
      const char* colon = std::strrchr(full, ':');
      if (std::strcmp(colon ? colon + 1 : full, name) == 0) return node;
    }
    return pugi::xml_node();
  };
  // "Slides" is tried first. The first name present decides, even if its count is not positive, in
  // which case the result is 0.
  for (const char* name : {"Slides", "Pages"}) {
    const pugi::xml_node node = child(name);
    if (!node) continue;
    const int count = node.text().as_int(0);
    return count > 0 ? count : 0;
  }
  return 0;
}

std::optional<int> IntProperty(const std::string& stream, uint32_t formatId, uint32_t id) {
  // The stream must be at least 0x30 bytes, start with 0xFFFE, and have a non-zero count and the
  // wanted format identifier at fixed header offsets. The first section's offset is then read at
  // 0x2C.
  if (stream.size() < 0x30 || Le16(stream, 0) != 0xFFFE || Le32(stream, 0x18) == 0 ||
      Le32(stream, 0x1C) != formatId)
    return std::nullopt;
  const size_t section = Le32(stream, 0x2C);
  if (section > stream.size() || stream.size() - section < 8) return std::nullopt;
  // The section holds a count at +4, then 8-byte pairs from +8, each an id and the value's offset
  // from the section start.
  const size_t count = Le32(stream, section + 4);
  for (size_t i = 0; i < count; ++i) {
    const size_t pair = section + 8 + 8 * i;
    // The header check keeps the size above 8, so this subtraction cannot wrap, and neither can
    // the one three lines below.
    if (pair > stream.size() - 8) return std::nullopt;
    if (Le32(stream, pair) != id) continue;
    const size_t value = section + Le32(stream, pair + 4);
    // value < section catches an offset that wrapped around. The value starts with its 16-bit type
    // and holds the number four bytes later.
    if (value < section || value > stream.size() - 8) return std::nullopt;
    const uint16_t type = Le16(stream, value);
    // Only 32- and 16-bit signed integers are read, sign-extended. The first pair with a matching
    // id decides, even when its type is another one.
    if (type == kInt32Type) return static_cast<int32_t>(Le32(stream, value + 4));
    if (type == kInt16Type) return static_cast<int16_t>(Le16(stream, value + 4));
    return std::nullopt;
  }
  return std::nullopt;
}
