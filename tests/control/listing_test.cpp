/*
 * Checks the directory listing: which names a pattern selects, and how listNames lays them out on
 * the console. The listing consists of the current directory, the matching names in cells, and the
 * free bytes. The names come from a file system in memory and the output is read back from the
 * fake console.
 */
#include "control/listing.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fakes.h"

namespace pentrace {
namespace {

using testing::FakeConsoleDevice;
using testing::MemoryFileSystem;

// The second pattern wants exactly six characters, a tilde and one more character before the
// extension, which may be missing or of any length. PROGR~1 has five before the tilde and
// PROGRAM~1 seven, so neither matches.
TEST(ListPattern, EveryNameOrTheShortNamesOfLongNamedFiles) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.*", "BOARD.PLT", true},
      {"*.*", "README", true},
      {"*.*", "A.B.C", true},
      {"*.*", ".hidden", true},
      {"??????~?.*", "PROGRA~1.PLT", true},
      {"??????~?.*", "LONGNA~2", true},
      {"??????~?.*", "longna~1.hpgl", true},
      {"??????~?.*", "PROGR~1.PLT", false},
      {"??????~?.*", "PROGRAM~1.PLT", false},
      {"??????~?.*", "PROGRA~.PLT", false},
      {"??????~?.*", "PROGRAM1.PLT", false},
      {"??????~?.*", "BOARD.PLT", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matchesListPattern(c.pattern, c.name), c.matches)
        << "pattern " << c.pattern << ", name " << c.name;
  }
}

// Holds the console and files for one listing. list returns the whole transcript, including text a
// test wrote beforehand.
struct Listing {
  Listing() : console(device) {}
  std::string list(const char* pattern) {
    listNames(run, pattern);
    return device.transcript;
  }
  FakeConsoleDevice device;
  Console console;
  MemoryFileSystem files;
  pentrace::Run run{console, files};
};

// Sorted by the bytes of the name: "~" comes after every letter.
TEST(ListNames, CellsFourToALineSortedByName) {
  Listing l;
  for (const char* name : {"README", "BOARD.PLT", "PENTRACE.DEF", "A.B.C", "LONGNAME.HPGL",
                           "PROGRA~1.PLT", "LONGNA~1"})
    l.files.files[name] = "";
  // Directories are sorted in among the files and marked <DIR>.
  l.files.directories.insert("PLOTS");
  l.files.cwd = "/home/op/plots";
  // A cell is the name padded to eight, a full stop, the extension padded to three, and six places
  // for the mark: 18 columns. The name is split at its first full stop, so A.B.C has the extension
  // B.C. A longer extension is not cut; HPGL makes its cell 19 wide.
  EXPECT_EQ(l.list("*.*"),
            "/home/op/plots\n"
            "A       .B.C      BOARD   .PLT      LONGNAME.HPGL      LONGNA~1.         \n"
            "PENTRACE.DEF      PLOTS   .   <DIR> PROGRA~1.PLT      README  .         \n"
            " 1234567 Bytes frei\n");
}

TEST(ListNames, OnlyTheMatchingNames) {
  Listing l;
  for (const char* name : {"BOARD.PLT", "PROGRA~1.PLT", "LONGNA~1"}) l.files.files[name] = "";
  l.files.free = 0;
  EXPECT_EQ(l.list("??????~?.*"),
            "/WORK\n"
            "LONGNA~1.         PROGRA~1.PLT      \n"
            " 0 Bytes frei\n");
}

// The directory and the free bytes still appear, with no empty line between them.
TEST(ListNames, NoCellLineWhenNothingMatches) {
  Listing l;
  l.files.files["BOARD.PLT"] = "";
  EXPECT_EQ(l.list("??????~?.*"), "/WORK\n 1234567 Bytes frei\n");
}

TEST(ListNames, ListingStartsOnAFreshLineOnlyWhenTheCellDoesNotFit) {
  Listing l;
  l.files.files["A.PLT"] = "";
  // This line is closed, so its 70 columns must not count for what follows. The 50 after it stay
  // open, and with the 40 of the directory they would make 90.
  l.console.text(std::string(70, '-'));
  l.console.lineEnd();
  l.console.text(std::string(50, '-'));
  // The directory line does not fit behind the 50 columns; each cell follows the layout rule.
  l.files.cwd = std::string(40, 'D');
  EXPECT_EQ(l.list("*.*"), std::string(70, '-') + "\n" + std::string(50, '-') + "\n" +
                               std::string(40, 'D') +
                               "\nA       .PLT      \n 1234567 Bytes frei\n");
}

}  // namespace
}  // namespace pentrace
