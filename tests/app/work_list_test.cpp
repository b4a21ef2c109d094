// The work lists of the real main window: registration, removal and renumbering, reordering,
// folder search and drops, busy lists, and the output formats and folders of the rows.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "toolkit/controls/Combo.h"
#include "platform/FileSystem.h"
#include "pipeline/ui/JobRow.h"
#include "toolkit/controls/List.h"
#include "tests/app/MainWindowHarness.h"
#include "toolkit/controls/TabLayout.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

// Index 0 of both tables belongs to the PDF-to-other list, 1 to the other-to-PDF list and 2 to the
// operations list; the helpers below take these indexes.
const char* const kLists[] = {"list_pdf2other", "list_other2pdf", "list_operpdf"};
const char* const kHolders[] = {"tab_pdf2other", "tab_other2pdf", "tab_operpdf"};

// A drop of these paths, as the shell hands one over.
HDROP MakeDrop(const std::vector<std::string>& paths) {
  // The extra byte is the second terminator that ends the path list. GHND zeroes the block, so
  // that byte and the header's unset fields, wide-character flag included, stay zero, and the
  // paths are read as ANSI.
  size_t bytes = sizeof(DROPFILES) + 1;
  for (const std::string& path : paths) bytes += path.size() + 1;
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  char* at = reinterpret_cast<char*>(header + 1);
  for (const std::string& path : paths) {
    memcpy(at, path.c_str(), path.size() + 1);
    at += path.size() + 1;
  }
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

// Each test runs against a freshly opened main window whose pipeline workers are stopped, so
// queued queries stay queued and rows change only through the test's own calls.
class WorkListTest : public MainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Open());
    CMorvaneWndTestApi::StopPipelineWorkers(wnd());
  }

  CList& List(int list) { return *dynamic_cast<CList*>(Find(kLists[list])); }
  JobRow Row(int list, int index) { return JobRow(List(list).GetItemAt(index)); }
  // A list's holder shows page 1 once the list has rows and page 0 when it is empty, as the tests
  // below expect.
  int Page(int list) { return dynamic_cast<CTabLayout*>(Find(kHolders[list]))->GetCurSel(); }
  std::vector<std::string> Numbers(int list) {
    std::vector<std::string> numbers;
    for (int i = 0; i < List(list).GetCount(); ++i) numbers.push_back(Row(list, i).Number());
    return numbers;
  }
  // List 0 takes the format currently chosen in the window, so a row added after a format change
  // gets that format.
  void Add(int list, const std::string& path) {
    if (list == 0) wnd().RegisterPdfToFile(wnd().SelectedFormatIndex(), path);
    if (list == 1) wnd().RegisterToPdfFile(path);
    if (list == 2) wnd().RegisterOperFile(true, true, path);
  }
  // Row buttons live inside each row's control, so they are found there by name rather than
  // through the window-wide Find.
  void ClickRowButton(int list, int index, const char* name) {
    NotifyFrom(Row(list, index).Control()->FindByName(name), "click");
  }
};

}  // namespace

