#include "pipeline/Protocol.h"

#include <initializer_list>

#include "pipeline/Catalogue.h"

namespace {

// Route digit, "<", verb and fields joined by "|", ">".
std::string FormatBody(const char* route, const std::string& verb,
                       std::initializer_list<std::string> fields) {
  // Example: route "1", verb "v" and fields {"2", "5"} give "1<v|2|5>"; with no fields the text is
  // "1<v>".
  std::string text = route;
  text += '<';
  text += verb;
  for (const std::string& field : fields) {
    text += '|';
    text += field;
  }
  text += '>';
  return text;
}

}  // namespace

// The limit itself still fits: a 1023-byte text passes, a 1024-byte one is refused.
bool FitsMailbox(const std::string& text) { return text.size() <= kMaxMailboxText; }

std::string FormatPageServiceArguments(int slot) { return std::to_string(slot) + " page_num"; }

std::string FormatJobArguments(int slot, const std::string& command) {
  return std::to_string(slot) + " " + command;
}

std::string FormatPageQuery(ConversionFamily family, int rowTag, const std::string& path) {
  // Example: tag 4 and path "C:\a.pdf" give "0<verb|4|8|C:\a.pdf>", the 8 being the path's byte
  // count.
  return FormatBody("0", FamilyInfoOf(family).pageQueryVerb,
                    {std::to_string(rowTag), std::to_string(path.size()), path});
}

std::string FormatTarget(const std::string& inputPath, const std::string& outputFolder) {
  return inputPath + "*" + outputFolder;
}

std::string FormatCommand(const std::string& verb, int jobIndex, const std::string& target,
                          const std::string& pageRange, const std::string& password,
                          const std::string& option) {
  // The length field counts the whole target: input, "*" and folder together.
  return FormatBody("1", verb,
                    {std::to_string(jobIndex), std::to_string(target.size()), target, pageRange,
                     password, option});
}

// "1<verb|index|length|input*folder|...": the input is what precedes the first "*" of the
// target. A path cannot hold "*", nor can the second byte of a two-byte character be one; the
// length field is not read, because a resubmission carries 0 there.
std::string JobFailureBody(const std::string& command) {
  // Example: "1<v|3|9|a.pdf*out\|...>" yields fields "v", "3" and "9"; the input "a.pdf" lies
  // between the third bar and the first "*" after it.
  if (command.compare(0, 2, "1<") != 0) return std::string();
  size_t at = 2;
  std::string fields[3];
  for (std::string& field : fields) {
    const size_t bar = command.find('|', at);
    if (bar == std::string::npos) return std::string();
    field = command.substr(at, bar - at);
    at = bar + 1;
  }
  const size_t star = command.find('*', at);
  if (star == std::string::npos) return std::string();
  // The first family whose command verb equals field 0 supplies the result key, giving
  // "key|-2|a.pdf|"; an unknown verb gives an empty body.
  for (int number = 0; number < kFamilyCount; ++number) {
    const FamilyInfo& info = FamilyInfoOf(static_cast<ConversionFamily>(number));
    if (fields[0] == info.commandVerb) return std::string(info.resultKey) + "|-2|" + command.substr(at, star - at) + "|";
  }
  return std::string();
}

std::string FormatResubmission(const std::string& verb, const std::string& target,
                               const std::string& pageRange, const std::string& password,
                               const std::string& option) {
  return FormatBody("1", verb, {"0", "0", target, pageRange, password, option});
}

std::string FormatPageRange(int firstPage, int lastPage) {
  // Example: 3 and 7 give "3-7"; 0 and 0 give the all-pages range.
  return std::to_string(firstPage) + "-" + std::to_string(lastPage);
}
