// The operator's console: coloured text on 80 columns, and typed answers.
// A ConsoleDevice is the host end (a terminal, or a fake in tests), called per item or
// per line; Console adds the layout rule, the answer rules and the echo of piped answers.
#pragma once

#include <string>
#include <string_view>

namespace pentrace {

inline constexpr int kScreenWidth = 80;

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  // UTF-8 text with "\n" line ends.
  virtual void write(std::string_view text) = 0;
  // Colours of the 16-colour palette; a foreground of 16 or more blinks.
  virtual void setColours(int foreground, int background) = 0;
  virtual void clearScreen() = 0;
  // Reads one line without its line end (LF, or CR LF); false once input has ended.
  virtual bool readLine(std::string& line) = 0;
  // True when the host shows typed lines itself (a terminal); otherwise the console echoes.
  virtual bool echoesInput() const = 0;
  // Puts everything written on the screen; called before the program may wait.
  virtual void flush() = 0;
};

class Console {
 public:
  explicit Console(ConsoleDevice& device) : device_(device) {}

  // [f on b]
  void setColours(int foreground, int background);
  // [f]: the background in force stays
  void setForeground(int foreground);
  // A text or a list-form number: moved to the next line first when longer than the room
  // left, unless the cursor is at the start of a line.
  void text(std::string_view text);
  // Picture-form output, never moved.
  void picture(std::string_view text);
  void lineEnd();
  // text(...) followed by lineEnd()
  void line(std::string_view text);
  void clearScreen();
  void cursorToColumn1();
  // Everything written so far on the screen, before an open that may wait (a FIFO).
  void flush() { device_.flush(); }

  // Reads one typed line. At end of input it gives the empty line (as if ENTER were pressed)
  // and returns false. Either way the cursor is at the start of the next line afterwards.
  bool readLine(std::string& line);
  // A text answer: trimmed, an optional quoted form, no comma unquoted; asks again after
  // "Korrigieren Sie die Eingabe" until the answer fits.
  std::string readTextAnswer();
  // Shows the correction message on a line of its own, for the numeric answers too.
  void askAgain();

  // As a new console on the same device: the cursor at a line's start, the first colours,
  // input not ended. Nothing is written.
  void startAfresh() {
    column_ = 0;
    foreground_ = 7;
    background_ = 0;
    inputEnded_ = false;
  }

  bool inputEnded() const { return inputEnded_; }
  int column() const { return column_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

 private:
  void advance(std::string_view text);

  ConsoleDevice& device_;
  int column_ = 0;
  int foreground_ = 7;
  int background_ = 0;
  bool inputEnded_ = false;
};

// Applies the text-answer rules to a typed line; false when the line breaks them.
bool parseTextAnswer(std::string_view typed, std::string& answer);

}  // namespace pentrace
