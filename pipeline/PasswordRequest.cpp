/*
 * Reads a converter's password request into a record and maps a result key to its resubmission
 * verb and family number.
 */
#include "pipeline/PasswordRequest.h"

#include <vector>

#include "platform/TextHelpers.h"

std::optional<PasswordRecord> ReadPasswordRequest(const std::string& body) {
  const std::vector<std::string> pieces = Split(body, "|");
  if (pieces.size() < 4) return std::nullopt;
  // Piece 1, the result code, is skipped; the password stays empty until the dialog fills it.
  return PasswordRecord{pieces[0], std::string(), pieces[2], pieces[3]};
}

std::optional<ResubmitFamily> ResubmitFamilyOf(const std::string& key) {
  if (key == "okpdfto") return ResubmitFamily{"pdfto", 0};
  if (key == "okoperto") return ResubmitFamily{"operto", 2};
  return std::nullopt;
}
