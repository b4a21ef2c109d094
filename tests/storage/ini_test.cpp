/*
 * Checks the settings file reader and writer on a real file in a temporary folder. It covers
 * boolean parsing, long values read whole or cut to a fixed buffer, defaults for a missing file,
 * key or path, and writing. It also checks how each output area's flag and folder keys turn into
 * the folder a job uses. Test files are written under one [ConfigSys] section, and writes through
 * CIni are expected to produce that section too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "storage/Ini.h"
#include "storage/OutputFolderSettings.h"
#include "tests/support/TempFolder.h"

namespace {

class IniTest : public ::testing::Test {
 protected:
  // Only the path is set. The file does not exist until a test writes it, which the first check of
  // DefaultsForWhatIsMissing relies on.
  void SetUp() override { m_ini.SetPath(m_dir / "macro.config"); }
  void WriteSettings(const std::string& lines) {
    ASSERT_TRUE(WriteFileBytes(m_ini.Path(), "[ConfigSys]\r\n" + lines));
  }

  TempFolder m_dir;
  CIni m_ini;
};

}  // namespace

// A leading decimal number counts when it is nonzero: 12abc and -1 are true, while 0x1 is false
// because it reads as 0. "yes" and "true" in any letter case count only as the whole value, so
// "truely" is false. Empty and missing keys are false.
TEST_F(IniTest, BooleanRule) {
  WriteSettings(
      "a=yes\r\nb=TRUE\r\nc=7\r\nd=-1\r\ne=12abc\r\nf=True\r\n"
      "g=no\r\nh=0x1\r\ni=0\r\nj=\r\nk=truely\r\nl=false\r\n");
  for (const char* key : {"a", "b", "c", "d", "e", "f"}) EXPECT_TRUE(m_ini.ReadBool(key)) << key;
  for (const char* key : {"g", "h", "i", "j", "k", "l", "missing"}) {
    EXPECT_FALSE(m_ini.ReadBool(key)) << key;
  }
}

TEST_F(IniTest, LongValueIsReadWholeOrCutWithinTheBuffer) {
  std::string value = "D:\\报告";
  while (value.size() < 600) value += "\\folder";
  // 600 bytes is longer than the 256-byte buffer used below, so the cut is exercised.
  value.resize(600);
  WriteSettings("SavePathOther=" + value + "\r\n");

  EXPECT_EQ(m_ini.ReadString("SavePathOther", nullptr), value);

  char buffer[300];
  // The 0x7f fill shows any byte written beyond the size passed in.
  std::memset(buffer, 0x7f, sizeof buffer);
  // With size 256, 255 bytes are copied and the terminator goes at index 255, leaving index 256
  // untouched.
  EXPECT_EQ(m_ini.ReadStringInto("SavePathOther", buffer, 256, ""), 255u);
  EXPECT_EQ(std::string(buffer), value.substr(0, 255));
  EXPECT_EQ(buffer[256], 0x7f) << "written past the buffer";

  EXPECT_EQ(ReadOutputFolderSetting(m_ini, 2).folder, value.substr(0, 255));

  // A two-byte character across the 255th byte is left out whole.
  const std::string straddling = std::string(254, 'a') + "报告";
  WriteSettings("SavePathOther=" + straddling + "\r\n");
  // 254 ASCII bytes plus a two-byte character would need 256 bytes, one more than the 255 allowed,
  // so the character is dropped rather than split.
  EXPECT_EQ(ReadOutputFolderSetting(m_ini, 2).folder, std::string(254, 'a'));
  // 253 bytes plus the first character make exactly 255, so that character is kept and only the
  // second is dropped.
  EXPECT_EQ(FitFolderField(std::string(253, 'a') + "报告"), std::string(253, 'a') + "报");
}

TEST_F(IniTest, DefaultsForWhatIsMissing) {
  EXPECT_EQ(m_ini.ReadString("SavePathPdf", "C:\\dflt"), "C:\\dflt");  // no file yet
  WriteSettings("SavePathPdf=D:\\out\r\n");
  EXPECT_EQ(m_ini.ReadString("SavePathTo", nullptr), "");
  EXPECT_EQ(m_ini.ReadString(nullptr, "dflt"), "dflt");
  char buffer[256] = "stale";
  // A missing key with a null default still overwrites the buffer with an empty string and returns
  // 0.
  EXPECT_EQ(m_ini.ReadStringInto("SavePathTo", buffer, sizeof buffer, nullptr), 0u);
  EXPECT_STREQ(buffer, "");

  // A CIni with no path gives defaults on read and refuses every write.
  CIni unset;
  EXPECT_EQ(unset.ReadString("SavePathPdf", "dflt"), "dflt");
  EXPECT_FALSE(unset.WriteString("SavePathPdf", "x"));
}

TEST_F(IniTest, WritesCreateTheFileAndReadBack) {
  EXPECT_TRUE(m_ini.WriteString("SavePathPdf", "D:\\输出"));
  EXPECT_TRUE(m_ini.WriteBool("IsSavePdf", true));
  EXPECT_TRUE(m_ini.WriteBool("IsSaveTo", false));
  EXPECT_TRUE(m_ini.WriteString("SavePathTo", nullptr));
  // A null key fails the write, while a null value succeeds.
  EXPECT_FALSE(m_ini.WriteString(nullptr, "x"));

  const std::string file = ReadFileBytes(m_ini.Path());
  EXPECT_NE(file.find("[ConfigSys]"), std::string::npos) << file;
  EXPECT_NE(file.find("IsSavePdf=1"), std::string::npos) << file;
  EXPECT_NE(file.find("IsSaveTo=0"), std::string::npos) << file;
  EXPECT_NE(file.find("SavePathPdf=D:\\输出"), std::string::npos) << file;
  // A null value leaves the key present and empty, so its default no longer applies.
  EXPECT_EQ(m_ini.ReadString("SavePathTo", "dflt"), "");
}

TEST_F(IniTest, OutputFolderOfEachArea) {
  WriteSettings("IsSavePdf=1\r\nSavePathPdf=D:\\out\r\nIsSaveTo=0\r\nSavePathTo=E:\\to\r\n");
  const OutputFolderSetting pdf = ReadOutputFolderSetting(m_ini, 0);
  EXPECT_TRUE(pdf.custom);
  EXPECT_EQ(pdf.folder, "D:\\out");
  // With its flag set, the folder gets a trailing backslash for the job.
  EXPECT_EQ(JobOutputFolder(pdf), "D:\\out\\");

  const OutputFolderSetting to = ReadOutputFolderSetting(m_ini, 1);
  EXPECT_FALSE(to.custom);
  EXPECT_EQ(to.folder, "E:\\to");
  // With the flag clear, the job folder is empty even though a folder is stored.
  EXPECT_EQ(JobOutputFolder(to), "");

  EXPECT_EQ(ReadOutputFolderSetting(m_ini, 2).folder, "");
  // "Use this folder" without a folder keeps results next to their sources, not at the root.
  EXPECT_EQ(JobOutputFolder({true, ""}), "");
  // Area 3 has no keys, while area 2 uses IsSaveOther as its flag.
  EXPECT_EQ(OutputFolderKeysOf(3), nullptr);
  EXPECT_STREQ(OutputFolderKeysOf(2)->flagKey, "IsSaveOther");
}
