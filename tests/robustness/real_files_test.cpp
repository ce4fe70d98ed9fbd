// Odd plot files on the host's own file layer: a character device, a FIFO, a directory, and
// script names that lead back to the plot file. Whole runs with the console in memory, in
// a fresh working directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "base/console.h"
#include "base/posix_files.h"
#include "control/program.h"
#include "support/fakes.h"
#include "support/host_files.h"
#include "support/run_harness.h"
#include "support/transcripts.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A run in its own empty working directory holding PENTRACE.DEF; the directory it came from
// is restored afterwards.
class RealFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pentrace-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(dir_);
    writeFile("PENTRACE.DEF", kBoardSettings);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

  int run(const std::string& commandLine) {
    FakeConsoleDevice device("");
    Console console(device);
    PosixFileSystem files;
    int status = runProgram(console, files, commandLine);
    transcript = device.transcript;
    return status;
  }

  std::string transcript;
  fs::path dir_;
  fs::path previous_;
};

TEST_F(RealFilesTest, NullDeviceIsAnEmptyPlotAndFinishes) {
  fs::create_symlink("/dev/null", "NULL.PLT");
  EXPECT_EQ(run("NULL.PLT"), 0);
  std::string script = readFile("NULL.SCR");
  EXPECT_TRUE(script.starts_with("LAYER  101 HP101 ;\r\n")) << script;
  EXPECT_TRUE(endsWith(script, "SET UNDO_LOG OFF;\r\n" + kEpilogue)) << script;
  EXPECT_TRUE(fs::is_character_file("NULL.PLT"));
}

// A FIFO carries a file's bytes: its Ctrl-Z ends the data as in the file itself.
TEST_F(RealFilesTest, FifoEndsItsDataAtACtrlZAsAFileDoes) {
  const char plot[] =
      "IN;PU;PD1\x1a"
      "0,1;PD5,5;";
  writeFile("FILE.PLT", plot);
  EXPECT_EQ(run("FILE.PLT"), 0);
  const std::string fromFile = readFile("FILE.SCR");
  ASSERT_EQ(mkfifo("BOARD.PLT", 0644), 0);
  std::thread writer([&plot] {
    int fd = open("BOARD.PLT", O_WRONLY);
    if (fd < 0) return;
    ssize_t written = write(fd, plot, sizeof plot - 1);
    (void)written;
    close(fd);
  });
  int status = run("BOARD.PLT");
  writer.join();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readFile("BOARD.SCR"), fromFile);
  EXPECT_TRUE(endsWith(fromFile, kEpilogue)) << fromFile;
  EXPECT_TRUE(fs::is_fifo("BOARD.PLT"));
}

TEST_F(RealFilesTest, FifoWithoutReaderAsScriptFailsAtOnce) {
  // Opening a FIFO for writing waits for a reader; the script must not wait for ever.
  const std::string plot = "IN;PD10,10;";
  writeFile("BOARD.PLT", plot);
  ASSERT_EQ(mkfifo("BOARD.SCR", 0644), 0);
  EXPECT_EQ(run("BOARD.PLT"), 1);
  EXPECT_TRUE(endsWith(transcript, "\nDevice Unavailable BOARD.SCR\n\n")) << transcript;
  EXPECT_EQ(readFile("BOARD.PLT"), plot);
}

TEST_F(RealFilesTest, DirectoryAsPlotFileIsRefusedAndAskedAgain) {
  fs::create_directory("BOARD.PLT");
  EXPECT_EQ(run("BOARD.PLT"), 1);
  EXPECT_NE(transcript.find("\nPath/file access error BOARD.PLT\n \n"), std::string::npos)
      << transcript;
  EXPECT_TRUE(endsWith(transcript, "HPGL file =\nEingabe beendet | end of input\n")) << transcript;
  EXPECT_TRUE(fs::is_directory("BOARD.PLT"));
  EXPECT_FALSE(fs::exists("BOARD.SCR"));
}

// /dev/full takes the script and refuses every byte, as a full disk does. The script is
// written in large blocks, so the failure comes at the finish; it is the script's failure and
// ends in the question for another name, never in success.
TEST_F(RealFilesTest, FullDiskUnderTheScriptFailsTheRun) {
  const std::string plot = "IN;SP1;PU0,0;PD10,10;";
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
  writeFile("BOARD.PLT", plot);
  fs::create_symlink("/dev/full", "BOARD.SCR");
  EXPECT_EQ(run("BOARD.PLT"), 1);
  EXPECT_NE(transcript.find("\nDisk full BOARD.SCR\n \n"), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find("start EAGLE and load"), std::string::npos) << transcript;
  EXPECT_TRUE(endsWith(transcript, "HPGL file =\nEingabe beendet | end of input\n")) << transcript;
  EXPECT_EQ(readFile("BOARD.PLT"), plot);
}

// A FIFO or a device in the script's place is written directly; so is one behind a link.
TEST_F(RealFilesTest, NullDeviceAsScriptTakesTheScript) {
  const std::string plot = "IN;SP1;PU0,0;PD10,10;";
  writeFile("BOARD.PLT", plot);
  fs::create_symlink("/dev/null", "BOARD.SCR");
  EXPECT_EQ(run("BOARD.PLT"), 0) << transcript;
  EXPECT_TRUE(fs::is_symlink("BOARD.SCR"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Whatever the names, the script is never created over the plot file it is made from.
TEST_F(RealFilesTest, ScriptNameThatIsThePlotFileIsRefused) {
  const std::string plot = "IN;PU0,0;PD10,10;";
  writeFile("PLOT.SCR", plot);
  EXPECT_EQ(run("PLOT.SCR"), 1);
  EXPECT_EQ(readFile("PLOT.SCR"), plot);
  EXPECT_NE(transcript.find("\nFile already exists PLOT.SCR\n"), std::string::npos) << transcript;
}

TEST_F(RealFilesTest, ScriptNameLinkedToThePlotFileIsRefused) {
  const std::string plot = "IN;PU0,0;PD10,10;";
  writeFile("BOARD.PLT", plot);
  fs::create_symlink("BOARD.PLT", "BOARD.SCR");
  EXPECT_EQ(run("BOARD.PLT"), 1);
  EXPECT_EQ(readFile("BOARD.PLT"), plot);
  EXPECT_NE(transcript.find("\nFile already exists BOARD.SCR\n"), std::string::npos) << transcript;
}

TEST_F(RealFilesTest, ScriptHardLinkedToThePlotFileIsRefused) {
  const std::string plot = "IN;PU0,0;PD10,10;";
  writeFile("BOARD.PLT", plot);
  fs::create_hard_link("BOARD.PLT", "BOARD.SCR");
  EXPECT_EQ(run("BOARD.PLT"), 1);
  EXPECT_EQ(readFile("BOARD.PLT"), plot);
  EXPECT_NE(transcript.find("\nFile already exists BOARD.SCR\n"), std::string::npos) << transcript;
}

}  // namespace
}  // namespace pentrace::testing
