// Which files of a PDF merge need their password asked for before the job is built: a merge
// sends every file's password in one list, so an encrypted file without one would fail the whole
// job.
#pragma once

#include <functional>
#include <string>

// True when the file's bytes contain "/Encrypt " anywhere; false for an empty or unreadable file.
bool ContainsEncryptMarker(const std::string& path);

// A row asks when it has no password and either the converter found one ("有密码") or the page
// count has not come yet ("读取中") and the file looks encrypted. `looksEncrypted` is only called
// in that last case, so the file is read only when it matters.
bool MergeRowNeedsPassword(const std::string& pageText, const std::string& password,
                           const std::function<bool()>& looksEncrypted);
