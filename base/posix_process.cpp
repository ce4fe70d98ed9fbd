#include "base/posix_process.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <thread>

namespace pentrace {

namespace {

// A fit run holds two scripts for a moment; the rest is room to spare. The paths are kept
// in static storage, so the signal handler touches nothing but these bytes and unlink.
constexpr int kSlots = 4;
char temporaryPath[kSlots][PATH_MAX];
volatile sig_atomic_t slotInUse[kSlots];

constexpr int kCaughtSignals[] = {SIGINT, SIGTERM, SIGHUP};
sigset_t signalsBeforeHold;

sigset_t caughtSignals() {
  sigset_t caught;
  sigemptyset(&caught);
  for (int signal : kCaughtSignals) sigaddset(&caught, signal);
  return caught;
}

[[noreturn]] void removeTemporaryFilesAndDie(int signal) {
  int savedErrno = errno;
  for (int i = 0; i < kSlots; ++i)
    if (slotInUse[i]) ::unlink(temporaryPath[i]);
  // End by the same signal, as if it had not been caught: the parent sees what happened.
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  errno = savedErrno;
  ::_exit(128 + signal);
}

void openOnNullDevice(int fd) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return;
  int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  if (opened < 0 || opened == fd) return;
  // Lower descriptors are open already, so the new one is fd; this is for safety only.
  ::dup2(opened, fd);
  ::close(opened);
}

}  // namespace

void prepareProcess() {
  for (int fd = 0; fd <= 2; ++fd) openOnNullDevice(fd);
  ::signal(SIGPIPE, SIG_IGN);
  for (int signal : kCaughtSignals) {
    struct sigaction previous = {};
    if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction cleanup = {};
    cleanup.sa_handler = removeTemporaryFilesAndDie;
    cleanup.sa_mask = caughtSignals();  // one cleanup at a time, whichever signal comes first
    ::sigaction(signal, &cleanup, nullptr);
  }
}

void holdCaughtSignals() {
  sigset_t caught = caughtSignals();
  ::pthread_sigmask(SIG_BLOCK, &caught, &signalsBeforeHold);
}

void releaseCaughtSignals() { ::pthread_sigmask(SIG_SETMASK, &signalsBeforeHold, nullptr); }

int registerTemporaryFile(const char* path) {
  size_t length = std::strlen(path);
  if (length >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (slotInUse[i]) continue;
    std::memcpy(temporaryPath[i], path, length + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the path before the mark
    slotInUse[i] = 1;
    return i;
  }
  return -1;
}

void forgetTemporaryFile(int slot) {
  if (slot >= 0 && slot < kSlots) slotInUse[slot] = 0;
}

unsigned usableCores() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 1;
}

}  // namespace pentrace
