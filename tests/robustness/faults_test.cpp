// Faults from outside the plot, tried against the real program in a directory of its own:
// two runs at once, links in the script's place, closed standard descriptors, input that
// never ends, a plot that blocks, and a console reader that goes away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/host_files.h"
#include "support/real_program.h"
#include "support/run_harness.h"
#include "support/transcripts.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

const std::string kPlot = "IN;SP1;PU0,0;PD100,0,100,100;SP2;PU200,200;PD300,300;LBlabel\x03;";
const std::string kTemporaryPrefix = ".BOARD.SCR.pentrace-";

// The script of the same run in memory, for comparison.
std::string expectedScript(const std::string& typed, const std::string& plot = kPlot) {
  RunHarness whole;
  whole.files.files["BOARD.PLT"] = plot;
  if (whole.run("BOARD.PLT", typed) != 0) return "<the run in memory failed>";
  return whole.script();
}

class FaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(dir() / "PENTRACE.DEF", kBoardSettings);
    writeFile(dir() / "BOARD.PLT", kPlot);
  }
  const fs::path& dir() const { return dir_.path; }
  // A whole run with the given descriptors; its wait status and peak memory.
  ChildEnd run(const ChildStdio& stdio = {}, const std::vector<std::string>& args = {"BOARD.PLT"}) {
    pid_t pid = startProgram(dir(), args, stdio);
    if (pid <= 0) return {};
    return waitForProgram(pid);
  }
  static bool succeeded(const ChildEnd& end) {
    return WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0;
  }

  ScratchDirectory dir_;
};

// Both runs wait at their first question with their script files open, then finish one
// after the other: each script is whole, and the one closed last is the one left.
TEST_F(FaultsTest, TwoRunsAtOnceLeaveTheWholeScriptOfTheLaterOne) {
  int first[2], second[2];
  ASSERT_EQ(pipe(first), 0);
  ASSERT_EQ(pipe(second), 0);
  pid_t early = startProgram(dir(), {"BOARD.PLT"}, {.in = first[0], .out = kNullDevice});
  pid_t late = startProgram(dir(), {"BOARD.PLT"}, {.in = second[0], .out = kNullDevice});
  close(first[0]);
  close(second[0]);
  ASSERT_TRUE(
      waitUntil(late, [&] { return namesStartingWith(dir(), kTemporaryPrefix).size() == 2; }));
  // The run started first ends last, with other answers: layer 7 against layer 3.
  ASSERT_TRUE(writeAll(second[1], "3\n"));
  close(second[1]);
  ChildEnd lateEnd = waitForProgram(late);
  EXPECT_EQ(readFile(dir() / "BOARD.SCR"), expectedScript("3\n"));
  ASSERT_TRUE(writeAll(first[1], "7\n"));
  close(first[1]);
  ChildEnd earlyEnd = waitForProgram(early);
  EXPECT_TRUE(succeeded(lateEnd));
  EXPECT_TRUE(succeeded(earlyEnd));
  EXPECT_EQ(readFile(dir() / "BOARD.SCR"), expectedScript("7\n"));
  EXPECT_NE(expectedScript("7\n"), expectedScript("3\n"));
  EXPECT_TRUE(namesStartingWith(dir(), kTemporaryPrefix).empty());
}

// A link in the script's place, to a file elsewhere or to nothing, is replaced by the script;
// nothing is written where it leads.
struct LinkCase {
  const char* name;
  bool targetExists;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkInTheScriptsPlace : public FaultsTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkInTheScriptsPlace, IsReplacedNeverFollowed) {
  ScratchDirectory elsewhere;
  const fs::path target = elsewhere.path / "precious.txt";
  if (GetParam().targetExists) writeFile(target, "someone else's file\n");
  fs::create_symlink(target, dir() / "BOARD.SCR");
  ChildEnd end = run();
  EXPECT_TRUE(succeeded(end)) << end.status;
  EXPECT_FALSE(fs::is_symlink(dir() / "BOARD.SCR"));
  EXPECT_EQ(readFile(dir() / "BOARD.SCR"), expectedScript(""));
  if (GetParam().targetExists) {
    EXPECT_EQ(readFile(target), "someone else's file\n");
  } else {
    EXPECT_FALSE(fs::exists(target));
  }
  EXPECT_EQ(fs::status(dir() / "BOARD.SCR").type(), fs::file_type::regular);
}

