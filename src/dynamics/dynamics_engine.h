// The part of the dynamics that draws individuals from cells: the turns of
// the cells and the speciation step. The run's flow (prologue, cycles,
// studies, reports) works through this interface, so an engine that computes
// the same draws faster can stand in for the reference engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "io/stop_request.h"

namespace varokin {

class DynamicsEngine {
 public:
  virtual ~DynamicsEngine() = default;
  // A cycle's pass over the cells: the turns of all cells of an areal x areal
  // grid, x in the outer loop. A stop asked for ends it between two rows.
  virtual void PassOverCells(int32_t areal) {
    for (int32_t X = 1; X <= areal; ++X) {
      ThrowIfStopRequested();
      for (int32_t Y = 1; Y <= areal; ++Y) CellTurn(X, Y);
    }
  }
  // Births, deaths, emigrations and immigrations of cell (X, Y). Throws
  // EventLimitReached when a cycle counter passes the event limit.
  virtual void CellTurn(int32_t X, int32_t Y) = 0;
  // The speciation step after a cycle's pass over the cells. False when an
  // event found the species table full: the dynamics then end.
  virtual bool Speciation() = 0;
  // The first invariant of what the engine keeps from draw to draw that does
  // not hold against the cell grid, described; nothing when all hold.
  virtual std::optional<std::string> BrokenInvariant() const { return std::nullopt; }
};

}  // namespace varokin
