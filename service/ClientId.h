// The identifier of this computer towards the web service (`ClientId`): the same on every run,
// derived from the machine's identity without revealing it.
#pragma once

#include <string>

// 32 lowercase hexadecimal digits: the MD5 digest of a fixed prefix and the identity.
std::string ClientIdFromIdentity(const std::string& machineIdentity);

// The machine GUID the system keeps in its registry; when that is missing, the computer name
// and the serial number of the system volume.
std::string MachineIdentity();

// ClientIdFromIdentity(MachineIdentity()).
std::string ClientId();
