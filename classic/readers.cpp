// The number reader and the mnemonic reader. Their hand-back behaviour (a letter handed back
// by one number is lost when the next number ends at a separator) is part of how plot files
// convert, so it is kept exactly.
#include "classic/readers.h"

#include <cstring>

#include "base/ascii.h"
#include "base/errors.h"
#include "classic/character_source.h"
#include "reader/number_value.h"
#include "reader/plain_decimal.h"

namespace pentrace {
namespace {

bool isNumberChar(int c) { return isAsciiDigit(c) || c == '-' || c == '.'; }
bool isSeparator(int c) { return c == ',' || c == ';' || c == '\r' || c == '\n'; }

// The number reader. It works on the plot buffer directly and counts the bytes it takes in one
// step per buffer. The number characters of a token stand together (leading blanks aside), so
// they come to the collector as one run, or two when the token crosses a refill of the buffer:
//   const char* take(const char* p, const char* end)  takes the number characters from p on;
//   void beforeRefill()                                the buffer is about to change.
template <class Collector>
void scanNumberToken(PlotReader& reader, Collector& collector) {
  PlotSource& source = reader.source;
  reader.digitsRead = false;
  std::string_view bytes = source.buffered();
  if (bytes.empty()) failPastPlotEnd();
  for (;;) {
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* p = begin;
    while (p != end) {
      const char* numberEnd = collector.take(p, end);
      if (numberEnd != p) {
        reader.digitsRead = true;
        p = numberEnd;
        if (p == end) break;
      }
      int c = static_cast<unsigned char>(*p++);
      if (c == ' ' && !reader.digitsRead) continue;  // a leading blank is skipped
      size_t taken = static_cast<size_t>(p - begin);
      source.skip(taken);
      countPlotBytes(reader, taken);
      // A separator, or a blank after the number, is consumed; anything else is handed back
      // for whoever reads at instruction level.
      reader.pushbackChar = isSeparator(c) || c == ' ' ? kNoChar : c;
      reader.lastNumberEnd = c;
      return;
    }
    size_t taken = static_cast<size_t>(p - begin);
    source.skip(taken);
    countPlotBytes(reader, taken);
    collector.beforeRefill();
    bytes = source.buffered();
    if (bytes.empty()) {
      reader.lastNumberEnd = kNoChar;
      return;
    }
  }
}

// A token text longer than this is condensed to one of the same value (a few hundred bytes),
// so that a token of any length takes bounded memory.
constexpr size_t kCondenseAt = 4096;

// Appends a run of the token's characters to text, condensing it when it grows long; once it
// has settled, nothing appended could change its value and nothing more is kept.
void appendNumberRun(std::string& text, std::string_view run, bool& settled) {
  if (settled) return;
  text.append(run);
  if (text.size() > kCondenseAt) settled = condenseNumberText(text);
}

// Collects the token's text.
class TextCollector {
 public:
  explicit TextCollector(std::string& text) : text_(text) {}
  const char* take(const char* p, const char* end) {
    const char* start = p;
    while (p != end && isNumberChar(static_cast<unsigned char>(*p))) ++p;
    appendNumberRun(text_, std::string_view(start, static_cast<size_t>(p - start)), settled_);
    return p;
  }
  void beforeRefill() {}

 private:
  std::string& text_;
  bool settled_ = false;
};

// Converts the token as it is scanned. Only a text that is not plain is collected, for the
// general conversion: a run still in the buffer is copied out before the buffer changes.
class ValueCollector {
 public:
  explicit ValueCollector(std::string& text) : text_(text) { text_.clear(); }
  ValueCollector(std::string& text, char first) : text_(text) {
    text_.assign(1, first);
    // A first character that is no number character leaves only the general conversion.
    general_ = plain_.take(&first, &first + 1) == &first;
  }
  const char* take(const char* p, const char* end) {
    const char* numberEnd = plain_.take(p, end);
    if (numberEnd != p) {
      appendNumberRun(text_, pending_, settled_);  // empty: one run per buffer
      pending_ = std::string_view(p, static_cast<size_t>(numberEnd - p));
    }
    return numberEnd;
  }
  void beforeRefill() {
    appendNumberRun(text_, pending_, settled_);
    pending_ = {};
  }
  float value() {
    if (!general_ && plain_.isPlain()) {
      return static_cast<float>(plain_.value());  // below 10^15: never too large
    }
    appendNumberRun(text_, pending_, settled_);
    return singleValue(numberValue(text_));
  }

