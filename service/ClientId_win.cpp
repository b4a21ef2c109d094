/*
 * Finds the machine identity: the registry's machine GUID when it can be read as a string,
 * otherwise the computer name joined by "|" to the system volume's serial number.
 */
#include "service/ClientId.h"

#include <windows.h>

namespace {

// The GUID lives in the 64-bit registry view; a 32-bit program must ask for that view.
std::string MachineGuid() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Cryptography", 0,
                    KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
    return std::string();
  char value[128] = {};
  // One byte is held back so the zeroed buffer stays terminated even when the value fills the
  // rest.
  DWORD size = sizeof value - 1, type = 0;
  const LONG result = RegQueryValueExA(key, "MachineGuid", nullptr, &type,
                                       reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  // Empty text here makes MachineIdentity take the fallback.
  if (result != ERROR_SUCCESS || type != REG_SZ) return std::string();
  return value;
}

std::string ComputerAndVolume() {
  char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD length = sizeof name;
  GetComputerNameA(name, &length);
  char windows[MAX_PATH] = {};
  DWORD serial = 0;
  // The first three characters of the Windows directory form its drive root; a shorter result
  // leaves the serial at 0, which gives name|0.
  if (GetWindowsDirectoryA(windows, MAX_PATH) >= 3) {
    windows[3] = '\0';  // "C:\"
    GetVolumeInformationA(windows, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0);
  }
  return std::string(name) + "|" + std::to_string(serial);
}

}  // namespace

std::string MachineIdentity() {
  const std::string guid = MachineGuid();
  return guid.empty() ? ComputerAndVolume() : guid;
}
