#include "base/posix_console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pentrace {

namespace {

// The palette's order (black, blue, green, cyan, red, ...) in ANSI's (black, red, green, ...).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // nowhere left to tell the operator
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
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
  writeAll(1, out_.data(), out_.size());
  out_.clear();
}

bool PosixConsoleDevice::readLine(std::string& line) {
  flush();  // the prompt must be on the screen before the program waits
  line.clear();
  for (;;) {
    size_t lf = in_.find('\n', inPos_);
    if (lf != std::string::npos) {
      line.assign(in_, inPos_, lf - inPos_);
      inPos_ = lf + 1;
      break;
    }
    if (inputEnded_) {
      if (inPos_ >= in_.size()) return false;
      line.assign(in_, inPos_, std::string::npos);  // a last line without its line end
      inPos_ = in_.size();
      break;
    }
    char buffer[4096];
    ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      inputEnded_ = true;
      continue;
    }
    in_.erase(0, inPos_);
    inPos_ = 0;
    in_.append(buffer, static_cast<size_t>(n));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace pentrace
