// The check of a downloaded installer on small signed programs (the seeds of its fuzz target):
// only a file signed by the pinned certificate's key passes; an unsigned one, one signed by
// another certificate, one whose signer only claims the pinned certificate's name and serial,
// and one altered after signing are refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "service/InstallerSignature.h"
#include "tests/fuzz/SeedSigner.h"

namespace {

std::string Seed(const std::string& name) {
  std::ifstream file(std::string(LUMVEX_SIGNATURE_SEEDS) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

InstallerCheck Check(const std::string& bytes) {
  return CheckInstallerSignature(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                 kSeedSignerCert, sizeof kSeedSignerCert);
}

TEST(InstallerSignatureTest, OnlyOurSignerPasses) {
  const struct {
    const char* file;
    InstallerCheck expected;
  } cases[] = {
      {"signed-x64.exe", InstallerCheck::kAccepted},
      {"signed-x86.exe", InstallerCheck::kAccepted},
      {"unsigned.exe", InstallerCheck::kUnsigned},
      {"other-signer.exe", InstallerCheck::kOtherSigner},
      {"forged-signer.exe", InstallerCheck::kBadSignature},
  };
  for (const auto& c : cases) {
    const std::string bytes = Seed(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    EXPECT_EQ(Check(bytes), c.expected) << c.file << ": " << InstallerCheckName(Check(bytes));
  }
}

TEST(InstallerSignatureTest, AChangeAfterSigningIsRefused) {
  const std::string signed64 = Seed("signed-x64.exe");
  ASSERT_EQ(Check(signed64), InstallerCheck::kAccepted);

  std::string code = signed64;
  code[0x400] ^= 1;  // the first byte of the first section
  EXPECT_EQ(Check(code), InstallerCheck::kAltered);

  // The RSA signature is the last 256-byte octet string of the block.
  std::string signature = signed64;
  const std::size_t at = signature.rfind(std::string("\x04\x82\x01\x00", 4));
  ASSERT_NE(at, std::string::npos);
  signature[at + 100] ^= 1;
  EXPECT_EQ(Check(signature), InstallerCheck::kBadSignature);

  // Bytes after the signature would not be covered by it.
  EXPECT_EQ(Check(signed64 + "appended"), InstallerCheck::kMalformed);
  EXPECT_EQ(Check(signed64.substr(0, signed64.size() - 40)), InstallerCheck::kMalformed);
}

TEST(InstallerSignatureTest, WhatIsNoProgramOrNoCertificateFails) {
  EXPECT_EQ(Check(""), InstallerCheck::kNotAProgram);
  EXPECT_EQ(Check("MZ"), InstallerCheck::kNotAProgram);
  const std::string certificate(reinterpret_cast<const char*>(kSeedSignerCert), sizeof kSeedSignerCert);
  EXPECT_EQ(Check(certificate), InstallerCheck::kNotAProgram);
  // Headers that point past the end of the file.
  std::string cut = Seed("signed-x64.exe").substr(0, 0x90);
  EXPECT_EQ(Check(cut), InstallerCheck::kNotAProgram);

  const std::string file = Seed("signed-x64.exe");
  const unsigned char broken[] = {0x30, 0x03, 0x02, 0x01, 0x01};
  EXPECT_EQ(CheckInstallerSignature(reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                                    broken, sizeof broken),
            InstallerCheck::kBadCertificate);
}

}  // namespace
