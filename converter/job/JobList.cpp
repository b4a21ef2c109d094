/*
 * Checks and reads a multi-file job's list file. Its hex digest must equal the one the command
 * carries, and its content must be Base64 that decodes to a body of "|" fields: the verb, two more
 * fields, paths, ranges, passwords and kind. The paths, ranges and passwords are "*"-separated
 * lists that pair up entry by entry. Any failure returns a list with only the error set.
 */
#include "converter/job/JobList.h"

#include <mbedtls/base64.h>

#include <algorithm>
#include <cctype>

#include "platform/CharWalk.h"
#include "platform/TextHelpers.h"

namespace {

// Always returns at least one piece: "a*b" gives "a" and "b", "" gives one empty piece, and a
// trailing "*" adds an empty last piece.
std::vector<std::string> SplitAtStars(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t star = FindAtCharStart(text, "*", start);
    pieces.push_back(text.substr(start, star - start));
    if (star == std::string::npos) return pieces;
    start = star + 1;
  }
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool DecodeBase64(const std::string& text, std::string& out) {
  // Sized for the largest possible decode, three bytes for every four characters plus slack, then
  // cut down to what was written.
  out.assign(text.size() / 4 * 3 + 3, '\0');
  size_t length = 0;
  if (mbedtls_base64_decode(reinterpret_cast<unsigned char*>(&out[0]), out.size(), &length,
                            reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 0)
    return false;
  out.resize(length);
  return true;
}

// Cuts the next field up to a "|" that is not the trail byte of a two-byte character.
bool NextField(const std::string& body, size_t& pos, std::string& field) {
  if (pos > body.size()) return false;
  size_t bar = FindAtCharStart(body, "|", pos);
  if (bar == std::string::npos) bar = body.size();
  field = body.substr(pos, bar - pos);
  // Moving past the end marks the body as used up, so the next call fails; a body that ends in "|"
  // still yields one empty last field.
  pos = bar + 1;
  return true;
}

JobList Refuse(const char* why) {
  JobList list;
  list.error = why;
  return list;
}

}  // namespace

JobList ReadJobList(const std::string& content, const std::string& digest) {
  // The digest must be 32 characters and is compared in lower case.
  if (digest.size() != 32 || Md5Hex(content) != Lower(digest))
    return Refuse("the digest does not match the list file");
  std::string text;
  if (content.empty() || !DecodeBase64(content, text)) return Refuse("the list file is not Base64");
  if (text.size() < 2 || text.front() != '<' || text.back() != '>')
    return Refuse("the list has no body");
  const std::string body = text.substr(1, text.size() - 2);

  JobList list;
  size_t pos = 0;
  std::string first, second, paths, ranges;
  // The final pos check requires a separator after the ranges; without one, nothing is left for
  // the passwords and the kind.
  if (!NextField(body, pos, list.verb) || !NextField(body, pos, first) ||
      !NextField(body, pos, second) || !NextField(body, pos, paths) ||
      !NextField(body, pos, ranges) || pos > body.size())
    return Refuse("the list has too few fields");
  // The kind is the last field; passwords, which may hold "|", are what lies between.
  const std::string tail = body.substr(pos);
  const size_t lastBar = FindLastCharOf(tail, '|');
  if (lastBar == std::string::npos) return Refuse("the list has too few fields");
  list.kind = tail.substr(lastBar + 1);
  const std::string passwords = tail.substr(0, lastBar);

  const std::vector<std::string> pathList = SplitAtStars(paths);
  const std::vector<std::string> rangeList = SplitAtStars(ranges);
  std::vector<std::string> passwordList = SplitAtStars(passwords);
  // One file's password may itself hold a "*"; with several files that cannot be told apart.
  if (pathList.size() == 1) passwordList = {passwords};
  // Paths "x*y" with ranges "0-0" give two paths and one range, so the list is refused.
  if (rangeList.size() != pathList.size() || passwordList.size() != pathList.size())
    return Refuse("the list's paths, ranges and passwords do not pair up");
  for (size_t i = 0; i < pathList.size(); ++i) {
    if (pathList[i].empty()) return Refuse("the list names an empty path");
    list.entries.push_back({pathList[i], rangeList[i], passwordList[i]});
  }
  return list;
}
