#include "toolkit/core/DpiScale.h"

int ImageFactorTenthsFor(int dpi) {
  static const int kFactors[] = {10, 15, 20};
  for (int f : kFactors) {
    if (dpi * 10 <= kBaseDpi * f) return f;
  }
  return kFactors[2];
}

std::string ImageFileAtFactor(const std::string& file, int tenths) {
  if (tenths == 10) return file;
  const std::string suffix = tenths % 10 ? "@" + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "x"
                                         : "@" + std::to_string(tenths / 10) + "x";
  // The suffix goes before the extension of the file's own name, not of a folder with a dot.
  const size_t slash = file.find_last_of("/\\");
  const size_t dot = file.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + suffix;
  return file.substr(0, dot) + suffix + file.substr(dot);
}
