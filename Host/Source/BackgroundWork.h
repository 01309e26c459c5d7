// Waiting for a pane's background work: its worker threads and the events they queued.
#pragma once

namespace pdehost {

// The number of threads the process runs now (0 when it cannot be read).
int ProcessThreadCount();

// Runs the event loop until no thread beyond `baselineThreads` runs and the main queue is empty,
// or `seconds` have passed; true when the work settled in time.
bool SettleBackgroundWork(int baselineThreads, double seconds);

}  // namespace pdehost
