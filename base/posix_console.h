// The console device on a POSIX terminal or pipe: UTF-8 text, ANSI colours only on a
// terminal (and not under NO_COLOR), lines read through the terminal's own line editing.
#pragma once

#include <string>

#include "base/console.h"

namespace pentrace {

class PosixConsoleDevice : public ConsoleDevice {
 public:
  PosixConsoleDevice();
  ~PosixConsoleDevice() override;

  void write(std::string_view text) override;
  void setColours(int foreground, int background) override;
  void clearScreen() override;
  bool readLine(std::string& line) override;
  bool echoesInput() const override { return inputIsTerminal_; }
  void flush() override;

  // The most of one typed line kept; the rest of a longer line is read and dropped.
  static constexpr size_t kLineLimit = 64 * 1024;

 private:
  bool colours_;
  bool outputIsTerminal_;
  bool inputIsTerminal_;
  bool outputGone_ = false;
  std::string out_;
  char in_[4096];
  size_t inPos_ = 0;
  size_t inEnd_ = 0;
  bool inputEnded_ = false;
};

// The SGR sequence for a colour pair of the 16-colour palette.
std::string sgrSequence(int foreground, int background);

}  // namespace pentrace
