#include "converter/office/BiffRecords.h"

#include <algorithm>
#include <cmath>

#include "converter/layout/Unicode.h"
#include "converter/office/LittleEndian.h"

namespace biff {

namespace {

enum : uint16_t {
  kBof = 0x0809, kEof = 0x000A, kCodePage = 0x0042, kWindow1 = 0x003D, kFont = 0x0031,
  kFormat = 0x041E, kXf = 0x00E0, kStyle = 0x0293, kBoundSheet = 0x0085, kSst = 0x00FC,
  kContinue = 0x003C, kExtSst = 0x00FF, kDimensions = 0x0200, kColInfo = 0x007D, kRow = 0x0208,
  kLabelSst = 0x00FD, kNumber = 0x0203, kBlank = 0x0201, kWindow2 = 0x023E, kMergedCells = 0x00E5,
};

constexpr uint16_t kUtf16CodePage = 1200;
constexpr uint16_t kBlack = 8;  // palette index
// Strings of the SST per EXTSST bucket: at least 8, and at most 128 buckets.
constexpr size_t kMinBucket = 8;
constexpr size_t kMaxBuckets = 128;
constexpr size_t kMaxMergesPerRecord = 1026;

uint32_t U32(size_t value) { return static_cast<uint32_t>(value); }

void PutUtf16(std::string& out, const std::u16string& text) {
  for (char16_t unit : text) PutLe16(out, unit);
}

// An XF's 20 bytes. Style XFs (the first 15) stand for themselves; cell XFs hang from XF 0.
std::string Xf(uint16_t font, uint16_t format, bool style, bool border, bool wrap, bool centred) {
  std::string x;
  PutLe16(x, font);
  PutLe16(x, format);
  PutLe16(x, style ? 0xFFF5 : 0x0001);  // locked; a style's parent is 0xFFF
  x += static_cast<char>((wrap ? 0x08 : 0) | (centred ? 0x10 : 0x20));  // vertically centred or at the bottom
  x += '\0';  // no rotation
  x += '\0';  // no indent
  x += static_cast<char>(style ? 0xF4 : 0x3C);  // which attributes this XF sets
  const uint32_t thin = border ? 1u : 0u;
  const uint32_t colour = border ? kBlack : 0u;
  PutLe32(x, thin | thin << 4 | thin << 8 | thin << 12 | colour << 16 | colour << 23);
  PutLe32(x, colour | colour << 7);
  PutLe16(x, 64 | 65 << 7);  // the window's default foreground and background
  return x;
}

}  // namespace

std::string Record(uint16_t type, const std::string& data) {
  std::string record;
  PutLe16(record, type);
  PutLe16(record, static_cast<uint32_t>(data.size()));
  return record + data;
}

std::u16string Utf16(const std::string& utf8) {
  std::u16string units;
  for (char32_t code : DecodeUtf8(utf8)) {
    if (code < 0x10000) {
      units += static_cast<char16_t>(code);
    } else {
      code -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (code >> 10));
      units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
  }
  return units;
}

std::string Bof(bool worksheet) {
  std::string d;
  PutLe16(d, 0x0600);  // BIFF8
  PutLe16(d, worksheet ? 0x0010 : 0x0005);
  PutLe16(d, 0x0DBB);  // build and year of the application that wrote it
  PutLe16(d, 0x07CC);
  PutLe32(d, 0);
  PutLe32(d, 0x06);  // the lowest version that reads it
  return Record(kBof, d);
}

std::string Eof() { return Record(kEof, std::string()); }

std::string GlobalsStart() {
  std::string codePage;
  PutLe16(codePage, kUtf16CodePage);
  std::string window;
  for (uint32_t value : {0u, 0u, 0x4000u, 0x2000u, 0x0038u, 0u, 0u, 1u, 0x0258u}) PutLe16(window, value);
  return Bof(false) + Record(kCodePage, codePage) + Record(kWindow1, window);
}

std::string NormalStyle() {
  std::string d;
  PutLe16(d, 0x8000);  // built in, over XF 0
  d += '\0';           // "Normal"
  d += '\xFF';
  return Record(kStyle, d);
}

std::string Font(double size, bool bold) {
  std::string d;
  PutLe16(d, static_cast<uint32_t>(std::lround(std::clamp(size, 1.0, 409.0) * 20)));
  PutLe16(d, 0);       // not italic, struck or outlined
  PutLe16(d, 0x7FFF);  // automatic colour
  PutLe16(d, bold ? 700 : 400);
  PutLe16(d, 0);    // no super- or subscript
  d.append(4, '\0');  // underline, family, character set, reserved
  const std::string name = "Arial";
  d += static_cast<char>(name.size());
  d += '\0';  // 8-bit characters
  d += name;
  return Record(kFont, d);
}

std::string Format(uint16_t index, const std::string& code) {
  std::string d;
  PutLe16(d, index);
  PutLe16(d, static_cast<uint32_t>(code.size()));
  d += '\0';  // 8-bit characters: number formats are ASCII
  d += code;
  return Record(kFormat, d);
}

std::string DefaultXfs() {
  std::string records;
  for (int i = 0; i < 15; ++i) records += Record(kXf, Xf(0, 0, true, false, false, false));
  return records + Record(kXf, Xf(0, 0, false, false, false, false));
}

std::string CellXf(uint16_t font, uint16_t format, bool border, bool wrap) {
  return Record(kXf, Xf(font, format, false, border, wrap, border));
}

std::string SharedStrings(const std::vector<std::u16string>& strings, uint32_t total,
                          size_t streamPos) {
  const size_t bucket = std::max(kMinBucket, strings.size() / kMaxBuckets + 1);
  std::string records, data, ext;
  PutLe32(data, total);
  PutLe32(data, U32(strings.size()));
  uint16_t type = kSst;
  const auto flush = [&]() {
    records += Record(type, data);
    data.clear();
    type = kContinue;
  };
  for (size_t i = 0; i < strings.size(); ++i) {
    const std::u16string& text = strings[i];
    // The string's header and its first character stay in one record.
    if (data.size() + 5 > kMaxRecordData) flush();
    if (i % bucket == 0) {
      PutLe32(ext, U32(streamPos + records.size() + 4 + data.size()));
      PutLe16(ext, static_cast<uint32_t>(4 + data.size()));
      PutLe16(ext, 0);
    }
    PutLe16(data, static_cast<uint32_t>(text.size()));
    data += '\x01';  // UTF-16
    for (char16_t unit : text) {
      if (data.size() + 2 > kMaxRecordData) {
        flush();
        data += '\x01';  // a continued string repeats its flags
      }
      PutLe16(data, unit);
    }
  }
  flush();
  std::string extData;
  PutLe16(extData, static_cast<uint32_t>(bucket));
  return records + Record(kExtSst, extData + ext);
}

std::string BoundSheet(const std::u16string& name) {
  std::string d;
  PutLe32(d, 0);  // the BOF's offset, set later
  d += '\0';      // visible
  d += '\0';      // a worksheet
  d += static_cast<char>(name.size());
  d += '\x01';
  PutUtf16(d, name);
  return Record(kBoundSheet, d);
}

std::string Dimensions(int rows, int columns) {
  std::string d;
  PutLe32(d, 0);
  PutLe32(d, U32(static_cast<size_t>(rows)));
  PutLe16(d, 0);
  PutLe16(d, static_cast<uint32_t>(columns));
  PutLe16(d, 0);
  return Record(kDimensions, d);
}

std::string ColumnInfo(int column, double pixels) {
  std::string d;
  PutLe16(d, static_cast<uint32_t>(column));
  PutLe16(d, static_cast<uint32_t>(column));
  // In 256ths of the default font's digit width, 7 pixels for Arial 10.
  PutLe16(d, static_cast<uint32_t>(std::lround(std::clamp(pixels * 256 / 7, 0.0, 65535.0))));
  PutLe16(d, 15);  // the default cell XF
  PutLe16(d, 0);
  PutLe16(d, 0);
  return Record(kColInfo, d);
}

std::string Row(int row, int columns, double points) {
  std::string d;
  PutLe16(d, static_cast<uint32_t>(row));
  PutLe16(d, 0);
  PutLe16(d, static_cast<uint32_t>(columns));
  PutLe16(d, static_cast<uint32_t>(std::lround(std::clamp(points, 1.0, 409.0) * 20)));
  PutLe16(d, 0);
  PutLe16(d, 0);
  PutLe32(d, 0x000F0140);  // a height of its own; XF 15
  return Record(kRow, d);
}

namespace {
std::string CellHead(int row, int column, uint16_t xf) {
  std::string d;
  PutLe16(d, static_cast<uint32_t>(row));
  PutLe16(d, static_cast<uint32_t>(column));
  PutLe16(d, xf);
  return d;
}
}  // namespace

std::string LabelSst(int row, int column, uint16_t xf, uint32_t string) {
  std::string d = CellHead(row, column, xf);
  PutLe32(d, string);
  return Record(kLabelSst, d);
}

std::string Number(int row, int column, uint16_t xf, double value) {
  std::string d = CellHead(row, column, xf);
  PutDouble(d, value);
  return Record(kNumber, d);
}

std::string Blank(int row, int column, uint16_t xf) { return Record(kBlank, CellHead(row, column, xf)); }

std::string Window2(bool selected) {
  std::string d;
  // Grid lines, headers, zeros, automatic grid colour, outline symbols; the first sheet is the
  // selected, shown one.
  PutLe16(d, selected ? 0x06B6 : 0x00B6);
  PutLe16(d, 0);
  PutLe16(d, 0);
  PutLe16(d, 64);
  d.append(10, '\0');
  return Record(kWindow2, d);
}

std::string MergedCells(const std::vector<CellRange>& ranges) {
  std::string records;
  for (size_t first = 0; first < ranges.size(); first += kMaxMergesPerRecord) {
    const size_t count = std::min(kMaxMergesPerRecord, ranges.size() - first);
    std::string d;
    PutLe16(d, static_cast<uint32_t>(count));
    for (size_t i = first; i < first + count; ++i)
      for (int value : {ranges[i].firstRow, ranges[i].lastRow, ranges[i].firstColumn, ranges[i].lastColumn})
        PutLe16(d, static_cast<uint32_t>(value));
    records += Record(kMergedCells, d);
  }
  return records;
}

}  // namespace biff
