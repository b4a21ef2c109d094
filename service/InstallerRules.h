// Names and rules of the two installers the program downloads: the update of the program itself
// and the converter's runtime. Both go to the data folder's "temp" folder.
#pragma once

#include <string>

// An update is offered when both versions are known and differ in any byte: an older or
// differently written version ("1.0.0.9" against "1.0.0.10") is offered too.
bool UpdateOffered(const std::string& ownVersion, const std::string& offeredVersion);

// "<temp>\LumvexPDF转换器_<nameHex>.exe": a name of its own for every offer.
std::string UpdateInstallerPath(const std::string& tempFolder, const std::string& nameHex);

// The runtime installer keeps one fixed name, whatever the download address calls it.
std::string RuntimeInstallerPath(const std::string& tempFolder);
// The batch file that runs it, and the one line it holds (no line end): the quoted installer
// path and the switches of a silent install without a restart.
std::string RuntimeBatchPath(const std::string& tempFolder);
std::string RuntimeInstallCommand(const std::string& installerPath);
