// A script drawn in parts on several threads gives the picture, the counts and the warnings
// of reading it in one go, wherever the parts are cut: random scripts of every command the
// preview reads (commands over several lines, hostile labels, overflow marks, unknown
// commands, continued lines), the sample plots' scripts, and parts so small that most
// guesses fail, most parts outgrow their bound and long lines run over many parts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/errors.h"
#include "base/posix_files.h"
#include "preview_support.h"
#include "support/host_files.h"
#include "support/run_harness.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

struct Drawn {
  std::string svg;
  PreviewSummary summary;
};

Drawn drawn(const std::string& script, const PartPlan& plan) {
  MemoryFileSystem files;
  files.files["T.SCR"] = script;
  Drawn d;
  d.summary = writePreview(files, "T.SCR", "T.SVG", plan);
  d.svg = files.files["T.SVG"];
  return d;
}

PartPlan oneThread() {
  PartPlan plan;
  plan.smallest = UINT64_MAX;
  return plan;
}

PartPlan inParts(uint64_t partSize, uint64_t lookBack, unsigned workers = 3,
                 uint64_t picturePerPart = 1 << 20) {
  PartPlan plan;
  plan.smallest = 0;
  plan.partSize = partSize;
  plan.picturePerPart = picturePerPart;
  plan.lookBack = lookBack;
  plan.workers = workers;
  return plan;
}

// Both ways alike, down to the warnings' lines.
void expectSameAsInOneGo(const std::string& script, const PartPlan& plan) {
  Drawn whole = drawn(script, oneThread());
  Drawn parts = drawn(script, plan);
  SCOPED_TRACE("parts of " + std::to_string(plan.partSize) + ", looking back " +
               std::to_string(plan.lookBack));
  ASSERT_EQ(parts.svg, whole.svg);
  EXPECT_EQ(parts.summary.shapes, whole.summary.shapes);
  EXPECT_EQ(parts.summary.layers, whole.summary.layers);
  EXPECT_EQ(parts.summary.width, whole.summary.width);
  EXPECT_EQ(parts.summary.height, whole.summary.height);
  const ScriptWarnings& a = parts.summary.warnings;
  const ScriptWarnings& b = whole.summary.warnings;
  EXPECT_EQ(a.skippedCommands, b.skippedCommands);
  EXPECT_EQ(a.firstSkipped, b.firstSkipped);
  EXPECT_EQ(a.firstSkippedLine, b.firstSkippedLine);
  EXPECT_EQ(a.unreadableValues, b.unreadableValues);
  EXPECT_EQ(a.firstUnreadableLine, b.firstUnreadableLine);
}

// A script of the commands the preview reads, in the program's form and in others, with
// the state EAGLE keeps changing often and commands running over line ends.
class ScriptMaker {
 public:
  explicit ScriptMaker(unsigned seed) : random_(seed) {}

  std::string make(int commands) {
    std::string s;
    for (int i = 0; i < commands; ++i) command(s);
    return s;
  }

 private:
  int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  std::string number(bool wide = false) {
    char text[48];
    double v = (static_cast<int>(random_() % 20001) - 10000) / (wide ? 10.0 : 100.0);
    switch (pick(6)) {
      case 0:
        std::snprintf(text, sizeof text, "%d", static_cast<int>(v));
        break;
      case 1:
        std::snprintf(text, sizeof text, "%.3e", v);
        break;
      default:
        std::snprintf(text, sizeof text, "%.6f", v);
    }
    return text;
  }
  std::string point() {
    char text[96];
    switch (pick(8)) {
      case 0:
        return "(" + number() + " " + number() + ")";
      case 1:
        return "(P " + number() + " " + number(true) + ")";
      case 2:
        return "(>" + number() + "   " + number() + " )";
      case 3:
        return "(%%%%%%%% 1)";  // a field overflow mark
      case 4:
        return "(1 2";  // never closed
      default:
        std::snprintf(text, sizeof text, "(%11.6f %11.6f)", (random_() % 400000) / 1000.0,
                      (random_() % 400000) / 1000.0);
        return text;
    }
  }
  std::string lineEnd() { return pick(3) == 0 ? "\r\n" : "\n"; }
  std::string label() {
    static const char* kParts[] = {"R1", "<&>", "''", "\"", "\x01\x1f\x7f", "\xb0\xdb", " ", "x"};
    std::string text;
    for (int n = pick(5); n >= 0; --n) text += kParts[pick(8)];
    if (pick(20) == 0) text.append(300, 'L');  // a long line
    return text;
  }
  std::string word(const char* full) {
    std::string w = full;
    if (pick(3) == 0)
      w = w.substr(0, 2 + static_cast<size_t>(pick(static_cast<int>(w.size()) - 1)));
    for (char& c : w) {
      if (pick(2) == 0) c = static_cast<char>(c | 0x20);
    }
    return w;
  }

