// The journal of a run's result folder, read as the run reads it.
#pragma once

#include <optional>
#include <string>

#include "run/journal/run_journal.h"

namespace varokin::testing {

// The journal in folder; nothing (and a failure of the test, naming the
// problem) when it is missing or unusable.
std::optional<RunJournal> JournalIn(const std::string& folder);

}  // namespace varokin::testing
