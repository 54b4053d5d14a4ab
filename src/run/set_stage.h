// What a set of a scripted run is doing: each stage it reaches names what
// it does next, so that a set that stops without a message of its own is
// reported by what it was doing ("stopped without a message while placing
// the individuals").
#pragma once

#include <string>
#include <utility>

namespace varokin {

class SetStage {
 public:
  // The set has reached a new stage; doing describes what it does now
  // ("placing its individuals").
  void Reached(std::string doing) { doing_ = std::move(doing); }
  const std::string& Doing() const { return doing_; }

 private:
  std::string doing_ = "starting";
};

}  // namespace varokin
