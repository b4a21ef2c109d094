#include "converter/job/Command.h"

#include "platform/CharWalk.h"

namespace {

const char* const kVerbs[] = {"pdfto", "topdf", "operto"};

bool IsKnownVerb(const std::string& verb) {
  for (const char* known : kVerbs)
    if (verb == known) return true;
  return false;
}

// Reads fields one after another from a body; each read consumes the field and its separator.
class FieldReader {
 public:
  explicit FieldReader(const std::string& body) : m_body(body) {}

  std::optional<std::string> Next() {
    if (m_pos > m_body.size()) return std::nullopt;
    size_t bar = FindAtCharStart(m_body, "|", m_pos);
    if (bar == std::string::npos) bar = m_body.size();
    return Take(bar);
  }

  // A field whose byte length the sender stated; falls back to the next separator when the
  // stated length does not end on one.
  std::optional<std::string> NextOfLength(long length) {
    const size_t end = m_pos + static_cast<size_t>(length);
    if (length > 0 && end <= m_body.size() && (end == m_body.size() || m_body[end] == '|'))
      return Take(end);
    return Next();
  }

  std::optional<long> NextNumber() {
    const auto field = Next();
    if (!field || field->empty() || field->size() > 9) return std::nullopt;
    size_t i = (*field)[0] == '-' ? 1 : 0;
    if (i == field->size()) return std::nullopt;
    long value = 0;
    for (; i < field->size(); ++i) {
      if ((*field)[i] < '0' || (*field)[i] > '9') return std::nullopt;
      value = value * 10 + ((*field)[i] - '0');
    }
    return (*field)[0] == '-' ? -value : value;
  }

  // Everything not read yet; nothing once the body is used up.
  std::optional<std::string> Rest() {
    if (m_pos > m_body.size()) return std::nullopt;
    return Take(m_body.size());
  }

 private:
  std::string Take(size_t end) {
    std::string field = m_body.substr(m_pos, end - m_pos);
    m_pos = end + 1;
    return field;
  }

  const std::string& m_body;
  size_t m_pos = 0;
};

}  // namespace

std::optional<std::string> BodyOf(const std::string& text) {
  const size_t open = text.find('<');
  const size_t close = text.rfind('>');
  if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
  return text.substr(open + 1, close - open - 1);
}

std::optional<PageQuery> ParsePageQuery(const std::string& text) {
  const auto body = BodyOf(text);
  if (!body) return std::nullopt;
  FieldReader fields(*body);
  const auto verb = fields.Next();
  if (!verb || verb->size() < 2 || (*verb)[0] != 'p' || !IsKnownVerb(verb->substr(1)))
    return std::nullopt;
  // The row tag and the length are the sender's; the path is the last field, all of the rest.
  if (!fields.NextNumber() || !fields.NextNumber()) return std::nullopt;
  const auto path = fields.Rest();
  if (!path || path->empty()) return std::nullopt;
  return PageQuery{*verb, *path};
}

std::optional<JobCommand> ParseJobCommand(const std::string& text) {
  const auto body = BodyOf(text);
  if (!body) return std::nullopt;
  FieldReader fields(*body);
  JobCommand job;
  const auto verb = fields.Next();
  if (!verb || !IsKnownVerb(*verb)) return std::nullopt;
  job.verb = *verb;
  const auto index = fields.NextNumber();
  const auto length = fields.NextNumber();
  if (!index || !length) return std::nullopt;
  const auto target = fields.NextOfLength(*length);
  const auto range = fields.Next();
  auto tail = fields.Rest();
  if (!target || !range || !tail) return std::nullopt;
  // The option is the last field; the password, which a user may have typed with "|" in it,
  // is everything between the range and the option.
  const size_t lastBar = FindLastCharOf(*tail, '|');
  if (lastBar == std::string::npos) return std::nullopt;
  job.password = tail->substr(0, lastBar);
  job.option = tail->substr(lastBar + 1);
  job.range = *range;
  const size_t star = FindAtCharStart(*target, "*", 0);
  job.input = target->substr(0, star);
  if (star != std::string::npos) job.outputFolder = target->substr(star + 1);
  if (job.input.empty()) return std::nullopt;
  return job;
}

std::string CommandVerb(const std::string& text) {
  const auto body = BodyOf(text);
  if (!body) return std::string();
  const auto verb = FieldReader(*body).Next();
  return verb && IsKnownVerb(*verb) ? *verb : std::string();
}

ReplyKeys ReplyKeysFor(const std::string& verb) {
  if (!IsKnownVerb(verb)) return {};
  return {"p" + verb, "pg" + verb, "ok" + verb};
}
