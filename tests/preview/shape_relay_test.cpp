// The relay hands every shape to the drawing thread in its order, long texts and layer
// names included; a failure there comes back to the reading thread instead of a hang.
#include "preview/shape_relay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/errors.h"

namespace pentrace {
namespace {

// Writes down every call; throws failAt's code from the call with that number.
class CallLog : public ShapeSink {
 public:
  void beginPath(const Pen& pen, Point start, bool filled) override {
    add("begin " + std::to_string(pen.layer) + " " + number(pen.width) + " " +
        std::to_string(static_cast<int>(pen.style)) + (pen.flatEnds ? " flat" : "") +
        (pen.hatched ? " hatched" : "") + (filled ? " filled " : " ") + point(start));
  }
  void lineTo(Point to) override { add("line " + point(to)); }
  void arcTo(const ArcPiece& a) override {
    add("arc " + point(a.start) + point(a.end) + point(a.centre) + number(a.radius) +
        number(a.startDegrees) + number(a.sweepDegrees));
  }
  void endPath() override { add("end"); }
  void circle(const Pen& pen, Point centre, double radius) override {
    add("circle " + std::to_string(pen.layer) + point(centre) + number(radius));
  }
  // The length and the first 8 bytes stand for the text, which keeps the log small when a text has
  // a mebibyte; lost bytes still show in the length.
  void text(const Pen& pen, const TextShape& t) override {
    add("text " + std::to_string(pen.layer) + point(t.origin) + number(t.size) + number(t.ratio) +
        number(t.degrees) + (t.mirrored ? "M " : " ") + std::to_string(t.bytes.size()) + ":" +
        std::string(t.bytes.substr(0, 8)));
  }
  void layerNamed(int layer, std::string_view name) override {
    add("name " + std::to_string(layer) + " " + std::string(name));
  }

  std::string log;
  uint64_t calls = 0;
  // 0 means no failure, since calls is at least 1 when the two are compared.
  uint64_t failAt = 0;

 private:
  // 17 significant digits tell any two different doubles apart, so equal logs mean equal values,
  // not merely close ones.
  static std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g ", v);
    return text;
  }
  static std::string point(Point p) { return number(p.x) + number(p.y); }
  void add(const std::string& line) {
    // Counted before the throw, so calls equals failAt after a failure; the failing call adds no
    // line.
    if (++calls == failAt) throw PentraceError{kDiskFull};
    log += line;
    log += '\n';
  }
};

// Many blocks' worth of every kind of call, a text longer than any block among them.
void drawAll(ShapeSink& sink) {
  Pen pen;
  // The different remainders change the pen's fields at different paces, so a pen left over from
  // an earlier path shows in the log. In all this makes 80000 path calls, 200 circles and 80 calls
  // for texts and names.
  for (int i = 0; i < 20000; ++i) {
    pen.layer = 1 + i % 3;
    pen.width = i % 7 * 0.125;
    pen.style = static_cast<WireStyle>(i % 4);
    pen.flatEnds = i % 5 == 0;
    pen.hatched = i % 11 == 0;
    sink.beginPath(pen, Point{i * 0.5, -i * 0.25}, i % 2 == 0);
    sink.lineTo(Point{i + 0.1, i + 0.2});
    sink.arcTo(ArcPiece{{1, 2}, {3, 4}, {5, 6}, 7, 8, -9.5});
    sink.endPath();
    if (i % 100 == 0) sink.circle(pen, Point{-1, i * 1.0}, 0.5 + i);
    if (i % 500 == 0) {
      // Lengths run from 0 to 12, the first text being empty, except for the one of a mebibyte at
      // 10000.
      std::string bytes(i == 10000 ? (1 << 20) : i % 13, static_cast<char>('a' + i % 26));
      sink.text(pen, TextShape{{i * 1.0, 2}, bytes, 1.5, 8, 90, i % 1000 == 0});
      // The name is a temporary passed as a view and gone after the call, so a sink that hands it
      // on later needs its own copy.
      sink.layerNamed(100 + i / 500, "NAME" + std::to_string(i));
    }
  }
}

TEST(ShapeRelay, TargetGetsWhatADirectCallGives) {
  CallLog direct;
  drawAll(direct);
  // The last value is far above the 80280 calls made, and 12345 falls in the midst of them; the
  // outcome must not depend on it.
  for (uint64_t directCalls : {uint64_t{0}, uint64_t{1}, uint64_t{12345}, uint64_t{1} << 40}) {
    SCOPED_TRACE(directCalls);
    CallLog relayed;
    ShapeRelay relay(relayed, directCalls);
    drawAll(relay);
    // The log may be read only after this: before it, calls can still be on their way to the
    // target.
    relay.finish();
    EXPECT_EQ(relayed.calls, direct.calls);
    // Compared inside EXPECT_TRUE so that a difference does not print both long logs.
    EXPECT_TRUE(relayed.log == direct.log);
  }
}

TEST(ShapeRelay, FailureOfTheTargetComesBackToTheReader) {
  for (uint64_t failAt : {uint64_t{1}, uint64_t{5000}, uint64_t{70000}}) {
    SCOPED_TRACE(failAt);
    // Declared outside the try block, so its count can still be read when the relay is gone.
    CallLog failing;
    failing.failAt = failAt;
    try {
      ShapeRelay relay(failing, 0);
      drawAll(relay);
      relay.finish();
      ADD_FAILURE() << "no failure";
    } catch (const PentraceError& error) {
      EXPECT_EQ(error.code, kDiskFull);
    }
    // A higher count would mean that the target was called again after it had failed.
    EXPECT_EQ(failing.calls, failAt);
  }
}

}  // namespace
}  // namespace pentrace
