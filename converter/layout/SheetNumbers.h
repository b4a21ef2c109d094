// Cell texts that are numbers: "1,234.50" is written as 1234.5 shown with a thousands
// separator and two decimals, "12%" as 0.12 shown as a percentage. Texts that only look like
// numbers stay text: a leading zero ("007"), and long digit strings such as phone and ID
// numbers, which a spreadsheet would round or show in exponent form.
#pragma once

#include <optional>
#include <string>

struct CellNumber {
  double value = 0;
  std::string format;  // a spreadsheet number format, "#,##0.00"; empty for the general one
};

// Nothing when the text (UTF-8, spaces around it ignored) is to stay text.
std::optional<CellNumber> ReadCellNumber(const std::string& text);
