// The parameter dialogue is not built yet: it asks nothing and leaves the
// settings as they are.
#include "control/dialogue.h"

namespace varokin {

void ParameterDialogue(RunState&) {}

}  // namespace varokin
