// A change of a row's display decided away from the UI thread (a converter's reply, a finished
// merge), as data: the UI thread applies it to the row, if the row still exists by then.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct RowChange {
  std::optional<std::string> pageText;
  std::optional<int> progressValue;
  std::optional<std::string> progressText;
  std::optional<uint32_t> progressTextColour;
  std::optional<std::string> outputPath;
  std::optional<std::string> password;
};
