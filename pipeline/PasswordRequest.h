// A converter's request for the password of a file (result -6): the engine asks the user for
// the password and sends the job again with the answer.
#pragma once

#include <optional>
#include <string>

// What a resubmission needs: the reply's key, the password, the reply's input and its option.
struct PasswordRecord {
  std::string key;
  std::string password;
  std::string inputPath;
  std::string option;
};

// Submitted when the dialog is closed without an answer: the job goes again all the same.
constexpr const char* kPlaceholderPassword = "592746";
// The longest password a job can carry.
constexpr size_t kMaxPasswordBytes = 255;

// The record of a reply body "key|code|input|option", without its password; nothing for a body
// of fewer than four pieces.
std::optional<PasswordRecord> ReadPasswordRequest(const std::string& body);

// What a resubmission needs of the reply's key: the command verb and the family's number;
// nothing for keys without a password case.
struct ResubmitFamily {
  const char* verb;
  int family;
};
std::optional<ResubmitFamily> ResubmitFamilyOf(const std::string& key);
