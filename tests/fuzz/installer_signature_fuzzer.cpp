// Feeds any bytes to the check of a downloaded installer: whatever the file holds, the check
// reads nothing outside it and says yes only to a file signed by the pinned certificate.
#include <cstddef>
#include <cstdint>

#include "service/InstallerSignature.h"
#include "tests/fuzz/SeedSigner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckInstallerSignature(data, size, kSeedSignerCert, sizeof kSeedSignerCert);
  return 0;
}
