// The sampling designs: the layout of the sample units in the sampled window
// and the second draw of the window after placement.
#pragma once

#include "base/random_stream.h"
#include "base/run_settings.h"
#include "base/sample_layout.h"

namespace varokin {

// Draws the window offset and lays out the single-cell units of "all",
// "dep" and "lin"; "seq", "ind" and "oct" store no cells, their units follow
// from the window.
void LayOutSampleUnits(const RunSettings& p, RandomStream& random, SampleLayout& layout);

// The window drawn again once the community is placed; the octave totals
// start from zero.
void RedrawWindowOffset(const RunSettings& p, RandomStream& random, SampleLayout& layout);

}  // namespace varokin
