#include "service/RuntimeCheck.h"

#include <regex>

bool IsRuntimePolicyName(const std::string& name) {
  if (name.size() <= 3) return false;
  // The dot is the pattern's: it matches any character in the position of the version's dot.
  static const std::regex kVersion4("v4.\\d+", std::regex::ECMAScript);
  return std::regex_match(name.substr(0, 4), kVersion4);
}
