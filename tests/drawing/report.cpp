/*
 * Turns comparison results into plain text. reportTable() prints one line for each row and sums up
 * the rows that could be judged, while reportDetails() lists where the lines and labels of a row
 * differ. Both format their numbers through line() and leave the rows unchanged.
 */
#include "drawing/report.h"

#include <cstdio>

namespace pentrace::drawing {
namespace {

// The values go through C variadic arguments, so they have to match the format: strings as
// c_str(), sizes with %zu.
std::string line(const char* format, auto... values) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

}  // namespace

std::string reportTable(const std::vector<Comparison>& rows) {
  std::string out = line("%-24s %6s %9s %9s %7s %9s %8s  %s\n", "file", "status", "hp2xx", "script",
                         "recall", "precision", "labels", "notes");
  int sound = 0;
  int complete = 0;
  int passing = 0;
  double recallSum = 0;
  double precisionSum = 0;
  for (const Comparison& row : rows) {
    std::string notes = row.note;
    if (row.overflowMarks > 0) {
      notes += (notes.empty() ? "" : "; ") + std::to_string(row.overflowMarks) + " overflow marks";
    }
    if (row.labelsTurned > 0) {
      notes +=
          (notes.empty() ? "" : "; ") + std::to_string(row.labelsTurned) + " labels turned wrong";
    }
    if (row.labelsSized > 0) {
      notes +=
          (notes.empty() ? "" : "; ") + std::to_string(row.labelsSized) + " labels sized wrong";
    }
    if (row.labelsLengthened > 0) {
      notes += (notes.empty() ? "" : "; ") + std::to_string(row.labelsLengthened) +
               " labels longer than their line";
    }
    if (row.labelsMistexted > 0) {
      notes += (notes.empty() ? "" : "; ") + std::to_string(row.labelsMistexted) +
               " labels with another text";
    }
    for (const auto& [word, count] : row.unknownCommands) {
      // The std::string is needed here, since two string literals cannot be joined with +.
      notes += (notes.empty() ? "" : "; ") + std::string("unknown ") + word + " x" +
               std::to_string(count);
    }
    if (!row.leftOut.empty())
      notes = "left out: " + row.leftOut + (notes.empty() ? "" : "; " + notes);
    // Rows that are left out or have no sound reference get dashes for the scores and skip the
    // counts and sums below, so they do not affect the means.
    if (!row.referenceSound || !row.leftOut.empty()) {
      std::string reference = row.referenceSound ? std::to_string(row.referenceSegments) : "-";
      out += line("%-24s %6d %9s %9zu %7s %9s %8s  %s\n", row.name.c_str(), row.status,
                  reference.c_str(), row.scriptSegments, "-", "-", "-", notes.c_str());
      continue;
    }
    std::string labels =
        row.labels == 0 ? "-" : std::to_string(row.labelsPlaced) + "/" + std::to_string(row.labels);
    out += line("%-24s %6d %9zu %9zu %7.3f %9.3f %8s  %s\n", row.name.c_str(), row.status,
                row.referenceSegments, row.scriptSegments, row.recall.share(),
                row.precision.share(), labels.c_str(), notes.c_str());
    ++sound;
    recallSum += row.recall.share();
    precisionSum += row.precision.share();
    if (row.status == 0) ++complete;
    // Passing also asks for status 0, so these rows are a part of the complete ones, as the
    // summary line words it.
    if (row.status == 0 && row.recall.share() >= 0.98 && row.precision.share() >= 0.80) ++passing;
  }
  // Guards the means against a division by zero when no row was judged.
  if (sound > 0) {
    out += line(
        "\n%d files judged: %d converted to their end (status 0), %d of them with recall >= "
        "0.98 and precision >= 0.80; mean recall %.3f, mean precision %.3f\n",
        sound, complete, passing, recallSum / sound, precisionSum / sound);
  }
  return out;
}

std::string reportDetails(const std::vector<Comparison>& rows) {
  std::string out;
  for (const Comparison& row : rows) {
    // The longest segments do not decide this: they are printed only for rows that already have a
    // region or a label problem.
    if (row.missingFromScript.empty() && row.extraInScript.empty() && row.labelProblems.empty()) {
      continue;
    }
    out += "\n== " + row.name + "\n";
    for (const MissRegion& r : row.missingFromScript) {
      // Each point counts as kSampleStep of line, which turns the number of points into
      // millimetres. Regions are printed as squares of 10 mm, so a low x of 20 reads 20..30.
      out += line("  missing in the script: %6.1f mm of line in x %.0f..%.0f, y %.0f..%.0f mm\n",
                  double(r.points) * kSampleStep, r.low.x, r.low.x + 10, r.low.y, r.low.y + 10);
    }
    for (const MissRegion& r : row.extraInScript) {
      out += line("  extra in the script:   %6.1f mm of line in x %.0f..%.0f, y %.0f..%.0f mm\n",
                  double(r.points) * kSampleStep, r.low.x, r.low.x + 10, r.low.y, r.low.y + 10);
    }
    for (const Segment& s : row.longestMissing) {
      out += line("  missing segment: (%.2f %.2f) to (%.2f %.2f) mm\n", s.a.x, s.a.y, s.b.x, s.b.y);
    }
    for (const Segment& s : row.longestExtra) {
      out += line("  extra segment:   (%.2f %.2f) to (%.2f %.2f) mm\n", s.a.x, s.a.y, s.b.x, s.b.y);
    }
    std::size_t shown = 0;
    for (const std::string& problem : row.labelProblems) {
      if (++shown > 8) break;
      out += "  " + problem + "\n";
    }
    if (row.status != 0 && !row.console.empty()) {
      // Starting the search two before the end passes over a closing newline: for "a\nb\n" it
      // finds the first newline and prints b. Without an earlier newline npos + 1 is 0 and the
      // whole text is printed.
      out += "  console ends: " +
             row.console.substr(row.console.find_last_of('\n', row.console.size() - 2) + 1);
    }
  }
  return out;
}

}  // namespace pentrace::drawing
