#include "base/console.h"

#include "base/visible_text.h"

namespace pentrace {

namespace {

// Columns taken by UTF-8 text: every byte but the continuation bytes starts a character.
int columnsOf(std::string_view text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

void Console::setColours(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
  device_.setColours(foreground, background);
}

void Console::setForeground(int foreground) { setColours(foreground, background_); }

void Console::text(std::string_view text) {
  if (text.empty()) return;
  if (column_ > 0 && columnsOf(text) > kScreenWidth - column_) lineEnd();
  picture(text);
}

void Console::picture(std::string_view text) {
  device_.write(text);
  advance(text);
}

void Console::advance(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\r') {
      column_ = 0;
    } else if ((c & 0xC0) != 0x80) {
      // The screen wraps by itself once a line is full.
      if (column_ >= kScreenWidth) column_ = 0;
      ++column_;
    }
  }
}

void Console::lineEnd() {
  device_.write("\n");
  column_ = 0;
}

void Console::line(std::string_view text) {
  this->text(text);
  lineEnd();
}

void Console::clearScreen() {
  device_.clearScreen();
  column_ = 0;
}

void Console::cursorToColumn1() {
  device_.write("\r");
  column_ = 0;
}

bool Console::readLine(std::string& line) {
  line.clear();
  bool got = !inputEnded_ && device_.readLine(line);
  if (!got) {
    inputEnded_ = true;
    line.clear();
    // Nobody pressed ENTER: put the cursor on the next line as ENTER would have.
    lineEnd();
    return false;
  }
  if (!device_.echoesInput()) {
    // A piped answer: show it, so the transcript reads like the session on a terminal.
    device_.write(visibleText(line));
    device_.write("\n");
  }
  column_ = 0;
  return true;
}

bool parseTextAnswer(std::string_view typed, std::string& answer) {
  size_t start = 0;
  while (start < typed.size() &&
         (typed[start] == ' ' || typed[start] == '\t' || typed[start] == '\n'))
    ++start;
  size_t stop = typed.size();
  while (stop > start && typed[stop - 1] == ' ') --stop;
  std::string_view text = typed.substr(start, stop - start);
  if (!text.empty() && text.front() == '"') {
    size_t close = text.find('"', 1);
    if (close == std::string_view::npos) {
      answer.assign(text.substr(1));
      return true;
    }
    for (size_t i = close + 1; i < text.size(); ++i)
      if (text[i] != ' ') return false;
    answer.assign(text.substr(1, close - 1));
    return true;
  }
  if (text.find(',') != std::string_view::npos) return false;
  answer.assign(text);
  return true;
}

void Console::askAgain() {
  if (column_ > 0) lineEnd();
  line("Korrigieren Sie die Eingabe");
}

std::string Console::readTextAnswer() {
  std::string typed;
  std::string answer;
  for (;;) {
    bool got = readLine(typed);
    if (parseTextAnswer(typed, answer) || !got) return answer;
    askAgain();
  }
}

}  // namespace pentrace
