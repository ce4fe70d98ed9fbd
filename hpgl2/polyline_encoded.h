// PE, the encoded polyline: flags and numbers in base 64 (bytes 63 to 126 and 191 to 254) or,
// after the flag 7, in base 32 (63 to 126, eighth bit ignored), least significant digit first,
// the sign in the lowest bit. Points are relative unless "=" comes before them, drawn unless
// "<" does; ">" gives the number of fractional bits, ":" selects a pen. Data that end within a
// number or a point end the polyline there.
#pragma once

#include <cstdint>

#include "hpgl2/hpgl2_reader.h"

namespace pentrace {

struct EncodedStep {
  enum class Kind { Point, Pen };
  Kind kind = Kind::Point;
  double x = 0;  // plotter or user units, fractional bits applied
  double y = 0;
  bool absolute = false;
  bool penUp = false;
  int pen = 0;
};

class PolylineDecoder {
 public:
  explicit PolylineDecoder(Hpgl2Reader& reader) : reader_(reader) {}

  // The next point or pen selection; false at the end of the data.
  bool next(EncodedStep& step);
  // True when the data ended within a number or between the two numbers of a point.
  bool truncated() const { return truncated_; }

 private:
  enum class Value { Number, Flag, End };
  // One encoded number; a flag byte met before its last digit is kept for the next call.
  Value readValue(int64_t& value);
  int nextByte();

  Hpgl2Reader& reader_;
  int held_ = Hpgl2Reader::kEnd;
  bool holding_ = false;
  bool sevenBit_ = false;
  int fractionBits_ = 0;
  bool nextAbsolute_ = false;
  bool nextPenUp_ = false;
  bool truncated_ = false;
};

}  // namespace pentrace
