// Replays saved fuzz inputs through the fuzz target without fuzzing: every file named on the
// command line, and every file of every directory named (sorted by name, not recursing).
// A broken rule aborts inside the target; an unreadable path or nothing to replay fails here.
//
//   pentrace_fuzz_replay fuzz/corpus [more files or directories]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

namespace {

bool replay(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::fprintf(stderr, "replaying %s (%zu bytes)\n", path.c_str(), bytes.size());
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    fs::path given = argv[i];
    std::error_code error;
    if (fs::is_directory(given, error)) {
      std::vector<fs::path> names;
      for (const auto& entry : fs::directory_iterator(given))
        if (entry.is_regular_file()) names.push_back(entry.path());
      std::sort(names.begin(), names.end());
      inputs.insert(inputs.end(), names.begin(), names.end());
    } else {
      inputs.push_back(given);
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: %s DIRECTORY|FILE...: nothing to replay\n", argv[0]);
    return 2;
  }
  for (const auto& path : inputs)
    if (!replay(path)) return 2;
  std::fprintf(stderr, "%zu inputs replayed\n", inputs.size());
  return 0;
}