// Each case adds one path and says whether its list should grow.
TEST_F(WorkListTest, RegistrationTakesEachFamilysExtensionsOnceAndQueuesThePageQuery) {
  const struct {
    int list;
    const char* path;
    bool taken;
  } cases[] = {
      {0, "C:\\x\\a.pdf", true},   {0, "C:\\x\\a.pdf", false},  {0, "C:\\x\\A.PDF", false},
      {0, "C:\\x\\a.b.pdf", true}, {0, "C:\\x\\noext", false},  {1, "C:\\x\\a.pdf", false},
      {1, "C:\\x\\p.jpge", true},  {1, "C:\\x\\p.jpeg", true}, {1, "C:\\x\\d.dwg", true},
      {2, "C:\\x\\a.pdf", true},   {2, "C:\\x\\i.png", false},
  };
  // Counts what each list should hold. With these cases it ends at 2, 3 and 1 rows.
  int rows[3] = {};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Add(c.list, c.path);
    rows[c.list] += c.taken;
    EXPECT_EQ(List(c.list).GetCount(), rows[c.list]);
  }
  // Every list got at least one row, so every holder has moved to page 1.
  for (int list = 0; list < 3; ++list) EXPECT_EQ(Page(list), 1);
  const JobRow first = Row(0, 0);
  EXPECT_EQ(first.FileName(), "a.pdf");
  EXPECT_EQ(first.FilePath(), "C:\\x\\a.pdf");
  EXPECT_EQ(first.PageText(), "读取中");
  EXPECT_EQ(first.PageRange(), "全部");
  EXPECT_EQ(first.ProgressText(), "0%");
  EXPECT_EQ(first.FormatIndex(), 1);  // "Word(*.docx)" is the layout's choice
  EXPECT_EQ(pipeline().families[0].registry.Find("C:\\x\\a.pdf"), first.Control());
  std::string query;
  // ASSERT rather than EXPECT, because with an empty queue there is no query to compare.
  ASSERT_TRUE(pipeline().SendQueue.CopyFront(query));
  EXPECT_EQ(query, "0<ppdfto|0|10|C:\\x\\a.pdf>");
}

// Both numbering schemes go through the same steps: three rows, a removal from the middle, one
// more row, then emptying the list.
TEST_F(WorkListTest, RemovingRenumbersAndAnEmptyListStartsAgainFromOne) {
  for (int list : {0, 2}) {
    SCOPED_TRACE(list);
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) Add(list, std::string("C:\\r\\") + name);
    ClickRowButton(list, 1, "btn_movefile");
    EXPECT_EQ(Numbers(list), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(pipeline().families[list].registry.Find("C:\\r\\b.pdf"), nullptr);
    Add(list, "C:\\r\\d.pdf");
    // PDF-to-other rows are numbered by registration, operations rows by position.
    EXPECT_EQ(Row(list, 2).Number(), list == 0 ? "4" : "3");
    if (list == 2) {
      EXPECT_FALSE(Row(2, 0).CanMoveUp());
      EXPECT_FALSE(Row(2, 2).CanMoveDown());
      EXPECT_TRUE(Row(2, 1).CanMoveDown());
    }
    while (List(list).GetCount() > 0) ClickRowButton(list, 0, "btn_movefile");
    EXPECT_EQ(Page(list), 0);
    EXPECT_EQ(pipeline().families[list].registry.Size(), 0u);
    Add(list, "C:\\r\\e.pdf");
    EXPECT_EQ(Row(list, 0).Number(), "1");
  }
  // Clearing a list empties its registry and numbering too.
  Add(0, "C:\\r\\f.pdf");
  // The remove-all button works on list 0, the list selected when the window opens.
  NotifyFrom(Find("btn_removeall"), "click");
  EXPECT_EQ(List(0).GetCount(), 0);
  EXPECT_EQ(Page(0), 0);
  Add(0, "C:\\r\\g.pdf");
  EXPECT_EQ(Row(0, 0).Number(), "1");
}

// Row numbers are the row's tag plus one. A tag of 2099999999 shows "2100000000", and the counter
// then wraps so that the next row gets tag 0 and shows "1".
TEST_F(WorkListTest, TheItemCounterWrapsToZero) {
  CMorvaneWndTestApi::SetItemCounter(wnd(), 1, 2099999999);
  Add(1, "C:\\w\\last.doc");
  Add(1, "C:\\w\\first.doc");
  EXPECT_EQ(Row(1, 0).Number(), "2100000000");
  EXPECT_EQ(Row(1, 0).Control()->GetTag(), 2099999999u);
  EXPECT_EQ(Row(1, 1).Number(), "1");
  EXPECT_EQ(Row(1, 1).Control()->GetTag(), 0u);
}

