// A stream of queued replies, one per line, handled as the response worker handles them, with
// two files listed in every family and jobs out in each. Beyond the sanitizers it checks what
// must hold whatever a converter sends: changes reach listed rows only, a family's count of
// open jobs never goes below zero, only job slots 1 to 10 return to the pool, and only the
// families whose jobs can be sent again with a password queue a password request.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pipeline/PasswordRequest.h"
#include "pipeline/ReplyDispatch.h"

namespace {

struct Row {
  int tag;
};

Row first{1}, second{2};

struct CheckingSink : ReplySink<Row> {
  void ChangeRow(Row* row, const RowChange&) override {
    if (row != &first && row != &second) abort();
  }
  void ResultArrived(const ConverterReply&) override {}
  void RecordSuccess(const HistoryUpdate& update) override {
    if (update.sourcePath.empty() || update.outputPath.empty()) abort();
  }
  void FamilyIdle(ConversionFamily) override {}
  void LockedFileFailed(ConversionFamily family) override {
    if (family != ConversionFamily::topdf) abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PipelineState<Row> state;
  CheckingSink sink;
  ReplyDispatcher<Row> dispatcher(state, sink);
  for (ConversionFamily family : {ConversionFamily::pdfto, ConversionFamily::topdf, ConversionFamily::operto}) {
    FamilyBook<Row>& book = state.Family(family);
    book.registry.Insert("C:\\a.pdf", &first);
    book.registry.Insert("C:\\文档\\b.pdf", &second);
    book.BeginStart();
    book.AddJob();
    book.AddJob();
  }

  const std::string input(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= input.size();) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    dispatcher.Dispatch(input.substr(start, end - start));
    start = end + 1;
  }

  for (const FamilyBook<Row>& book : state.families) {
    if (book.PendingCount.load() < 0) abort();
  }
  for (int slot; state.FreeSlots.TakeFront(slot);) {
    if (slot < kFirstJobSlot || slot > kLastJobSlot) abort();
  }
  for (std::string body; state.PasswordQueue.TakeFront(body);) {
    if (!ResubmitFamilyOf(body.substr(0, body.find('|')))) abort();
    (void)ReadPasswordRequest(body);
  }
  return 0;
}
