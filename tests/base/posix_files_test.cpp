/*
 * Exercises the POSIX file system on real files: finding names whatever their case, creating files
 * that take their name at close, and turning host errors into the program's codes. The fixture
 * gives a test a fresh temporary directory as the current one, so relative names resolve inside
 * it. Tests set the scene with direct system calls, act through files_, then check the result by
 * reading the directory and files again. Two tests run the whole program with a fake console. The
 * error table at the end needs no directory.
 */
#include "base/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/new_file.h"
#include "control/program.h"
#include "support/fakes.h"

namespace pentrace {
namespace {

// A fresh directory under /tmp, made the current directory for the test and removed after.
class PosixFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp replaces the six X in place.
    char pattern[] = "/tmp/pentrace-files-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    char resolved[PATH_MAX];
    // getcwd reports a path without symbolic links, so dir_ has to be resolved too: where /tmp is
    // itself a link, the unresolved name would not compare equal to the current directory.
    ASSERT_NE(::realpath(pattern, resolved), nullptr);
    dir_ = resolved;
    ASSERT_NE(::getcwd(previous_, sizeof previous_), nullptr);
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    // Leaves the directory before removing it. previous_ is an absolute path, so this works from a
    // subdirectory a test has changed to as well.
    ASSERT_EQ(::chdir(previous_), 0);
    std::string command = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // The ASSERT macros need a function returning void, and a failure here returns from put alone:
  // the test is marked failed but runs on.
  static void put(const std::string& path, const std::string& content) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ::close(fd);
  }
  static void makeDir(const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); }

  // Relies on read giving 0 at the end of the file and fewer bytes than asked for where less is
  // left. The 19 bytes of the first test take at least seven reads.
  static std::string readAll(InputFile& file) {
    std::string text;
    char buffer[3];  // small on purpose: several reads
    for (size_t n; (n = file.read(buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    return text;
  }

  // The code of the failure, or 0 when the file opens; the opened file is dropped at once.
  int openFailure(const std::string& name) {
    std::string found;
    try {
      files_.openForReading(name, found);
    } catch (const PentraceError& e) {
      return e.code;
    }
    return 0;
  }
  // As openFailure, for creating. On success the new file is dropped unclosed, so a regular file
  // never reaches the name.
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
    // Four empty lines accept the defaults; past them the end of input reads as ENTER too, so a
    // further question does not hang the test.
    testing::FakeConsoleDevice device("\n\n\n\n");
    Console console(device);
    int status = runProgram(console, files_, commandLine);
    transcript = device.transcript;
    return status;
  }
  // Throws PentraceError when the file is missing. The lookup ignores case where no exact name
  // exists, so a successful read does not prove how the name is spelt on disk.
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
  // The 0x1a byte is plain data at this level: reading goes on past it to the end of the file.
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
  // The name handed back has the spelling on disk, component by component. Backslashes count as
  // separators and doubled slashes become one, while "." and ".." stay: "./Plots//old/Board.Plt"
  // gives "./plots/Old/board.plt".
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
  // "BOARD.plt" matches none of the three exactly. Capitals come before small letters in byte
  // order, so BOARD.PLT precedes Board.plt and board.plt.
  EXPECT_EQ(found, "BOARD.PLT");
}

TEST_F(PosixFilesTest, OpeningFailuresHaveTheirCodes) {
  makeDir("plots");
  put("board.plt", "");
  struct Case {
    std::string name;
    int code;
  };
  // What is missing decides the code: the last component gives file not found, a directory on the
  // way gives path not found, and so does a regular file standing where a directory should.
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
  // Longer than the 14 bytes written next, so an old tail left behind would show.
  put("BOARD.SCR", "old script text that is longer");
  auto out = files_.createFile("BOARD.SCR");
  out->write("GRID MM;\r\n", 10);
  out->write("WIRE", 4);
  out->close();
  std::string found;
  EXPECT_EQ(readAll(*files_.openForReading("BOARD.SCR", found)), "GRID MM;\r\nWIRE");
}

// The names in the test directory, "." and ".." aside, in byte order.
std::vector<std::string> namesHere() {
  std::vector<std::string> names;
  DIR* d = ::opendir(".");
  while (const dirent* entry = ::readdir(d)) {
    std::string name = entry->d_name;
    // Other names with a leading dot stay in the list: an unfinished new file has one, and the
    // tests look for it.
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// Until it is closed, the new file lies beside the name under a name of its own, and the name
// keeps the earlier file; closing puts it in place.
TEST_F(PosixFilesTest, NewContentTakesTheNameOnlyAtClose) {
  put("BOARD.SCR", "earlier");
  auto out = files_.createFile("BOARD.SCR");
  out->write("new", 3);
  EXPECT_EQ(contentOf("BOARD.SCR"), "earlier");
  std::vector<std::string> names = namesHere();
  ASSERT_EQ(names.size(), 2u);
  // The dot, the nine characters of the name and ".pentrace-" make 20; six more characters bring
  // it to 26. The leading dot sorts before "B", so this entry comes first.
  EXPECT_EQ(names[0].substr(0, 20), ".BOARD.SCR.pentrace-");
  EXPECT_EQ(names[0].size(), 26u);
  out->close();
  EXPECT_EQ(contentOf("BOARD.SCR"), "new");
  EXPECT_EQ(namesHere(), std::vector<std::string>{"BOARD.SCR"});
}

TEST_F(PosixFilesTest, FileNeverClosedLeavesTheEarlierOneAndNoTrace) {
  put("BOARD.SCR", "earlier");
  // The file object is a temporary, destroyed at the end of the statement without close(), as when
  // an exception ends a run.
  files_.createFile("BOARD.SCR")->write("torn", 4);
  EXPECT_EQ(contentOf("BOARD.SCR"), "earlier");
  EXPECT_EQ(namesHere(), std::vector<std::string>{"BOARD.SCR"});
}

// Written bytes are taken back in a regular file, and writing goes on from there.
TEST_F(PosixFilesTest, CuttingBackRewritesTheEnd) {
  auto out = files_.createFile("BOARD.SCR");
  out->write("GRID MM;\r\nTExT 'unfinished", 25);
  // Ten bytes are the first line with its CR LF. The write position must go back along with the
  // length, or the next write would leave a gap of zero bytes before WINDOW.
  EXPECT_TRUE(out->cutBackTo(10));
  out->write("WINDOW;\r\n", 9);
  out->close();
  EXPECT_EQ(contentOf("BOARD.SCR"), "GRID MM;\r\nWINDOW;\r\n");
}

// Bytes written long before are written over in place; the end stays where it is. A FIFO
// has no place to go back to: asked beforehand with no bytes, it says so.
TEST_F(PosixFilesTest, OverwritingInPlaceKeepsTheEnd) {
  auto out = files_.createFile("BOARD.SVG");
  EXPECT_TRUE(out->overwriteAt(0, nullptr, 0));
  out->write("<svg width=\"0    \">", 19);
  out->write(std::string(100000, 'x').data(), 100000);
  // The text up to the opening quote is 12 bytes, so the value starts at offset 12. Four
  // characters go over the five reserved, and the last blank stays. The write that follows must
  // still land behind the 100000 bytes, not at offset 16.
  EXPECT_TRUE(out->overwriteAt(12, "12.5", 4));
  out->write("</svg>", 6);
  out->close();
  EXPECT_EQ(contentOf("BOARD.SVG"), "<svg width=\"12.5 \">" + std::string(100000, 'x') + "</svg>");

  ASSERT_EQ(::mkfifo("PIPE", 0644), 0);
  ASSERT_EQ(::symlink("PIPE", "PIPED.SVG"), 0);
  // Opened without blocking, so it returns though nobody writes yet; it must come before
  // createFile, which fails on a FIFO without a reader.
  int reader = ::open("PIPE", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto piped = files_.createFile("PIPED.SVG");
  EXPECT_FALSE(piped->overwriteAt(0, nullptr, 0));
  piped->close();
  ::close(reader);
}

// The new file has the permissions of the one it replaces, or those of any new file.
TEST_F(PosixFilesTest, PermissionsOfTheReplacedFileOrOfANewOne) {
  put("KEPT.SCR", "earlier");
  // Differs from put's 0644 and from what a umask of 022 gives a new file, so there the mode can
  // only have come from the replaced file.
  ASSERT_EQ(::chmod("KEPT.SCR", 0640), 0);
  files_.createFile("KEPT.SCR")->close();
  // The umask can be read only by setting it, so the old value is put back at once.
  mode_t mask = ::umask(022);
  ::umask(mask);
  files_.createFile("NEW.SCR")->close();
  struct stat kept, fresh;
  ASSERT_EQ(::stat("KEPT.SCR", &kept), 0);
  ASSERT_EQ(::stat("NEW.SCR", &fresh), 0);
  EXPECT_EQ(kept.st_mode & 07777, 0640u);
  EXPECT_EQ(fresh.st_mode & 07777, 0666u & ~mask);
}

// A symbolic link at the name is replaced; what it leads to is never written or created.
TEST_F(PosixFilesTest, LinkAtTheNameIsReplacedNotFollowed) {
  makeDir("elsewhere");
  put("elsewhere/TARGET", "someone else's");
  ASSERT_EQ(::symlink("elsewhere/TARGET", "LINKED.SCR"), 0);
  // Leads nowhere: creating through this link would make elsewhere/MISSING, which the last check
  // rules out.
  ASSERT_EQ(::symlink("elsewhere/MISSING", "DANGLING.SCR"), 0);
  for (const char* name : {"LINKED.SCR", "DANGLING.SCR"}) {
    auto out = files_.createFile(name);
    out->write("script", 6);
    out->close();
    struct stat st;
    // lstat looks at the name itself; stat would follow a link and report a regular file even if
    // the link were still there.
    ASSERT_EQ(::lstat(name, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
    EXPECT_EQ(contentOf(name), "script");
  }
  EXPECT_EQ(contentOf("elsewhere/TARGET"), "someone else's");
  EXPECT_EQ(::access("elsewhere/MISSING", F_OK), -1);
}

// Behind a link, a FIFO is written through as if it stood at the name; without a reader it
// fails at once, as it does there.
TEST_F(PosixFilesTest, LinkToAFifoIsWrittenThrough) {
  ASSERT_EQ(::mkfifo("PIPE", 0644), 0);
  ASSERT_EQ(::symlink("PIPE", "PIPED.SCR"), 0);
  EXPECT_EQ(createFailure("PIPED.SCR"), 68);
  int reader = ::open("PIPE", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto out = files_.createFile("PIPED.SCR");
  out->write("GRID MM;", 8);
  out->close();
  char got[16] = {};
  // The bytes wait in the pipe after the writer has closed, because this reader stayed open. The
  // zeros in got end the string behind the eight bytes.
  EXPECT_EQ(::read(reader, got, sizeof got), 8);
  EXPECT_STREQ(got, "GRID MM;");
  ::close(reader);
  struct stat st;
  ASSERT_EQ(::lstat("PIPED.SCR", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(namesHere(), (std::vector<std::string>{"PIPE", "PIPED.SCR"}));
}

// Permissions mean nothing to the superuser: these run only for an ordinary user.
TEST_F(PosixFilesTest, ReadOnlyScriptStaysRefusedAndAClosedDirectoryIsWrittenInPlace) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write anything";
  put("LOCKED.SCR", "locked");
  ASSERT_EQ(::chmod("LOCKED.SCR", 0444), 0);
  // Renaming a new file over the old one needs permission on the directory alone, so the refusal
  // has to come from the old file's own mode.
  EXPECT_EQ(createFailure("LOCKED.SCR"), kPathFileAccessError);
  EXPECT_EQ(contentOf("LOCKED.SCR"), "locked");

  makeDir("closed");
  put("closed/BOARD.SCR", "earlier");
  // No name can be added to this directory, so no new file can lie beside BOARD.SCR; the script
  // itself is still writable and is written directly. NEW.SCR would need a new entry and fails.
  ASSERT_EQ(::chmod("closed", 0555), 0);
  auto out = files_.createFile("closed/BOARD.SCR");
  out->write("in place", 8);
  out->close();
  EXPECT_EQ(contentOf("closed/BOARD.SCR"), "in place");
  EXPECT_EQ(createFailure("closed/NEW.SCR"), kPathFileAccessError);
  // Without write permission on the directory, the rm in TearDown could not empty it.
  ASSERT_EQ(::chmod("closed", 0755), 0);
}

TEST_F(PosixFilesTest, CreatingFailuresHaveTheirCodes) {
  makeDir("plots");
  EXPECT_EQ(createFailure("NODIR/BOARD.SCR"), kPathNotFound);
  EXPECT_EQ(createFailure("plots"), kPathFileAccessError);
}

// Nothing is made among the system's names, not by --init either, wherever the way there
// leads from.
TEST_F(PosixFilesTest, NothingIsMadeInDevOrProc) {
  // For an ordinary user, permissions on /dev would normally give this same code, so the rule
  // shows itself mainly when the test runs as the superuser.
  const char* made = "/dev/pentrace-posix-test.DEF";
  try {
    writeNewFile(made, "RESX 1016\r\n");
    ADD_FAILURE() << "written";
  } catch (const PentraceError& error) {
    EXPECT_EQ(error.code, kPathFileAccessError);
  }
  EXPECT_EQ(createFailure("/dev/pentrace-posix-test.SCR"), kPathFileAccessError);
  EXPECT_EQ(createFailure("/proc/pentrace-posix-test.SCR"), kPathFileAccessError);
  EXPECT_EQ(createFailure("/dev/../dev/./pentrace-posix-test.SCR"), kPathFileAccessError);
  for (const char* name : {made, "/dev/pentrace-posix-test.SCR"}) {
    // unlink succeeds only if the name exists, so one call both detects a file made by mistake and
    // removes it.
    if (::unlink(name) == 0) ADD_FAILURE() << name << " was made";
  }
}

TEST_F(PosixFilesTest, SameFileThroughAnotherName) {
  makeDir("plots");
  put("plots/PLOT.SCR", "");
  put("OTHER.SCR", "");
  ASSERT_EQ(::link("plots/PLOT.SCR", "LINKED.SCR"), 0);
  EXPECT_TRUE(files_.sameFile("plots/PLOT.SCR", "plots/../plots/PLOT.SCR"));
  EXPECT_TRUE(files_.sameFile("LINKED.SCR", dir_ + "/plots/PLOT.SCR"));
  // Both files are empty: equal content does not make them the same file.
  EXPECT_FALSE(files_.sameFile("OTHER.SCR", "plots/PLOT.SCR"));
  // A missing file is not the same as anything, even under the identical name.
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
  // At 1016 units to the inch, 40 make a millimetre, so the plot's 100,100 becomes 2.5, 2.5.
  EXPECT_NE(script.find(";    WiRE (   2.500000    2.500000)\r\n"), std::string::npos) << script;
  EXPECT_EQ(contentOf("plots/board.plt"), "IN;PU100,100;PD200,100;PU;");
}

TEST_F(PosixFilesTest, FullStopOnlyInTheDirectoryPart) {
  makeDir("work");
  put("PLOT", "IN;");
  put("work/PENTRACE.DEF", "RESX 1016\r\nRESY 1016\r\n");
  ASSERT_EQ(::chdir("work"), 0);
  std::string transcript;
  // The full stops in ".." must not be taken for the start of an extension: PLOT has none, so .SCR
  // is added to the whole name, giving ../PLOT.SCR.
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
  // ENOENT maps to file not found, although the host reports it for a missing directory on the way
  // too; the path not found that the opening tests expect there cannot come from this mapping of
  // ENOENT alone.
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
