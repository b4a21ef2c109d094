// Whether the converter's runtime, the .NET Framework 4, is registered on this computer: one of
// the subkeys of the framework's policy key names a version 4.
#pragma once

#include <string>

// The key whose subkeys name the installed framework versions, under the local machine.
constexpr const char* kRuntimePolicyKey = "SOFTWARE\\Microsoft\\.NETFramework\\policy";

// True for a subkey name longer than three characters whose first four are "v4", any character
// and a digit ("v4.0", "v4.0.30319").
bool IsRuntimePolicyName(const std::string& name);

// Enumerates the subkeys of the policy key under the local machine, as this program's own registry
// view shows them; a key that cannot be opened means no runtime.
bool RuntimeInstalled();
