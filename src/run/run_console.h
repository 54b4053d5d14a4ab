// The console of a scripted run: it asks nothing (a question ends the set,
// ConsoleClosed) and shows nothing, since the messages of failures come with
// the failures and the run reports its sets on standard error itself.
#pragma once

#include <istream>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "io/console.h"

namespace varokin {

class RunConsole {
 public:
  RunConsole() : out_(&nowhere_), console_(noAnswers_, out_) {}
  RunConsole(const RunConsole&) = delete;
  RunConsole& operator=(const RunConsole&) = delete;

  Console& Get() { return console_; }

 private:
  // Takes every character and keeps none.
  class Nowhere final : public std::streambuf {
   protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  };

  Nowhere nowhere_;
  std::istringstream noAnswers_;
  std::ostream out_;
  Console console_;
};

}  // namespace varokin
