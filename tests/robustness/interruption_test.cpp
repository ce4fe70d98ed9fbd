// A run that does not get to close its script (Ctrl-C, SIGTERM, SIGHUP, a kill) leaves the
// earlier script exactly as it was, whether it is stopped at the first question or in the
// middle of a long conversion; the plot file is never written to. The signals it can catch
// also take its temporary file away; a kill leaves one that tells whose it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "script/script_writer.h"
#include "support/host_files.h"
#include "support/real_program.h"
#include "support/run_harness.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

const std::string kEarlierScript = "GRID MM;\r\nthe operator's earlier script\r\n";
const std::string kTemporaryPrefix = ".BOARD.SCR.pentrace-";

enum class Moment { AtTheFirstQuestion, DuringTheConversion };

struct Interruption {
  int signal;
  Moment moment;
};

std::string signalName(int signal);

void PrintTo(const Interruption& c, std::ostream* os) {
  *os << signalName(c.signal)
      << (c.moment == Moment::AtTheFirstQuestion ? " at the first question"
                                                 : " during the conversion");
}

std::string signalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "Sigint";
    case SIGTERM:
      return "Sigterm";
    case SIGHUP:
      return "Sighup";
    default:
      return "Sigkill";
  }
}

// The writing end of the FIFO once the program has opened the reading end; -1 when the
// program ends or does not open it in time.
int openWriterEnd(const fs::path& fifo, pid_t pid) {
  int fd = -1;
  waitUntil(pid, [&] {
    fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    return fd >= 0;
  });
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

class InterruptionTest : public ::testing::TestWithParam<Interruption> {
 protected:
  void SetUp() override {
    writeFile(dir_.path / "PENTRACE.DEF", kBoardSettings);
    writeFile(dir_.path / "BOARD.SCR", kEarlierScript);
    ASSERT_EQ(chmod((dir_.path / "BOARD.SCR").c_str(), 0640), 0);
  }
  void TearDown() override {
    for (int fd : open_)
      if (fd >= 0) close(fd);
    if (child_ > 0) waitForProgram(child_, std::chrono::seconds(0));
  }
  int keep(int fd) {
    open_.push_back(fd);
    return fd;
  }

  ScratchDirectory dir_;
  pid_t child_ = 0;
  std::vector<int> open_;
};

TEST_P(InterruptionTest, LeavesTheEarlierScriptAsItWas) {
  const Interruption c = GetParam();
  const fs::path& dir = dir_.path;
  const std::string plot = generatedPlot();
  int answers[2];
  ASSERT_EQ(pipe(answers), 0);
  keep(answers[0]);
  keep(answers[1]);

  if (c.moment == Moment::AtTheFirstQuestion) {
    // The answers never come: the program waits at its first question.
    writeFile(dir / "BOARD.PLT", plot);
    child_ = startProgram(dir, {"BOARD.PLT"}, {.in = answers[0]});
    ASSERT_GT(child_, 0);
    ASSERT_TRUE(waitUntil(child_, [&] {
      return readFile(dir / "console").find("Layer for Pen #1") != std::string::npos;
    })) << "the first question never came";
  } else {
    // The plot comes through a FIFO whose writer stays open, so the conversion cannot finish
    // before the signal: it has converted what it got and waits for more.
    ASSERT_EQ(mkfifo((dir / "BOARD.PLT").c_str(), 0644), 0);
    child_ = startProgram(dir, {"BOARD.PLT"});
    ASSERT_GT(child_, 0);
    int fifo = keep(openWriterEnd(dir / "BOARD.PLT", child_));
    ASSERT_GE(fifo, 0) << "the program never opened the plot file";
    ASSERT_TRUE(writeAll(fifo, plot));
    // The script is written in large blocks: once one is out, the conversion is under way.
    ASSERT_TRUE(waitUntil(child_, [&] {
      auto names = namesStartingWith(dir, kTemporaryPrefix);
      std::error_code error;
      return names.size() == 1 &&
             fs::file_size(dir / names[0], error) >= ScriptWriter::kBlockSize && !error;
    })) << "the conversion never started";
  }

  ASSERT_EQ(kill(child_, c.signal), 0);
  ChildEnd end = waitForProgram(child_, std::chrono::seconds(10));
  child_ = 0;
  ASSERT_NE(end.status, -1) << "the program did not end after the signal";
  ASSERT_TRUE(WIFSIGNALED(end.status)) << "wait status " << end.status;
  EXPECT_EQ(WTERMSIG(end.status), c.signal);

  EXPECT_EQ(readFile(dir / "BOARD.SCR"), kEarlierScript);
  EXPECT_EQ(fs::status(dir / "BOARD.SCR").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  auto leftovers = namesStartingWith(dir, kTemporaryPrefix);
  if (c.signal == SIGKILL) {
    EXPECT_EQ(leftovers.size(), 1u) << "a kill leaves its unfinished script, named for it";
  } else {
    EXPECT_TRUE(leftovers.empty()) << leftovers[0];
  }
  if (c.moment == Moment::AtTheFirstQuestion) {
    EXPECT_TRUE(readFile(dir / "BOARD.PLT") == plot) << "the plot file changed";
  } else {
    EXPECT_TRUE(fs::is_fifo(dir / "BOARD.PLT"));
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptionTest,
                         ::testing::Values(Interruption{SIGINT, Moment::AtTheFirstQuestion},
                                           Interruption{SIGTERM, Moment::AtTheFirstQuestion},
                                           Interruption{SIGHUP, Moment::AtTheFirstQuestion},
                                           Interruption{SIGKILL, Moment::AtTheFirstQuestion},
                                           Interruption{SIGINT, Moment::DuringTheConversion},
                                           Interruption{SIGTERM, Moment::DuringTheConversion},
                                           Interruption{SIGHUP, Moment::DuringTheConversion},
                                           Interruption{SIGKILL, Moment::DuringTheConversion}),
                         [](const auto& info) {
                           return signalName(info.param.signal) +
                                  (info.param.moment == Moment::AtTheFirstQuestion
                                       ? "AtTheFirstQuestion"
                                       : "DuringTheConversion");
                         });

// From a regular file the conversion may win the race with the signal; either way the plot
// file is exactly as it was, bytes and modification time, and the script is the earlier one
// or the whole new one. A large plot is being converted in chunks when the signal comes.
struct Race {
  int signal;
  int lines;
  bool hpgl2 = false;  // in the HP-GL/2 mode
};

class RaceWithTheEndTest : public ::testing::TestWithParam<Race> {};

TEST_P(RaceWithTheEndTest, LeavesARegularPlotFileUntouched) {
  const int signal = GetParam().signal;
  ScratchDirectory dir;
  const std::string plot = generatedPlot(GetParam().lines);
  writeFile(dir.path / "PENTRACE.DEF", kBoardSettings + (GetParam().hpgl2 ? "HPGL2 1\r\n" : ""));
  writeFile(dir.path / "BOARD.PLT", plot);
  writeFile(dir.path / "BOARD.SCR", kEarlierScript);
  auto modified = fs::last_write_time(dir.path / "BOARD.PLT");

  pid_t pid = startProgram(dir.path, {"BOARD.PLT"});
  ASSERT_GT(pid, 0);
  waitUntil(pid, [&] { return !namesStartingWith(dir.path, kTemporaryPrefix).empty(); });
  kill(pid, signal);
  ChildEnd end = waitForProgram(pid, std::chrono::seconds(10));
  ASSERT_NE(end.status, -1) << "the program did not end after the signal";
  bool interrupted = WIFSIGNALED(end.status) && WTERMSIG(end.status) == signal;
  EXPECT_TRUE(interrupted || (WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0))
      << "wait status " << end.status;
  EXPECT_TRUE(readFile(dir.path / "BOARD.PLT") == plot) << "the plot file changed";
  EXPECT_EQ(fs::last_write_time(dir.path / "BOARD.PLT"), modified);
  std::string script = readFile(dir.path / "BOARD.SCR");
  if (interrupted) {
    EXPECT_EQ(script, kEarlierScript);
  } else {
    EXPECT_TRUE(script.ends_with("SET OPTIMIZING ON;\r\n"));
  }
  EXPECT_TRUE(namesStartingWith(dir.path, kTemporaryPrefix).empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, RaceWithTheEndTest,
                         ::testing::Values(Race{SIGTERM, 60'000}, Race{SIGINT, 60'000},
                                           Race{SIGTERM, 250'000}, Race{SIGINT, 250'000},
                                           Race{SIGHUP, 250'000}, Race{SIGTERM, 250'000, true},
                                           Race{SIGINT, 250'000, true}),
                         [](const auto& info) {
                           return signalName(info.param.signal) +
                                  (info.param.lines > 60'000 ? "InChunks" : "") +
                                  (info.param.hpgl2 ? "OfHpgl2" : "");
                         });

}  // namespace
}  // namespace pentrace::testing
