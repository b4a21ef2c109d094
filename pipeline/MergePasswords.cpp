#include "pipeline/MergePasswords.h"

#include <algorithm>
#include <vector>

#include "platform/FileSystem.h"
#include "pipeline/RowTexts.h"

namespace {

constexpr char kEncryptMarker[] = "/Encrypt ";
constexpr size_t kMarkerSize = sizeof(kEncryptMarker) - 1;
// Files of any size are searched a piece at a time.
constexpr size_t kChunkBytes = 1 << 20;

}  // namespace

bool ContainsEncryptMarker(const std::string& path) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  // Each piece is searched together with the last bytes of the one before, so a marker that
  // straddles two pieces is found as well.
  std::vector<char> buffer(kMarkerSize - 1 + kChunkBytes);
  size_t carried = 0;
  for (;;) {
    const size_t read = std::fread(buffer.data() + carried, 1, kChunkBytes, file.get());
    if (read == 0) return false;
    const auto end = buffer.begin() + static_cast<std::ptrdiff_t>(carried + read);
    if (std::search(buffer.begin(), end, kEncryptMarker, kEncryptMarker + kMarkerSize) != end) return true;
    carried = std::min(carried + read, kMarkerSize - 1);
    std::copy(end - static_cast<std::ptrdiff_t>(carried), end, buffer.begin());
  }
}

bool MergeRowNeedsPassword(const std::string& pageText, const std::string& password,
                           const std::function<bool()>& looksEncrypted) {
  if (!password.empty()) return false;
  if (pageText == kHasPasswordText) return true;
  return pageText == kReadingPagesText && looksEncrypted();
}
