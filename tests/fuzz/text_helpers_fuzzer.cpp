// The text helpers on any bytes, double-byte characters and damaged texts alike: splitting,
// replacing, shortening for display, numbers and the parts of a path. The first bytes choose the
// delimiter, the replacement and the widths; the rest is the text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/TextHelpers.h"

namespace {

void CheckSplitJoinsBack(const std::string& text, const std::string& delimiter) {
  const std::vector<std::string> pieces = Split(text, delimiter);
  std::string joined;
  for (size_t i = 0; i < pieces.size(); ++i) joined += (i ? delimiter : "") + pieces[i];
  if (joined != text) std::abort();
}

void CheckTruncateKeepsAPrefix(const std::string& text, size_t limit) {
  const std::string cut = TruncateChars(text, limit);
  if (text.compare(0, cut.size(), cut) != 0) std::abort();
  if (text.size() > limit && cut.size() > limit + 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string delimiter = in.ConsumeRandomLengthString(4);
  const std::string replacement = in.ConsumeRandomLengthString(8);
  const size_t first = in.ConsumeIntegralInRange<size_t>(0, 40);
  const size_t second = in.ConsumeIntegralInRange<size_t>(0, 40);
  const std::string text = in.ConsumeRemainingBytesAsString();

  CheckSplitJoinsBack(text, delimiter);
  (void)ReplaceAll(text, delimiter, replacement);
  (void)ElideMiddle(text, first, second);
  CheckTruncateKeepsAPrefix(text, first);
  (void)MaskChars(text, first, second, replacement);
  (void)FileNameOf(text);
  (void)FolderOf(text, first % 2 == 0);
  (void)ExtensionOf(text);
  (void)IsNumber(text);
  (void)IsDigitsAndDots(text);
  (void)ParseInt(text);
  (void)TextToInt(text);
  std::string bytes;
  (void)HexDecode(text, bytes);
  return 0;
}