 private:
  std::string& text_;
  PlainDecimal plain_;
  std::string_view pending_;
  bool general_ = false;
  bool settled_ = false;
};

constexpr int kShortDigits = 7;  // their value is below 2^24: exact as a single
constexpr float kShortScale[kShortDigits + 1] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};

// The token most plot files are made of, wholly in the buffer: 1 to 7 digits and a byte that
// ends the token as scanNumberToken would end it (any byte but a number character). Takes it
// and returns the digits' value and their count; returns -1, having taken nothing, for any
// other token.
int takeShortInteger(PlotReader& reader, uint32_t& value) {
  std::string_view bytes = reader.source.buffered();
  if (bytes.size() < 8 || !reader.fastPaths) return -1;
  uint64_t chunk;
  std::memcpy(&chunk, bytes.data(), 8);
  int length = PlainDecimal::leadingDigits(chunk);
  if (length == 0 || length > kShortDigits) return -1;
  int c = static_cast<unsigned char>(bytes[static_cast<size_t>(length)]);
  if (c == '.' || c == '-') return -1;
  value = static_cast<uint32_t>(PlainDecimal::digitsValue(chunk, length));
  reader.digitsRead = true;
  reader.pushbackChar = isSeparator(c) || c == ' ' ? kNoChar : c;
  reader.lastNumberEnd = c;
  reader.source.skip(static_cast<size_t>(length) + 1);
  countPlotBytes(reader, static_cast<size_t>(length) + 1);
  return length;
}

}  // namespace

std::string_view readNumberText(PlotReader& reader) {
  std::string& text = reader.numberText;
  text.clear();
  TextCollector collector(text);
  scanNumberToken(reader, collector);
  return text;
}

float readNumber(PlotReader& reader) {
  uint32_t digits;
  if (takeShortInteger(reader, digits) >= 0) return static_cast<float>(digits);
  ValueCollector collector(reader.numberText);
  scanNumberToken(reader, collector);
  return collector.value();
}

float readNumberAfter(PlotReader& reader, char first) {
  uint32_t digits;
  if (first == '-' || isAsciiDigit(first)) {
    int length = takeShortInteger(reader, digits);
    if (length >= 0) {
      if (first == '-') return -static_cast<float>(digits);
      // Below 10^8: exact as a double, rounded once to a single.
      double leading = static_cast<double>(first - '0') * static_cast<double>(kShortScale[length]);
      return static_cast<float>(leading + static_cast<double>(digits));
    }
  }
  ValueCollector collector(reader.numberText, first);
  scanNumberToken(reader, collector);
  return collector.value();
}

std::string_view readMnemonicText(PlotReader& reader, int count) {
  std::string& text = reader.mnemonicText;
  text.clear();
  int taken = 0;
  for (;;) {
    int c = nextPlotChar(reader);
    ++taken;
    if (endsText(c, reader.labelTerminator)) return text;
    if (c != kNoChar) text.push_back(static_cast<char>(c));  // a rejected byte still counts
    if (taken == count) return text;
    if (atPlotEnd(reader)) return text;
  }
}

bool readMnemonicPiece(PlotReader& reader) {
  std::string& text = reader.mnemonicText;
  text.clear();
  for (;;) {
    int c = nextPlotChar(reader);
    if (endsText(c, reader.labelTerminator)) return true;
    if (c != kNoChar) text.push_back(static_cast<char>(c));  // a rejected byte still counts
    if (atPlotEnd(reader)) return true;
    if (text.size() >= kTextPiece) return false;
  }
}

void skipMnemonicText(PlotReader& reader) {
  while (!readMnemonicPiece(reader)) {
  }
}

void skipChordAngle(PlotReader& reader) {
  const int end = reader.lastNumberEnd;
  if (end != ',' && end != ' ') return;
  // A comma as the very last byte announces a chord angle that never came; reading on would
  // only fail past the end and lose the instruction's common exit.
  if (atPlotEnd(reader)) return;
  readNumberText(reader);  // the value plays no part in the drawing: not even converted
}

}  // namespace pentrace
