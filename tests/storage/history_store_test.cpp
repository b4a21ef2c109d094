/*
 * Tests the SQLite history store inside a temporary profile with a Chinese name. It covers the
 * table being created once, queued rows, successes marked per file and family, reads by family
 * (newest first) or by id, and deletion by family. It also covers text stored as the string's own
 * bytes, quotes handled as plain data, writes that wait for a database another connection holds,
 * and a data folder that cannot exist making every call fail. The fixture opens the database
 * directly to inspect what the store wrote.
 */
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/CodePage.h"
#include "storage/HistoryStore.h"
#include "tests/storage/ScopedProfile.h"
#include "tests/support/TempFolder.h"
#include "platform/TextFormat.h"
#include "platform/TextHelpers.h"

namespace {

// The profile folder has a Chinese name, so the database's file name must reach SQLite as UTF-8.
class HistoryStoreTest : public ::testing::Test {
 protected:
  // Every test starts with the table in place in the temporary profile.
  void SetUp() override { ASSERT_TRUE(CreateHistoryTable()); }

  // Opens the database beside the store, for looking at what it wrote.
  sqlite3* OpenDirectly() {
    sqlite3* db = nullptr;
    // The flags include no create flag, so this opens only a database the store has already made.
    sqlite3_open_v2(AnsiToUtf8(HistoryDatabasePath()).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    return db;
  }

  // Returns the first column of the first row, or "" when the statement fails to prepare or yields
  // no row.
  std::string QueryText(const char* sql) {
    sqlite3* db = OpenDirectly();
    sqlite3_stmt* statement = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return text;
  }

  // Members are built in declaration order: the folder, then the profile path inside it, then the
  // scope that uses that path.
  TempFolder m_dir;
  const std::string m_profile = m_dir / "用户";
  ScopedProfile m_scoped{m_profile};
};

// A queued entry has an empty output path and output name; its source name is the file name of the
// path.
HistoryEntry Queued(const std::string& path, const std::string& family) {
  return HistoryEntry{path, FileNameOf(path), "", "", family};
}

std::vector<std::string> SourcesOf(const std::vector<HistoryRow>& rows) {
  std::vector<std::string> sources;
  for (const HistoryRow& row : rows) sources.push_back(row.sourcePath);
  return sources;
}

}  // namespace

TEST_F(HistoryStoreTest, TableIsCreatedOnceAndKeptOnLaterStarts) {
  const std::string file = m_profile + "\\LumvexConverter\\macro.lib";
  // The store's path joins its parts with forward slashes, while the file read at 643 uses
  // backslashes; both name the same file on Windows.
  EXPECT_EQ(HistoryDatabasePath(), m_profile + "/LumvexConverter/macro.lib");
  EXPECT_FALSE(ReadFileBytes(file).empty());
  EXPECT_EQ(QueryText("select sql from sqlite_master where name = 'LOG_PW'"),
            "CREATE TABLE [LOG_PW] ([Pw_Id] INTEGER NOT NULL PRIMARY KEY, [Pw_Time] NVARCHAR(260), "
            "[Pw_PInFile] NVARCHAR(260), [Pw_InFile] NVARCHAR(260), [Pw_POutFile] NVARCHAR(260), "
            "[Pw_OutFile] NVARCHAR(260), [Pw_Type] NVARCHAR(260), [Pw_IsOk] NVARCHAR(260) DEFAULT(0), "
            "[Pw_By1] NVARCHAR(260), [Pw_By2] NVARCHAR(260), [Pw_By3] NVARCHAR(260), "
            "[Pw_By4] NVARCHAR(260) )");

  ASSERT_TRUE(InsertHistory(Queued("C:\\x\\a.pdf", "0")));
  // A second call succeeds and keeps the row already written.
  EXPECT_TRUE(CreateHistoryTable());
  const std::vector<HistoryRow> rows = SelectHistoryByType("0");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].time, TodayText());
  EXPECT_EQ(rows[0].sourcePath, "C:\\x\\a.pdf");
  EXPECT_EQ(rows[0].sourceName, "a.pdf");
  EXPECT_EQ(rows[0].outputPath, "");
  EXPECT_EQ(rows[0].type, "0");
  EXPECT_EQ(rows[0].isOk, "0");
}