  void command(std::string& s) {
    switch (pick(16)) {
      case 0:
      case 1:
      case 2:
      case 3: {  // a wire over many lines, the program's way
        s += ";    WiRE ";
        if (pick(3) == 0) s += number() + " ";
        if (pick(4) == 0) s += "'N$" + std::to_string(pick(9)) + "' ";
        for (int n = pick(12); n >= 0; --n) {
          s += point();
          if (pick(6) == 0) s += " " + number(true) + " ";  // a curve
          s += lineEnd() + "   ";
        }
        s += lineEnd();
        break;
      }
      case 4:
        s += word("ARC") + (pick(2) ? " CW " : " CCW ") + (pick(2) ? "FLAT " : "") + point() + " " +
             point() + lineEnd() + point() + ";" + lineEnd();
        break;
      case 5:
        s += word("CIRCLE") + " " + (pick(2) ? number() + " " : "") + point() + point() + ";" +
             lineEnd();
        break;
      case 6:
        s += word("TEXT") + " '" + label() + (pick(4) ? "' " : " ") + (pick(2) ? "SMR90 " : "") +
             point() + (pick(2) ? lineEnd() + point() : "") + ";" + lineEnd();
        break;
      case 7:
        s += word("POLYGON") + " " + number() + " " + point() + " " + point() + lineEnd() +
             point() + " " + number(true) + " " + point() + (pick(2) ? " ;" : "") + lineEnd();
        break;
      case 8:
        s += word("RECT") + (pick(2) ? " R30 " : " ") + point() + " " + point() + ";" + lineEnd();
        break;
      case 9: {
        static const char* kOptions[] = {"LAYER", "WIDTH", "SIZE", "RATIO", "STYLE", "POUR", "CAP"};
        static const char* kValues[] = {"102",       "0.1",   "2.5",  "12",
                                        "SHORTDASH", "HATCH", "%%%%", "Top"};
        s += word("CHANGE") + " " + word(kOptions[pick(7)]) + " " + kValues[pick(8)] + " ;" +
             lineEnd();
        break;
      }
      case 10:
        s += word("LAYER") + " " + std::to_string(100 + pick(6)) +
             (pick(2) ? " PEN" + std::to_string(pick(4)) : "") + ";" + lineEnd();
        break;
      case 11:
        s += word("GRID") + (pick(3) ? " MM" : pick(2) ? " INCH" : " LAST") + " 1 ON;" + lineEnd();
        break;
      case 12:
        s += (pick(2) ? "DISPLAY ALL" : "FOO 'bar;") + lineEnd();  // not drawn, unknown
        break;
      case 13:
        s += "WIRE \\" + lineEnd() + "   WIRE " + point() + " " + point() + "\\" + lineEnd() +
             point() + lineEnd();  // continued lines: no command word starts them
        break;
      case 14:
        s += "SET WIRE_BEND 2;" + lineEnd() + "WINDOW " + point() + ";" + lineEnd();
        break;
      default:
        s += ";" + lineEnd();
    }
  }

  std::mt19937 random_;
};

TEST(DrawnInParts, RandomScriptsGiveThePictureOfOneGo) {
  int scripts = std::getenv("PENTRACE_SANITIZER_BUILD") ? 6 : 30;
  for (int seed = 1; seed <= scripts; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::string script = ScriptMaker(static_cast<unsigned>(seed)).make(300);
    std::mt19937 random(static_cast<unsigned>(seed));
    // Parts of a few bytes (guesses fail, long lines run over many parts) up to a few
    // hundred lines, and parts that outgrow their picture's bound.
    for (uint64_t partSize : {1, 7, 61, 500, 4000}) {
      expectSameAsInOneGo(script, inParts(partSize, random() % 3000, 1 + random() % 4));
    }
    for (uint64_t picture : {40, 300, 3000}) {
      expectSameAsInOneGo(script, inParts(4000, random() % 3000, 1 + random() % 4, picture));
    }
  }
}

// The program's own wires, widths and layers changing as pens do: most guesses hold.
TEST(DrawnInParts, ProgramsScriptGivesThePictureOfOneGo) {
  std::string script = "LAYER 101 HP101 ;\nGRID MM 1 ON;\nCHANGE LAYER 101 ;\n";
  char line[64];
  for (int wire = 0; wire < 20000; ++wire) {
    if (wire % 700 == 0) {
      script += "change Layer " + std::to_string(101 + wire / 700 % 4) + " ;\n";
      script += "CHANGE WIDTH " + std::to_string(wire / 700 % 3 * 0.05) + " ;\n";
    }
    script += ";    WiRE ";
    for (int i = 0; i < 4; ++i) {
      std::snprintf(line, sizeof line, "%s(%11.6f %11.6f)\r\n", i ? "   " : "",
                    (wire * 7 + i * 13) % 1000 + 0.125, (wire * 3 + i * 29) % 1000 + 0.5);
      script += line;
    }
  }
  script += "TEXT 'END' (0 0);\nWIRE 0.2 (1 1) (2 2)";  // the last command open at the end
  for (uint64_t partSize : {4096, 65536}) expectSameAsInOneGo(script, inParts(partSize, 8192, 4));
}

