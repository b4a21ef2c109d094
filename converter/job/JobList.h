// The list file of a multi-file job (images into one PDF, PDF merge). The command names the file
// instead of one input and carries the MD5 digest of its content; the content is the Base64
// encoding of "<verb|0|-1|paths|ranges|passwords|kind>", each list joined by "*".
#pragma once

#include <string>
#include <vector>

struct JobListEntry {
  std::string path;
  std::string range;
  std::string password;
};

struct JobList {
  std::string error;  // empty when the list was read; otherwise why it was refused
  std::string verb;
  std::string kind;
  std::vector<JobListEntry> entries;
};

// Checks the content against the digest (32 hexadecimal digits, either case), decodes it and
// reads its lists. A list file that fails any step is refused whole.
JobList ReadJobList(const std::string& content, const std::string& digest);
