#include "dynamics/fast/count_ladder.h"

#include <algorithm>

#include "base/sorted_search.h"

namespace varokin::fast {

namespace {

// Where s stands among the members.
size_t Find(const std::vector<int32_t>& members, int32_t s) {
  return GuessedFirstNotBelow(std::span<const int32_t>(members), s, [](int32_t m) { return m; });
}

}  // namespace

void CountLadder::Build(std::span<const CellEntry> entries) {
  rungs_.clear();
  heads_.clear();
  unlisted_ = false;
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
    rung.listed = rungs_.size() >= kListedFrom;
    rung.larger.AssignOnes(climbing.size());
    std::vector<CellEntry> above;
    for (size_t k = 0; k < climbing.size(); ++k) {
      if (climbing[k].count == count) {
        rung.larger.Clear(k);
        if (rung.listed) rung.members.push_back(climbing[k].species);
      } else {
        above.push_back(climbing[k]);
      }
    }
    rungs_.push_back(std::move(rung));
    heads_.push_back(Head{count, 0});
    CountMembers(rungs_.size() - 1);
    climbing.swap(above);
  }
}

size_t CountLadder::RungOf(int32_t count) const {
  return FirstNotBelow(std::span<const Head>(heads_), count, [](const Head& head) { return head.count; });
}

void CountLadder::InsertRung(size_t at, int32_t count, DynamicBits larger, int32_t species) {
  Rung rung;
  rung.count = count;
  rung.larger = std::move(larger);
  if (at >= kListedFrom) {
    rung.listed = true;
    rung.members.push_back(species);
  } else if (rungs_.size() >= kListedFrom) {
    unlisted_ = true;  // the last rung that keeps no list moves up
  }
  heads_.insert(heads_.begin() + static_cast<std::ptrdiff_t>(at), Head{count, 1});
  rungs_.insert(rungs_.begin() + static_cast<std::ptrdiff_t>(at), std::move(rung));
}

void CountLadder::EraseRung(size_t at) {
  heads_.erase(heads_.begin() + static_cast<std::ptrdiff_t>(at));
  rungs_.erase(rungs_.begin() + static_cast<std::ptrdiff_t>(at));
  if (at < kListedFrom && rungs_.size() >= kListedFrom) {
    Rung& down = rungs_[kListedFrom - 1];
    down.listed = false;
    down.members.clear();
  }
}

void CountLadder::Settle(std::span<const CellEntry> entries) {
  if (!unlisted_) return;
  for (size_t at = kListedFrom; at < rungs_.size(); ++at) {
    Rung& rung = rungs_[at];
    if (rung.listed) continue;
    rung.members.clear();
    for (const CellEntry& entry : entries) {
      if (entry.count == rung.count) rung.members.push_back(entry.species);
    }
    rung.listed = true;
  }
  unlisted_ = false;
}

size_t CountLadder::PlaceOf(size_t at, int32_t s, size_t position) {
  Rung& rung = rungs_[at];
  if (!rung.listed) {
    // The lowest rung holds every species present, in the cell's order; each
    // rung's ones are the next rung's species, in the same order.
    size_t place = position;
    for (size_t k = 0; k < at; ++k) place = rungs_[k].larger.OnesBefore(place);
    return place;
  }
  const size_t member = Find(rung.members, s);
  rung.members.erase(rung.members.begin() + static_cast<std::ptrdiff_t>(member));
  return rung.larger.SelectZero(member);
}

void CountLadder::Join(size_t at, int32_t s, size_t place) {
  Rung& rung = rungs_[at];
  if (rung.listed) {
    rung.members.insert(rung.members.begin() + static_cast<std::ptrdiff_t>(rung.larger.ZerosBefore(place)), s);
  }
  CountMembers(at);
}

