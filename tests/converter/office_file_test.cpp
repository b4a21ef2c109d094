// What the converter reads from Office files itself, and how it words LibreOffice's run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/LibreOffice.h"
#include "converter/office/OfficeCommand.h"
#include "converter/office/OfficeFile.h"

namespace {

// The extension of the file name, in any case, decides; a dot in a folder name ("a.docx\\b") does
// not, and a PDF is no Office format.
TEST(OfficeFile, FormatFollowsTheExtensionInAnyCase) {
  EXPECT_EQ(OfficeFormatOf("C:\\a\\b.DOCX"), OfficeFormat::kWordXml);
  EXPECT_EQ(OfficeFormatOf("C:\\a\\b.x.ppt"), OfficeFormat::kSlides97);
  EXPECT_EQ(OfficeFormatOf("C:\\a\\b.dwg"), OfficeFormat::kDrawing);
  EXPECT_EQ(OfficeFormatOf("C:\\a.docx\\b"), OfficeFormat::kNone);
  EXPECT_EQ(OfficeFormatOf("C:\\a\\b.pdf"), OfficeFormat::kNone);
}

// Slides wins over Pages when both are there (9); a prefixed namespace is read; no count, a
// negative or non-numeric one, unclosed XML or no text gives 0.
TEST(OfficeFile, PageCountOfTheApplicationProperties) {
  const std::string head =
      "<?xml version=\"1.0\"?><Properties xmlns=\"http://schemas.openxmlformats.org/"
      "officeDocument/2006/extended-properties\">";
  const struct {
    std::string xml;
    int pages;
  } cases[] = {
      {head + "<Pages>12</Pages></Properties>", 12},
      {head + "<Pages>4</Pages><Slides>9</Slides></Properties>", 9},
      {"<ep:Properties xmlns:ep=\"x\"><ep:Slides>3</ep:Slides></ep:Properties>", 3},
      {head + "<Words>7</Words></Properties>", 0},
      {head + "<Pages>-3</Pages></Properties>", 0},
      {head + "<Pages>many</Pages></Properties>", 0},
      {"<Properties><Pages>5", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(PagesFromAppProperties(c.xml), c.pages) << c.xml;
}

// A property set stream: header, one section, and the properties as (id, type, value).
std::string PropertySet(uint32_t formatId, std::initializer_list<std::pair<uint32_t, int>> props) {
  // v little-endian in the given number of bytes.
  const auto le = [](uint32_t v, size_t bytes) {
    std::string s;
    for (size_t i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
    return s;
  };
  // Byte order FFFE, version 0, system 0, a 16-byte zero class id and one section.
  std::string stream = le(0xFFFE, 2) + le(0, 2) + le(0, 4) + std::string(16, '\0') + le(1, 4);
  // The format id fills 4 of its 16 bytes; the section starts at 0x30, after 28 bytes of header
  // and this 20-byte entry.
  stream += le(formatId, 4) + std::string(12, '\0') + le(0x30, 4);
  std::string pairs, values;
  // Offsets count from the section start: size and count take 8 bytes, then 8 a property for its
  // id and offset.
  const size_t first = 8 + 8 * props.size();
  for (const auto& [id, value] : props) {
    pairs += le(id, 4) + le(static_cast<uint32_t>(first + values.size()), 4);
    // Each value is type 3, a 4-byte integer, after 2 bytes of padding: 8 bytes.
    values += le(3, 2) + le(0, 2) + le(static_cast<uint32_t>(value), 4);
  }
  // Section size, property count, then the pairs and the values.
  return stream + le(static_cast<uint32_t>(first + values.size()), 4) +
         le(static_cast<uint32_t>(props.size()), 4) + pairs + values;
}

// Property 14 gives 23; a missing id or another format id gives nothing, and so does every prefix
// shorter than the whole stream, down to zero bytes.
TEST(OfficeFile, IntegerPropertiesOfASummaryStream) {
  const std::string summary = PropertySet(0xF29F85E0, {{2, 77}, {14, 23}});
  EXPECT_EQ(IntProperty(summary, 0xF29F85E0, 14), 23);
  EXPECT_EQ(IntProperty(summary, 0xF29F85E0, 7), std::nullopt);
  EXPECT_EQ(IntProperty(summary, 0xD5CDD502, 14), std::nullopt);  // another property set
  for (size_t cut = 0; cut < summary.size(); ++cut)
    EXPECT_EQ(IntProperty(summary.substr(0, cut), 0xF29F85E0, 14), std::nullopt) << cut;
}

// v little-endian in the given number of bytes, as in PropertySet.
std::string Le(uint32_t v, size_t bytes) {
  std::string s;
  for (size_t i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
  return s;
}

// The smallest compound file: its header, one sector of the allocation table and one of the
// directory, which holds the root and one empty stream of the name.
std::string CompoundFileWith(const std::string& stream) {
  std::string header = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(16, '\0');
  // Minor version 0x3E, major 3, byte order FFFE, sector shift 9 for 512-byte sectors and mini
  // sector shift 6; the 10 zeros are 6 reserved bytes and the directory sector count.
  header += Le(0x3E, 2) + Le(3, 2) + Le(0xFFFE, 2) + Le(9, 2) + Le(6, 2) + std::string(10, '\0');
  header += Le(1, 4) + Le(1, 4) + Le(0, 4) + Le(4096, 4);         // FAT sectors, directory
  header += Le(0xFFFFFFFE, 4) + Le(0, 4) + Le(0xFFFFFFFE, 4) + Le(0, 4);  // no mini FAT, DIFAT
  header += Le(0, 4);  // the allocation table is sector 0
  // The other 108 DIFAT slots are free, which makes the header 76 + 109 * 4 = 512 bytes.
  for (int i = 1; i < 109; ++i) header += Le(0xFFFFFFFF, 4);
  // Sector 0 is marked as the allocation table, sector 1 (the directory) ends its chain; the rest
  // are free.
  std::string fat = Le(0xFFFFFFFD, 4) + Le(0xFFFFFFFE, 4);
  fat += std::string(512 - fat.size(), '\xFF');
  // A 128-byte directory entry: UTF-16LE name padded to 64 bytes, its length in bytes with the
  // terminator, type and colour 1, no siblings, the child, then padding to 0x74 before start
  // sector and size.
  const auto entry = [](const std::string& name, uint8_t type, uint32_t child) {
    std::string e;
    for (char c : name) e += std::string(1, c) + '\0';
    e.resize(64, '\0');
    e += Le(static_cast<uint32_t>(2 * name.size() + 2), 2) + static_cast<char>(type) + '\x01';
    e += Le(0xFFFFFFFF, 4) + Le(0xFFFFFFFF, 4) + Le(child, 4);  // siblings and child
    e.resize(0x74, '\0');
    return e + Le(0xFFFFFFFE, 4) + Le(0, 4) + Le(0, 4);  // no sectors, size 0
  };
  // The root (type 5) has entry 1 as child; the stream (type 2) has none; the directory fills one
  // 512-byte sector.
  std::string directory = entry("Root Entry", 5, 1) + entry(stream, 2, 0xFFFFFFFF);
  directory.resize(512, '\0');
  return header + fat + directory;
}

OfficeFacts InspectBytes(const std::string& bytes, OfficeFormat format) {
  // The bytes go through a temporary file because InspectOfficeFile reads a FILE*; it is removed
  // on close.
  std::FILE* file = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  const OfficeFacts facts = InspectOfficeFile(file, format);
  std::fclose(file);
  return facts;
}

// A compound file holding an EncryptedPackage stream is readable and encrypted whether the
// extension named an XML or a 97 format.
TEST(OfficeFile, AnEncryptedPackageIsProtectedAndABrokenCompoundFileIsNotReadable) {
  const std::string locked = CompoundFileWith("EncryptedPackage");
  for (OfficeFormat format : {OfficeFormat::kWordXml, OfficeFormat::kSlidesXml, OfficeFormat::kWord97}) {
    const OfficeFacts facts = InspectBytes(locked, format);
    EXPECT_TRUE(facts.readable);
    EXPECT_TRUE(facts.encrypted);
  }
  // A compound file without the streams of its kind, one cut short, and no container at all.
  EXPECT_FALSE(InspectBytes(CompoundFileWith("Other"), OfficeFormat::kWord97).readable);
  // 1000 bytes stop inside the 1536-byte file's directory sector.
  EXPECT_FALSE(InspectBytes(locked.substr(0, 1000), OfficeFormat::kWordXml).readable);
  EXPECT_FALSE(InspectBytes("PK\x03\x04 no package", OfficeFormat::kExcelXml).readable);
  // RTF text under a Word 97 extension counts as readable.
  EXPECT_TRUE(InspectBytes("{\\rtf1 text}", OfficeFormat::kWord97).readable);
}

TEST(OfficeCommand, FileUrlsOfWindowsAndMachinePaths) {
  // Backslashes become slashes, a space is %20, a percent sign %25 and UTF-8 bytes are
  // percent-encoded in upper-case hex.
  EXPECT_EQ(FileUrl("C:\\Temp\\a b\\profile"), "file:///C:/Temp/a%20b/profile");
  EXPECT_EQ(FileUrl("/tmp/x%y/profile"), "file:///tmp/x%25y/profile");
  EXPECT_EQ(FileUrl(u8"C:\\用户"), "file:///C:/%E7%94%A8%E6%88%B7");
}

TEST(OfficeCommand, TimeLimitGrowsWithTheInputUpToAnHour) {
  // Seconds become milliseconds; 5 MiB and one byte add 50 s, a negative size adds nothing, and 10
  // GiB is capped at 3600000 ms.
  EXPECT_EQ(OfficeTimeLimitMs(180, 0), 180000u);
  EXPECT_EQ(OfficeTimeLimitMs(180, 5 * 1024 * 1024 + 1), 230000u);
  EXPECT_EQ(OfficeTimeLimitMs(1, -1), 1000u);
  EXPECT_EQ(OfficeTimeLimitMs(180, 10LL * 1024 * 1024 * 1024), 3600000u);
}

TEST(OfficeCommand, HostScriptQuotesEveryWord) {
  // Each quote closes the word, is escaped and reopens it, so "$HOME" stays literal too.
  EXPECT_EQ(ShellQuoted("O'Neil's file"), "'O'\\''Neil'\\''s file'");
  const std::string script = HostRunScript("/usr/bin/soffice", {"a b", "$HOME"}, "/tmp/f", 7);
  // timeout kills 5 s after the limit; output goes to output.log, the pid is written before the
  // wait and the exit status after it.
  EXPECT_EQ(script,
            "timeout -k 5 7 '/usr/bin/soffice' 'a b' '$HOME' >'/tmp/f'/output.log 2>&1 & "
            "echo $! >'/tmp/f'/pid; wait $!; echo $? >'/tmp/f'/status");
}

TEST(LibreOfficeLocation, CandidatesInTheirOrderWithoutRepeats) {
  // The given path comes first as it is, then with soffice.exe and program\soffice.exe; the
  // install folder gets both too, an empty entry adds nothing, and the repeated Program Files
  // folder adds nothing new.
  const auto candidates = LibreOfficeCandidates(
      "D:\\LO", {"C:\\Program Files\\LibreOffice\\program\\", ""},
      {"C:\\Program Files", "C:\\Program Files"});
  const std::vector<std::string> expected = {
      "D:\\LO",
      "D:\\LO\\soffice.exe",
      "D:\\LO\\program\\soffice.exe",
      "C:\\Program Files\\LibreOffice\\program\\soffice.exe",
      "C:\\Program Files\\LibreOffice\\program\\program\\soffice.exe",
  };
  EXPECT_EQ(candidates, expected);
  EXPECT_TRUE(LibreOfficeCandidates("", {}, {}).empty());
}

}  // namespace
