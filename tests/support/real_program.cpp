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
  // Through descriptors above the test's, so that the two dups cannot overwrite each other.
  int highIn = fcntl(in, F_DUPFD, 100), highOut = fcntl(out, F_DUPFD, 100);
  if (highIn < 0 || highOut < 0 || dup2(highIn, 0) < 0 || dup2(highOut, 1) < 0) _exit(127);
  // Every other descriptor of the test is closed: a pipe end left open here would keep the
  // program from ever seeing the end of its input, or the test from seeing its end.
  for (int fd = 3; fd < 1024; ++fd) close(fd);
  for (int fd : stdio.closed) close(fd);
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

ProgramOutcome runProgramIn(const fs::path& dir, const std::vector<std::string>& args,
                            const std::string& input) {
  const fs::path outPath = dir.parent_path() / (dir.filename().string() + ".stdout");
  const fs::path errPath = dir.parent_path() / (dir.filename().string() + ".stderr");
  // Made before the fork: another thread of the test may hold the allocator's lock.
  std::string program = PENTRACE_BINARY;
  std::vector<std::string> copies = args;
  std::vector<char*> argv{program.data()};
  for (auto& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int in[2];
  if (pipe(in) != 0) return {};
  // The child's peak memory starts from what it shares with the test at the fork.
  malloc_trim(0);
  pid_t pid = fork();
  if (pid == 0) {
    close(in[1]);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(127);
    dup2(in[0], 0);
    dup2(out, 1);
    dup2(err, 2);
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(signal, SIG_DFL);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  std::thread feeder([&] {
    // A program that does not read its input must not end the test by SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    writeAll(in[1], input);
    close(in[1]);
  });
  ChildEnd end = waitForProgram(pid, std::chrono::seconds(10));
  feeder.join();
  ProgramOutcome outcome;
  if (end.status != -1) {
    outcome.status = WIFEXITED(end.status) ? WEXITSTATUS(end.status) : 128 + WTERMSIG(end.status);
  }
  outcome.peakKilobytes = end.peakKilobytes;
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
