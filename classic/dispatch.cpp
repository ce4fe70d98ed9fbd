// The command dispatcher: the instruction table, the instructions that are only read, shown or
// refused, the two messages for what is not an instruction, and the common exit.
#include "classic/dispatch.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "base/code_page.h"
#include "base/errors.h"
#include "base/visible_text.h"
#include "classic/handlers.h"
#include "classic/readers.h"
#include "reader/mnemonic_index.h"
#include "reader/number_value.h"
#include "script/number_forms.h"

namespace pentrace {
namespace {

// After the handler: widen the extents to the current point, go past that, or never return.
enum class Exit { Common, Past, End };

using Handler = void (*)(Interpreter&);

// Whether a stretch of the plot converted on its own (a chunk) may carry the instruction out,
// or must leave it to the conversion in order: SC sets the extents rather than widening them.
enum class Order { Any, InOrder };

struct Row {
  std::string_view name;
  std::array<std::string_view, 3> texts;  // the instruction texts that select the row
  int textCount;
  Handler handler;
  Exit exit;
  Order order = Order::Any;
};

void readNumbers(Interpreter& in, int count) {
  for (int i = 0; i < count; ++i) readNumber(in.reader);
}

// A rounded number as the console shows it: the whole number in integer list form, also
// beyond the 16-bit range, since it is only shown.
std::string roundedText(double value) {
  double rounded = roundHalfEven(value);
  constexpr double kInt64Limit = 0x1p63;
  if (rounded >= kInt64Limit || rounded < -kInt64Limit) return doubleList(rounded);
  return integerList(static_cast<int64_t>(rounded));
}

void showRounded(Interpreter& in, std::string_view label) {
  std::string shown = roundedText(numberValue(readNumberText(in.reader)));
  in.console.text(label);
  in.console.text(shown);
  in.console.lineEnd();
}

void doNothing(Interpreter&) {}
void readOneNumber(Interpreter& in) { readNumbers(in, 1); }
void readTwoNumbers(Interpreter& in) { readNumbers(in, 2); }
void readFourNumbers(Interpreter& in) { readNumbers(in, 4); }

void showUnknownCharacter(Interpreter& in) {
  noteUnknownInstruction(in.report, in.reader.instructionText);
  Console& console = in.console;
  console.setForeground(12);
  console.text(cp437ToUtf8(in.reader.instructionText));
  console.setForeground(7);
  console.text(" unknown command in ");
  console.text(visibleText(in.plotFileName));
  console.lineEnd();
}

void showUnknownInstruction(Interpreter& in) {
  if (in.reader.quiet) return;
  noteUnknownInstruction(in.report, in.reader.instructionText);
  Console& console = in.console;
  console.lineEnd();
  console.text(">");
  console.setForeground(14);
  console.text(cp437ToUtf8(in.reader.instructionText));
  console.setForeground(7);
  console.text("<");
  console.setForeground(12);
  console.text("kein HPGL Kommando | not a HPGL command on pos.");
  console.text(singleList(in.reader.charPosition));
  console.lineEnd();
  console.setForeground(7);
}

void semicolon(Interpreter& in) {
  if (in.plot.penState == 0) in.reader.digitsRead = false;
}

void comma(Interpreter& in) {
  Console& console = in.console;
  console.line("error: position 'Komma' character");
  console.text("press ENTER");
  console.readTextAnswer();
}

[[noreturn]] void endByInstruction(Interpreter& in) {
  in.report.endingInstruction = in.reader.instructionText;
  throw ProgramEnd{1};
}

void circleRelative(Interpreter& in) {
  in.console.line("Circle relativ");
  in.console.line("Program end!");
  endByInstruction(in);
}

void edgedRectangleAbsolute(Interpreter& in) {
  readNumbers(in, 2);
  in.console.line("Edged rectangle absolute, Program end!");
  endByInstruction(in);
}

void edgedPolygon(Interpreter& in) {
  skipMnemonicText(in.reader);
  in.console.line("Edged Polygont, Programm end!");
  endByInstruction(in);
}

void edgedRectangle(Interpreter& in) {
  readNumbers(in, 2);
  in.console.line("Edged Rectangle, Programm end!");
  endByInstruction(in);
}

void absoluteCharacterSize(Interpreter& in) { showRounded(in, "AS= "); }
void fontSize(Interpreter& in) { showRounded(in, "FS= "); }

void characterAlternate(Interpreter& in) {
  float value = readNumber(in.reader);
  in.console.text("Character Alternate ");
  in.console.text(singleList(value));
  in.console.lineEnd();
}

void resetDefault(Interpreter& in) {
  readNumbers(in, 2);
  in.console.line("Reset Default");
}

void textDirection(Interpreter& in) {
  readNumbers(in, 2);
  in.console.line("Text Direction");
}

void relativeTextDirection(Interpreter& in) {
  readNumbers(in, 2);
  in.console.line("Relativ Text Direction");
}

void rotate(Interpreter& in) {
  float degrees = readNumber(in.reader);
  Console& console = in.console;
  console.setForeground(9);
  console.text("Rotate plotting area");
  console.text(singleList(degrees));
  console.text(" degree.");
  console.lineEnd();
  console.setForeground(7);
}

void selectAlternate(Interpreter& in) { in.console.line("select alternate character set."); }
void selectStandard(Interpreter& in) { in.console.line("select standard character"); }

void notReady(Interpreter& in) {
  Console& console = in.console;
  console.lineEnd();
  console.setForeground(12);
  console.line("NR comand?");
  console.setForeground(7);
}

// Every test is an equality on the whole text, so the order only mirrors the instruction list.
// A row names at most three texts, each empty, one byte, or two capital letters.
constexpr Row kRows[] = {
    {"escape", {"\x1b"}, 1, doNothing, Exit::Common},
    {"unknown character", {".", "(", ")"}, 3, showUnknownCharacter, Exit::Common},
    {"PG", {"PG"}, 1, readOneNumber, Exit::Common},
    {"EC", {"EC"}, 1, readOneNumber, Exit::Common},
    {"semicolon", {";"}, 1, semicolon, Exit::Common},
    {"line end", {"\r", "\n"}, 2, doNothing, Exit::Common},
    {"rejected byte", {""}, 1, doNothing, Exit::Common},
    {"comma", {","}, 1, comma, Exit::Common},
    {"blank", {" "}, 1, doNothing, Exit::Common},
    {"AA", {"AA"}, 1, handleAA, Exit::Common},
    {"AR", {"AR"}, 1, circleRelative, Exit::End},
    {"AS", {"AS"}, 1, absoluteCharacterSize, Exit::Common},
    {"CA", {"CA"}, 1, characterAlternate, Exit::Common},
    {"CI", {"CI"}, 1, handleCI, Exit::Common},
    {"CP", {"CP"}, 1, readTwoNumbers, Exit::Common},
    {"CS", {"CS"}, 1, readOneNumber, Exit::Common},
    {"DF", {"DF"}, 1, resetDefault, Exit::Common},
    {"DI", {"DI"}, 1, textDirection, Exit::Common},
    {"DR", {"DR"}, 1, relativeTextDirection, Exit::Common},
    {"DT", {"DT"}, 1, handleDT, Exit::Common},
    {"EA", {"EA"}, 1, edgedRectangleAbsolute, Exit::End},
    {"EP", {"EP"}, 1, edgedPolygon, Exit::End},
    {"ER", {"ER"}, 1, edgedRectangle, Exit::End},
    {"FS", {"FS"}, 1, fontSize, Exit::Common},
    {"IN", {"IN"}, 1, doNothing, Exit::Common},
    {"IP", {"IP"}, 1, readFourNumbers, Exit::Common},
    {"LB", {"LB"}, 1, handleLB, Exit::Common},
    {"LT", {"LT"}, 1, handleLT, Exit::Common},
    {"PA", {"PA"}, 1, handlePA, Exit::Common},
    {"PD", {"PD"}, 1, handlePD, Exit::Common},
    {"PR", {"PR"}, 1, handlePR, Exit::Common},
    {"PU", {"PU"}, 1, handlePU, Exit::Common},
    {"PT", {"PT"}, 1, handlePT, Exit::Common},
    {"RO", {"RO"}, 1, rotate, Exit::Common},
    {"SA", {"SA"}, 1, selectAlternate, Exit::Common},
    {"SC", {"SC"}, 1, handleSC, Exit::Common, Order::InOrder},
    {"SP", {"SP"}, 1, handleSP, Exit::Past},
    {"SS", {"SS"}, 1, selectStandard, Exit::Past},
    {"SR", {"SR"}, 1, handleSR, Exit::Past},
    {"TL", {"TL"}, 1, handleTL, Exit::Past},
    {"XT", {"XT"}, 1, handleXT, Exit::Past},
    {"YT", {"YT"}, 1, handleYT, Exit::Past},
    {"VS", {"VS"}, 1, readOneNumber, Exit::Common},
    {"NR", {"NR"}, 1, notReady, Exit::Common},
    {"unknown instruction", {}, 0, showUnknownInstruction, Exit::Common},
};
static_assert(std::size(kRows) == 45, "one row per entry of the instruction list");

constexpr size_t kRowCount = std::size(kRows);
constexpr uint8_t kOtherText = kRowCount - 1;  // the row of every text no other row names

// Which row each text selects, worked out once from the rows above: the empty text, the texts
// of one byte by that byte, and the mnemonics (two capital letters) by both letters. Every
// other text takes the last row. No text is named by two rows, so the order of the rows
// decides nothing.
struct RowIndex {
  uint8_t empty = kOtherText;
  std::array<uint8_t, 256> single{};
  MnemonicIndex<uint8_t> mnemonic{kOtherText};
  bool everyTextPlaced = true;
  bool everyTextOnce = true;
};

constexpr RowIndex buildRowIndex() {
  RowIndex index;
  index.single.fill(kOtherText);
  for (size_t i = 0; i + 1 < kRowCount; ++i) {
    for (int t = 0; t < kRows[i].textCount; ++t) {
      std::string_view text = kRows[i].texts[t];
      uint8_t* slot = nullptr;
      if (text.empty()) {
        slot = &index.empty;
      } else if (text.size() == 1) {
        slot = &index.single[static_cast<unsigned char>(text[0])];
      } else {
        index.mnemonic.place(text, static_cast<uint8_t>(i));
        continue;
      }
      if (*slot != kOtherText) index.everyTextOnce = false;
      *slot = static_cast<uint8_t>(i);
    }
  }
  index.everyTextPlaced = index.everyTextPlaced && index.mnemonic.everyTextMnemonic;
  index.everyTextOnce = index.everyTextOnce && index.mnemonic.everyMnemonicOnce;
  return index;
}

constexpr RowIndex kRowIndex = buildRowIndex();
static_assert(kRowIndex.everyTextPlaced, "every instruction text has its place in the index");
static_assert(kRowIndex.everyTextOnce, "no instruction text selects two rows");

const Row& rowFor(std::string_view text) {
  switch (text.size()) {
    case 1:
      return kRows[kRowIndex.single[static_cast<unsigned char>(text[0])]];
    case 2:
      return kRows[kRowIndex.mnemonic.rowOf(text)];
    case 0:
      return kRows[kRowIndex.empty];
    default:
      return kRows[kOtherText];
  }
}

}  // namespace

namespace {

void execute(Interpreter& in, const Row& row) {
  row.handler(in);
  // The run-ending rows never come back here.
  if (row.exit == Exit::Common) widenExtents(in.plot);
}

}  // namespace

void executeInstruction(Interpreter& in, std::string_view text) { execute(in, rowFor(text)); }

bool executeUnlessInOrder(Interpreter& in, std::string_view text) {
  const Row& row = rowFor(text);
  if (row.order == Order::InOrder) return false;
  execute(in, row);
  return true;
}

}  // namespace pentrace
