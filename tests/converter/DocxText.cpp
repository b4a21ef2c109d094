/*
 * Reads a Word package back. The document part is unzipped whole with minizip and parsed with
 * pugixml, and the body's top-level paragraphs and tables are walked into a DocxBody. TextOf
 * collects flowing text and skips drawings, pictures, alternate content and text-box content.
 * TextSimilarity compares texts word by word through Words, and CharSimilarity reuses it after
 * setting each character apart.
 */
#include "tests/converter/DocxText.h"

#include <pugixml.hpp>
#include <unzip.h>

#include <cctype>

namespace {

std::string TextOf(const pugi::xml_node& node) {
  std::string text;
  // Recurses into every child but the skipped ones, so w:t text nested at any depth comes out in
  // document order.
  for (const pugi::xml_node& child : node.children()) {
    const std::string name = child.name();
    // Text boxes and shapes hold text of their own, outside the flow.
    if (name == "w:drawing" || name == "w:pict" || name == "mc:AlternateContent" ||
        name == "w:txbxContent")
      continue;
    if (name == "w:t") text += child.text().get();
    else text += TextOf(child);
    if (name == "w:p") text += '\n';  // paragraphs and cells are apart as the page shows them
  }
  return text;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  const auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  // Splits on ASCII white space, and a lead byte of 0xE0 or more starts a word of its own: "ab",
  // then a three-byte character, then "c" gives three words, while two-byte characters stay inside
  // the word around them.
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isspace(c)) {
      flush();
      ++i;
    } else if (c >= 0xE0) {  // a character of three or four bytes: Chinese, one word each
      flush();
      const size_t length = c >= 0xF0 ? 4 : 3;
      words.push_back(text.substr(i, length));
      i += length;
    } else {
      word += text[i++];
    }
  }
  flush();
  return words;
}

}  // namespace

std::string ReadZipEntry(const std::string& path, const std::string& name) {
  unzFile zip = unzOpen64(path.c_str());
  if (!zip) return std::string();
  std::string data;
  unz_file_info64 info;
  if (unzLocateFile(zip, name.c_str(), 0) == UNZ_OK &&
      unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
      unzOpenCurrentFile(zip) == UNZ_OK) {
    // The buffer is sized from the entry's header and filled in one read; a short or failed read
    // clears it, so callers get all bytes or none, and an empty entry looks the same as a failure.
    data.assign(static_cast<size_t>(info.uncompressed_size), '\0');
    const int read =
        data.empty() ? 0 : unzReadCurrentFile(zip, &data[0], static_cast<unsigned>(data.size()));
    if (read != static_cast<int>(data.size())) data.clear();
    unzCloseCurrentFile(zip);
  }
  unzClose(zip);
  return data;
}

DocxBody ReadDocxBody(const std::string& path) {
  DocxBody body;
  pugi::xml_document document;
  const std::string xml = ReadZipEntry(path, "word/document.xml");
  if (xml.empty() || !document.load_string(xml.c_str())) return body;
  // read is set only once the document part was found and parsed, so an empty body with read true
  // is a real empty document.
  body.read = true;
  const pugi::xml_node root = document.child("w:document").child("w:body");
  for (const pugi::xml_node& child : root.children()) {
    const std::string name = child.name();
    if (name == "w:p") {
      const std::string text = TextOf(child);
      // Paragraphs of only spaces and tabs stay out of paragraphs but still add to text below.
      if (text.find_first_not_of(" \t") != std::string::npos) body.paragraphs.push_back(text);
    } else if (name == "w:tbl") {
      // Rows are the table's direct w:tr children and cells the row's direct w:tc children, so a
      // nested table shows only inside its cell's text.
      for (const pugi::xpath_node& row : child.select_nodes("w:tr")) {
        body.tableRows.emplace_back();
        for (const pugi::xml_node& cell : row.node().children("w:tc")) {
          std::string text = TextOf(cell);
          while (!text.empty() && text.back() == '\n') text.pop_back();
          body.tableRows.back().push_back(text);
        }
      }
    }
    // Every top-level child adds its text and one newline, so text keeps the blank paragraphs that
    // paragraphs drops.
    body.text += TextOf(child) + "\n";
  }
  body.framed = root.select_node(".//w:txbxContent") || root.select_node(".//w:framePr") ||
                root.select_node(".//wp:anchor");
  return body;
}

double TextSimilarity(const std::string& a, const std::string& b) {
  const std::vector<std::string> x = Words(a), y = Words(b);
  const long n = static_cast<long>(x.size()), m = static_cast<long>(y.size());
  // Two empty texts count as identical; an empty text against a non-empty one ends at 0.
  if (n + m == 0) return 1;
  // The fewest words to delete and insert to turn one into the other (Myers' algorithm): what
  // is left of both is their common part.
  const long offset = n + m;
  // reach[offset + k] is the furthest position in x reached on diagonal k = i - j; offset maps k,
  // from -(n+m) to n+m, into the vector.
  std::vector<long> reach(static_cast<size_t>(2 * offset + 2), 0);
  for (long d = 0; d <= n + m; ++d) {
    for (long k = -d; k <= d; k += 2) {
      // Moves down from diagonal k+1, one word of y inserted, when that reached further, else
      // right from k-1, one word of x deleted.
      long i = (k == -d || (k != d && reach[static_cast<size_t>(offset + k - 1)] <
                                          reach[static_cast<size_t>(offset + k + 1)]))
                   ? reach[static_cast<size_t>(offset + k + 1)]
                   : reach[static_cast<size_t>(offset + k - 1)] + 1;
      long j = i - k;
      while (i < n && j < m && x[static_cast<size_t>(i)] == y[static_cast<size_t>(j)]) ++i, ++j;
      reach[static_cast<size_t>(offset + k)] = i;
      // The first d reaching both ends is the fewest edits, and kept words count in both texts: "a
      // b c" against "a c" needs d = 1, giving (5 - 1) / 5 = 0.8.
      if (i >= n && j >= m) return static_cast<double>(n + m - d) / static_cast<double>(n + m);
    }
  }
  return 0;
}

double CharSimilarity(const std::string& a, const std::string& b) {
  // Each character a word of its own; white space is dropped.
  const auto spaced = [](const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      // The character length comes from the UTF-8 lead byte. ASCII white space, the no-break space
      // and the ideographic space are dropped, and every other character is followed by a space,
      // so Words sees it as one word.
      if (!std::isspace(c) && text.compare(i, 2, "\xC2\xA0") != 0 &&
          text.compare(i, 3, "\xE3\x80\x80") != 0)
        out += text.substr(i, length) + " ";
      i += length;
    }
    return out;
  };
  return TextSimilarity(spaced(a), spaced(b));
}
