// A preview: an SVG picture of what an EAGLE script draws, read from the script text itself
// in one pass (two where the picture cannot be rewritten in place), in bounded memory, a
// large script on several cores.
#pragma once

#include <cstdint>
#include <string>

#include "base/files.h"
#include "preview/drawing_in_parts.h"
#include "preview/script_reader.h"

namespace pentrace {

struct PreviewSummary {
  uint64_t shapes = 0;
  uint64_t layers = 0;
  double width = 0;  // the drawing's size in millimetres
  double height = 0;
  ScriptWarnings warnings;
};

// Draws the script at scriptPath into a new SVG file at svgPath. Failures of the file layer
// throw PentraceError; an SVG over the script itself is refused with code 58. A large
// script is read on several cores as plan says; the picture is the same.
PreviewSummary writePreview(FileSystem& files, const std::string& scriptPath,
                            const std::string& svgPath, const PartPlan& plan = PartPlan{});

// The picture's name beside a script: its extension replaced by SVG ("BOARD.SCR" ->
// "BOARD.SVG", "out.scr" -> "out.svg"), or SVG appended where it has none.
std::string previewPathFor(const std::string& scriptPath);

}  // namespace pentrace
