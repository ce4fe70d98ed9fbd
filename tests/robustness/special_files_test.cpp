// The real program against the system's special names: links to open descriptors, devices
// and FIFOs in the script's and the picture's place, standard input as a plot, and a FIFO
// named PENTRACE.DEF. Nothing may wait for ever, and nothing under /dev or /proc may change.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/host_files.h"
#include "support/real_program.h"
#include "support/run_harness.h"
#include "support/transcripts.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

const std::string kPlot = "IN;SP1;PU0,0;PD100,0,100,100;SP2;PU200,200;PD300,300;LBlabel\x03;";

class SpecialFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    signal(SIGPIPE, SIG_IGN);
    writeFile(dir() / "PENTRACE.DEF", kBoardSettings);
    writeFile(dir() / "BOARD.PLT", kPlot);
  }
  // A program that got these wrong would have changed the machine for every program on
  // it (the test may run as root): what it made is taken back, and the test fails.
  void TearDown() override {
    if (!fs::is_symlink("/dev/stdout")) {
      ADD_FAILURE() << "/dev/stdout was replaced";
      fs::remove("/dev/stdout");
      fs::create_symlink("/proc/self/fd/1", "/dev/stdout");
    }
    for (const char* made : {"/dev/pentrace-test.SCR", "/dev/null.SVG", "/dev/stdout.SVG"}) {
      std::error_code ignored;
      if (fs::remove(made, ignored)) ADD_FAILURE() << made << " was created";
    }
  }
  const fs::path& dir() const { return dir_.path; }
  std::string scriptOf(const std::string& plot, const std::vector<std::string>& options = {}) {
    ScratchDirectory other;
    writeFile(other.path / "PENTRACE.DEF", kBoardSettings);
    writeFile(other.path / "P.PLT", plot);
    std::vector<std::string> args = options;
    args.insert(args.end(), {"-q", "P.PLT"});
    ProgramOutcome o = runProgramIn(other.path, args);
    return o.status == 0 ? readFile(other.path / "P.SCR") : "<the run from a file failed>";
  }

  ScratchDirectory dir_;
};

