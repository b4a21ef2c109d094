// The runtime rule for a downloaded runtime installer: a Windows program signed with Authenticode
// whose signature the system verifies (WinVerifyTrust, without a user interface and without
// looking up revocation on the network), whose signer's certificate leads to a root the system
// trusts and names the runtime's maker as its organisation. Unlike the update rule, no certificate
// is pinned: the maker signs its installers with certificates of its own choosing over the years.
#pragma once

#include <string>

#include "service/InstallerSignature.h"

// The organisation the signer's certificate must name, exactly.
constexpr const char* kRuntimeInstallerOrganisation = "Microsoft Corporation";

InstallerCheck CheckRuntimeInstaller(const std::string& path);
