// How the account menu shows the signed-in user's name.
#pragma once

#include <string>

// An 11-digit number (a phone number) keeps its first three and last four digits and masks the
// rest ("123****8901"); other names of up to 11 bytes stay as they are; longer names are cut to
// 16 bytes (never inside a two-byte character) and followed by "...".
std::string AccountDisplayName(const std::string& userName);