TEST_F(WorkListTest, ExchangingRowsMovesTheirValuesAndTheRegistryFollows) {
  for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) Add(2, std::string("C:\\m\\") + name);
  Row(2, 1).SetProgress(40, "40%");
  Row(2, 0).SetPassword("secret");
  // Moving the last row down has nowhere to go and leaves the order unchanged.
  ClickRowButton(2, 2, "downmove");  // the last row has nowhere to go
  EXPECT_EQ(Row(2, 2).FileName(), "c.pdf");

  // Moving row 1 up exchanges it with row 0. File name, path and progress travel with the file.
  ClickRowButton(2, 1, "upmove");
  EXPECT_EQ(Row(2, 0).FileName(), "b.pdf");
  EXPECT_EQ(Row(2, 0).ProgressText(), "40%");
  EXPECT_EQ(Row(2, 1).FileName(), "a.pdf");
  EXPECT_EQ(Row(2, 1).FilePath(), "C:\\m\\a.pdf");
  // Numbers, tags and passwords stay with the rows.
  EXPECT_EQ(Numbers(2), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Row(2, 0).Password(), "secret");
  // Row 0 keeps tag 0 even though it now shows b.pdf, which was added with another tag.
  EXPECT_EQ(Row(2, 0).Control()->GetTag(), 0u);
  const auto& registry = pipeline().families[2].registry;
  // The registry maps each path to the control that shows it now, not to the one it was added to.
  EXPECT_EQ(registry.Find("C:\\m\\b.pdf"), Row(2, 0).Control());
  EXPECT_EQ(registry.Find("C:\\m\\a.pdf"), Row(2, 1).Control());
}

// The folder and file names are non-ASCII text handled through the narrow-character file
// functions. The subfolder is searched as well.
TEST_F(WorkListTest, AFolderSearchTakesExactExtensionsInGbkNamedFolders) {
  const std::string folder = m_profile / "资料";
  ASSERT_TRUE(CreateFolderTree(folder + "\\图片"));
  ASSERT_TRUE(WriteFileBytes(folder + "\\报告.DOCX", "x"));
  ASSERT_TRUE(WriteFileBytes(folder + "\\年度总结.docx", "x"));
  ASSERT_TRUE(WriteFileBytes(folder + "\\图片\\封面.png", "x"));
  // JPEG pictures under both of their names; upper-case extensions stay out like "A.PDF".
  for (const char* name : {"扫描.jpg", "照片.jpeg", "相机.JPEG", "旧图.jpge"})
    ASSERT_TRUE(WriteFileBytes(folder + "\\图片\\" + name, "x"));
  CMorvaneWndTestApi::AddFolderFiles(wnd(), 1, folder);
  std::vector<std::string> names;
  for (int i = 0; i < List(1).GetCount(); ++i) names.push_back(Row(1, i).FileName());
  std::sort(names.begin(), names.end());
  // Only exact lower-case extensions get in, so "报告.DOCX" and "相机.JPEG" stay out. std::sort puts
  // the names in byte order.
  EXPECT_EQ(names, (std::vector<std::string>{"封面.png", "旧图.jpge", "年度总结.docx", "扫描.jpg", "照片.jpeg"}));
}

