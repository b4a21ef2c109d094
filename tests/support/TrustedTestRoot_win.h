// A throwaway root certificate trusted by the machine while the object lives: it is added to the
// machine's root store and taken out again, so that programs signed under it pass the system's
// Authenticode check for one test. ok() is false where the store does not take it.
#pragma once

#include <string>

class TrustedTestRoot {
 public:
  // `pemPath`: the root certificate as a PEM file.
  explicit TrustedTestRoot(const std::string& pemPath);
  ~TrustedTestRoot();
  TrustedTestRoot(const TrustedTestRoot&) = delete;
  TrustedTestRoot& operator=(const TrustedTestRoot&) = delete;

  bool ok() const { return m_added; }

 private:
  std::string m_der;
  bool m_added = false;
};
