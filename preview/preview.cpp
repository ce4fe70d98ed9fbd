#include "preview/preview.h"

#include "base/errors.h"
#include "preview/drawing_bounds.h"
#include "preview/svg_writer.h"

namespace pentrace {

PreviewSummary writePreview(FileSystem& files, const std::string& scriptPath,
                            const std::string& svgPath) {
  std::string foundPath;
  BoundsSink bounds;
  std::map<int, std::string> layerNames;
  {
    std::unique_ptr<InputFile> script = files.openForReading(scriptPath, foundPath);
    ScriptReader reader(*script, bounds);
    reader.readAll();
    layerNames = reader.layerNames();
  }
  if (files.sameFile(foundPath, svgPath)) throw PentraceError{kFileAlreadyExists};
  std::unique_ptr<InputFile> script = files.openForReading(foundPath, foundPath);
  std::unique_ptr<OutputFile> picture = files.createFile(svgPath);
  SvgWriter writer(*picture, bounds.bounds, layerNames);
  ScriptReader reader(*script, writer);
  reader.readAll();
  writer.finish();

  PreviewSummary summary;
  summary.shapes = bounds.bounds.shapes;
  summary.layers = bounds.bounds.layers.size();
  summary.width = bounds.bounds.width();
  summary.height = bounds.bounds.height();
  summary.warnings = reader.warnings();
  return summary;
}

std::string previewPathFor(const std::string& scriptPath) {
  size_t nameStart = scriptPath.find_last_of("\\/");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  size_t dot = scriptPath.find_last_of('.');
  bool hasExtension = dot != std::string::npos && dot >= nameStart && dot > nameStart;
  std::string base = hasExtension ? scriptPath.substr(0, dot) : scriptPath;
  bool lower = hasExtension && dot + 1 < scriptPath.size();
  for (size_t i = dot + 1; lower && i < scriptPath.size(); ++i) {
    if (scriptPath[i] >= 'A' && scriptPath[i] <= 'Z') lower = false;
  }
  return base + (lower ? ".svg" : ".SVG");
}

}  // namespace pentrace
