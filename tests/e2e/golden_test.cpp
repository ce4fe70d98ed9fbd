// Runs the real program on each case under tests/golden/NAME:
//   files/     copied into an empty working directory (PENTRACE.DEF, the plot file, ...)
//   args       the command line, one argument a line (absent: none)
//   input      standard input (absent: empty)
//   expected/  console (standard output), status (exit status), and every file the run must
//              leave in the working directory, byte for byte
// Files of files/ without an expected counterpart must be left unchanged.
// PENTRACE_UPDATE_GOLDEN=1 writes what the program did into expected/ (review before committing).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "base/ascii.h"
#include "support/host_files.h"
#include "support/real_program.h"

namespace fs = std::filesystem;

namespace {

using pentrace::testing::readFile;
using pentrace::testing::shellStatus;
using pentrace::testing::startProgram;
using pentrace::testing::waitForProgram;
using pentrace::testing::writeFile;

using pentrace::isAsciiDigit;
using pentrace::isAsciiLower;
using pentrace::isAsciiUpper;

std::vector<std::string> readArgs(const fs::path& path) {
  std::vector<std::string> args;
  if (!fs::exists(path)) return args;
  std::istringstream lines(readFile(path));
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  return args;
}

// Exit status of the program run in dir with stdin from input and stdout to output.
int runProgram(const fs::path& dir, const std::vector<std::string>& args, const fs::path& input,
               const fs::path& output) {
  int in = open(input.c_str(), O_RDONLY);
  int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = in < 0 || out < 0 ? -1 : startProgram(dir, args, {.in = in, .out = out});
  if (in >= 0) close(in);
  if (out >= 0) close(out);
  if (pid <= 0) return 127;
  return shellStatus(waitForProgram(pid));
}

// The listing after a file error names the working directory and the free space: both differ
// from run to run, so they read as $WORK and N.
std::string normalised(const std::string& console, const std::string& work) {
  std::string result;
  const std::string freeLine = " Bytes frei";
  for (size_t at = 0; at < console.size();) {
    if (console.compare(at, work.size(), work) == 0) {
      result += "$WORK";
      at += work.size();
    } else if (isAsciiDigit(console[at])) {
      size_t end = at;
      while (end < console.size() && isAsciiDigit(console[end])) ++end;
      bool freeSpace = console.compare(end, freeLine.size(), freeLine) == 0;
      result.append(freeSpace ? "N" : console.substr(at, end - at));
      at = end;
    } else {
      result += console[at++];
    }
  }
  return result;
}

class GoldenCase : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, ConvertsByteForByte) {
  fs::path caseDir = fs::path(PENTRACE_SOURCE_DIR) / "tests" / "golden" / GetParam();
  char pattern[] = "/tmp/pentrace-golden-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  fs::path root = pattern;
  fs::path work = root / "work";
  fs::create_directory(work);
  if (fs::exists(caseDir / "files")) fs::copy(caseDir / "files", work, fs::copy_options::recursive);
  fs::path input = caseDir / "input";
  if (!fs::exists(input)) {
    input = root / "empty-input";
    writeFile(input, "");
  }
  int status = runProgram(work, readArgs(caseDir / "args"), input, root / "console");

  fs::path expected = caseDir / "expected";
  std::map<std::string, std::string> actual;
  actual["console"] = normalised(readFile(root / "console"), work.string());
  actual["status"] = std::to_string(status) + "\n";
  for (const auto& entry : fs::recursive_directory_iterator(work))
    if (entry.is_regular_file())
      actual[fs::relative(entry.path(), work).string()] = readFile(entry.path());

  if (std::getenv("PENTRACE_UPDATE_GOLDEN")) {
    for (const auto& [name, content] : actual) {
      bool input =
          fs::exists(caseDir / "files" / name) && readFile(caseDir / "files" / name) == content;
      if (input) continue;
      fs::create_directories((expected / name).parent_path());
      writeFile(expected / name, content);
    }
  }

  ASSERT_TRUE(fs::exists(expected)) << "no expected/ for " << GetParam();
  std::set<std::string> checked;
  for (const auto& entry : fs::recursive_directory_iterator(expected)) {
    if (!entry.is_regular_file()) continue;
    std::string name = fs::relative(entry.path(), expected).string();
    checked.insert(name);
    ASSERT_TRUE(actual.count(name)) << name << " was not written";
    EXPECT_EQ(actual[name], readFile(entry.path())) << "in " << name;
  }
  for (const auto& [name, content] : actual) {
    if (checked.count(name)) continue;
    fs::path original = caseDir / "files" / name;
    ASSERT_TRUE(fs::exists(original)) << "unexpected file " << name;
    EXPECT_EQ(content, readFile(original)) << name << " was changed";
  }
  fs::remove_all(root);
}

std::vector<std::string> goldenCases() {
  std::vector<std::string> names;
  fs::path dir = fs::path(PENTRACE_SOURCE_DIR) / "tests" / "golden";
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenCase, ::testing::ValuesIn(goldenCases()),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!(isAsciiDigit(c) || isAsciiUpper(c) || isAsciiLower(c))) c = '_';
                           return name;
                         });

}  // namespace
