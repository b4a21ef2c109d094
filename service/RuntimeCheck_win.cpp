/*
 * Opens the policy key for enumeration only, then tests each subkey name with IsRuntimePolicyName
 * until one matches.
 */
#include "service/RuntimeCheck.h"

#include <windows.h>

bool RuntimeInstalled() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRuntimePolicyKey, 0, KEY_ENUMERATE_SUB_KEYS, &key) != ERROR_SUCCESS)
    return false;
  bool found = false;
  for (DWORD index = 0; !found; ++index) {
    char name[260];
    DWORD length = sizeof name;
    // Any failure, including the end of the list, stops the loop; on success, length holds the
    // name's characters without the terminating zero.
    if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    found = IsRuntimePolicyName(std::string(name, length));
  }
  RegCloseKey(key);
  return found;
}
