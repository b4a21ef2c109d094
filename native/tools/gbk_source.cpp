// Copies UTF-8 source files as GBK (code page 936), so that a compiler without
// -fexec-charset=CP936 (clang) still compiles the program's literals to the bytes the product
// holds. A character whose second GBK byte is a backslash would turn into an escape inside a
// literal, or a line splice at the end of a comment; such a file is refused.
//
//   gbk_source <in> <out> [<in> <out> ...]
//
// An output whose content is unchanged is not rewritten, so its users are not rebuilt.
#include <iconv.h>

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

bool ToGbk(const std::string& utf8, std::string& gbk) {
  iconv_t cd = iconv_open("CP936", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  gbk.assign(utf8.size() + 16, '\0');  // GBK never needs more bytes than UTF-8
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* out = &gbk[0];
  size_t outLeft = gbk.size();
  const bool ok = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  gbk.resize(gbk.size() - outLeft);
  return ok;
}

// Line of the first two-byte character whose second byte is "\", or 0.
int BackslashTrailLine(const std::string& gbk) {
  int line = 1;
  for (size_t i = 0; i < gbk.size(); ++i) {
    if (gbk[i] == '\n') ++line;
    if ((static_cast<unsigned char>(gbk[i]) & 0x80) && i + 1 < gbk.size()) {
      if (gbk[++i] == '\\') return line;
    }
  }
  return 0;
}

bool Copy(const std::string& from, const std::string& to) {
  std::string utf8, gbk, old;
  if (!ReadFile(from, utf8)) return std::fprintf(stderr, "%s: cannot read\n", from.c_str()), false;
  if (!ToGbk(utf8, gbk)) {
    std::fprintf(stderr, "%s: not UTF-8, or a character GBK lacks\n", from.c_str());
    return false;
  }
  if (const int line = BackslashTrailLine(gbk)) {
    std::fprintf(stderr, "%s:%d: a character whose GBK form ends in a backslash\n", from.c_str(), line);
    return false;
  }
  if (ReadFile(to, old) && old == gbk) return true;
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out << gbk;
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
