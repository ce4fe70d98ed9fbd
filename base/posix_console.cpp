#include "base/posix_console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace pentrace {

namespace {

// The palette's order (black, blue, green, cyan, red, ...) in ANSI's (black, red, green, ...).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// False when the descriptor takes no more (errno tells why): nowhere is left to tell the
// operator.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string sgrSequence(int foreground, int background) {
  bool blink = foreground >= 16;
  int f = (blink ? foreground - 16 : foreground) & 15;
  int b = (background >= 8 ? background - 8 : background) & 7;
  std::string sgr = "\x1b[0;";
  if (blink) sgr += "5;";
  sgr += std::to_string((f >= 8 ? 90 : 30) + kAnsiColour[f & 7]);
  sgr += ";";
  sgr += std::to_string(40 + kAnsiColour[b]);
  sgr += "m";
  return sgr;
}

PosixConsoleDevice::PosixConsoleDevice()
    : outputIsTerminal_(::isatty(1) == 1), inputIsTerminal_(::isatty(0) == 1) {
  colours_ = outputIsTerminal_ && std::getenv("NO_COLOR") == nullptr;
}

PosixConsoleDevice::~PosixConsoleDevice() {
  if (colours_) out_ += "\x1b[0m";
  flush();
}

void PosixConsoleDevice::write(std::string_view text) {
  if (outputGone_) return;
  out_.append(text);
  if (out_.size() > 8192) flush();
}

void PosixConsoleDevice::setColours(int foreground, int background) {
  if (colours_) out_ += sgrSequence(foreground, background);
}

void PosixConsoleDevice::clearScreen() {
  if (outputIsTerminal_) out_ += "\x1b[2J\x1b[H";
}

void PosixConsoleDevice::flush() {
  // A console that went away (a closed pipe) costs its text, never the script.
  // A closed pipe stays closed; any other failure costs only this text.
  if (!outputGone_ && !writeAll(1, out_.data(), out_.size()) && errno == EPIPE) outputGone_ = true;
  out_.clear();
}

bool PosixConsoleDevice::readLine(std::string& line) {
  flush();  // the prompt must be on the screen before the program waits
  line.clear();
  bool kept = false;  // some of the line is taken, if only its end
  bool cut = false;   // the line is longer than kept: its last byte was not its line end
  for (;;) {
    if (inPos_ == inEnd_) {
      if (inputEnded_) break;
      ssize_t n = ::read(0, in_, sizeof in_);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        inputEnded_ = true;
        continue;
      }
      inPos_ = 0;
      inEnd_ = static_cast<size_t>(n);
    }
    kept = true;
    const char* start = in_ + inPos_;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', inEnd_ - inPos_));
    size_t length = lf != nullptr ? static_cast<size_t>(lf - start) : inEnd_ - inPos_;
    size_t room = kLineLimit - line.size();
    if (length > room) cut = true;
    line.append(start, length < room ? length : room);
    inPos_ += length;
    if (lf != nullptr) {
      ++inPos_;
      break;
    }
  }
  if (!kept) return false;  // a last line without its line end still counts
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace pentrace
