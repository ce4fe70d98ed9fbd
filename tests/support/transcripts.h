// The console and script texts that whole-run tests of the board settings share.
#pragma once

#include <string>

namespace pentrace::testing {

// resize works both ways: a short text is filled with spaces, a longer one is cut at 79. It counts
// bytes, so only plain ASCII comes out 79 columns wide.
inline std::string pad79(std::string text) {
  text.resize(79, ' ');
  return text;
}

// Console texts end their lines with a bare LF, unlike the script texts below, which use CR LF.
// The string is put together at start-up, because pad79 runs then.
inline const std::string kBanner =
    "HPGL to EAGLE-Script converter Version 1.4.1  for EAGLE 3.5/4.1\n"
    "\n" +
    pad79("       pentrace: HPGL plot files become EAGLE command scripts") + "\n" +
    pad79("       pens become layers, arcs and circles stay arcs, labels become texts") + "\n" +
    pad79("       settings in PENTRACE.DEF, answers from the keyboard or a pipe") + "\n" +
    "\n"
    "Bei Eingabe von ENTER ohne Wert wird der [Default]-Wert uebernommen.\n"
    "Press ENTER if you accept [Default] values.\n"
    "\n"
    "Lesen Sie bitte PENTRACE.DEF / please read PENTRACE.DEF\n"
    "[Default]-Werte koennen in der PENTRACE.DEF definiert werden\n"
    "[Default] values can defined in PENTRACE.DEF\n"
    "\n";

// The questions of the board settings, each answered with ENTER.
inline const std::string kBoardQuestions =
    "Input file =BOARD.PLT \n"
    "Layer fuer Pen #1               │  Layer for Pen #1         [101] =\n"
    "Nur Buchstabe S oder E eingeben │  type only character S or E\n"
    "Skalierung/Endmass              │  Scale/fit to End         S/[E] =\n"
    "Skalierungsfaktor               │  scale factor         [  1.000] =\n"
    "Bild-Seitenverhaeltnis X:Y      │  Aspect-Ratio X:Y   1:[  0.000] =\n"
    "Falscher Wert fuer  AspRatio in PENTRACE.DEF\n"
    "\n";

// Layer 101 and ratio 8 match 1LAYER and TEXTRATIO in kBoardSettings, so a change there has to be
// carried over here. The double spaces around the numbers count in an exact comparison.
inline const std::string kBoardPrologue =
    "LAYER  101 HP101 ;\r\n"
    "GRID MM 1 ON;\r\n"
    "CHANGE SIZE  8.75  ;\r\n"
    "CHANGE RATIO  8 ;\r\n"
    "SET WIRE_STYLE 2;\r\n"
    "SET OPTIMIZING OFF;\r\n"
    "CHANGE LAYER  101  ;\r\n"
    "CHANGE WIDTH   0.01250 ;\r\n"
    "SET FILL_LAYER  101 1;\r\n"
    "SET UNDO_LOG OFF;\r\n";

// Turns UNDO_LOG and OPTIMIZING back on, which the prologue had switched off, in the reverse
// order.
inline const std::string kEpilogue =
    " ;\r\n"
    "SET UNDO_LOG ON;\r\n"
    "GRID  OFF;\r\n"
    "WINDOW FIT;\r\n"
    "SET OPTIMIZING ON;\r\n";

// Holds the name BOARD.SCR, so it fits only runs whose script is called that.
inline const std::string kFinish =
    "\n"
    "Starten Sie EAGLE und laden Sie das Script / start EAGLE and load :\n"
    "BOARD.SCR\n";

// The file-name question at the end of the typed input ends the run.
inline const std::string kAskedAtEndOfInput =
    "Dateinamen muessen im DOS-Format (8.3) angegeben werden.\n"
    "input file name in DOS format (8.3).\n"
    "You can use this Version in Windows sub directory 'SendTo' \n"
    "example vor a long name in windows = c:\\progra~1\\longna~1.plt\n"
    "\n"
    "Path\\Name HPGL-Datei  │ HPGL file =\n"
    "Eingabe beendet | end of input\n";

}  // namespace pentrace::testing