TEST_F(HistoryStoreTest, SuccessMarksEveryQueuingOfThatFileInItsFamilyOnly) {
  ASSERT_TRUE(InsertHistory(Queued("C:\\x\\a.pdf", "0")));
  ASSERT_TRUE(InsertHistory(Queued("C:\\x\\a.pdf", "0")));
  ASSERT_TRUE(InsertHistory(Queued("C:\\x\\a.pdf", "2")));
  ASSERT_TRUE(InsertHistory(Queued("C:\\x\\failed.pdf", "0")));
  // The fields are the source path, output path, output name and family. Every row of that source
  // in family "0" is marked, whether there is one or several.
  ASSERT_TRUE(MarkHistoryDone({"C:\\x\\a.pdf", "D:\\out\\a.docx", "a.docx", "0"}));

  const std::vector<HistoryRow> pdfto = SelectHistoryByType("0");
  ASSERT_EQ(pdfto.size(), 3u);
  // Rows come newest first, so failed.pdf, inserted last, has the highest id.
  EXPECT_GT(pdfto[0].id, pdfto[1].id);  // newest first
  EXPECT_EQ(pdfto[0].sourcePath, "C:\\x\\failed.pdf");
  EXPECT_EQ(pdfto[0].outputPath, "");
  EXPECT_EQ(pdfto[0].isOk, "0");
  for (const HistoryRow& row : {pdfto[1], pdfto[2]}) {
    EXPECT_EQ(row.outputPath, "D:\\out\\a.docx");
    EXPECT_EQ(row.outputName, "a.docx");
    EXPECT_EQ(row.isOk, "1");
  }
  const std::vector<HistoryRow> operto = SelectHistoryByType("2");
  ASSERT_EQ(operto.size(), 1u);
  EXPECT_EQ(operto[0].isOk, "0");

  const HistoryRow byId = SelectHistoryById(pdfto[2].id);
  EXPECT_EQ(byId.id, pdfto[2].id);
  EXPECT_EQ(byId.outputPath, "D:\\out\\a.docx");
  // An id with no row gives a row whose fields are all empty.
  const HistoryRow none = SelectHistoryById(9999);
  EXPECT_EQ(none.sourcePath, "");
  EXPECT_EQ(none.time, "");
}

TEST_F(HistoryStoreTest, DeleteByTypeKeepsTheOtherFamilies) {
  for (const char* family : {"0", "1", "2", "1"}) {
    ASSERT_TRUE(InsertHistory(Queued(std::string("C:\\x\\f") + family + ".pdf", family)));
  }
  EXPECT_TRUE(SelectHistoryByType("1").size() == 2u);
  // Deletion takes the family as an int, while selection takes it as a string.
  ASSERT_TRUE(DeleteHistoryByType(1));
  EXPECT_TRUE(SelectHistoryByType("1").empty());
  EXPECT_EQ(SourcesOf(SelectHistoryByType("0")), std::vector<std::string>{"C:\\x\\f0.pdf"});
  EXPECT_EQ(SourcesOf(SelectHistoryByType("2")), std::vector<std::string>{"C:\\x\\f2.pdf"});
}

TEST_F(HistoryStoreTest, ChinesePathsAreStoredAsAnsiBytes) {
  const std::string path = "D:\\报告\\季度 汇总.pdf";
  ASSERT_TRUE(InsertHistory(Queued(path, "0")));
  ASSERT_TRUE(MarkHistoryDone({path, "D:\\输出\\季度 汇总.docx", "季度 汇总.docx", "0"}));
  const std::vector<HistoryRow> rows = SelectHistoryByType("0");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].sourcePath, path);
  EXPECT_EQ(rows[0].sourceName, "季度 汇总.pdf");
  EXPECT_EQ(rows[0].outputName, "季度 汇总.docx");
  // Existing databases hold the code page's bytes, not UTF-8.
  EXPECT_EQ(QueryText("select lower(hex(Pw_PInFile)) from LOG_PW"),
            HexEncode(path.data(), path.size()));
}

