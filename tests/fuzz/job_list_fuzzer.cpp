// Any list file of a multi-file job. Mostly the input is the list's body, sent as the program
// sends it (Base64 with a matching digest) so that the reader gets past both; when the first
// byte is odd, the rest is the file's content as it stands, with its own digest.
#include <mbedtls/base64.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "converter/job/JobList.h"
#include "platform/TextHelpers.h"

namespace {

std::string Base64(const std::string& bytes) {
  std::string encoded((bytes.size() + 2) / 3 * 4 + 1, '\0');
  size_t length = 0;
  mbedtls_base64_encode(reinterpret_cast<unsigned char*>(&encoded[0]), encoded.size(), &length,
                        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  encoded.resize(length);
  return encoded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string content = data[0] & 1 ? rest : Base64(rest);
  (void)ReadJobList(content, Md5Hex(content, data[0] & 2));
  return 0;
}
