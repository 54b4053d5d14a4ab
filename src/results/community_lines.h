// The community heading and line of the Distribution file (the assemblage)
// and the total-sample heading and line of the Sample file.
#pragma once

#include <string>

#include "base/run_settings.h"
#include "sampling/community_stats.h"

namespace varokin {

std::string AssemblageHeading();                                                            // 131 characters
std::string AssemblageLine(const CommunityMeasures& assemblage);                            // 131 characters
std::string TotalSampleHeading();                                                           // 139 characters
std::string TotalSampleLine(const CommunityMeasures& sample, const RunSettings& settings);  // 139

}  // namespace varokin
