// Where the tests find plot files: the sample corpus of real plots beside the repository, and
// the files of a folder in a fixed order.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace pentrace::testing {

// PENTRACE_CORPUS, or shared/corpus beside the repository or beside the folder of its work
// trees; empty where there is none.
inline std::filesystem::path sampleCorpus() {
  if (const char* given = std::getenv("PENTRACE_CORPUS")) return given;
  for (const char* up : {"..", "../.."}) {
    std::filesystem::path candidate =
        std::filesystem::path(PENTRACE_SOURCE_DIR) / up / "shared" / "corpus";
    if (std::filesystem::is_directory(candidate)) return candidate;
  }
  return {};
}

// The regular files of dir sorted by name, those ending in one of the extensions left out;
// none where dir is no folder.
inline std::vector<std::filesystem::path> filesIn(
    const std::filesystem::path& dir, const std::vector<std::filesystem::path>& leftOut = {}) {
  std::vector<std::filesystem::path> paths;
  if (!std::filesystem::is_directory(dir)) return paths;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    if (std::find(leftOut.begin(), leftOut.end(), entry.path().extension()) != leftOut.end())
      continue;
    paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace pentrace::testing