void CountLadder::Increment(int32_t s, int32_t before, size_t position) {
  if (before == 0) {
    if (!heads_.empty() && heads_.front().count == 1) {
      rungs_.front().larger.Insert(position, false);
      Join(0, s, position);
      return;
    }
    DynamicBits larger;
    larger.AssignOnes(rungs_.empty() ? 1 : rungs_.front().larger.Size() + 1);
    larger.Clear(position);
    InsertRung(0, 1, std::move(larger), s);
    return;
  }
  const size_t at = RungOf(before);
  const size_t place = PlaceOf(at, s, position);
  Rung& rung = rungs_[at];
  rung.larger.Set(place);
  CountMembers(at);
  // Its place among the species of the next count up.
  const size_t above = rung.larger.OnesBefore(place);
  if (at + 1 < heads_.size() && heads_[at + 1].count == before + 1) {
    rungs_[at + 1].larger.Insert(above, false);
    Join(at + 1, s, above);
  } else {
    DynamicBits larger;
    larger.AssignOnes(rung.larger.Ones());
    larger.Clear(above);
    InsertRung(at + 1, before + 1, std::move(larger), s);
  }
  if (heads_[at].members == 0) EraseRung(at);
}

void CountLadder::Decrement(int32_t s, int32_t before, size_t position) {
  size_t at = RungOf(before);
  const size_t place = PlaceOf(at, s, position);
  Rung& rung = rungs_[at];
  const size_t species = rung.larger.Size();  // of this count or more, s included
  rung.larger.Erase(place);
  CountMembers(at);
  if (before > 1) {
    if (at > 0 && heads_[at - 1].count == before - 1) {
      Rung& below = rungs_[at - 1];
      const size_t there = below.larger.SelectOne(place);
      below.larger.Clear(there);
      Join(at - 1, s, there);
    } else {
      DynamicBits larger;
      larger.AssignOnes(species);
      larger.Clear(place);
      InsertRung(at, before - 1, std::move(larger), s);
      ++at;
    }
  }
  if (heads_[at].members == 0) EraseRung(at);
}

CountLadder::Pick CountLadder::Locate(int64_t threshold, int32_t offset) const {
  int64_t individuals = 0;
  int64_t rows = 0;
  for (size_t at = heads_.size(); at-- > 0;) {
    const Head head = heads_[at];
    const int64_t count = int64_t{head.count} + offset;
    const int64_t here = count * head.members;
    if (threshold < individuals + here) {
      const int64_t place = (threshold - individuals) / count;
      const Resolved resolved = Resolve(at, static_cast<size_t>(place));
      return Pick{static_cast<int32_t>(rows + place + 1), resolved.species, resolved.position};
    }
    individuals += here;
    rows += head.members;
  }
  return Pick{};
}

CountLadder::Pick CountLadder::First() const {
  const Resolved resolved = Resolve(rungs_.size() - 1, 0);
  return Pick{1, resolved.species, resolved.position};
}

CountLadder::Resolved CountLadder::Resolve(size_t at, size_t place) const {
  const Rung& rung = rungs_[at];
  const DynamicBits& bits = rung.larger;
  size_t position = 0;
  if (heads_[at].members == 1) {
    if (rung.listed) return Resolved{rung.members.front()};
    position = bits.SelectZero(0);
  } else {
    // Tape cell t is the bit t places after the first zero, the first join
    // (the larger counts before it are no part of the tape). Cell R + place
    // is the bit Ones() + place: every one before the first join is a bit
    // before the tape.
    position = bits.Ones() + place;
    while (bits.Test(position)) {
      // A turn: the cell numbered by the turns before it. Within the run of
      // turns since the last join every step goes back by the same number
      // of joins, so the run is crossed at once.
      const size_t joins = bits.ZerosBefore(position);
      const size_t runStart = bits.ZeroBefore(position) + 1;
      const size_t steps = (position - runStart) / joins + 1;
      position -= steps * joins;
    }
    if (rung.listed) return Resolved{rung.members[bits.ZerosBefore(position)]};
  }
  // Down the rungs below to the lowest, in the cell's order.
  for (size_t k = at; k-- > 0;) position = rungs_[k].larger.SelectOne(position);
  return Resolved{0, position};
}

}  // namespace varokin::fast
