// The update rule: a downloaded installer against the certificate built into the program.
#include "platform/FileSystem.h"
#include "service/InstallerSignature.h"
#include "UpdateSigner.h"

InstallerCheck CheckUpdateInstaller(const std::string& path) {
  std::string bytes;
  if (ReadWholeFile(path, bytes) < 0) return InstallerCheck::kUnreadable;
  return CheckInstallerSignature(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                 kUpdateSignerCert, sizeof kUpdateSignerCert);
}
