// Checks that a downloaded installer is ours before it is run: an Authenticode-signed Windows
// program whose signature is valid and made by the key of one certificate built into the program.
// No other certificate counts, however trusted the computer may hold it. Anything that cannot be
// checked fails.
#pragma once

#include <cstddef>
#include <string>

enum class InstallerCheck {
  kSignedByUs,
  kNotAProgram,      // not a Windows program, or its headers are cut off
  kUnsigned,         // no signature at all
  kMalformed,        // a signature block that cannot be read
  kUnsupported,      // a digest other than SHA-256
  kAltered,          // the file is not the one that was signed
  kOtherSigner,      // signed by another certificate
  kBadSignature,     // the signature does not verify with our certificate's key
  kBadCertificate,   // the built-in certificate cannot be read
  kUnreadable,       // the file cannot be read
};

InstallerCheck CheckInstallerSignature(const unsigned char* file, std::size_t size,
                                       const unsigned char* signerCert, std::size_t certSize);

// The installer at `path` against the certificate built into the program.
InstallerCheck CheckDownloadedInstaller(const std::string& path);

// A short English name of the result, for the log.
const char* InstallerCheckName(InstallerCheck result);
