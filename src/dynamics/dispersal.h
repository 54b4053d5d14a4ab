// The dispersal kernel: the partner cell of a migration event. With Disp 1
// or more every cell is equally likely; below 1 the displacement on each
// axis is Gaussian with DispSD cells as its standard deviation (the side of
// the grid when DispSD is not given), without wrap-around at the edges.
#pragma once

#include <cstdint>
#include <optional>

#include "base/cell_grid.h"
#include "base/random_stream.h"
#include "base/run_settings.h"

namespace varokin {

struct Cell {
  int32_t x = 0;
  int32_t y = 0;
};

// A cell of the grid, every one equally likely: x, then y.
Cell UniformCell(int32_t areal, RandomStream& random);

// Where an emigrant of cell (X, Y) goes: a cell other than (X, Y). Needs a
// grid of more than one cell.
Cell ChooseDestination(const RunSettings& settings, RandomStream& random, int32_t X, int32_t Y);

// Where an immigrant into cell (X, Y) comes from. `trials` counts the
// attempts of one immigration event (the caller sets it to 0 at the start of
// the event and calls again when the cell it got is empty); with the
// Gaussian kernel more than 100 x Areal x Areal attempts give no cell: the
// turn of (X, Y) ends.
std::optional<Cell> ChooseSource(const RunSettings& settings, RandomStream& random, int32_t X, int32_t Y,
                                 int64_t& trials);

// ChooseSource with the same draws and trials, passing over the cells that
// `grid` shows empty (their tally would send the search on) instead of
// returning them. `passed`: the last cell passed over in this call, if any
// (the cell whose tally would have been the last when no cell is given).
std::optional<Cell> ChooseOccupiedSource(const RunSettings& settings, RandomStream& random, int32_t X, int32_t Y,
                                         int64_t& trials, const CellGrid& grid, std::optional<Cell>& passed);

}  // namespace varokin
