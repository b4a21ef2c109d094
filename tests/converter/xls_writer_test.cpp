// Excel 97-2003 workbooks as we write them, read back record by record: the compound file
// around the stream, the sheets' names and offsets, shared strings across CONTINUE records,
// numbers, merged ranges and column widths.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "converter/office/CompoundFile.h"
#include "converter/layout/SheetLayout.h"
#include "converter/office/WorkbookWriter.h"

namespace {

// What a writer puts into a file, read back whole.
template <typename Write>
std::string WrittenBytes(Write write) {
  // Writes through a C library temporary file, which is removed when closed. A writer that returns
  // false still has its bytes read back; the failure is recorded by the expectation.
  FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  if (!file) return std::string();
  EXPECT_TRUE(write(file));
  std::fflush(file);
  std::rewind(file);
  std::string bytes;
  char buffer[65536];
  // Reads in 64 KiB chunks until fread returns zero, so a file of any size comes back whole. The
  // fflush and rewind above are needed because the same stream was just written.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

std::optional<std::string> StreamOf(const std::string& file, const std::string& name) {
  // Opens the container over the bytes in memory. The reader callback refuses any range reaching
  // past the end, so a header pointing outside the file makes the open or the read fail instead of
  // reading beyond the string.
  const auto compound = CompoundFile::Open([&](uint64_t offset, size_t size, char* out) {
    if (offset + size > file.size()) return false;
    std::memcpy(out, file.data() + offset, size);
    return true;
  });
  // An unreadable container gives nullopt, which the test's ASSERT turns into a failure.
  if (!compound) return std::nullopt;
  return compound->ReadStream(name, file.size());
}

// Little-endian 16-bit value: the bytes 0x34 0x12 at pos give 0x1234. The caller must keep pos + 1
// inside the string.
unsigned Le16(const std::string& s, size_t pos) {
  return static_cast<unsigned char>(s[pos]) | static_cast<unsigned char>(s[pos + 1]) << 8;
}

// Two 16-bit halves, low first, so the bytes 01 00 02 00 give 0x00020001.
uint32_t Le32(const std::string& s, size_t pos) { return Le16(s, pos) | Le16(s, pos + 2) << 16; }

struct BiffRecord {
  unsigned type;
  size_t offset;  // of its header in the stream
  std::string data;
};

// Splits the stream into 4-byte headers (type, length) followed by their data. It stops when fewer
// than four bytes remain or at a header of zeros. A length running past the end is cut short by
// substr, and the position then passes the end, which ends the loop.
std::vector<BiffRecord> Records(const std::string& stream) {
  std::vector<BiffRecord> records;
  for (size_t pos = 0; pos + 4 <= stream.size();) {
    const unsigned type = Le16(stream, pos), length = Le16(stream, pos + 2);
    if (type == 0 && length == 0) break;  // the padding after the last sheet
    EXPECT_LE(length, 8224u);
    records.push_back({type, pos, stream.substr(pos + 4, length)});
    pos += 4 + length;
  }
  return records;
}

// UTF-16LE as UTF-8, for the test's Chinese and ASCII texts (no surrogates).
std::string Utf8(const std::string& utf16) {
  std::string out;
  // Each pair of bytes is one code unit; an odd trailing byte is ignored.
  for (size_t i = 0; i + 1 < utf16.size(); i += 2) {
    const unsigned c = Le16(utf16, i);
    // One, two or three UTF-8 bytes, chosen by the code unit's range: 0x41 stays 'A', 0xE9 becomes
    // C3 A9, and 0x6807 becomes E6 A0 87.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The shared strings, read across the SST's CONTINUE records (a string that goes on in the next
// record starts its part there with its flags byte again).
std::vector<std::string> SharedStrings(const std::vector<BiffRecord>& records, uint32_t& total) {
  std::vector<std::string> parts;
  for (size_t i = 0; i < records.size(); ++i) {
    // Only the first SST is read, together with the run of CONTINUE records directly after it as
    // its further parts.
    if (records[i].type != 0x00FC) continue;
    parts.push_back(records[i].data);
    for (size_t j = i + 1; j < records.size() && records[j].type == 0x003C; ++j) parts.push_back(records[j].data);
    break;
  }
  std::vector<std::string> strings;
  if (parts.empty()) return strings;
  // The first part opens with the total count and then the unique count, four bytes each, so the
  // first string starts at offset 8. total is left untouched when there is no SST.
  total = Le32(parts[0], 0);
  const uint32_t unique = Le32(parts[0], 4);
  size_t part = 0, pos = 8;
  for (uint32_t s = 0; s < unique; ++s) {
    // A string whose header would start exactly at a part's end begins at the first byte of the
    // next part, with no repeated flags byte.
    if (pos >= parts[part].size()) ++part, pos = 0;
    const unsigned count = Le16(parts[part], pos);
    // Each string is read as a 2-byte character count, then a flags byte expected to be 0x01, then
    // two bytes per character. "row text 0" thus takes 3 + 20 bytes.
    EXPECT_EQ(parts[part][pos + 2], '\x01');
    pos += 3;
    std::string utf16;
    while (utf16.size() < count * 2u) {
      // When the characters go on in the next part, that part's first byte is the flags byte
      // again, so reading resumes at 1. A character is assumed never to be split across parts.
      if (pos >= parts[part].size()) {
        ++part;
        EXPECT_EQ(parts[part][0], '\x01');
        pos = 1;
      }
      utf16 += parts[part].substr(pos, 2);
      pos += 2;
    }
    strings.push_back(Utf8(utf16));
  }
  return strings;
}

// A heading and a label in the first column, plus a cell carrying both a display text and the
// value 1234.5. The test expects that cell as a number record, so it adds no shared string.
Sheet SmallSheet() {
  Sheet sheet;
  sheet.columnWidths = {72, 144};
  sheet.rowHeights = {20, 20};
  sheet.styles = {CellStyle{10, true, true, false, ""}, CellStyle{10, false, false, false, "#,##0.00"}};
  sheet.cells = {{0, 0, u8"标题", std::nullopt, 0}, {1, 0, "Total", std::nullopt, 0},
                 {1, 1, "1,234.50", 1234.5, 1}};
  sheet.merges = {{0, 0, 0, 1}};
  return sheet;
}

TEST(XlsWriter, SheetsStringsNumbersAndMergesReadBack) {
  Sheet big;
  big.columnWidths = {100};
  // 3000 distinct strings make the shared-string table too long for one record, so it must go on
  // in CONTINUE records.
  for (int r = 0; r < 3000; ++r) {
    big.rowHeights.push_back(12);
    big.cells.push_back({r, 0, "row text " + std::to_string(r), std::nullopt, 0});
  }
  big.styles = {CellStyle{}};
  const std::string file = WrittenBytes([&](FILE* f) {
    const auto writer = NewXlsWriter(f);
    return writer->AddSheet(SheetName(1), SmallSheet()) && writer->AddSheet(SheetName(2), big) &&
           writer->Finish();
  });
  const auto stream = StreamOf(file, "Workbook");
  ASSERT_TRUE(stream);
  const std::vector<BiffRecord> records = Records(*stream);
  ASSERT_FALSE(records.empty());
  // The stream opens with a BOF whose second word is 0x0005, unlike the 0x0010 of the worksheet
  // BOFs checked below.
  EXPECT_EQ(records.front().type, 0x0809u);
  EXPECT_EQ(Le16(records.front().data, 2), 0x0005u);

  // Each sheet's name, and its offset leads to a worksheet BOF.
  std::vector<std::string> names;
  std::map<size_t, size_t> recordAt;
  // Maps each header offset to its record index, so the stream offset in each sheet record can be
  // matched to the record it points at.
  for (size_t i = 0; i < records.size(); ++i) recordAt[records[i].offset] = i;
  std::vector<size_t> sheetStarts;
  for (const BiffRecord& r : records) {
    if (r.type != 0x0085) continue;
    // In a sheet record, the name's character count is at byte 6 and its UTF-16 characters begin
    // at byte 8. Its stream offset is the 4 bytes at 0.
    names.push_back(Utf8(r.data.substr(8, static_cast<unsigned char>(r.data[6]) * 2u)));
    const auto start = recordAt.find(Le32(r.data, 0));
    ASSERT_NE(start, recordAt.end());
    EXPECT_EQ(records[start->second].type, 0x0809u);
    EXPECT_EQ(Le16(records[start->second].data, 2), 0x0010u);
    sheetStarts.push_back(start->second);
  }
  EXPECT_EQ(names, (std::vector<std::string>{u8"第1页", u8"第2页"}));
  ASSERT_EQ(sheetStarts.size(), 2u);

  uint32_t total = 0;
  const std::vector<std::string> strings = SharedStrings(records, total);
  // The small sheet's two texts plus the big sheet's 3000 give 3002. The number cell adds none,
  // and with no repeated text the total equals the unique count.
  ASSERT_EQ(strings.size(), 3002u);  // over several CONTINUE records
  EXPECT_EQ(total, 3002u);
  EXPECT_EQ(strings[2], "row text 0");
  EXPECT_EQ(strings[3001], "row text 2999");

  // The first sheet: text, number, the merge and the columns.
  std::map<std::pair<unsigned, unsigned>, std::string> texts;
  double number = 0;
  std::vector<unsigned> merge, widths;
  for (size_t i = sheetStarts[0]; i < sheetStarts[1]; ++i) {
    const BiffRecord& r = records[i];
    // The first two words are read as row and column; for records that are not cells the pair
    // simply goes unused.
    const auto at = std::make_pair(Le16(r.data, 0), Le16(r.data, 2));
    if (r.type == 0x00FD) texts[at] = strings.at(Le32(r.data, 6));
    // The double is copied straight from the record's bytes, so this reading relies on a
    // little-endian host.
    if (r.type == 0x0203) std::memcpy(&number, r.data.data() + 6, 8);
    if (r.type == 0x00E5)
      for (size_t k = 0; k < 4; ++k) merge.push_back(Le16(r.data, 2 + 2 * k));
    if (r.type == 0x007D) widths.push_back(Le16(r.data, 4));
  }
  EXPECT_EQ(texts.at({0, 0}), u8"标题");
  EXPECT_EQ(texts.at({1, 0}), "Total");
  EXPECT_DOUBLE_EQ(number, 1234.5);
  EXPECT_EQ(merge, (std::vector<unsigned>{0, 0, 0, 1}));
  // The second width is exactly twice the first, just as 144 is twice 72.
  EXPECT_EQ(widths, (std::vector<unsigned>{3511, 7022}));  // 96 and 192 pixels
}

TEST(XlsWriter, ASheetPastTheFormatsRowsIsRefused) {
  Sheet sheet;
  sheet.rowHeights.assign(65537, 12);
  // The lambda returns the negated result, so WrittenBytes' expectation passes only if AddSheet
  // refuses 65537 rows, one more than 65536. The bytes written are not examined.
  WrittenBytes([&](FILE* f) { return !NewXlsWriter(f)->AddSheet("x", sheet); });
}

}  // namespace
