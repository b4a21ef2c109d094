/*
 * Builds the temp-folder paths and the silent-install command for the two downloaded installers,
 * joining the parts with Windows backslashes.
 */
#include "service/InstallerRules.h"

bool UpdateOffered(const std::string& ownVersion, const std::string& offeredVersion) {
  return !ownVersion.empty() && !offeredVersion.empty() && ownVersion != offeredVersion;
}

std::string UpdateInstallerPath(const std::string& tempFolder, const std::string& nameHex) {
  return tempFolder + "\\LumvexPDF转换器_" + nameHex + ".exe";
}

std::string RuntimeInstallerPath(const std::string& tempFolder) {
  return tempFolder + "\\NetFx20SP2_x86.exe";
}

std::string RuntimeBatchPath(const std::string& tempFolder) {
  return tempFolder + "\\NetInstall.bat";
}

std::string RuntimeInstallCommand(const std::string& installerPath) {
  // The path is quoted so that spaces in the temp folder stay within one argument.
  return "\"" + installerPath + "\" /quiet /norestart";
}
