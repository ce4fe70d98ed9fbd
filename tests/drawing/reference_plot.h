// The copy of a plot that hp2xx renders as the reference: line types made solid (a dashed line
// is compared as the whole line the script draws), arcs, circles and wedges with hp2xx's
// finest chords (the script draws true curves, whatever chord angle the plot gives) and, when
// a free pen is given, every label drawn with that pen so that its strokes can be told from
// the lines.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace pentrace::drawing {

struct ReferencePlot {
  std::string text;
  int labels = 0;
  std::vector<std::string> labelTexts;  // each label's text, its terminator only where printed
  std::set<int> pens;  // every pen the plot selects with SP, as hp2xx numbers it (0 to 8)
};

// labelPen 0 leaves the labels on the pen of the plot.
ReferencePlot referencePlot(const std::string& plot, int labelPen);

}  // namespace pentrace::drawing
