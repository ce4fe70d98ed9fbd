#include "support/real_program.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "support/host_files.h"

namespace pentrace::testing {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

pid_t startProgram(const fs::path& dir, const std::vector<std::string>& args,
                   const ChildStdio& stdio) {
  std::string program = PENTRACE_BINARY;
  std::vector<std::string> words = args;
  std::vector<char*> argv = {program.data()};
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // A child's peak memory starts from what it shares with the test at the fork: give the
  // test's freed memory back first, so the peak measured is the program's own.
  malloc_trim(0);
  pid_t pid = fork();
  if (pid != 0) return pid;

  if (chdir(dir.c_str()) != 0) _exit(127);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  int in = stdio.in >= 0 ? stdio.in : open("/dev/null", O_RDONLY);
  int out = stdio.out >= 0             ? stdio.out
            : stdio.out == kNullDevice ? open("/dev/null", O_WRONLY)
                                       : open("console", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) _exit(127);
  // Through descriptors above the test's, so that the dups cannot overwrite each other.
  int highIn = fcntl(in, F_DUPFD, 100), highOut = fcntl(out, F_DUPFD, 100);
  int highErr = stdio.err >= 0 ? fcntl(stdio.err, F_DUPFD, 100) : 2;
  if (highIn < 0 || highOut < 0 || highErr < 0 || dup2(highIn, 0) < 0 || dup2(highOut, 1) < 0 ||
      dup2(highErr, 2) < 0)
    _exit(127);
  // Every other descriptor of the test is closed: a pipe end left open here would keep the
  // program from ever seeing the end of its input, or the test from seeing its end.
  for (int fd = 3; fd < 1024; ++fd) close(fd);
  for (int fd : stdio.closed) close(fd);
  // Colours go only to a terminal; the program is run as by a user who did not turn them off.
  unsetenv("NO_COLOR");
  execv(program.c_str(), argv.data());
  _exit(127);
}

ChildEnd waitForProgram(pid_t pid, std::chrono::seconds limit) {
  ChildEnd end;
  auto until = Clock::now() + limit;
  struct rusage usage = {};
  int status = 0;
  for (;;) {
    // Never a wait without WNOHANG here: past the limit it would wait for ever, unkilled.
    pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0) return end;
    if (Clock::now() >= until) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      end.peakKilobytes = usage.ru_maxrss;
      return end;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  end.status = status;
  end.peakKilobytes = usage.ru_maxrss;
  return end;
}

int shellStatus(const ChildEnd& end) {
  if (WIFEXITED(end.status)) return WEXITSTATUS(end.status);
  return 128 + WTERMSIG(end.status);
}

ProgramOutcome runProgramIn(const fs::path& dir, const std::vector<std::string>& args,
                            const std::string& input) {
  const fs::path outPath = dir.parent_path() / (dir.filename().string() + ".stdout");
  const fs::path errPath = dir.parent_path() / (dir.filename().string() + ".stderr");
  int in[2];
  if (pipe(in) != 0) return {};
  const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ProgramOutcome outcome;
  if (out >= 0 && err >= 0) {
    const pid_t pid = startProgram(dir, args, {in[0], out, err});
    close(in[0]);
    std::thread feeder([&] {
      // A program that does not read its input must not end the test by SIGPIPE.
      ::signal(SIGPIPE, SIG_IGN);
      writeAll(in[1], input);
      close(in[1]);
    });
    const ChildEnd end = waitForProgram(pid, std::chrono::seconds(10));
    feeder.join();
    if (end.status != -1) outcome.status = shellStatus(end);
    outcome.peakKilobytes = end.peakKilobytes;
  } else {
    close(in[0]);
    close(in[1]);
  }
  if (out >= 0) close(out);
  if (err >= 0) close(err);
  outcome.out = readFile(outPath);
  outcome.err = readFile(errPath);
  fs::remove(outPath);
  fs::remove(errPath);
  return outcome;
}

bool waitUntil(pid_t pid, const std::function<bool()>& done, std::chrono::seconds limit) {
  auto until = Clock::now() + limit;
  while (!done()) {
    siginfo_t info = {};
    // Looks without reaping: the test's wait for the end still sees it.
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid)
      return done();
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

bool writeAll(int fd, const std::string& data) {
  for (size_t done = 0; done < data.size();) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::vector<std::string> namesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(name);
  }
  return names;
}

std::string generatedPlot(int lines) {
  std::string plot = "IN;SP1;";
  for (int i = 0; i < lines; ++i) {
    int x = (i * 37) % 9000, y = (i * 91) % 7000;
    plot += "PU" + std::to_string(x) + "," + std::to_string(y) + ";PD" + std::to_string(x + 40) +
            "," + std::to_string(y) + "," + std::to_string(x + 40) + "," + std::to_string(y + 40) +
            ";\r\n";
  }
  return plot;
}

ScratchDirectory::ScratchDirectory() {
  char pattern[] = "/tmp/pentrace-faults-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  path = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code error;
  fs::remove_all(path, error);
}

}  // namespace pentrace::testing
