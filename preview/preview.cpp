/*
 * Turns a script into an SVG file and reports its shapes, layers, size and warnings. The script is
 * opened and the picture created; then drawInParts draws it or, where that declines, one reader
 * feeds the writer through a relay. The summary is taken from the writer's bounds after its
 * finish.
 */
#include "preview/preview.h"

#include <optional>

#include "base/errors.h"
#include "preview/drawing_bounds.h"
#include "preview/shape_relay.h"
#include "preview/svg_writer.h"

namespace pentrace {

PreviewSummary writePreview(FileSystem& files, const std::string& scriptPath,
                            const std::string& svgPath, const PartPlan& plan) {
  std::string foundPath;
  std::unique_ptr<InputFile> script = files.openRegularFile(scriptPath, foundPath);
  // Stands before createFile, so a picture path that names the script itself is refused before
  // anything is created there.
  if (files.sameFile(foundPath, svgPath)) throw PentraceError{kFileAlreadyExists};
  std::unique_ptr<OutputFile> picture = files.createFile(svgPath);
  // A picture that cannot be rewritten in place (a FIFO) gets the extent from a pass of its
  // own before it is drawn.
  std::optional<DrawingBounds> extent;
  if (!picture->overwriteAt(0, nullptr, 0)) {
    BoundsSink bounds;
    ScriptReader(*script, bounds).readAll();
    extent = std::move(bounds.bounds);
    // The pass for the extent has read the script to its end, so drawing needs it opened afresh.
    script = files.openRegularFile(foundPath, foundPath);
  }
  // The script is read here while another thread writes the picture.
  SvgWriter writer(*picture, extent ? &*extent : nullptr);
  ScriptWarnings warnings;
  if (extent || !drawInParts(*script, writer, warnings, plan)) {
    ShapeRelay relay(writer);
    ScriptReader reader(*script, relay);
    reader.readAll();
    relay.finish();
    warnings = reader.warnings();
  }
  writer.finish();

  const DrawingBounds& bounds = writer.bounds();
  PreviewSummary summary;
  summary.shapes = bounds.shapes;
  summary.layers = bounds.layers.size();
  summary.width = bounds.width();
  summary.height = bounds.height();
  summary.warnings = warnings;
  return summary;
}

std::string previewPathFor(const std::string& scriptPath) {
  size_t nameStart = scriptPath.find_last_of("\\/");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  size_t dot = scriptPath.find_last_of('.');
  // A dot in a folder's name or at the start of the file's name is no extension: "a.b/out" becomes
  // "a.b/out.SVG", ".scr" becomes ".scr.SVG".
  bool hasExtension = dot != std::string::npos && dot >= nameStart && dot > nameStart;
  std::string base = hasExtension ? scriptPath.substr(0, dot) : scriptPath;
  bool lower = hasExtension && dot + 1 < scriptPath.size();
  for (size_t i = dot + 1; lower && i < scriptPath.size(); ++i) {
    if (scriptPath[i] >= 'A' && scriptPath[i] <= 'Z') lower = false;
  }
  return base + (lower ? ".svg" : ".SVG");
}

}  // namespace pentrace
