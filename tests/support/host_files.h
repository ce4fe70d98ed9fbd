// Whole files of the host, for tests that run on a real directory.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pentrace::testing {

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

}  // namespace pentrace::testing
