// The caret's part in the text area's start and reset.
#pragma once

namespace plat::text {

// The caret hides while its window paints or scrolls: hooks into the paint and scroll code.
void InitCaret();
// No caret (on this thread), as in a new process.
void ResetCaret();

}  // namespace plat::text
