#include "service/ServiceAnswer.h"

#include <json/json.h>

#include <cstring>
#include <exception>
#include <memory>

#include "platform/TextHelpers.h"

const char kNetworkErrorText[] = "网络错误!";

// Answers come from outside: a member of another JSON type than expected reads as absent, and
// nothing here may throw. Strings and numbers count as text; only numbers count as integers.
namespace {

const Json::Value& Member(const Json::Value& object, const char* name) {
  static const Json::Value kAbsent;
  if (!object.isObject()) return kAbsent;
  const Json::Value* found = object.find(name, name + std::strlen(name));
  return found ? *found : kAbsent;
}

std::string TextOf(const Json::Value& value) {
  if (value.isString()) return value.asString();
  if (value.isInt64()) return std::to_string(value.asInt64());  // also 200.0
  if (value.isUInt64()) return std::to_string(value.asUInt64());
  if (value.isDouble()) return value.asString();
  return std::string();
}

bool IsOne(const Json::Value& value) { return value.isInt64() && value.asInt64() == 1; }

std::string IntegerText(const Json::Value& value) {
  if (value.isInt64()) return std::to_string(value.asInt64());
  if (value.isUInt64()) return std::to_string(value.asUInt64());
  return "0";
}

std::string WithAmpersands(const std::string& address) {
  return ReplaceAll(address, "\\u0026", "&");
}

// Only a JSON object is an answer; anything else reads like no answer at all.
bool ParseObject(const std::string& text, Json::Value& root) {
  try {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), &root, &errors) &&
           root.isObject();
  } catch (const std::exception&) {  // nesting beyond the reader's depth limit
    return false;
  }
}

void ReadUserInfo(const Json::Value& data, AnswerEffects& effects) {
  if (!IsOne(Member(data, "loginstatus"))) return;
  effects.signedIn = true;
  effects.account.m_strUserName = TextOf(Member(data, "username"));
  effects.account.m_strUserId = IntegerText(Member(data, "userid"));
}

void ReadConfig(const Json::Value& data, AnswerEffects& effects) {
  if (!data.isObject()) return;  // keeps the configuration there is
  const Json::Value& update = Member(data, "sys_updateinfo");
  effects.configRead = true;
  effects.config.m_strServiceUrl = WithAmpersands(TextOf(Member(data, "sys_service")));
  effects.config.m_strNewVersion = TextOf(Member(update, "version"));
  effects.config.m_strPackUrl = WithAmpersands(TextOf(Member(update, "packurl")));
  effects.config.m_strUpdateDes = TextOf(Member(update, "updatedes"));
}

void ReadResultData(const std::string& type, const Json::Value& data, std::string& result,
                    AnswerEffects& effects) {
  if (type == "GetUserInfo") {
    ReadUserInfo(data, effects);
  } else if (type == "GetWXLogin" || type == "GetQQLogin") {
    result = WithAmpersands(TextOf(data));
  } else if (type == "GetLogout") {
    effects.signedOut = true;
  } else if (type == "GetConfig") {
    ReadConfig(data, effects);
  }
}

}  // namespace

int ReadServiceResponse(std::string& message, std::string& result, const std::string& type,
                        const std::string& response, AnswerEffects& effects) {
  result.clear();
  effects = AnswerEffects();
  // Start-up hides the login button until this answer: whatever it says, one button must show.
  effects.revealLogin = type == "GetUserInfo";
  if (response.empty()) {
    message = kNetworkErrorText;
    return kNetworkErrorCode;
  }
  Json::Value root;
  if (!ParseObject(response, root)) return kNetworkErrorCode;  // the worker names the error
  const std::string code = TextOf(Member(root, "resultCode"));
  message = TextOf(Member(root, "resultMsg"));
  // "200" exactly changes the state; "200abc" still reads as the code 200 below.
  if (code == "200") ReadResultData(type, Member(root, "resultData"), result, effects);
  return TextToInt(code);
}

bool ReadResultTexts(const std::string& text, std::string& code, std::string& message) {
  Json::Value root;
  if (!ParseObject(text, root)) return false;
  code = TextOf(Member(root, "resultCode"));
  message = TextOf(Member(root, "resultMsg"));
  return true;
}

void ApplyAnswerEffects(const AnswerEffects& effects, AccountState& account, RemoteConfig& config) {
  if (effects.signedIn) account = effects.account;
  if (effects.signedOut) account = AccountState();
  if (effects.configRead) config = effects.config;
}
