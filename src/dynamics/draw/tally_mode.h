// How a tally reorders the list of a cell after rebuilding it in species
// order.
#pragma once

namespace varokin {

enum class TallyMode {
  full,        // exchange sort into descending counts
  afterBirth,  // one upward pass from the row picked last
  afterDeath,  // one downward pass from the row picked last
};

}  // namespace varokin
