// A test of the real program in a scratch directory of its own: work() is the program's
// current directory, filled by reset(); run() starts the program there as a shell would.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/host_files.h"
#include "support/real_program.h"

namespace pentrace::testing {

class ProgramInDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pentrace-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directory(work());
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path work() const { return root_ / "work"; }
  // A fresh working directory holding files (name, content).
  void reset(const std::vector<std::pair<std::string, std::string>>& files) {
    std::filesystem::remove_all(work());
    std::filesystem::create_directory(work());
    for (const auto& [name, content] : files) {
      std::filesystem::create_directories((work() / name).parent_path());
      writeFile(work() / name, content);
    }
  }
  std::string file(const std::string& name) const { return readFile(work() / name); }
  bool has(const std::string& name) const { return std::filesystem::exists(work() / name); }
  ProgramOutcome run(const std::vector<std::string>& args, const std::string& input = "") {
    return runProgramIn(work(), args, input);
  }

  std::filesystem::path root_;  // work() and the program's output files beside it
};

}  // namespace pentrace::testing
