/*
 * Unwraps the two layers of ReadJournal's result: a failed check means unusable, an empty optional
 * means missing. Either one fails the test without stopping it.
 */
#include "support/journal_in.h"

#include <gtest/gtest.h>

namespace varokin::testing {

std::optional<RunJournal> JournalIn(const std::string& folder) {
  Checked<std::optional<RunJournal>> journal = ReadJournal(folder);
  if (!journal) {
    ADD_FAILURE() << "the journal in " << folder << " is unusable: " << journal.Problem().Message();
    return std::nullopt;
  }
  if (!*journal) ADD_FAILURE() << folder << " holds no journal";
  return *journal;
}

}  // namespace varokin::testing