// A text at points over many lines, beyond the bound of its copies, and many layer names:
// a part that starts inside the TEXT knows how many copies were drawn, and parts beyond the
// names a worker may carry are read by the picture's thread.
TEST(DrawnInParts, BoundedTextCopiesAndManyLayerNamesGiveThePictureOfOneGo) {
  std::string script = "GRID MM;\nLAYER 1;\nTEXT '" + std::string(3000, 'T') + "'";
  for (int i = 0; i < 400; ++i)
    script += "\n(" + std::to_string(i) + " " + std::to_string(i % 7) + ")";
  script += ";\n";
  for (int i = 0; i < 2000; ++i) {
    script += "LAYER " + std::to_string(i % 600 + 1) + " N" + std::to_string(i) +
              ";\nWIRE (0 0) (" + std::to_string(i) + " 1);\nTEXT 'ab' (1 1) (2 2);\n";
  }
  for (uint64_t partSize : {61, 500, 4000}) expectSameAsInOneGo(script, inParts(partSize, 700, 4));
}

TEST(DrawnInParts, SamplePlotsScriptsGiveThePictureOfOneGo) {
  fs::path corpus = corpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no sample plots";
  int scripts = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "README.md") continue;
    SCOPED_TRACE(name);
    RunHarness h("RESX 1016\r\nRESY 1016\r\n1LAYER 101\r\nSCALE 1\r\nTEXTRATIO 8\r\n");
    h.files.files["PLOT.PLT"] = readFile(entry.path());
    h.run("PLOT.PLT");
    for (const std::string& created : h.files.created) {
      if (!created.ends_with(".SCR")) continue;
      ++scripts;
      const std::string& script = h.files.files[created];
      for (uint64_t partSize : {97, 2048}) expectSameAsInOneGo(script, inParts(partSize, 1024));
    }
  }
  EXPECT_GT(scripts, 10);
}

TEST(DrawnInParts, FailedPictureWriteStopsTheWorkers) {
  std::string script = ScriptMaker(7).make(2000);
  MemoryFileSystem files;
  files.files["T.SCR"] = script;
  files.writeErrors["T.SVG"] = kDeviceIoError;
  try {
    writePreview(files, "T.SCR", "T.SVG", inParts(64, 256, 4));
    FAIL() << "no error";
  } catch (const PentraceError& error) {
    EXPECT_EQ(error.code, kDeviceIoError);
  }
  EXPECT_EQ(files.files.count("T.SVG"), 0u);
}

// A script that is no regular file (a device) is not read at all: no picture.
TEST(DrawnInParts, ScriptThatIsNoRegularFileIsRefused) {
  MemoryFileSystem files;
  files.files["T.SCR"] = ScriptMaker(3).make(200);
  files.characterDevices.insert("T.SCR");
  try {
    writePreview(files, "T.SCR", "T.SVG", inParts(64, 256));
    ADD_FAILURE() << "drawn";
  } catch (const PentraceError& error) {
    EXPECT_EQ(error.code, kBadFileMode);
  }
  EXPECT_EQ(files.files.count("T.SVG"), 0u);
}

// The host's files: parts read at their places by several threads at once; a script in a
// FIFO is refused at once, without waiting for a writer and without a picture.
TEST(DrawnInParts, HostFilesGiveThePictureOfOneGo) {
  char pattern[] = "/tmp/pentrace-parts-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  fs::path dir = pattern;
  std::string script = ScriptMaker(11).make(3000);
  writeFile(dir / "T.SCR", script);
  PosixFileSystem files;
  std::string scr = (dir / "T.SCR").string();
  PreviewSummary parts = writePreview(files, scr, (dir / "P.SVG").string(), inParts(509, 2048, 4));
  EXPECT_EQ(readFile(dir / "P.SVG"), drawn(script, oneThread()).svg);
  EXPECT_EQ(parts.shapes, drawn(script, oneThread()).summary.shapes);
  ASSERT_EQ(mkfifo((dir / "F.SCR").c_str(), 0600), 0);
  try {
    writePreview(files, (dir / "F.SCR").string(), (dir / "F.SVG").string(), inParts(509, 2048, 4));
    ADD_FAILURE() << "drawn";
  } catch (const PentraceError& error) {
    EXPECT_EQ(error.code, kBadFileMode);
  }
  EXPECT_FALSE(fs::exists(dir / "F.SVG"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pentrace::testing
