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

  void flush();

 private:
  bool colours_;
  bool outputIsTerminal_;
  bool inputIsTerminal_;
  std::string out_;
  std::string in_;
  size_t inPos_ = 0;
  bool inputEnded_ = false;
};

// The SGR sequence for a colour pair of the 16-colour palette.
std::string sgrSequence(int foreground, int background);

}  // namespace pentrace
