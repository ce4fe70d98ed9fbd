// The process around the converter on a POSIX host: standard descriptors that are always
// there, a console that may go away, the temporary files a signal must not leave behind, and
// the cores it may run on.
#pragma once

namespace pentrace {

// Call first in main(). Opens any of descriptors 0, 1 and 2 that is closed on /dev/null,
// so that no file of the program takes its place (a closed standard input reads as ended);
// ignores SIGPIPE, so a console reader that goes away costs only the console text; and
// removes the registered temporary files on SIGINT, SIGTERM and SIGHUP before the program
// ends by the same signal (status 128 + its number). Signals the parent ignores stay ignored.
void prepareProcess();

// Hold off the caught signals and let them come again (for the calling thread), so that a
// file is registered before a signal can find it unregistered.
void holdCaughtSignals();
void releaseCaughtSignals();

// Registers a file that a caught signal removes; returns its slot, or -1 when none is free
// or the path is too long (the file is then left behind like after a kill).
int registerTemporaryFile(const char* path);
// The file of slot is no longer the program's to remove (renamed or removed already).
void forgetTemporaryFile(int slot);

// The cores this process may run on (a CPU affinity mask, as taskset or a container's
// cpuset sets it, counts), 1 at least; where the host does not tell, those it has.
unsigned usableCores();
// Threads to start beside the calling one, one on each other usable core: most at the most.
inline unsigned workersBeside(unsigned most) {
  const unsigned others = usableCores() - 1;
  return others < most ? others : most;
}

}  // namespace pentrace