// Every way into the operations list takes pictures while text recognition is chosen, under
// the exact lower-case names the other lists use, and only PDF files under any other kind.
TEST_F(WorkListTest, PicturesJoinTheOperationsListWhileTextRecognitionIsChosen) {
  const std::string folder = m_profile / "扫描件";
  ASSERT_TRUE(CreateFolderTree(folder + "\\旧"));
  // "大写.TIF" has an upper-case extension, and the docx file belongs to no kind the operations list
  // takes.
  for (const char* name : {"合同.pdf", "发票.png", "旧\\收据.tif", "旧\\证书.jpeg", "旧\\大写.TIF", "说明.docx"})
    ASSERT_TRUE(WriteFileBytes(folder + "\\" + name, "x"));
  const std::string dropped = m_profile / "照片.jpg";
  ASSERT_TRUE(WriteFileBytes(dropped, "x"));
  const auto names = [&] {
    std::vector<std::string> listed;
    for (int i = 0; i < List(2).GetCount(); ++i) listed.push_back(Row(2, i).FileName());
    std::sort(listed.begin(), listed.end());
    return listed;
  };
  Select("opt_operPdf");
  ASSERT_EQ(wnd().CurrentList(), 2);
  CMorvaneWndTestApi::AddFolderFiles(wnd(), 2, folder);
  SendMessageA(hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({dropped})), 0);
  // Under the plain operations kind the folder gives only the PDF, and the dropped picture is
  // refused.
  EXPECT_EQ(names(), std::vector<std::string>{"合同.pdf"});

  Select("opt_ocrtext");
  // Searching the same folder again does not duplicate "合同.pdf", because its path is already
  // registered.
  CMorvaneWndTestApi::AddFolderFiles(wnd(), 2, folder);
  SendMessageA(hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({dropped})), 0);
  std::vector<std::string> expected = {"合同.pdf", "发票.png", "收据.tif", "证书.jpeg", "照片.jpg"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);
  // Operations rows are numbered by position, so the five rows read 1 to 5.
  EXPECT_EQ(Numbers(2), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(WorkListTest, DroppedFoldersAreNotSearchedAndBusyListsRefuseWithAToast) {
  const std::string folder = m_profile / "拖入.pdf.d";
  ASSERT_TRUE(CreateFolderTree(folder));
  ASSERT_TRUE(WriteFileBytes(folder + "\\inner.pdf", "x"));
  const std::string file = m_profile / "拖入.pdf";
  ASSERT_TRUE(WriteFileBytes(file, "x"));
  // The dropped folder is not searched even though it holds inner.pdf, so only the file becomes a
  // row.
  SendMessageA(hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({folder, file})), 0);
  ASSERT_EQ(List(0).GetCount(), 1);
  EXPECT_EQ(Row(0, 0).FilePath(), file);

  // Once the PDF-to-other family is marked busy, each way of changing its list must be refused
  // with its own toast.
  pipeline().families[0].BusyFlag = true;
  const struct {
    const char* control;
    const char* toast;
  } refusals[] = {
      {"btn_addpdffile", "文件处理中,不能进行添加文件!"},
      {"btn_addpdfpath", "文件处理中,不能进行添加目录!"},
      {"btn_movefile", "文件处理中,不能移除文件!"},
      {"btn_removeall", "文件处理中,不能进行清空文件!"},
      {"drop", "文件处理中,不能进行添加文件!"},
  };
  // "drop" is not a control: it stands for a WM_DROPFILES message. The remove button lives in the
  // row, so it is clicked through ClickRowButton.
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.control);
    if (std::string(refusal.control) == "drop")
      SendMessageA(hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({m_profile / "new.pdf"})), 0);
    else if (std::string(refusal.control) == "btn_movefile")
      ClickRowButton(0, 0, "btn_movefile");
    else
      Click(refusal.control);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{refusal.toast});
    EXPECT_EQ(List(0).GetCount(), 1);
    // Closing the toasts lets the next refusal be checked against exactly one toast.
    CloseToasts();
  }
}

TEST_F(WorkListTest, FormatChoicesApplyToEveryPdfRow) {
  for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) Add(0, std::string("C:\\f\\") + name);
  const auto formats = [&] {
    std::vector<int> indexes;
    for (int i = 0; i < List(0).GetCount(); ++i) indexes.push_back(Row(0, i).FormatIndex());
    return indexes;
  };
  // Choosing Excel shows page 1 of the output-extension tab and sets format index 3 on every
  // existing row.
  Select("opt_pdf2excel");
  EXPECT_EQ(dynamic_cast<CTabLayout*>(Find("tab_outfileext_pdf2other"))->GetCurSel(), 1);
  EXPECT_EQ(formats(), (std::vector<int>{3, 3, 3}));  // "Excel(*.xlsx)" is selected
  Select("opt_xls");
  EXPECT_EQ(formats(), (std::vector<int>{2, 2, 2}));
  // A row added later gets the current choice, index 2, through SelectedFormatIndex.
  Add(0, "C:\\f\\d.pdf");
  EXPECT_EQ(Row(0, 3).FormatIndex(), 2);
  Select("opt_pdf2txt");
  EXPECT_EQ(formats(), (std::vector<int>{12, 12, 12, 12}));
  auto* combo = dynamic_cast<CCombo*>(Row(0, 0).Control()->FindByName("combo_selext"));
  EXPECT_EQ(combo->GetItemText(12), "Txt(.txt)");
}

