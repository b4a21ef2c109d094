// Tables drawn with ruling lines: thin horizontal and vertical strokes (or thin filled
// rectangles) that meet form a grid, and the grid's lines give the table's rows and columns.
#pragma once

#include <vector>

#include "converter/layout/PageContent.h"

struct RuledGrid {
  std::vector<double> xs;  // column edges, left to right
  std::vector<double> ys;  // row edges, top to bottom
  Box box() const { return Box{xs.front(), ys.front(), xs.back(), ys.back()}; }
  // The cell holding a point, as (row, column); -1 when outside.
  int RowAt(double y) const;
  int ColumnAt(double x) const;
};

// True when one of the rules is a line along x = `at` (vertical) or y = `at` (horizontal) that
// passes the point `across` on the other axis: whether two neighbouring cells are divided.
bool RuleCrosses(const std::vector<Box>& rules, bool vertical, double at, double across);

// The grids of at least two cells that the rules form, top to bottom.
std::vector<RuledGrid> FindRuledGrids(const std::vector<Box>& rules);