INSTANTIATE_TEST_SUITE_P(Faults, LinkInTheScriptsPlace,
                         ::testing::Values(LinkCase{"ToAFileElsewhere", true},
                                           LinkCase{"Dangling", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The replacing script takes the permissions of the one it replaces.
TEST_F(FaultsTest, ReplacedScriptKeepsItsPermissions) {
  writeFile(dir() / "BOARD.SCR", "earlier\r\n");
  ASSERT_EQ(chmod((dir() / "BOARD.SCR").c_str(), 0604), 0);
  EXPECT_TRUE(succeeded(run()));
  EXPECT_EQ(readFile(dir() / "BOARD.SCR"), expectedScript(""));
  struct stat st;
  ASSERT_EQ(stat((dir() / "BOARD.SCR").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
}

// Started with standard descriptors closed, the program opens none of its files in their
// place: the script is the one of a normal run (a closed input is the end of input).
class ClosedDescriptors : public FaultsTest,
                          public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(ClosedDescriptors, GiveTheScriptOfANormalRun) {
  ChildEnd end = run({.closed = GetParam()});
  EXPECT_TRUE(succeeded(end)) << end.status;
  EXPECT_EQ(readFile(dir() / "BOARD.SCR"), expectedScript(""));
  EXPECT_EQ(readFile(dir() / "BOARD.PLT"), kPlot);
}

INSTANTIATE_TEST_SUITE_P(Faults, ClosedDescriptors,
                         ::testing::Values(std::vector<int>{0}, std::vector<int>{1},
                                           std::vector<int>{0, 1}, std::vector<int>{0, 1, 2}),
                         [](const auto& info) {
                           std::string name = "Closed";
                           for (int fd : info.param) name += std::to_string(fd);
                           return name;
                         });

// Input without bounds, fed through a pipe (or a file) while the program runs: peak memory
// stays under a fixed bound, and the run ends as it would with the input cut short.
struct EndlessInput {
  const char* name;
  void (*arrange)(const fs::path& dir);
  std::string typed;    // sent once the endless part is through
  size_t endlessBytes;  // of the typed line (sent first), 0 when the endless part is a file
};

void PrintTo(const EndlessInput& c, std::ostream* os) { *os << c.name; }

constexpr long kPeakKilobytes = 8 * 1024;
constexpr size_t kFiftyMegabytes = 50u << 20;

class EndlessInputs : public FaultsTest, public ::testing::WithParamInterface<EndlessInput> {};

TEST_P(EndlessInputs, KeepMemoryBounded) {
  if (std::getenv("PENTRACE_SANITIZER_BUILD") != nullptr)
    GTEST_SKIP() << "a sanitizer's own memory says nothing about the program's";
  const EndlessInput& c = GetParam();
  c.arrange(dir());
  int typed[2];
  ASSERT_EQ(pipe(typed), 0);
  pid_t pid = startProgram(dir(), {"BOARD.PLT"}, {.in = typed[0], .out = kNullDevice});
  close(typed[0]);
  const std::string block(1 << 16, 'x');
  for (size_t sent = 0; sent < c.endlessBytes; sent += block.size())
    ASSERT_TRUE(writeAll(typed[1], block));
  ASSERT_TRUE(writeAll(typed[1], c.typed));
  close(typed[1]);
  ChildEnd end = waitForProgram(pid);
  EXPECT_TRUE(succeeded(end)) << end.status;
  EXPECT_LT(end.peakKilobytes, kPeakKilobytes);
  EXPECT_TRUE(readFile(dir() / "BOARD.SCR").ends_with(kEpilogue));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EndlessInputs,
    ::testing::Values(
        // 100 MB at the first question with no line end: one answer that is corrected
        EndlessInput{"TypedLine", [](const fs::path&) {}, "\n\n\n\n\n", 100u << 20},
        EndlessInput{"SettingsRecord",
                     [](const fs::path& dir) {
                       writeFile(
                           dir / "PENTRACE.DEF",
                           kBoardSettings + "NOTE " + std::string(kFiftyMegabytes, 'n') + "\r\n");
                     },
                     "", 0},
        // written to the script as it is read
        EndlessInput{"Label",
                     [](const fs::path& dir) {
                       writeFile(dir / "BOARD.PLT",
                                 "IN;PU;LB" + std::string(kFiftyMegabytes, 'l') + "\x03;");
                     },
                     "", 0},
        // a coordinate of 50 MB of digits, most of them leading zeros: the point (1, 5)
        EndlessInput{"Number",
                     [](const fs::path& dir) {
                       writeFile(dir / "BOARD.PLT",
                                 "IN;PU;PD" + std::string(kFiftyMegabytes, '0') + "1,5;");
                     },
                     "", 0},
        EndlessInput{"TerminatorAndLineType",
                     [](const fs::path& dir) {
                       writeFile(dir / "BOARD.PLT", "IN;DT" + std::string(kFiftyMegabytes, 't') +
                                                        ";LT" + std::string(kFiftyMegabytes, 't') +
                                                        ";");
                     },
                     "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A typed line longer than 64 KB: its first 64 KB are the answer (shown, as piped answers
// are, and refused), the rest is dropped, and the next line is the next answer.
TEST_F(FaultsTest, LongTypedLineIsCutAndTheNextLineAnswers) {
  int typed[2];
  ASSERT_EQ(pipe(typed), 0);
  pid_t pid = startProgram(dir(), {"BOARD.PLT"}, {.in = typed[0]});
  close(typed[0]);
  ASSERT_TRUE(writeAll(typed[1], std::string(100'000, 'x') + "\n7\n\n\n\n"));
  close(typed[1]);
  ChildEnd end = waitForProgram(pid);
  EXPECT_TRUE(succeeded(end)) << end.status;
  const std::string console = readFile(dir() / "console");
  EXPECT_NE(
      console.find("[101] =" + std::string(64 * 1024, 'x') + "\nKorrigieren Sie die Eingabe\n7\n"),
      std::string::npos)
      << console.size() << " bytes of console";
  EXPECT_EQ(readFile(dir() / "BOARD.SCR"), expectedScript("7\n"));
}

// A plot that is a FIFO nobody writes to blocks the open: what has been said is on the
// screen by then.
TEST_F(FaultsTest, BannerIsOnTheScreenWhileAFifoPlotBlocks) {
  fs::remove(dir() / "BOARD.PLT");
  ASSERT_EQ(mkfifo((dir() / "BOARD.PLT").c_str(), 0644), 0);
  pid_t pid = startProgram(dir(), {"BOARD.PLT"});
  bool shown = waitUntil(
      pid,
      [&] {
        return readFile(dir() / "console").find("please read PENTRACE.DEF") != std::string::npos;
      },
      std::chrono::seconds(10));
  kill(pid, SIGTERM);
  ChildEnd end = waitForProgram(pid);
  EXPECT_TRUE(shown) << readFile(dir() / "console");
  EXPECT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == SIGTERM) << end.status;
}

// As with `pentrace BOARD.PLT | head -c 2000`: the reader of the console goes away while the
// program waits at its first question. The script is still made whole, and the exit status
// tells how the conversion ended.
TEST_F(FaultsTest, ConsoleReaderThatGoesAwayLeavesACompleteScript) {
  int typed[2], console[2];
  ASSERT_EQ(pipe(typed), 0);
  ASSERT_EQ(pipe(console), 0);
  pid_t pid = startProgram(dir(), {"BOARD.PLT"}, {.in = typed[0], .out = console[1]});
  close(typed[0]);
  close(console[1]);
  std::string seen;
  char buffer[4096];
  while (seen.find("Layer for Pen #1") == std::string::npos) {
    ssize_t n = read(console[0], buffer, sizeof buffer);
    ASSERT_GT(n, 0) << seen;
    seen.append(buffer, static_cast<size_t>(n));
  }
  close(console[0]);
  ASSERT_TRUE(writeAll(typed[1], "\n\n\n\n"));
  close(typed[1]);
  ChildEnd end = waitForProgram(pid);
  EXPECT_TRUE(succeeded(end)) << "wait status " << end.status;
  EXPECT_EQ(readFile(dir() / "BOARD.SCR"), expectedScript("\n\n\n\n"));
}

}  // namespace
}  // namespace pentrace::testing
