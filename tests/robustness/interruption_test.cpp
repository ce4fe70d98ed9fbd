// Ctrl-C or SIGTERM in the middle of a conversion: the real program ends at once, the plot
// file is never written to, and the script holds a beginning of what the whole run would
// have written, without its closing lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "script/script_writer.h"
#include "support/host_files.h"
#include "support/run_harness.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A drawing of many short pen-down polylines, a few megabytes of it.
std::string generatedPlot() {
  std::string plot = "IN;SP1;";
  for (int i = 0; i < 60'000; ++i) {
    int x = (i * 37) % 9000, y = (i * 91) % 7000;
    plot += "PU" + std::to_string(x) + "," + std::to_string(y) + ";PD" + std::to_string(x + 40) +
            "," + std::to_string(y) + "," + std::to_string(x + 40) + "," + std::to_string(y + 40) +
            ";\r\n";
  }
  return plot;
}

// The program started in dir on BOARD.PLT, standard input empty, standard output to a file.
pid_t startProgram(const fs::path& dir) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    // As from an interactive shell, whatever the test runner ignores or blocks.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    int in = open("/dev/null", O_RDONLY);
    int out = open("console", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    std::string program = PENTRACE_BINARY;
    char plotName[] = "BOARD.PLT";
    char* argv[] = {program.data(), plotName, nullptr};
    execv(program.c_str(), argv);
    _exit(127);
  }
  return pid;
}

// Waits up to limit for the process; its wait status, or -1 when it is still running.
int waitFor(pid_t pid, std::chrono::seconds limit) {
  auto until = Clock::now() + limit;
  int status = 0;
  while (Clock::now() < until) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

// The writing end of the FIFO once the program has opened the reading end; -1 when the
// program ends or does not open it in time.
int openWriterEnd(const fs::path& fifo, pid_t pid) {
  auto until = Clock::now() + std::chrono::seconds(60);
  int status = 0;
  while (Clock::now() < until && waitpid(pid, &status, WNOHANG) == 0) {
    int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

class InterruptionTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pentrace-signal-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    writeFile(dir_ / "PENTRACE.DEF", kBoardSettings);
  }
  // A program left running by a failed assertion is ended here, not left behind.
  void TearDown() override {
    if (child_ > 0 && waitpid(child_, nullptr, WNOHANG) == 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }

  fs::path dir_;
  pid_t child_ = 0;
};

// The plot comes through a FIFO whose writer stays open, so the conversion cannot finish
// before the signal: it has converted what it got and waits for more.
TEST_P(InterruptionTest, EndsAtOnceDuringConversionFromAPipe) {
  const int signal = GetParam();
  const std::string plot = generatedPlot();
  ASSERT_EQ(mkfifo((dir_ / "BOARD.PLT").c_str(), 0644), 0);

  pid_t pid = child_ = startProgram(dir_);
  ASSERT_GT(pid, 0);
  int fifo = openWriterEnd(dir_ / "BOARD.PLT", pid);
  ASSERT_GE(fifo, 0) << "the program never opened the plot file";
  for (size_t done = 0; done < plot.size();) {
    ssize_t n = write(fifo, plot.data() + done, plot.size() - done);
    ASSERT_GT(n, 0);
    done += static_cast<size_t>(n);
  }

  // The script is written in large blocks: once one is out, the conversion is under way.
  auto until = Clock::now() + std::chrono::seconds(60);
  std::error_code error;
  while (Clock::now() < until &&
         fs::file_size(dir_ / "BOARD.SCR", error) < ScriptWriter::kBlockSize)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_GE(fs::file_size(dir_ / "BOARD.SCR", error), ScriptWriter::kBlockSize)
      << "the conversion never started";

  ASSERT_EQ(kill(pid, signal), 0);
  int status = waitFor(pid, std::chrono::seconds(10));
  if (status == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    close(fifo);
    FAIL() << "the program did not end after the signal";
  }
  close(fifo);
  ASSERT_TRUE(WIFSIGNALED(status)) << "wait status " << status;
  EXPECT_EQ(WTERMSIG(status), signal);
  EXPECT_TRUE(fs::is_fifo(dir_ / "BOARD.PLT"));

  // The whole conversion of the same plot, in memory, for comparison.
  RunHarness whole;
  whole.files.files["BOARD.PLT"] = plot;
  ASSERT_EQ(whole.run("BOARD.PLT", ""), 0);
  const std::string complete = whole.script();
  const std::string interrupted = readFile(dir_ / "BOARD.SCR");
  ASSERT_LT(interrupted.size(), complete.size());
  EXPECT_TRUE(complete.compare(0, interrupted.size(), interrupted) == 0)
      << "the interrupted script is not a beginning of the whole one";
  EXPECT_EQ(interrupted.find("SET OPTIMIZING ON;"), std::string::npos);
}

// From a regular file the conversion may win the race with the signal; either way the plot
// file is exactly as it was, bytes and modification time.
TEST_P(InterruptionTest, LeavesARegularPlotFileUntouched) {
  const int signal = GetParam();
  const std::string plot = generatedPlot();
  writeFile(dir_ / "BOARD.PLT", plot);
  auto modified = fs::last_write_time(dir_ / "BOARD.PLT");

  pid_t pid = child_ = startProgram(dir_);
  ASSERT_GT(pid, 0);
  auto until = Clock::now() + std::chrono::seconds(60);
  std::error_code error;
  int status = -1;
  while (Clock::now() < until && fs::file_size(dir_ / "BOARD.SCR", error) == 0 &&
         waitpid(pid, &status, WNOHANG) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  kill(pid, signal);
  if (status == -1) status = waitFor(pid, std::chrono::seconds(10));
  if (status == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the program did not end after the signal";
  }
  EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == signal) ||
              (WIFEXITED(status) && WEXITSTATUS(status) == 0))
      << "wait status " << status;
  EXPECT_TRUE(readFile(dir_ / "BOARD.PLT") == plot) << "the plot file changed";
  EXPECT_EQ(fs::last_write_time(dir_ / "BOARD.PLT"), modified);
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptionTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                           return std::string(info.param == SIGTERM ? "Sigterm" : "Sigint");
                         });

}  // namespace
}  // namespace pentrace::testing
