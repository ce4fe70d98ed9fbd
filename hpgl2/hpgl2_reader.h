// The reader of the HP-GL/2 drawing mode: instructions as a two-letter mnemonic and the
// parameters behind it, pulled one at a time. What lies between instructions is skipped:
// separators, escape sequences, PJL lines, and the PCL data between ESC%#A and ESC%#B.
// Memory stays bounded whatever the input: a number is read into a fixed buffer, a label is
// cut at kMaxLabel bytes, everything else streams past.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "hpgl2/hpgl2_plain_pairs.h"
#include "reader/plot_source.h"

namespace pentrace {

// What the reader skipped or cut, for the report at the end of the run.
struct Hpgl2ReadCounts {
  uint64_t strayBytes = 0;     // bytes outside any instruction that are no separator
  uint64_t labelBytesCut = 0;  // label bytes beyond kMaxLabel

  bool operator==(const Hpgl2ReadCounts&) const = default;
};

// What of the reader lasts from one instruction to the next: part of the mode's state, copied
// and compared with it as a whole (the counts are added up). Its fields are the reader's own.
struct Hpgl2ReaderState {
  bool ended_ = true;
  bool pclMode_ = false;   // between ESC%#A and ESC%#B: PCL, not HP-GL/2
  bool pjlLines_ = false;  // after ESC%-12345X: lines starting with @ are PJL commands
  int terminator_ = kEtx;
  bool terminatorPrints_ = false;
  Hpgl2ReadCounts counts_;

  bool operator==(const Hpgl2ReaderState&) const = default;
};

class Hpgl2Reader : Hpgl2ReaderState {
 public:
  static constexpr size_t kMaxLabel = 4096;
  static constexpr int kEnd = PlotSource::kEnd;

  explicit Hpgl2Reader(PlotSource& source) : source_(source) {}

  // Skips what is left of the current instruction and everything up to the next mnemonic,
  // and takes it (in capitals); false at the end of the data.
  bool nextInstruction();
  std::string_view mnemonic() const { return {mnemonic_, 2}; }

  // The next number of the current instruction; false once the instruction has ended (at a
  // semicolon, which is taken, or before a letter, an ESC or the end of the data). Quoted
  // strings and bytes that are no number are passed over.
  bool nextNumber(double& value);
  // The next two numbers, as two calls of nextNumber read them (false where either is
  // missing); with the fast paths on, plain pairs (hpgl2_plain_pairs.h) are taken straight
  // from the buffer.
  bool nextPair(double& x, double& y) {
    if (fastPaths_ && !ended_ && source_.held() != 0) {
      const std::string_view bytes = source_.buffered();
      const char* const begin = bytes.data();
      const char* const end = begin + bytes.size();
      if (const char* after = hpgl2_plain::pair(begin, end, x, y)) [[likely]] {
        source_.skip(static_cast<size_t>(after - begin));
        return true;
      }
      // The instruction's end behind its last pair, as nextNumber meets it: a semicolon
      // (taken) or the next mnemonic.
      const char* const last = hpgl2_plain::skipSeparators(begin, end);
      if (last != nullptr && (*last == ';' || hpgl2_plain::isLetter(*last))) {
        source_.skip(static_cast<size_t>(last - begin) + (*last == ';' ? 1 : 0));
        ended_ = true;
        return false;
      }
    }
    return nextNumber(x) && nextNumber(y);
  }
  // For a run that reads plain pairs itself (hpgl2_plain_pairs.h), with the fast paths on and
  // the instruction going on: the bytes held, of which takePlain(n) takes the first n it read.
  // Empty where nextPair would not read them straight from the buffer either.
  std::string_view plainBytes() const {
    if (!fastPaths_ || ended_ || source_.held() == 0) return {};
    return source_.heldBytes();
  }
  void takePlain(size_t count) { source_.skip(count); }
  // Off: every number the general way, to compare with.
  void useFastPaths(bool on) { fastPaths_ = on; }
  bool fastPaths() const { return fastPaths_; }
  PlotSource& source() const { return source_; }
  // Passes over the parameters left; true when there were any.
  bool skipParameters();

  // LB: the text up to the label terminator (taken; part of the text when it prints).
  void readLabel(std::string& text);
  // DT: the terminator (the byte right after DT) and whether it prints; DT alone restores ETX.
  void readTerminator();
  // IN and DF: ETX ends labels again, not printed.
  void resetTerminator() {
    terminator_ = kEtx;
    terminatorPrints_ = false;
  }
  // SM: the symbol byte, or 0 when symbol mode ends.
  int readSymbol();
  // CO: a comment, quoted or (as some programs write it) running to the next semicolon.
  void skipComment();
  // PE: the next data byte, or kEnd at the semicolon (taken), at ESC or at the end of data.
  int nextEncodedByte();

  int labelTerminator() const { return terminator_; }
  bool terminatorPrints() const { return terminatorPrints_; }
  const Hpgl2ReadCounts& counts() const { return counts_; }
  // Bytes of the plot read so far, from its start (a chunk's source starts at offset).
  uint64_t consumed() const { return offset_ + source_.consumed(); }
  void countFrom(uint64_t offset) { offset_ = offset; }

  const Hpgl2ReaderState& state() const { return *this; }
  void setState(const Hpgl2ReaderState& state) { static_cast<Hpgl2ReaderState&>(*this) = state; }

 private:
  int peek() { return source_.peek(); }
  int take() { return source_.take(); }
  bool readNumberToken(double& value);
  void skipQuoted();
  void skipEscape();
  void skipPclData();
  void skipLine();
  int64_t readPclValue();

  PlotSource& source_;
  char mnemonic_[2] = {' ', ' '};
  bool fastPaths_ = true;
  uint64_t offset_ = 0;
};

}  // namespace pentrace
