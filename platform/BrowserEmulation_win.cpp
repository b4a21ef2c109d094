/*
 * Reads the installed browser's major version from the registry and writes the matching emulation
 * value under the feature-control key for the running program's file names.
 */
#include "platform/BrowserEmulation_win.h"

#include "platform/BrowserEmulation.h"
#include "platform/ProgramIdentity.h"
#include "platform/RegistryKey.h"

namespace {

const char kBrowserKey[] = "SOFTWARE\\Microsoft\\Internet Explorer";
const char kEmulationKey[] =
    "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

}  // namespace

int BrowserMajorVersionAt(HKEY root, const std::string& subkey) {
  RegistryKey key(root);
  // A key that cannot be opened and an empty version both count as version 11, which maps to
  // 11000.
  if (!key.Open(subkey, false)) return 11;
  // Newer browsers keep their real version in "svcVersion"; "Version" then reads 9.x.
  std::string version = key.ReadText("svcVersion", "");
  if (version.empty()) version = key.ReadText("Version", "");
  // Text such as "11.0.9600" yields 11.
  return version.empty() ? 11 : MajorVersionFromText(version);
}

bool RegisterBrowserEmulationAt(HKEY root, const std::string& subkey, int majorVersion) {
  const DWORD value = BrowserEmulationValue(majorVersion);
  RegistryKey key(root, true);
  if (!key.Open(subkey, false)) return false;
  // Both writes are tried even when the first fails; the result is true when either name was
  // written.
  const bool underOwnName = key.WriteDword(ExeFileName(), value);
  const bool underProductName = key.WriteDword("morvane.exe", value);
  return underOwnName || underProductName;
}

int BrowserMajorVersion() { return BrowserMajorVersionAt(HKEY_LOCAL_MACHINE, kBrowserKey); }

bool RegisterBrowserEmulation() {
  return RegisterBrowserEmulationAt(HKEY_LOCAL_MACHINE, kEmulationKey, BrowserMajorVersion());
}
