/*
 * Checks the bookkeeping behind the file lists, using fakes in place of list rows. RegisterFile
 * asks a row maker for a row, files it in the family's FileRegistry under its path, and queues a
 * page query on the shared SendQueue. FamilyBook counts the jobs of a start and reports when the
 * last result makes the family idle. The tests also cover the pool of job slots, LockedQueue
 * handing items between threads, and swapping two paths' rows in a registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "pipeline/PipelineState.h"
#include "pipeline/Registration.h"

namespace {

struct FakeRow {
  // Holds the tag RegisterFile passes to the row maker, so a test can see which counter value a
  // row got.
  int tag;
};

struct FakeRequest {
  std::string text;
};

using State = PipelineState<FakeRow>;

// Stands in for the list control, which owns the rows it is given.
struct FakeList {
  // Each row sits behind a unique_ptr, so the pointer Add returns stays valid when the vector
  // grows and can be compared with what the registry finds.
  std::vector<std::unique_ptr<FakeRow>> rows;
  FakeRow* Add(int tag) {
    rows.push_back(std::make_unique<FakeRow>(FakeRow{tag}));
    return rows.back().get();
  }
};

// Takes items until TakeFront reports an empty queue, so the result is everything queued, oldest
// first, and the queue is left empty.
std::vector<std::string> Drain(LockedQueue<std::string>& queue) {
  std::vector<std::string> items;
  for (std::string item; queue.TakeFront(item);) items.push_back(item);
  return items;
}

// Registers through the family's own book and the shared send queue, and the row maker adds a row
// carrying the tag it is given. operKind defaults to split, which lets only PDF rows into the
// operations list.
bool Register(State& state, ConversionFamily family, FakeList& list, const std::string& path,
              const std::string& operKind = "split") {
  return RegisterFile(family, operKind, state.Family(family), state.SendQueue, path,
                      [&](int tag) { return list.Add(tag); });
}

}  // namespace

TEST(Registration, ListsEachPathOncePerFamilyAndQueuesItsPageQuery) {
  State state;
  FakeList pdfList, operList;
  EXPECT_TRUE(Register(state, ConversionFamily::pdfto, pdfList, "C:\\x\\a.pdf"));
  EXPECT_FALSE(Register(state, ConversionFamily::pdfto, pdfList, "C:\\x\\a.pdf"));
  // An upper-case extension is refused even for a new path, so b.pdf below still gets the next
  // tag, 1.
  EXPECT_FALSE(Register(state, ConversionFamily::pdfto, pdfList, "C:\\x\\b.PDF"));
  EXPECT_TRUE(Register(state, ConversionFamily::pdfto, pdfList, "C:\\x\\b.pdf"));
  // The same file may sit in another family's list.
  EXPECT_TRUE(Register(state, ConversionFamily::operto, operList, "C:\\x\\a.pdf"));

  ASSERT_EQ(pdfList.rows.size(), 2u);
  EXPECT_EQ(state.Family(ConversionFamily::pdfto).registry.Find("C:\\x\\b.pdf"), pdfList.rows[1].get());
  EXPECT_EQ(pdfList.rows[1]->tag, 1);
  EXPECT_EQ(state.Family(ConversionFamily::operto).registry.Find("C:\\x\\a.pdf"), operList.rows[0].get());
  EXPECT_EQ(state.Family(ConversionFamily::topdf).registry.Find("C:\\x\\a.pdf"), nullptr);
  // Each query holds the family name, the row's tag, the path's length and the path. C:\x\a.pdf is
  // 10 characters long, and the operations list numbers its tags from 0 on its own.
  EXPECT_EQ(Drain(state.SendQueue),
            (std::vector<std::string>{"0<ppdfto|0|10|C:\\x\\a.pdf>", "0<ppdfto|1|10|C:\\x\\b.pdf>",
                                      "0<poperto|0|10|C:\\x\\a.pdf>"}));
}

// Pictures join the operations list while text recognition is chosen, and only then; the other
// lists take what they always take, whatever that kind.
TEST(Registration, TheOperationsListTakesPicturesWhileTextRecognitionIsChosen) {
  const struct {
    ConversionFamily family;
    const char* kind;
    const char* path;
    bool taken;
  } cases[] = {
      {ConversionFamily::operto, "ocrto", "C:\\s\\scan.png", true},
      {ConversionFamily::operto, "ocrto", "C:\\s\\scan.tif", true},
      {ConversionFamily::operto, "ocrto", "C:\\s\\scan.jpeg", true},
      {ConversionFamily::operto, "ocrto", "C:\\s\\scan.pdf", true},
      {ConversionFamily::operto, "ocrto", "C:\\s\\SCAN.PNG", false},
      {ConversionFamily::operto, "ocrto", "C:\\s\\notes.docx", false},
      {ConversionFamily::operto, "split", "C:\\s\\photo.png", false},
      {ConversionFamily::operto, "merge", "C:\\s\\photo.jpg", false},
      {ConversionFamily::operto, "", "C:\\s\\photo.gif", false},
      {ConversionFamily::pdfto, "ocrto", "C:\\s\\photo.bmp", false},
      {ConversionFamily::topdf, "split", "C:\\s\\photo.bmp", true},
  };
  for (const auto& c : cases) {
    State state;
    FakeList list;
    EXPECT_EQ(Register(state, c.family, list, c.path, c.kind), c.taken)
        << c.path << " in family " << FamilyNumber(c.family) << " for " << c.kind;
    // A refused file leaves no page query behind, and a taken one leaves one.
    EXPECT_EQ(state.SendQueue.Empty(), !c.taken) << c.path;
  }
}

TEST(Registration, ARowThatCannotBeMadeRegistersNothing) {
  State state;
  auto& book = state.Family(ConversionFamily::topdf);
  // A row maker that returns null makes the registration fail before anything is kept: no registry
  // entry, no query, and the counter stays at 0.
  EXPECT_FALSE(RegisterFile(ConversionFamily::topdf, "", book, state.SendQueue, "C:\\x\\a.doc",
                            [](int) -> FakeRow* { return nullptr; }));
  EXPECT_EQ(book.registry.Size(), 0u);
  EXPECT_TRUE(state.SendQueue.Empty());
  EXPECT_EQ(book.itemCounter.Value(), 0);
}

TEST(Registration, ItemCounterWrapsBeforeTheIntegerLimit) {
  State state;
  FakeList list;
  auto& book = state.Family(ConversionFamily::topdf);
  // kWrap - 1 is the last tag handed out, 2099999999, and the next registration wraps the counter
  // to 0.
  book.itemCounter = ItemCounter(ItemCounter::kWrap - 1);
  ASSERT_TRUE(Register(state, ConversionFamily::topdf, list, "C:\\x\\a.doc"));
  ASSERT_TRUE(Register(state, ConversionFamily::topdf, list, "C:\\x\\b.doc"));
  EXPECT_EQ(list.rows[0]->tag, 2099999999);
  EXPECT_EQ(list.rows[1]->tag, 0);
  EXPECT_EQ(Drain(state.SendQueue)[1], "0<ptopdf|0|10|C:\\x\\b.doc>");

  // An emptied list starts its tags from 0 again.
  book.registry.Clear();
  // Clearing the registry does not touch the counter; Reset is what restarts it. list still holds
  // the two earlier rows, so the new one is rows[2].
  book.itemCounter.Reset();
  ASSERT_TRUE(Register(state, ConversionFamily::topdf, list, "C:\\x\\a.doc"));
  EXPECT_EQ(list.rows[2]->tag, 0);
}

TEST(FamilyBook, TheLastResultOfAStartMakesTheFamilyIdle) {
  FamilyBook<FakeRow> book;
  book.BeginStart();
  EXPECT_TRUE(book.BusyFlag);
  // With three jobs pending, the first two results leave the family busy, and the third returns
  // true and clears BusyFlag.
  for (int i = 0; i < 3; ++i) book.AddJob();
  EXPECT_FALSE(book.FinishJob());
  EXPECT_FALSE(book.FinishJob());
  EXPECT_TRUE(book.BusyFlag);
  EXPECT_TRUE(book.FinishJob());
  EXPECT_FALSE(book.BusyFlag);
  EXPECT_EQ(book.PendingCount, 0);

  // A stray result (a job of an earlier start) never drives the count below 0.
  EXPECT_TRUE(book.FinishJob());
  EXPECT_EQ(book.PendingCount, 0);

  book.BeginStart();
  // With no job added after BeginStart, the start ends at once and the family is idle; once a job
  // is added, the family stays busy.
  EXPECT_TRUE(book.EndStartIfNothingQueued());
  EXPECT_FALSE(book.BusyFlag);
  book.BeginStart();
  book.AddJob();
  EXPECT_FALSE(book.EndStartIfNothingQueued());
  EXPECT_TRUE(book.BusyFlag);
}

TEST(FreeSlots, JobSlotsAreTakenLowestFirstAndReturnedToTheBack) {
  State state;
  // The pool holds slots 1 to 10 in order, and slot 0 is not among them.
  state.FillFreeSlots();
  std::vector<int> taken;
  for (int slot; taken.size() < 3 && state.FreeSlots.TakeFront(slot);) taken.push_back(slot);
  EXPECT_EQ(taken, (std::vector<int>{1, 2, 3}));
  state.FreeSlots.Push(2);
  state.FreeSlots.Push(1);
  std::vector<int> rest;
  for (int slot; state.FreeSlots.TakeFront(slot);) rest.push_back(slot);
  // Pushed slots go behind 10 in the order pushed, so 2 comes back before 1.
  EXPECT_EQ(rest, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 2, 1}));
}

TEST(LockedQueue, TheLaunchersCopyStaysAtTheFrontUntilPopped) {
  LockedQueue<std::string> queue;
  std::string front;
  // CopyFront on an empty queue reports false. On a filled queue it copies the front and leaves it
  // queued, as the size of 2 shows.
  EXPECT_FALSE(queue.CopyFront(front));
  queue.Push("first");
  queue.Push("second");
  ASSERT_TRUE(queue.CopyFront(front));
  EXPECT_EQ(front, "first");
  EXPECT_EQ(queue.Size(), 2u);
  queue.PopFront();
  ASSERT_TRUE(queue.CopyFront(front));
  EXPECT_EQ(front, "second");
}

TEST(LockedQueue, HandsItemsBetweenThreadsInOrderWithoutLoss) {
  LockedQueue<std::unique_ptr<FakeRequest>> requests;
  constexpr int kCount = 20000;
  std::thread producer([&] {
    for (int i = 0; i < kCount; ++i) {
      requests.Push(std::make_unique<FakeRequest>(FakeRequest{std::to_string(i)}));
    }
  });
  int received = 0;
  bool inOrder = true;
  // TakeFront returns false while the producer lags, so the loop spins until all 20000 items
  // arrive. Each item must match its position for inOrder to stay true.
  while (received < kCount) {
    std::unique_ptr<FakeRequest> request;
    if (!requests.TakeFront(request)) continue;
    inOrder = inOrder && request->text == std::to_string(received);
    ++received;
  }
  producer.join();
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(requests.Empty());
}

TEST(FileRegistry, SwappedPathsFindEachOthersRows) {
  FileRegistry<int> registry;
  int first = 1, second = 2;
  ASSERT_TRUE(registry.Insert("C:\\a.pdf", &first));
  ASSERT_TRUE(registry.Insert("C:\\b.pdf", &second));
  // A swap with a missing path fails and leaves both mappings as they were.
  EXPECT_FALSE(registry.SwapRows("C:\\a.pdf", "C:\\missing.pdf"));
  EXPECT_EQ(registry.Find("C:\\a.pdf"), &first);
  EXPECT_TRUE(registry.SwapRows("C:\\a.pdf", "C:\\b.pdf"));
  EXPECT_EQ(registry.Find("C:\\a.pdf"), &second);
  EXPECT_EQ(registry.Find("C:\\b.pdf"), &first);
}