// A link in the script's place that leads to this program's own standard output (as
// /dev/stdout does) is written through: the script reaches the redirected file, and the
// link and /dev/stdout stay as they were.
TEST_F(SpecialFilesTest, LinkToAnOpenDescriptorIsWrittenThrough) {
  const std::string expected = scriptOf(kPlot);
  for (const char* target : {"/proc/self/fd/1", "/dev/stdout", "/dev/fd/1"}) {
    SCOPED_TRACE(target);
    fs::remove(dir() / "L.SCR");
    fs::create_symlink(target, dir() / "L.SCR");
    ProgramOutcome o = runProgramIn(dir(), {"-q", "-o", "L.SCR", "BOARD.PLT"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, expected);
    EXPECT_TRUE(fs::is_symlink(dir() / "L.SCR"));
    EXPECT_EQ(fs::read_symlink(dir() / "L.SCR"), target);
  }
  EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
  // Named directly, too.
  ProgramOutcome o = runProgramIn(dir(), {"-q", "-o", "/dev/stdout", "BOARD.PLT"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, expected);
  EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
}

// Nothing is created among the system's names: not a script, not a picture.
TEST_F(SpecialFilesTest, NothingIsCreatedUnderDevOrProc) {
  ProgramOutcome o = runProgramIn(dir(), {"-o", "/dev/pentrace-test.SCR", "BOARD.PLT"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "pentrace: /dev/pentrace-test.SCR: Path/file access error\n");
  EXPECT_FALSE(fs::exists("/dev/pentrace-test.SCR"));
  fs::create_symlink("/dev/pentrace-test.SCR", dir() / "L.SCR");
  o = runProgramIn(dir(), {"-q", "-o", "L.SCR", "BOARD.PLT"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_FALSE(fs::exists("/dev/pentrace-test.SCR"));
  EXPECT_EQ(readFile(dir() / "L.SCR"), scriptOf(kPlot));
}

// The picture is drawn only from a regular file: a script sent to a device, a FIFO or
// standard output gets one line saying so, the status stays the conversion's, and no
// picture appears beside the device.
TEST_F(SpecialFilesTest, PreviewOfAScriptSentToADeviceIsOneLine) {
  ProgramOutcome o = runProgramIn(dir(), {"--preview", "-o", "/dev/null", "BOARD.PLT"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err,
            "BOARD.PLT -> /dev/null: 3 wires, 0 arcs, 0 circles, 1 text, layers 101-102, 7.5 x "
            "7.5 mm\npentrace: /dev/null: no picture drawn (not a regular file)\n");
  EXPECT_FALSE(fs::exists("/dev/null.SVG"));

  o = runProgramIn(dir(), {"-q", "--preview", "-o", "/dev/stdout", "BOARD.PLT"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, scriptOf(kPlot));
  EXPECT_EQ(o.err, "pentrace: /dev/stdout: no picture drawn (not a regular file)\n");
  EXPECT_FALSE(fs::exists("/dev/stdout.SVG"));
}

// A FIFO with a reader: the reader gets the whole script, and nothing is read back.
TEST_F(SpecialFilesTest, PreviewOfAScriptInAFifoIsOneLine) {
  ASSERT_EQ(mkfifo((dir() / "F.SCR").c_str(), 0644), 0);
  std::string received;
  std::atomic<bool> ended = false;
  int reader = open((dir() / "F.SCR").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::thread drain([&] {
    fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) & ~O_NONBLOCK);
    char buffer[4096];
    for (;;) {
      ssize_t n = read(reader, buffer, sizeof buffer);
      if (n > 0) {
        received.append(buffer, static_cast<size_t>(n));
      } else if (n == 0 && (received.ends_with(kEpilogue) || ended)) {
        break;
      } else if (n < 0) {
        break;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  });
  ProgramOutcome o = runProgramIn(dir(), {"-q", "--preview", "-o", "F.SCR", "BOARD.PLT"});
  ended = true;
  drain.join();
  close(reader);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "pentrace: F.SCR: no picture drawn (not a regular file)\n");
  EXPECT_EQ(received, scriptOf(kPlot));
  EXPECT_FALSE(fs::exists(dir() / "F.SVG"));

  // A FIFO given to be drawn is not read either: nothing was drawn, status 1.
  o = runProgramIn(dir(), {"--preview", "F.SCR"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "pentrace: F.SCR: no picture drawn (not a regular file)\n");
}

// Standard input is read as the file it carries, a Ctrl-Z included: in a number, at the end.
TEST_F(SpecialFilesTest, StandardInputReadsAsTheFileDoes) {
  const std::vector<std::string> plots = {kPlot + std::string("PU1\x1a"
                                                              "00,5;PD7,7;"),
                                          kPlot + "\x1a",
                                          "IN;PU;PD1\x1a"
                                          "0,1;PD5,5;"};
  for (const std::string& plot : plots) {
    const std::string expected = scriptOf(plot);
    EXPECT_TRUE(expected.ends_with(kEpilogue)) << expected;
    ProgramOutcome o = runProgramIn(dir(), {"-q", "-"}, plot);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, expected);
    o = runProgramIn(dir(), {"-q", "-o", "B.SCR", "-"}, plot);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(readFile(dir() / "B.SCR"), expected);
  }
}

TEST_F(SpecialFilesTest, StandardInputTwiceIsAUsageError) {
  ProgramOutcome o = runProgramIn(dir(), {"-", "-"}, kPlot);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err,
            "pentrace: - (standard input) can be named once only\n"
            "Try 'pentrace --help' for more information.\n");
}

// A FIFO named PENTRACE.DEF is refused at once, by the dialogue, an option run and --init.
TEST_F(SpecialFilesTest, SettingsFileThatIsAFifoIsRefusedWithoutWaiting) {
  fs::remove(dir() / "PENTRACE.DEF");
  ASSERT_EQ(mkfifo((dir() / "PENTRACE.DEF").c_str(), 0644), 0);
  ProgramOutcome o = runProgramIn(dir(), {"BOARD.PLT"}, "\n\n\n\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find("Bad file mode PENTRACE.DEF"), std::string::npos) << o.out;
  o = runProgramIn(dir(), {"BOARD.PLT", "-q"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "pentrace: PENTRACE.DEF: Bad file mode\n");
  EXPECT_FALSE(fs::exists(dir() / "BOARD.SCR"));
  o = runProgramIn(dir(), {"--init"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "pentrace: PENTRACE.DEF is there already and stays as it is\n");
  EXPECT_TRUE(fs::is_fifo(dir() / "PENTRACE.DEF"));
}

}  // namespace
}  // namespace pentrace::testing
