// The texts the converter receives: page-count queries in its mailbox and conversion commands on
// its command line. A text is a route character and a body between "<" and ">" whose fields are
// separated by "|". Nothing is escaped, so paths are cut out by the length the sender gives and
// every search steps over two-byte characters (whose trail byte may be "|").
#pragma once

#include <optional>
#include <string>

// "0<ppdfto|tag|length|path>" (or "ptopdf", "poperto").
struct PageQuery {
  std::string verb;
  std::string path;
};

// "1<verb|index|length|input*output folder|range|password|option>".
struct JobCommand {
  std::string verb;          // "pdfto", "topdf" or "operto"
  std::string input;         // a file, or for a multi-file job the list file
  std::string outputFolder;  // empty for the default: the input's folder
  std::string range;         // "first-last", "0-0" for all pages
  std::string password;      // for a multi-file job the digest of the list file
  std::string option;        // the format, kind or operation
};

// The body between the first "<" and the last ">"; nothing when there is none.
std::optional<std::string> BodyOf(const std::string& text);

std::optional<PageQuery> ParsePageQuery(const std::string& text);
std::optional<JobCommand> ParseJobCommand(const std::string& text);
// The verb of a command that may not parse as a whole, so that even a broken command gets its
// failure answered; empty when the verb is not one the program knows.
std::string CommandVerb(const std::string& text);

// Reply keys of a command verb: "pdfto" gives "ppdfto", "pgpdfto" and "okpdfto". Empty texts
// for a verb the program does not know.
struct ReplyKeys {
  std::string pageCount;
  std::string progress;
  std::string result;
};
ReplyKeys ReplyKeysFor(const std::string& verb);
