// The start of every set's construction: the console report of the pool and
// the memory check of the per-set arrays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/run_settings.h"
#include "io/console.h"

namespace varokin {

// "Number of species: ... ; Number of individuals: ..." on the console.
void ReportPool(Console& console, const RunSettings& settings, int64_t totalIndividuals);

// The species rows of the set's arrays: Species + 5000 + maxSa. Before any
// array is allocated, every one is weighed against the machine's memory; a
// set whose arrays would not fit fails with a message naming the array (and
// so does a number of rows beyond 32 bits).
int32_t CheckSetArrays(const RunSettings& p, int64_t totalIndividuals);

// Bytes of the set's arrays as CheckSetArrays weighs them, for parameters
// with the grid of an "rmd" habitat rescaled and the individuals the set
// places: what a set needs before its dynamics.
double SetArraysBytes(const RunParameters& p, int64_t totalIndividuals);

}  // namespace varokin
