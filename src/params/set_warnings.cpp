/*
 * Builds the warning about a set's dispersal values and appends it to the caller's list; the two
 * branches exclude each other, so one call adds at most one line.
 */
#include "params/set_warnings.h"

#include "params/column_text.h"

namespace varokin {

void WarnAboutDispersal(std::vector<std::string>& warnings, const std::string& where, const RunParameters& p) {
  const std::string disp = RealText(p.Disp);
  if (p.Disp > 0.0f && p.Disp < 1.0f) {
    // Completes the bracket opened in the message below; without a DispSD the width named is the
    // grid side.
    const std::string kernel =
        p.DispSD ? "DispSD, " + RealText(*p.DispSD) + " cells), not a kernel that depends on the value"
                 : "the grid side), not a kernel that depends on the value; a parameter table's DispSD column sets "
                   "the kernel's width";
    warnings.push_back(where + ", column Disp: " + disp +
                       " lies strictly between 0 and 1: every such value gives the same dispersal kernel (a Gaussian "
                       "whose standard deviation is " +
                       kernel);
  } else if (p.DispSD && (p.Disp == 0.0f || p.Disp == 1.0f)) {
    // Reached only with a DispSD: Disp 1 with DispSD 2 warns here, Disp 1 alone does not.
    warnings.push_back(where + ", column DispSD: " + RealText(*p.DispSD) + " has no effect with Disp " + disp +
                       (p.Disp == 0.0f ? " (no migration at all)" : " (no dispersal limitation)") +
                       "; only a Disp strictly between 0 and 1 uses the kernel it sets");
  }
}

}  // namespace varokin
