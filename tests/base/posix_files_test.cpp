#include "base/posix_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "base/errors.h"
#include "control/program.h"
#include "support/fakes.h"

namespace pentrace {
namespace {

// A fresh directory under /tmp, made the current directory for the test and removed after.
class PosixFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pentrace-files-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    char resolved[PATH_MAX];
    ASSERT_NE(::realpath(pattern, resolved), nullptr);
    dir_ = resolved;
    ASSERT_NE(::getcwd(previous_, sizeof previous_), nullptr);
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(::chdir(previous_), 0);
    std::string command = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  static void put(const std::string& path, const std::string& content) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ::close(fd);
  }
  static void makeDir(const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); }

  static std::string readAll(InputFile& file) {
    std::string text;
    char buffer[3];  // small on purpose: several reads
    for (size_t n; (n = file.read(buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    return text;
  }

  int openFailure(const std::string& name) {
    std::string found;
    try {
      files_.openForReading(name, found);
    } catch (const PentraceError& e) {
      return e.code;
    }
    return 0;
  }
  int createFailure(const std::string& name) {
    try {
      files_.createFile(name);
    } catch (const PentraceError& e) {
      return e.code;
    }
    return 0;
  }

  // A whole run on the real file system; the answers take every default.
  int convert(const std::string& commandLine, std::string& transcript) {
    testing::FakeConsoleDevice device("\n\n\n\n");
    Console console(device);
    int status = runProgram(console, files_, commandLine);
    transcript = device.transcript;
    return status;
  }
  static std::string contentOf(const std::string& path) {
    PosixFileSystem files;
    std::string found;
    return readAll(*files.openForReading(path, found));
  }

  PosixFileSystem files_;
  std::string dir_;
  char previous_[PATH_MAX];
};

TEST_F(PosixFilesTest, OpensAndReadsARegularFile) {
  put("BOARD.PLT", "IN;PU100,100;\x1a rest");
  std::string found;
  auto file = files_.openForReading("BOARD.PLT", found);
  EXPECT_EQ(found, "BOARD.PLT");
  EXPECT_FALSE(file->isCharacterDevice());
  EXPECT_EQ(readAll(*file), "IN;PU100,100;\x1a rest");
}

TEST_F(PosixFilesTest, MatchesEachComponentRegardlessOfCase) {
  makeDir("plots");
  makeDir("plots/Old");
  put("plots/Old/board.plt", "PU;");
  put("pentrace.def", "RESX 1016\r\n");
  struct Case {
    std::string name;
    std::string found;
  };
  const Case cases[] = {
      {"PENTRACE.DEF", "pentrace.def"},
      {"PLOTS/OLD/BOARD.PLT", "plots/Old/board.plt"},
      {"./Plots//old/Board.Plt", "./plots/Old/board.plt"},
      {"PLOTS\\OLD\\BOARD.PLT", "plots/Old/board.plt"},
      {"plots/../PENTRACE.DEF", "plots/../pentrace.def"},
      {dir_ + "/PLOTS/old/BOARD.PLT", dir_ + "/plots/Old/board.plt"},
  };
  for (const auto& c : cases) {
    std::string found;
    auto file = files_.openForReading(c.name, found);
    EXPECT_EQ(found, c.found) << c.name;
  }
}

TEST_F(PosixFilesTest, ExactNameIsPreferred) {
  put("board.plt", "lower");
  put("BOARD.PLT", "upper");
  put("Board.plt", "mixed");
  std::string found;
  EXPECT_EQ(readAll(*files_.openForReading("BOARD.PLT", found)), "upper");
  // Without an exact match the first name in byte order wins, whatever the directory order.
  EXPECT_EQ(readAll(*files_.openForReading("BOARD.plt", found)), "upper");
  EXPECT_EQ(found, "BOARD.PLT");
}

TEST_F(PosixFilesTest, OpeningFailuresHaveTheirCodes) {
  makeDir("plots");
  put("board.plt", "");
  struct Case {
    std::string name;
    int code;
  };
  const Case cases[] = {
      {"MISSING.PLT", kFileNotFound},         {"plots/MISSING.PLT", kFileNotFound},
      {"NODIR/BOARD.PLT", kPathNotFound},     {"NODIR/plots/BOARD.PLT", kPathNotFound},
      {"board.plt/BOARD.PLT", kPathNotFound}, {"plots", kPathFileAccessError},
      {"PLOTS", kPathFileAccessError},        {"", kBadFileNumber},
  };
  for (const auto& c : cases) EXPECT_EQ(openFailure(c.name), c.code) << "«" << c.name << "»";
}

TEST_F(PosixFilesTest, CharacterDeviceIsToldApart) {
  std::string found;
  auto file = files_.openForReading("/dev/null", found);
  EXPECT_TRUE(file->isCharacterDevice());
  char c;
  EXPECT_EQ(file->read(&c, 1), 0u);
}

TEST_F(PosixFilesTest, CreatingEmptiesAnExistingFile) {
  put("BOARD.SCR", "old script text that is longer");
  auto out = files_.createFile("BOARD.SCR");
  out->write("GRID MM;\r\n", 10);
  out->write("WIRE", 4);
  out->close();
  std::string found;
  EXPECT_EQ(readAll(*files_.openForReading("BOARD.SCR", found)), "GRID MM;\r\nWIRE");
}

TEST_F(PosixFilesTest, CreatingFailuresHaveTheirCodes) {
  makeDir("plots");
  EXPECT_EQ(createFailure("NODIR/BOARD.SCR"), kPathNotFound);
  EXPECT_EQ(createFailure("plots"), kPathFileAccessError);
}

TEST_F(PosixFilesTest, SameFileThroughAnotherName) {
  makeDir("plots");
  put("plots/PLOT.SCR", "");
  put("OTHER.SCR", "");
  ASSERT_EQ(::link("plots/PLOT.SCR", "LINKED.SCR"), 0);
  EXPECT_TRUE(files_.sameFile("plots/PLOT.SCR", "plots/../plots/PLOT.SCR"));
  EXPECT_TRUE(files_.sameFile("LINKED.SCR", dir_ + "/plots/PLOT.SCR"));
  EXPECT_FALSE(files_.sameFile("OTHER.SCR", "plots/PLOT.SCR"));
  EXPECT_FALSE(files_.sameFile("MISSING.SCR", "MISSING.SCR"));
}

TEST_F(PosixFilesTest, CurrentDirectoryAndItsNames) {
  EXPECT_EQ(files_.currentDirectory(), dir_);
  makeDir("plots");
  put("BOARD.PLT", "");
  put("PROGRA~1.PLT", "");
  std::vector<DirEntry> entries = files_.listCurrentDirectory();
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  std::string listed;
  for (const auto& e : entries) listed += e.name + (e.isDirectory ? "/ " : " ");
  EXPECT_EQ(listed, "BOARD.PLT PROGRA~1.PLT plots/ ");
  EXPECT_GT(files_.freeBytes(), 0u);
}

TEST_F(PosixFilesTest, ScriptLiesWhereThePlotFileWasFound) {
  makeDir("plots");
  put("pentrace.def", "RESX 1016\r\nRESY 1016\r\n1LAYER 101\r\nSCALE 1\r\n");
  put("plots/board.plt", "IN;PU100,100;PD200,100;PU;");
  std::string transcript;
  EXPECT_EQ(convert("plots/board.plt", transcript), 0) << transcript;
  EXPECT_NE(transcript.find("Input file =PLOTS/BOARD.PLT \n"), std::string::npos);
  std::string script = contentOf("plots/BOARD.SCR");
  EXPECT_NE(script.find(";    WiRE (   2.500000    2.500000)\r\n"), std::string::npos) << script;
  EXPECT_EQ(contentOf("plots/board.plt"), "IN;PU100,100;PD200,100;PU;");
}

TEST_F(PosixFilesTest, FullStopOnlyInTheDirectoryPart) {
  makeDir("work");
  put("PLOT", "IN;");
  put("work/PENTRACE.DEF", "RESX 1016\r\nRESY 1016\r\n");
  ASSERT_EQ(::chdir("work"), 0);
  std::string transcript;
  EXPECT_EQ(convert("../PLOT", transcript), 0) << transcript;
  EXPECT_NE(transcript.find("start EAGLE and load :\n../PLOT.SCR\n"), std::string::npos)
      << transcript;
  EXPECT_NE(contentOf("../PLOT.SCR").find("SET OPTIMIZING ON;\r\n"), std::string::npos);
}

TEST(HostErrors, MapToTheirCodes) {
  struct Case {
    int error;
    int code;
  };
  const Case cases[] = {
      {ENOENT, kFileNotFound},
      {ENOTDIR, kPathNotFound},
      {EACCES, kPathFileAccessError},
      {EPERM, kPathFileAccessError},
      {EISDIR, kPathFileAccessError},
      {EROFS, kDiskWriteProtected},
      {ENOSPC, kDiskFull},
      {EDQUOT, kDiskFull},
      {EMFILE, kTooManyFiles},
      {ENFILE, kTooManyFiles},
      {EIO, kDeviceIoError},
      {EEXIST, kFileAlreadyExists},
      {ENAMETOOLONG, kBadFileName},
      {EBADF, kBadFileNumber},
  };
  for (const auto& c : cases) EXPECT_EQ(errorCodeForErrno(c.error), c.code) << "errno " << c.error;
}

}  // namespace
}  // namespace pentrace
