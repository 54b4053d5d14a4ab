// Failures that end a set or the program, carried as values. A Failure holds
// its message, the lines the console program prints for it; the console
// program prints them where it ends (then the rest of its end sequence), a
// scripted run makes them into the one line it reports. Each kind of failure
// that a caller tells apart is a type of its own derived from Failure, with
// the values the caller needs (a file's stem, the system's error number):
// nothing decides what happened by reading a message.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace varokin {

class Console;

// One line of a message as the console prints it.
struct MessageLine {
  std::string text;
  bool free = true;  // a free-format line: one leading blank before the text

  bool operator==(const MessageLine&) const = default;
};

class Failure {
 public:
  // What the console program does after printing the message: the common
  // end sequence (the elapsed-time line, the files closed, the wait for
  // Enter), or the same without the elapsed-time line (after a failed write).
  enum class Ending { withElapsedTime, withoutElapsedTime };

  // A failure the console program ends on without a message.
  Failure() = default;
  // A message of one free-format line.
  explicit Failure(std::string message) : lines_{{std::move(message), true}} {}
  // A message of the lines given: Failure({{"Number of species less than 1",
  // true}, {"Error while reading data:", false}, ...}).
  Failure(std::initializer_list<MessageLine> lines, Ending ending = Ending::withElapsedTime)
      : lines_(lines), ending_(ending) {}

  const std::vector<MessageLine>& Lines() const { return lines_; }
  Ending EndsWith() const { return ending_; }
  // The texts of the lines, one per line (no line end after the last).
  std::string Message() const;

 private:
  std::vector<MessageLine> lines_;
  Ending ending_ = Ending::withElapsedTime;
};

// Prints the failure's message on the console, line by line.
void PrintMessage(Console& console, const Failure& failure);

// A file the program reads or writes around its sets (a parameter file, a
// run's journal, a part folder) does not hold or take what it must: one
// line that names the file and what is wrong.
class FileProblem : public Failure {
 public:
  explicit FileProblem(std::string message) : Failure(std::move(message)) {}
};

// A value read or made from files, or the problem that kept it from being
// made.
template <typename T>
class Checked {
 public:
  // Not explicit: a function returns its value, or the problem, as it stands.
  Checked(T value) : held_(std::move(value)) {}
  Checked(FileProblem problem) : held_(std::move(problem)) {}

  bool Ok() const { return std::holds_alternative<T>(held_); }
  explicit operator bool() const { return Ok(); }
  T& operator*() { return std::get<T>(held_); }
  const T& operator*() const { return std::get<T>(held_); }
  T* operator->() { return &std::get<T>(held_); }
  const T* operator->() const { return &std::get<T>(held_); }
  const FileProblem& Problem() const { return std::get<FileProblem>(held_); }

 private:
  std::variant<T, FileProblem> held_;
};

}  // namespace varokin
