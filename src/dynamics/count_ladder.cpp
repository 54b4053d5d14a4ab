#include "dynamics/count_ladder.h"

#include <algorithm>

#include "base/sorted_search.h"

namespace varokin {

namespace {

// Where s stands among the members.
size_t Find(const std::vector<int32_t>& members, int32_t s) {
  return GuessedFirstNotBelow(std::span<const int32_t>(members), s, [](int32_t m) { return m; });
}

}  // namespace

void CountLadder::Build(std::span<const CellEntry> entries) {
  rungs_.clear();
  heads_.clear();
  std::vector<int32_t> counts;
  counts.reserve(entries.size());
  for (const CellEntry& entry : entries) counts.push_back(entry.count);
  std::sort(counts.begin(), counts.end());
  counts.erase(std::unique(counts.begin(), counts.end()), counts.end());

  // The species of the current count or more, in species order.
  std::vector<CellEntry> climbing(entries.begin(), entries.end());
  for (const int32_t count : counts) {
    Rung rung;
    rung.count = count;
    rung.larger.AssignOnes(climbing.size());
    std::vector<CellEntry> above;
    for (size_t k = 0; k < climbing.size(); ++k) {
      if (climbing[k].count == count) {
        rung.larger.Clear(k);
        rung.members.push_back(climbing[k].species);
      } else {
        above.push_back(climbing[k]);
      }
    }
    InsertRung(rungs_.size(), std::move(rung));
    climbing.swap(above);
  }
}

size_t CountLadder::RungOf(int32_t count) const {
  return FirstNotBelow(std::span<const Head>(heads_), count, [](const Head& head) { return head.count; });
}

void CountLadder::InsertRung(size_t at, Rung rung) {
  heads_.insert(heads_.begin() + static_cast<std::ptrdiff_t>(at),
                Head{rung.count, static_cast<int32_t>(rung.members.size())});
  rungs_.insert(rungs_.begin() + static_cast<std::ptrdiff_t>(at), std::move(rung));
}

void CountLadder::EraseRung(size_t at) {
  heads_.erase(heads_.begin() + static_cast<std::ptrdiff_t>(at));
  rungs_.erase(rungs_.begin() + static_cast<std::ptrdiff_t>(at));
}

size_t CountLadder::PlaceOf(size_t at, int32_t s, size_t position) {
  Rung& rung = rungs_[at];
  // On the lowest rung, which holds every species present, the place is the
  // species' position in the cell's list.
  size_t place = position;
  size_t member = 0;
  if (at == 0) {
    member = rung.larger.ZerosBefore(place);
  } else {
    member = Find(rung.members, s);
    place = rung.larger.SelectZero(member);
  }
  rung.members.erase(rung.members.begin() + static_cast<std::ptrdiff_t>(member));
  CountMembers(at);
  return place;
}

void CountLadder::Join(size_t at, int32_t s, size_t place) {
  Rung& rung = rungs_[at];
  rung.members.insert(rung.members.begin() + static_cast<std::ptrdiff_t>(rung.larger.ZerosBefore(place)), s);
  CountMembers(at);
}

void CountLadder::Increment(int32_t s, int32_t before, size_t position) {
  if (before == 0) {
    if (!heads_.empty() && heads_.front().count == 1) {
      rungs_.front().larger.Insert(position, false);
      Join(0, s, position);
      return;
    }
    Rung fresh;
    fresh.count = 1;
    fresh.larger.AssignOnes(rungs_.empty() ? 1 : rungs_.front().larger.Size() + 1);
    fresh.larger.Clear(position);
    fresh.members.push_back(s);
    InsertRung(0, std::move(fresh));
    return;
  }
  const size_t at = RungOf(before);
  const size_t place = PlaceOf(at, s, position);
  Rung& rung = rungs_[at];
  rung.larger.Set(place);
  // Its place among the species of the next count up.
  const size_t above = rung.larger.OnesBefore(place);
  if (at + 1 < heads_.size() && heads_[at + 1].count == before + 1) {
    rungs_[at + 1].larger.Insert(above, false);
    Join(at + 1, s, above);
  } else {
    Rung fresh;
    fresh.count = before + 1;
    fresh.larger.AssignOnes(rung.larger.Ones());
    fresh.larger.Clear(above);
    fresh.members.push_back(s);
    InsertRung(at + 1, std::move(fresh));
  }
  if (heads_[at].members == 0) EraseRung(at);
}

void CountLadder::Decrement(int32_t s, int32_t before, size_t position) {
  size_t at = RungOf(before);
  const size_t place = PlaceOf(at, s, position);
  Rung& rung = rungs_[at];
  const size_t species = rung.larger.Size();  // of this count or more, s included
  rung.larger.Erase(place);
  if (before > 1) {
    if (at > 0 && heads_[at - 1].count == before - 1) {
      Rung& below = rungs_[at - 1];
      const size_t there = below.larger.SelectOne(place);
      below.larger.Clear(there);
      Join(at - 1, s, there);
    } else {
      Rung fresh;
      fresh.count = before - 1;
      fresh.larger.AssignOnes(species);
      fresh.larger.Clear(place);
      fresh.members.push_back(s);
      InsertRung(at, std::move(fresh));
      ++at;
    }
  }
  if (heads_[at].members == 0) EraseRung(at);
}

CountLadder::Pick CountLadder::Locate(int64_t threshold) const {
  int64_t individuals = 0;
  int64_t rows = 0;
  for (size_t at = heads_.size(); at-- > 0;) {
    const Head head = heads_[at];
    const int64_t here = int64_t{head.count} * head.members;
    if (threshold < individuals + here) {
      const int64_t place = (threshold - individuals) / head.count;
      const Resolved resolved = Resolve(rungs_[at], static_cast<size_t>(place));
      // The lowest rung holds every species present, in the cell's order.
      return Pick{static_cast<int32_t>(rows + place + 1), resolved.species, at == 0 ? resolved.position : kUnknown};
    }
    individuals += here;
    rows += head.members;
  }
  return Pick{};
}

int32_t CountLadder::FirstSpecies() const { return Resolve(rungs_.back(), 0).species; }

CountLadder::Resolved CountLadder::Resolve(const Rung& rung, size_t place) const {
  if (rung.members.size() == 1) return Resolved{rung.members.front(), rung.larger.SelectZero(0)};
  const DynamicBits& bits = rung.larger;
  // Tape cell t is the bit t places after the first zero, the first join
  // (the larger counts before it are no part of the tape). Cell R + place
  // is the bit Ones() + place: every one before the first join is a bit
  // before the tape.
  size_t position = bits.Ones() + place;
  while (bits.Test(position)) {
    // A turn: the cell numbered by the turns before it. Within the run of
    // turns since the last join every step goes back by the same number of
    // joins, so the run is crossed at once.
    const size_t joins = bits.ZerosBefore(position);
    const size_t runStart = bits.ZeroBefore(position) + 1;
    const size_t steps = (position - runStart) / joins + 1;
    position -= steps * joins;
  }
  return Resolved{rung.members[bits.ZerosBefore(position)], position};
}

}  // namespace varokin
