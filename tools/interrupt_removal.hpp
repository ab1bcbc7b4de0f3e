#pragma once
// A temporary file that an interrupted program leaves nowhere: on Ctrl+C (SIGINT), SIGTERM or
// SIGHUP it is removed, and the program then ends by that signal as it would have without
// this, so its parent sees what ended it. A signal the program was started with ignored
// (nohup, a background job) stays ignored.

#include <string>

namespace keilfeld::trace {

// mkostemp over name ("...XXXXXX", completed in place) with the new file's removal armed:
// the signals are held back between the file's creation and the arming, so no moment leaves
// the file behind. The descriptor, or -1 with errno set.
int CreateTemporaryRemovedOnInterrupt(std::string& name);

// The file is gone or renamed: a signal from now on removes nothing.
void DisarmInterruptRemoval();

}  // namespace keilfeld::trace
