// Shared by the preview tests: a preview made in memory, the parts of a picture, the sample
// plots, and the host's picture tools (skipped where absent).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "preview/preview.h"
#include "support/corpus_files.h"
#include "support/fakes.h"

namespace pentrace::testing {

// The picture of a script made in memory; summary receives the counts and warnings.
inline std::string previewOf(const std::string& script, PreviewSummary* summary = nullptr) {
  MemoryFileSystem files;
  files.files["T.SCR"] = script;
  PreviewSummary made = writePreview(files, "T.SCR", "T.SVG");
  if (summary) *summary = made;
  return files.files["T.SVG"];
}

// The drawing's elements: the lines inside <g id="drawing" ...>, without the group itself.
inline std::string drawingOf(const std::string& svg) {
  size_t open = svg.find("<g id=\"drawing\"");
  size_t start = svg.find('\n', open) + 1;
  size_t stop = svg.find("</g>\n<g id=\"legend\"");
  if (open == std::string::npos || stop == std::string::npos) return "<no drawing group>";
  return svg.substr(start, stop - start);
}

// The sample plots: beside the main work tree, or beside the folder of work trees.
inline std::filesystem::path corpusDirectory() { return sampleCorpus(); }

inline bool hostHasTool(const std::string& name) {
  std::string command = "command -v " + name + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

inline int runQuietly(const std::string& command) {
  std::string quiet = command + " >/dev/null 2>&1";
  return std::system(quiet.c_str());
}

// What a command writes to standard output; its status in status.
inline std::string outputOf(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return output;
  }
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  status = pclose(pipe);
  return output;
}

}  // namespace pentrace::testing
