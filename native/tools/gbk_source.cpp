// Copies UTF-8 source files with their narrow string and character literals in GBK (code page
// 936), so that a compiler without -fexec-charset=CP936 (clang) still compiles the program's
// literals to the bytes the product holds. Only literals change:
//   "..." and '...'   every character beyond ASCII becomes octal escapes of its GBK bytes, so a
//                     second byte that is a backslash or a quote stays a plain byte;
//   R"(...)"          its GBK bytes as they are (a raw literal knows no escapes);
//   L"", u"", U"", u8"" literals, comments and code stay UTF-8.
//
//   gbk_source <in> <out> [<in> <out> ...]
//
// An output whose content is unchanged is not rewritten, so what includes it is not rebuilt.
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return lead >= 0xC0 ? 2 : 1;
}

class Transcoder {
 public:
  Transcoder() : m_cd(iconv_open("CP936", "UTF-8")) {}
  ~Transcoder() { iconv_close(m_cd); }

  // Converts `text`; false, with `error` set, for a character GBK lacks or damaged UTF-8.
  bool Run(const std::string& text, std::string& out, std::string& error) {
    m_text = &text;
    m_out = &out;
    for (m_pos = 0; m_pos < text.size();) {
      const char c = text[m_pos];
      if (Starts("//")) {
        CopyUntil("\n");
      } else if (Starts("/*")) {
        CopyUntil("*/");
      } else if (c == '"' || (c == '\'' && !AfterDigit())) {
        const std::string prefix = PrefixBefore();
        const bool raw = !prefix.empty() && prefix.back() == 'R';
        const bool narrow = prefix.empty() || prefix == "R";
        if (raw ? !RawLiteral(narrow) : !Literal(c, narrow)) break;
      } else {
        out += c;
        ++m_pos;
      }
    }
    error = m_error;
    return m_error.empty();
  }

 private:
  bool Starts(const char* s) const { return m_text->compare(m_pos, std::char_traits<char>::length(s), s) == 0; }

  bool AfterDigit() const { return m_pos > 0 && (*m_text)[m_pos - 1] >= '0' && (*m_text)[m_pos - 1] <= '9'; }

  // The identifier glued to the front of a literal: its encoding prefix, if any.
  std::string PrefixBefore() const {
    size_t start = m_pos;
    while (start > 0 && IsIdentifierChar((*m_text)[start - 1])) --start;
    const std::string prefix = m_text->substr(start, m_pos - start);
    for (const char* known : {"R", "L", "u", "U", "u8", "LR", "uR", "UR", "u8R"})
      if (prefix == known) return prefix;
    return std::string();
  }

  void CopyUntil(const char* end) {
    const size_t stop = m_text->find(end, m_pos + 2);
    const size_t next = stop == std::string::npos ? m_text->size() : stop + std::char_traits<char>::length(end);
    m_out->append(*m_text, m_pos, next - m_pos);
    m_pos = next;
  }

  // "..." or '...': escapes are copied as they stand.
  bool Literal(char quote, bool narrow) {
    *m_out += (*m_text)[m_pos++];
    while (m_pos < m_text->size() && (*m_text)[m_pos] != quote) {
      if ((*m_text)[m_pos] == '\\' && m_pos + 1 < m_text->size()) {
        m_out->append(*m_text, m_pos, 2);
        m_pos += 2;
      } else if (!Character(narrow, true)) {
        return false;
      }
    }
    if (m_pos < m_text->size()) *m_out += (*m_text)[m_pos++];
    return true;
  }

  // R"delimiter( ... )delimiter"
  bool RawLiteral(bool narrow) {
    const size_t open = m_text->find('(', m_pos);
    if (open == std::string::npos) return Fail("a raw literal without its opening parenthesis");
    const std::string close = ")" + m_text->substr(m_pos + 1, open - m_pos - 1) + "\"";
    const size_t end = m_text->find(close, open);
    if (end == std::string::npos) return Fail("a raw literal without its end");
    const size_t stop = end + close.size();
    m_out->append(*m_text, m_pos, open + 1 - m_pos);
    m_pos = open + 1;
    while (m_pos < end)
      if (!Character(narrow, false)) return false;
    m_out->append(*m_text, m_pos, stop - m_pos);
    m_pos = stop;
    return true;
  }

  // One character of a literal's content.
  bool Character(bool narrow, bool escaped) {
    const unsigned char lead = static_cast<unsigned char>((*m_text)[m_pos]);
    const size_t length = Utf8Length(lead);
    if (!narrow || lead < 0x80) {
      m_out->append(*m_text, m_pos, length);
      m_pos += length;
      return true;
    }
    std::string in = m_text->substr(m_pos, length);
    char bytes[8];
    char* from = &in[0];
    size_t fromLeft = in.size();
    char* to = bytes;
    size_t toLeft = sizeof bytes;
    if (in.size() != length || iconv(m_cd, &from, &fromLeft, &to, &toLeft) == static_cast<size_t>(-1))
      return Fail("a character that is not UTF-8 or that GBK lacks");
    for (const char* b = bytes; b < to; ++b) {
      if (escaped) {
        char octal[8];
        std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(*b));
        *m_out += octal;
      } else {
        *m_out += *b;
      }
    }
    m_pos += length;
    return true;
  }

  bool Fail(const char* what) {
    const size_t line = 1 + std::count(m_text->begin(), m_text->begin() + m_pos, '\n');
    m_error = "line " + std::to_string(line) + ": " + what;
    return false;
  }

  iconv_t m_cd;
  const std::string* m_text = nullptr;
  std::string* m_out = nullptr;
  size_t m_pos = 0;
  std::string m_error;
};

bool Copy(const std::string& from, const std::string& to) {
  std::string source, converted, old, error;
  if (!ReadFile(from, source)) return std::fprintf(stderr, "%s: cannot read\n", from.c_str()), false;
  if (!Transcoder().Run(source, converted, error)) {
    std::fprintf(stderr, "%s: %s\n", from.c_str(), error.c_str());
    return false;
  }
  if (ReadFile(to, old) && old == converted) return true;
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out << converted;
  if (!out.flush()) return std::fprintf(stderr, "%s: cannot write\n", to.c_str()), false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: gbk_source <in> <out> [<in> <out> ...]\n");
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2)
    if (!Copy(argv[i], argv[i + 1])) return 1;
  return 0;
}