TEST_F(WorkListTest, TheOutputFolderChoiceShowsItsRowAndIsStored) {
  CControl* box = Find("topdf_comboSavePath");
  // The order 1 then 0 shows the path row and then hides it again, checking the stored "IsSaveTo"
  // value each time.
  for (int item : {1, 0}) {
    SCOPED_TRACE(item);
    NotifyFrom(box, "itemselect", item);
    EXPECT_EQ(Find("topdf_houtpath")->IsVisible(), item == 1);
    EXPECT_EQ(CMorvaneWndTestApi::Settings(wnd()).ReadString("IsSaveTo", ""), item == 1 ? "1" : "0");
  }
  // A stored choice is loaded when the tab's page has slid in.
  CMorvaneWndTestApi::Settings(wnd()).WriteBool("IsSaveOther", true);
  CMorvaneWndTestApi::Settings(wnd()).WriteString("SavePathOther", "D:\\输出");
  Select("opt_operPdf");
  // The stored choice is applied only after the operations page has slid in, so the test pumps
  // messages for up to 3000 ms rather than checking at once.
  EXPECT_TRUE(PumpUntil([&] { return Find("other_houtpath")->IsVisible(); }, 3000));
  EXPECT_EQ(Find("other_outpath")->GetText(), "D:\\输出");
  EXPECT_EQ(wnd().CurrentList(), 2);
}

TEST_F(WorkListTest, RowChangesFromAWorkerReachOnlyRowsThatStillExist) {
  Add(0, "C:\\p\\a.pdf");
  Add(0, "C:\\p\\b.pdf");
  CControl* kept = Row(0, 0).Control();
  CControl* removed = Row(0, 1).Control();
  RowChange change;
  change.pageText = "12";
  change.progressValue = 100;
  change.progressText = "转换成功";
  change.outputPath = "D:\\out\\a.docx";
  // Both changes are made from another thread. The join makes sure they are queued before row b is
  // removed.
  std::thread worker([&] {
    CMorvaneWndTestApi::Rows(wnd()).ChangeRow(kept, change);
    CMorvaneWndTestApi::Rows(wnd()).ChangeRow(removed, change);
  });
  worker.join();
  ClickRowButton(0, 1, "btn_movefile");  // gone before the changes are applied
  // Pumping applies the queued changes. The change for the removed control finds no row and is
  // dropped, so the list keeps its single row.
  PumpFor(100);
  EXPECT_EQ(Row(0, 0).PageText(), "12");
  EXPECT_EQ(Row(0, 0).ProgressValue(), 100);
  EXPECT_EQ(Row(0, 0).ProgressText(), "转换成功");
  EXPECT_EQ(Row(0, 0).OutputPath(), "D:\\out\\a.docx");
  EXPECT_EQ(List(0).GetCount(), 1);

  // A busy family hides its convert button and shows the animation in its place; clearing the flag
  // reverses this.
  wnd().ShowFamilyBusy(0, true);
  EXPECT_FALSE(Find("btn_conver_pdf2other")->IsVisible());
  EXPECT_TRUE(Find("gif_conver_pdf2other")->IsVisible());
  wnd().ShowFamilyBusy(0, false);
  EXPECT_TRUE(Find("btn_conver_pdf2other")->IsVisible());
  EXPECT_FALSE(Find("gif_conver_pdf2other")->IsVisible());
}
