// Checks of a downloaded installer before it is run. The program downloads two over plain HTTP,
// so each must show who made it, under a rule of its own:
// - the update rule: an Authenticode-signed Windows program whose signature is valid and made by
//   the key of one certificate built into the program. No other certificate counts, however
//   trusted the computer may hold it (this file, portable);
// - the runtime rule: signed by the runtime's maker through a chain the system trusts
//   (RuntimeInstallerCheck_win.h).
// Anything that cannot be checked fails.
#pragma once

#include <cstddef>
#include <string>

// The result of either rule.
enum class InstallerCheck {
  kAccepted,         // the file passes its rule
  kNotAProgram,      // not a Windows program, or its headers are cut off
  kUnsigned,         // no signature at all
  kMalformed,        // a signature block that cannot be read
  kUnsupported,      // a digest other than SHA-256
  kAltered,          // the file is not the one that was signed
  kOtherSigner,      // signed by another certificate
  kBadSignature,     // the signature does not verify with our certificate's key
  kBadCertificate,   // the built-in certificate cannot be read
  kUnreadable,       // the file cannot be read
  kUntrustedChain,   // the signer's certificate leads to no root the system trusts
};

InstallerCheck CheckInstallerSignature(const unsigned char* file, std::size_t size,
                                       const unsigned char* signerCert, std::size_t certSize);

// The update rule for the installer at `path`, against the certificate built into the program.
InstallerCheck CheckUpdateInstaller(const std::string& path);

// A short English name of the result, for the log.
const char* InstallerCheckName(InstallerCheck result);
