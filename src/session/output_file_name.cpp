/*
 * Builds result file names of limited length from a stem and an ending, and explains what is wrong
 * with an ending that cannot be used. The longest ending allowed is worked out from the same
 * limit, suffix and stems that the names are built with, so an ending that passes EndingProblem
 * leaves room for the whole suffix after every listed stem.
 */
#include "session/output_file_name.h"

#include <algorithm>

#include "io/shown_text.h"
#include "io/text_field.h"
#include "results/result_files.h"

namespace varokin {

namespace {

constexpr size_t kNameLength = 50;
constexpr std::string_view kSuffix = ".txt";

constexpr size_t LongestStem() {
  size_t longest = 0;
  for (const ResultFileKind& kind : kResultFileKinds) longest = std::max(longest, std::string_view(kind.stem).size());
  return longest;
}

// The byte at which text stops being UTF-8 (a byte that begins no
// character, a character cut short, an overlong form, a surrogate or a
// value beyond U+10FFFF), or text.size().
size_t EndOfUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    uint32_t value = lead;
    // The lead byte gives the length and the top bits, and each further byte adds six bits: 0xE2
    // 0x82 0xAC goes from 2 to 2 * 64 + 2 = 130 to 130 * 64 + 44 = 8364, which is U+20AC.
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      value = lead & 0x07u;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      value = lead & 0x0Fu;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      value = lead & 0x1Fu;
    } else if (lead >= 0x80) {
      return i;
    }
    if (i + length > text.size()) return i;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return i;
      value = (value << 6) | (next & 0x3Fu);
    }
    // Two-byte forms need no overlong test, as the leads 0xC0 and 0xC1 that would begin one are
    // already turned away above.
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return i;
    i += length;
  }
  return i;
}

}  // namespace

// The longest stem decides for all files: if it had 12 bytes, 50 - 4 - 12 = 34 would be left for
// the ending.
const size_t kLongestEnding = kNameLength - kSuffix.size() - LongestStem();

std::string OutputFileName(std::string_view stem, std::string_view ending) {
  std::string name = std::string(stem) + std::string(ending);
  // The cut comes before the trimming, so blanks that end up last because of it go too.
  if (name.size() > kNameLength) name.resize(kNameLength);
  name = std::string(TrimmedRight(name));
  // Only the part of the suffix that fits is added: a name of 48 bytes gets ".t", one of 50 gets
  // nothing.
  name += kSuffix.substr(0, kNameLength - name.size());
  return name;
}

bool IsResultFileName(std::string_view name, std::string_view ending) {
  return std::any_of(kResultFileKinds.begin(), kResultFileKinds.end(),
                     [&](const ResultFileKind& kind) { return OutputFileName(kind.stem, ending) == name; });
}

std::optional<std::string> EndingProblem(std::string_view ending) {
  const std::string takes = "an ending is UTF-8 text of at most " + std::to_string(kLongestEnding) +
                            " bytes without '/', line feeds or NUL bytes";
  // Without --ending, the ending is the parameter file's stem.
  const std::string option = "--ending (by default the file stem of PARAMS)";
  if (ending.find('\n') != std::string_view::npos) return option + " holds a line feed: " + takes;
  if (ending.find('\0') != std::string_view::npos) return option + " holds a NUL byte: " + takes;
  // The offset counts from 0 and the message from 1, so a bad first byte is reported as byte 1.
  if (const size_t end = EndOfUtf8(ending); end < ending.size())
    return option + " is not UTF-8 text from byte " + std::to_string(end + 1) + " on: " + takes;
  if (ending.find('/') != std::string_view::npos)
    return "--ending '" + ShownText(ending) + "' may not hold a '/': the result files stay in --out";
  // The length is taken after trimming because OutputFileName trims the name's end as well, so
  // what is trimmed there costs no room.
  if (const size_t length = TrimmedRight(ending).size(); length > kLongestEnding)
    return option + " is " + std::to_string(length) + " bytes long and would cut the result files' names at " +
           std::to_string(kNameLength) + " characters: " + takes;
  return std::nullopt;
}

}  // namespace varokin