TEST_F(HistoryStoreTest, AQuoteInANameIsJustACharacter) {
  const std::string quoted = "C:\\x\\it's.pdf";
  const std::string injection = "C:\\x\\a' or '1'='1.pdf";
  ASSERT_TRUE(InsertHistory(Queued(quoted, "0")));
  ASSERT_TRUE(InsertHistory(Queued(injection, "0")));
  ASSERT_TRUE(InsertHistory(Queued("C:\\x\\other.pdf", "0")));
  // If the quote in the injection name ended the SQL string, the condition would also mark
  // other.pdf and it.s.pdf; rows[0] and rows[2] staying "0" show it is kept as one name.
  ASSERT_TRUE(MarkHistoryDone({injection, "D:\\o'ut\\a.docx", "a.docx", "0"}));

  const std::vector<HistoryRow> rows = SelectHistoryByType("0");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].sourceName, "it's.pdf");
  EXPECT_EQ(rows[2].isOk, "0");
  EXPECT_EQ(rows[1].sourcePath, injection);
  EXPECT_EQ(rows[1].outputPath, "D:\\o'ut\\a.docx");
  EXPECT_EQ(rows[0].isOk, "0");
}

// `other` holds an exclusive lock for 300 ms. An insert that gave up on a busy database would
// return false and leave no row.
TEST_F(HistoryStoreTest, AWriteWaitsForABusyDatabaseInsteadOfLosingTheRecord) {
  sqlite3* other = OpenDirectly();
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  auto insert = std::async(std::launch::async, [] { return InsertHistory(Queued("C:\\x\\a.pdf", "0")); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(insert.get());
  EXPECT_EQ(SelectHistoryByType("0").size(), 1u);
}

// The records of a start go in together, in the order of its jobs, as single records would, and
// wait for a database another connection holds rather than lose any.
TEST_F(HistoryStoreTest, TheRecordsOfAStartGoInTogetherInTheirOrder) {
  ASSERT_TRUE(InsertHistory(Queued("C:\\x\\single.pdf", "0")));
  // An empty batch writes nothing and still succeeds.
  EXPECT_TRUE(InsertHistories({}));
  sqlite3* other = OpenDirectly();
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  auto insert = std::async(std::launch::async, [] {
    return InsertHistories({Queued("C:\\x\\1.pdf", "0"), Queued("D:\\报告\\季度 汇总.pdf", "0"),
                            Queued("C:\\x\\it's.pdf", "2")});
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(insert.get());

  const std::vector<HistoryRow> rows = SelectHistoryByType("0");
  // The batch goes in in job order, so the second job gets the higher id and is listed first; the
  // earlier single record comes last.
  EXPECT_EQ(SourcesOf(rows), (std::vector<std::string>{"D:\\报告\\季度 汇总.pdf", "C:\\x\\1.pdf", "C:\\x\\single.pdf"}));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].sourceName, "季度 汇总.pdf");
  for (const HistoryRow& row : rows) {
    EXPECT_EQ(row.time, TodayText());
    EXPECT_EQ(row.outputPath, "");
    EXPECT_EQ(row.outputName, "");
    EXPECT_EQ(row.type, "0");
    EXPECT_EQ(row.isOk, "0");
  }
  EXPECT_EQ(SourcesOf(SelectHistoryByType("2")), std::vector<std::string>{"C:\\x\\it's.pdf"});
  // The spare columns are empty, as a single record's are.
  EXPECT_EQ(QueryText("select count(*) from LOG_PW where Pw_By1 = '' and Pw_By2 = '' and Pw_By3 = '' and Pw_By4 = ''"),
            "4");
}

TEST(HistoryStore, ADatabaseThatCannotBeOpenedWritesAndReadsNothing) {
  TempFolder dir;
  // A file where the data folder should be: neither the folder nor the database can exist.
  ASSERT_TRUE(WriteFileBytes(dir / "LumvexConverter", "not a folder"));
  ScopedProfile scoped(dir.path());
  EXPECT_FALSE(CreateHistoryTable());
  EXPECT_FALSE(InsertHistory(Queued("C:\\x\\a.pdf", "0")));
  EXPECT_FALSE(InsertHistories({Queued("C:\\x\\a.pdf", "0"), Queued("C:\\x\\b.pdf", "0")}));
  EXPECT_FALSE(MarkHistoryDone({"C:\\x\\a.pdf", "D:\\a.docx", "a.docx", "0"}));
  EXPECT_TRUE(SelectHistoryByType("0").empty());
  EXPECT_EQ(SelectHistoryById(1).sourcePath, "");
  EXPECT_FALSE(DeleteHistoryByType(0));
}
