/*
 * Escapes text for XML: the UTF-8 is decoded to code points, &, <, > and " become entities, and
 * characters IsXmlChar rejects are dropped.
 */
#include "converter/office/XmlText.h"

#include "converter/layout/Unicode.h"

std::string XmlEscaped(const std::string& utf8) {
  std::string escaped;
  escaped.reserve(utf8.size());
  for (char32_t c : DecodeUtf8(utf8)) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default:
        if (IsXmlChar(c)) AppendUtf8(escaped, c);
    }
  }
  return escaped;
}
