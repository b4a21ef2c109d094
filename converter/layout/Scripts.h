// Superscripts and subscripts of a line: characters smaller than the line's text whose baseline
// lies clearly above or below the line's.
#pragma once

#include <vector>

#include "converter/layout/PageLayout.h"

// The place of each of the line's characters against the line.
std::vector<Script> ScriptsOf(const SourceLine& line, const std::vector<TextStyle>& styles);

// Office programs draw a raised or lowered run at about two thirds of the size it is given: a
// run's size divided by this comes out at the size the page shows.
constexpr double kScriptShrink = 2.0 / 3;
