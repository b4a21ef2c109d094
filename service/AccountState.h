// The main window's account record and the configuration the service hands out, and what one
// answer of the service changes in them. Empty texts mean "nobody signed in" and "not known".
#pragma once

#include <string>

struct AccountState {
  std::string m_strUserName;
  std::string m_strUserId;  // decimal text
};

struct RemoteConfig {
  std::string m_strServiceUrl;  // customer-service page
  std::string m_strNewVersion;  // newest version on offer
  std::string m_strPackUrl;     // its installer
  std::string m_strUpdateDes;   // what it brings
};

// The effects of one answer, decided on the request worker and applied on the UI thread before
// the requesting window hears the outcome.
struct AnswerEffects {
  bool signedIn = false;   // a user is signed in on this computer: `account`
  AccountState account;
  bool signedOut = false;  // the account was signed out
  bool configRead = false; // the service sent its configuration: `config`
  RemoteConfig config;
  bool revealLogin = false;  // show the login button unless the account button is shown

  bool Any() const { return signedIn || signedOut || configRead || revealLogin; }
};
