// Result files (written, replaced at opening) and input files (read line by
// line). A result file that cannot be written reports its stem so the
// program can name it in its message; one may also be written to any output
// stream, so that tests compare the exact text a writer wrote.
#pragma once

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "io/descriptor_stream.h"
#include "io/failure.h"

namespace varokin {

// Thrown when a line cannot be written to a result file. The message names
// the file by its stem ("Error while writing to file Cells.txt"); the
// console program then ends without the elapsed-time line.
class WriteFailure : public Failure {
 public:
  WriteFailure(const std::string& fileStem, int errorNumber)
      : Failure({{"Error while writing to file " + fileStem + ".txt", true}}, Ending::withoutElapsedTime),
        stem(fileStem),
        error(errorNumber) {}
  std::string stem;
  int error;  // errno when the write failed (0: not known)
};

class ResultFile {
 public:
  // The folder the file opens in, reached by its name as given, with no
  // symbolic link followed at the file's own name (a scripted run's result
  // folder). Empty (the default): the working directory, where the file's
  // name is opened as the console program opens it.
  void SetDirectory(std::string directory) { directory_ = std::move(directory); }
  // Creates the file or empties an existing one (or, once KeepContents is
  // set, opens the existing file to add to its end). False, with errno set,
  // when it cannot be opened.
  bool Open(const std::string& name, std::string_view stem);
  // Writes to out instead of a file, under the stem given; out must outlive
  // the writing (until Close or the next Open).
  void OpenOn(std::ostream& out, std::string_view stem);
  // A run that goes on where it stopped: the files already hold the complete
  // sets, and Open adds to them instead of emptying them.
  void KeepContents(bool keep) { keepContents_ = keep; }
  // While held back, lines are not written: a set run again only to bring
  // the random stream to where the run stopped leaves the file as it is.
  void HoldBack(bool hold) { heldBack_ = hold; }
  bool IsOpen() const { return out_ != nullptr || stream_.IsOpen(); }
  // A line written as it stands.
  void Line(std::string_view text);
  // A free-format line: one leading blank, then the text.
  void FreeLine(std::string_view text);
  // Lines written elsewhere (by a task of the run in a file of its own),
  // appended as they stand.
  void Lines(std::string_view text);
  // Writes out what the file holds so far; a file whose write has already
  // failed is not tried (nor reported) again.
  void Flush();
  void Close();
  const std::string& Stem() const { return stem_; }

 private:
  void Check();
  std::ostream& Out() { return out_ != nullptr ? *out_ : stream_; }
  DescriptorStream stream_;
  std::ostream* out_ = nullptr;  // the stream written to instead of the file
  std::string stem_;
  std::string directory_;
  bool failed_ = false;  // a write failed and was reported
  bool keepContents_ = false;
  bool heldBack_ = false;
};

// Characters kept of a line of an input file: the longest use of a line is
// the 512-character line buffer. The rest of a longer line is skipped, so a
// file without line ends (or a huge one) never fills the memory.
constexpr size_t kInputLineKept = 512;

class InputFile {
 public:
  // Opens a regular file for reading; false for anything else (a missing
  // file, a directory, a device, a pipe) and when it cannot be opened.
  bool Open(const std::string& name);
  bool IsOpen() const { return stream_.is_open(); }
  // The next line without its line end, cut to its first kInputLineKept
  // characters (a carriage return before the line end and a UTF-8
  // byte-order mark at the start of the file are dropped first). False at
  // the end of the file or on a read error.
  bool ReadLine(std::string& line);
  void Rewind();
  void Close();
  // The lines read since the file was opened or rewound: the number (from
  // 1) of the line read last.
  int64_t LinesRead() const { return linesRead_; }

 private:
  std::ifstream stream_;
  bool atStart_ = true;
  int64_t linesRead_ = 0;
};

}  // namespace varokin
