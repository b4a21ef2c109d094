/*
 * Trusts a test root certificate for one object's lifetime. The constructor decodes the PEM file
 * to DER and adds it to the local machine's Root store. The destructor runs only if that add
 * succeeded: it rebuilds a certificate from the kept DER bytes, finds the store's matching copy
 * and deletes it. The store is opened afresh for each step and closed straight after.
 */
#include "tests/support/TrustedTestRoot_win.h"

#include <windows.h>
#include <wincrypt.h>

#include "tests/support/TempFolder.h"

namespace {

// The machine's root store, for changes; null when it cannot be opened.
HCERTSTORE OpenRootStore() {
  // The local machine's store, not the user's, so the trust holds for every process on the
  // machine.
  return CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
}

// Two calls: the first, with no buffer, learns the size, and the second fills it; the final size
// can be smaller, hence the resize. Any failure gives an empty string, and the constructor then
// adds nothing and stays not ok().
std::string PemToDer(const std::string& pem) {
  DWORD size = 0;
  if (!CryptStringToBinaryA(pem.data(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER, nullptr,
                            &size, nullptr, nullptr))
    return std::string();
  std::string der(size, '\0');
  if (!CryptStringToBinaryA(pem.data(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                            reinterpret_cast<BYTE*>(&der[0]), &size, nullptr, nullptr))
    return std::string();
  der.resize(size);
  return der;
}

}  // namespace

TrustedTestRoot::TrustedTestRoot(const std::string& pemPath) : m_der(PemToDer(ReadFileBytes(pemPath))) {
  if (m_der.empty()) return;
  HCERTSTORE store = OpenRootStore();
  if (!store) return;
  // With REPLACE_EXISTING, a root already in the store still counts as added, so the destructor
  // removes it afterwards.
  m_added = CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING,
                                             reinterpret_cast<const BYTE*>(m_der.data()),
                                             static_cast<DWORD>(m_der.size()), CERT_STORE_ADD_REPLACE_EXISTING,
                                             nullptr) != FALSE;
  CertCloseStore(store, 0);
}

TrustedTestRoot::~TrustedTestRoot() {
  if (!m_added) return;
  HCERTSTORE store = OpenRootStore();
  if (!store) return;
  // This context is only the search key; CERT_FIND_EXISTING looks for the identical certificate in
  // the store.
  PCCERT_CONTEXT wanted = CertCreateCertificateContext(
      X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(m_der.data()), static_cast<DWORD>(m_der.size()));
  if (wanted) {
    // Deleting frees the context it is given, found ones included.
    if (PCCERT_CONTEXT found = CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING,
                                                          wanted, nullptr))
      CertDeleteCertificateFromStore(found);
    // The key context belongs to this function and is freed whether or not a match was found.
    CertFreeCertificateContext(wanted);
  }
  CertCloseStore(store, 0);
}
