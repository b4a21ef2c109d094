#include "converter/layout/Scripts.h"

#include <algorithm>
#include <map>

namespace {

// Smaller than this share of the line's size, and raised or lowered by more than these shares
// of it: a footnote mark on 10-point text is about 7 points and 3 points up, a chemical index
// about 7 points and 1.5 points down. Italic or bold text of the line's size never is one.
constexpr double kSmaller = 0.85, kRaised = 0.2, kLowered = 0.1;

double SizeOf(const SourceChar& c, const std::vector<TextStyle>& styles) {
  return c.style >= 0 && static_cast<size_t>(c.style) < styles.size()
             ? styles[static_cast<size_t>(c.style)].size
             : 0;
}

}  // namespace

std::vector<Script> ScriptsOf(const SourceLine& line, const std::vector<TextStyle>& styles) {
  std::vector<Script> scripts(line.chars.size(), Script::kNormal);
  // The line's size is the one most of its letters have; its baseline theirs, the median.
  std::map<double, int> counts;
  for (const SourceChar& c : line.chars)
    if (c.code != ' ') ++counts[SizeOf(c, styles)];
  if (counts.size() < 2) return scripts;
  const double size =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  std::vector<double> baselines;
  for (const SourceChar& c : line.chars)
    if (c.code != ' ' && SizeOf(c, styles) == size) baselines.push_back(c.baseline);
  std::nth_element(baselines.begin(), baselines.begin() + baselines.size() / 2, baselines.end());
  const double baseline = baselines[baselines.size() / 2];
  for (size_t n = 0; n < line.chars.size(); ++n) {
    const SourceChar& c = line.chars[n];
    if (!(SizeOf(c, styles) < kSmaller * size)) continue;
    const double rise = baseline - c.baseline;  // y grows downwards
    if (rise > kRaised * size) scripts[n] = Script::kSuper;
    if (rise < -kLowered * size) scripts[n] = Script::kSub;
  }
  // A space between two raised characters is raised with them: "1, 2" stays one run.
  for (size_t n = 1; n + 1 < scripts.size(); ++n)
    if (line.chars[n].code == ' ' && scripts[n - 1] == scripts[n + 1]) scripts[n] = scripts[n - 1];
  return scripts;
}
