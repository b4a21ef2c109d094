// Output names: made from the input, safe as file names, never leading out of their folder.
#include <gtest/gtest.h>

#include "converter/job/OutputName.h"

TEST(OutputNames, StemIsTheInputsNameMadeSafe) {
  struct Case {
    std::string input, stem;
  } const cases[] = {
      {"C:\\docs\\report.pdf", "report"},
      {"C:\\d\\archive.tar.gz", "archive.tar"},
      {"C:\\d\\.hidden", ".hidden"},
      {"C:\\d\\noext", "noext"},
      {"C:\\d\\x/..\\../evil.pdf", "evil"},
      {"C:x.pdf", "x"},
      {"x.pdf", "x"},
      {"C:\\d\\a<b>|c\".pdf", "a_b__c_"},
      {"C:\\d\\...pdf", "output"},
      {"C:\\d\\name. .pdf", "name"},
      {"C:\\d\\", "output"},
      {"C:\\d\\CON.pdf", "_CON"},
      {"C:\\d\\nul.txt.pdf", "_nul.txt"},
      {"C:\\d\\com7.pdf", "_com7"},
      {"C:\\d\\console.pdf", "console"},
      // "塡" ends in the byte "\" and "億" in "|": both stay whole.
      {"C:\\季度\\報告塡億.pdf", "報告塡億"},
      {"C:\\d\\" + std::string(100, 'a') + ".pdf", std::string(kMaxStemBytes, 'a')},
  };
  for (const Case& c : cases) EXPECT_EQ(OutputStem(c.input), c.stem) << c.input;

  // A cut never splits a two-byte character.
  std::string wide;
  for (int i = 0; i < 50; ++i) wide += "报";
  const std::string cut = OutputStem("C:\\d\\a" + wide + ".pdf");
  EXPECT_EQ(cut.size(), kMaxStemBytes - 1);
  EXPECT_EQ(cut, "a" + wide.substr(0, kMaxStemBytes - 2));
}

TEST(OutputNames, FolderIsTheGivenOneOrTheInputs) {
  struct Case {
    std::string input, folder, result;
  } const cases[] = {
      {"C:\\in\\a.pdf", "", "C:\\in\\"},
      {"C:\\in\\a.pdf", "\\", "C:\\in\\"},
      {"C:\\in\\a.pdf", "D:\\out\\", "D:\\out\\"},
      {"C:\\in\\a.pdf", "D:\\out", "D:\\out\\"},
      {"C:\\in\\a.pdf", "D:/out/", "D:/out/"},
      {"a.pdf", "", ""},
      // The folder's last character ends in the byte "\" but is not a separator.
      {"C:\\in\\a.pdf", "D:\\塡", "D:\\塡\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(OutputFolderFor(c.input, c.folder), c.result) << c.folder;

  EXPECT_EQ(CandidatePath("D:\\out\\", "a_merged", ".pdf", 0), "D:\\out\\a_merged.pdf");
  EXPECT_EQ(CandidatePath("D:\\out\\", "a_merged", ".pdf", 2), "D:\\out\\a_merged(2).pdf");
  EXPECT_EQ(CandidatePath("D:\\out\\", "a_split", "", 1), "D:\\out\\a_split(1)");
}
