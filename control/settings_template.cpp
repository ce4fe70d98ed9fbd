/*
 * Holds two settings texts as constant data: a commented one to be written out as a file and a
 * bare one to be read in place of a missing file. Both are in the record form that readRecord and
 * applyRecord parse, and their values are separate literals, so a default changed in one has to be
 * changed in the other too. The include is needed for linkage: without the header's extern
 * declarations these namespace-scope constants would be local to this source.
 */
#include "control/settings_template.h"

namespace pentrace {

// A comma inside a "#" line would end its record, and the words after it would be read as a new
// one: "# size, SCALE 2" would set the scale to 2. The pen width's example is 0.5 / 1016 * 25.4 =
// 0.0125 mm.
const std::string_view kSettingsTemplate =
    "# PENTRACE.DEF: settings of pentrace. One key and its value a line; a line whose first\r\n"
    "# word is no key is ignored (like this one). Keep commas out of these lines: a comma\r\n"
    "# ends a line's entry as a line end does.\r\n"
    "#\r\n"
    "# RESX and RESY: plotter units per inch in X and in Y (HP-GL plotters: 1016).\r\n"
    "RESX 1016\r\n"
    "RESY 1016\r\n"
    "# 1LAYER: the EAGLE layer of pen 1 (1 to 255); pen 2 draws on the next layer and so on.\r\n"
    "1LAYER 101\r\n"
    "# SCALE: the default scale factor (1 keeps the plot's own size).\r\n"
    "SCALE 1\r\n"
    "# ENDFIT: the default answer to scale or fit: S scales the plot and E fits it to a size.\r\n"
    "ENDFIT S\r\n"
    "# ENDMASS: the default size in millimetres that fitting makes the plot's width\r\n"
    "# (measured from the plot's origin to its farthest point).\r\n"
    "ENDMASS 100\r\n"
    "# ASPRATIO: the default aspect ratio X:Y as 1:ASPRATIO.\r\n"
    "ASPRATIO 1\r\n"
    "# TEXTRATIO: the stroke ratio of texts in per cent of their size.\r\n"
    "TEXTRATIO 8\r\n"
    "# PENRATIO: the pen width in plotter units (0.5 at 1016 units per inch is 0.0125 mm).\r\n"
    "PENRATIO 0.5\r\n"
    "# EAGLEFIT: 1 makes the answer E fit the plot to a size in a second pass over it;\r\n"
    "# 0 accepts E and a size but leaves the plot at scale 1.\r\n"
    "EAGLEFIT 1\r\n"
    "# SETWIREB: the EAGLE the script is for: 4 for EAGLE 4 and later (SET WIRE_BEND)\r\n"
    "# and 3.5 for EAGLE 3.5 (SET WIRE_STYLE).\r\n"
    "SETWIREB 4\r\n"
    "# HPGL2: 1 draws the plot as an HP-GL/2 plotter does (polygons and fills and encoded\r\n"
    "# polylines and rectangles and wedges and label sizes and directions and IP SC RO);\r\n"
    "# 0 converts the plot in the plain mode.\r\n"
    "HPGL2 1\r\n"
    "# PREVIEW: 1 also draws each script as an SVG picture beside it (BOARD.SVG).\r\n"
    "PREVIEW 1\r\n"
    "# PENLAYER (not set here): pens on EAGLE layers of their own. PENLAYER 1=1 2=21 3=20\r\n"
    "# puts pen 1 on Top and pen 2 on tPlace and pen 3 on Dimension; the other pens count\r\n"
    "# on from 1LAYER. Layers below 100 are EAGLE's own: they are selected and never renamed.\r\n";

// A key left out here keeps the zero of Settings, so without PREVIEW no picture is drawn unless an
// override asks for it.
const std::string_view kBuiltInSettings =
    "HPGL2 1\r\n"
    "RESX 1016\r\nRESY 1016\r\n1LAYER 101\r\nSCALE 1\r\nENDFIT S\r\nENDMASS 100\r\n"
    "ASPRATIO 1\r\nTEXTRATIO 8\r\nPENRATIO 0.5\r\nEAGLEFIT 1\r\nSETWIREB 4\r\n";

}  // namespace pentrace
