#include "service/RuntimeInstallerCheck_win.h"

#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <vector>

namespace {

// What the system's verdict on the file means for the rule.
InstallerCheck FromVerdict(LONG verdict) {
  switch (static_cast<HRESULT>(verdict)) {
    case TRUST_E_NOSIGNATURE: return InstallerCheck::kUnsigned;
    case TRUST_E_SUBJECT_FORM_UNKNOWN:
    case TRUST_E_PROVIDER_UNKNOWN: return InstallerCheck::kNotAProgram;
    case TRUST_E_BAD_DIGEST: return InstallerCheck::kAltered;
    case CERT_E_UNTRUSTEDROOT:
    case CERT_E_CHAINING:
    case CERT_E_UNTRUSTEDTESTROOT:
    case TRUST_E_EXPLICIT_DISTRUST: return InstallerCheck::kUntrustedChain;
    case HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND):
    case HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND):
    case HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED): return InstallerCheck::kUnreadable;
    default: return InstallerCheck::kBadSignature;
  }
}

// The signer's chain must end in a root the system trusts, for code signing. The system's own
// verdict includes this on Windows; checking it again keeps the rule whole wherever that verdict
// is more lenient.
bool ChainTrusted(PCCERT_CHAIN_CONTEXT chain) {
  if (!chain) return false;
  CERT_CHAIN_POLICY_PARA para{};
  para.cbSize = sizeof para;
  CERT_CHAIN_POLICY_STATUS status{};
  status.cbSize = sizeof status;
  return CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_AUTHENTICODE, chain, &para, &status) &&
         status.dwError == 0;
}

std::string OrganisationOf(PCCERT_CONTEXT certificate) {
  char name[256] = {};
  CertGetNameStringA(certificate, CERT_NAME_ATTR_TYPE, 0, const_cast<char*>(szOID_ORGANIZATION_NAME), name,
                     sizeof name);
  return name;
}

// After the system accepted the signature: who signed, and through which chain.
InstallerCheck CheckSigner(HANDLE state) {
  CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(state);
  CRYPT_PROVIDER_SGNR* signer = provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
  if (!signer || signer->csCertChain == 0 || !signer->pasCertChain[0].pCert) return InstallerCheck::kMalformed;
  if (!ChainTrusted(signer->pChainContext)) return InstallerCheck::kUntrustedChain;
  if (OrganisationOf(signer->pasCertChain[0].pCert) != kRuntimeInstallerOrganisation)
    return InstallerCheck::kOtherSigner;
  return InstallerCheck::kAccepted;
}

std::wstring WidePath(const std::string& path) {
  const int units = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  if (units <= 0) return std::wstring();
  std::vector<wchar_t> wide(units);
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), units);
  return wide.data();
}

}  // namespace

InstallerCheck CheckRuntimeInstaller(const std::string& path) {
  const std::wstring widePath = WidePath(path);
  if (widePath.empty()) return InstallerCheck::kUnreadable;
  WINTRUST_FILE_INFO file{};
  file.cbStruct = sizeof file;
  file.pcwszFilePath = widePath.c_str();
  WINTRUST_DATA data{};
  data.cbStruct = sizeof data;
  data.dwUIChoice = WTD_UI_NONE;
  data.fdwRevocationChecks = WTD_REVOKE_NONE;
  data.dwUnionChoice = WTD_CHOICE_FILE;
  data.pFile = &file;
  data.dwStateAction = WTD_STATEACTION_VERIFY;
  // Nothing is fetched from the network: the installer came over it already, and the check must
  // not hang on an address that does not answer.
  data.dwProvFlags = WTD_CACHE_ONLY_URL_RETRIEVAL | WTD_REVOCATION_CHECK_NONE;
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  const HWND noWindow = static_cast<HWND>(INVALID_HANDLE_VALUE);
  const LONG verdict = WinVerifyTrust(noWindow, &action, &data);
  const InstallerCheck check = verdict == ERROR_SUCCESS ? CheckSigner(data.hWVTStateData) : FromVerdict(verdict);
  data.dwStateAction = WTD_STATEACTION_CLOSE;
  WinVerifyTrust(noWindow, &action, &data);
  return check;
}
