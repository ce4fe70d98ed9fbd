/*
 * Rewrites an HP-GL plot in one pass from front to back. run() looks at the character under at_
 * and hands escapes, quoted text and two-letter instructions to their own methods; anything else
 * goes to out_ unchanged. Methods that change something write to out_ themselves and move at_ past
 * what they replace. SP, DT, IN and DF leave the current pen and the label terminator behind for
 * later labels, so the plot has to be read in order.
 */
#include "drawing/reference_plot.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

namespace pentrace::drawing {
namespace {

constexpr char kEscape = '\x1b';
constexpr char kEndOfText = '\x03';

bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// hp2xx knows eight pens and folds any other number onto them.
int hp2xxPen(long pen) { return static_cast<int>(((pen % 8) + 8) % 8); }

class Rewriter {
 public:
  Rewriter(const std::string& plot, int labelPen) : in_(plot), labelPen_(labelPen) {}

  ReferencePlot run() {
    result_.pens.insert(1);
    while (at_ < in_.size()) {
      char c = in_[at_];
      if (c == kEscape) {
        copyEscape();
      } else if (isLetter(c) && at_ + 1 < in_.size() && isLetter(in_[at_ + 1])) {
        instruction();
      } else if (c == '"') {
        copyQuoted();
      } else {
        out_ += c;
        ++at_;
      }
    }
    result_.text = std::move(out_);
    return result_;
  }

 private:
  void copy(std::size_t count) {
    // Callers may ask for more than is left. This relies on at_ staying within the input, or the
    // subtraction would wrap.
    count = std::min(count, in_.size() - at_);
    out_.append(in_, at_, count);
    at_ += count;
  }

  void copyQuoted() {
    std::size_t end = in_.find('"', at_ + 1);
    copy(end == std::string::npos ? in_.size() - at_ : end + 1 - at_);
  }

  // PCL and device-control sequences pass unchanged; after a PJL entry the PJL text runs to
  // the next escape.
  void copyEscape() {
    std::size_t start = at_;
    copy(1);
    if (at_ >= in_.size()) return;
    char kind = in_[at_];
    if (kind == '.') {
      copy(2);
      std::size_t end = at_;
      while (end < in_.size() && (isDigit(in_[end]) || in_[end] == ';')) ++end;
      if (end < in_.size() && in_[end] == ':') copy(end + 1 - at_);
      return;
    }
    if (kind >= '!' && kind <= '/') {
      copy(1);
      while (at_ < in_.size()) {
        char c = in_[at_];
        copy(1);
        if (c >= 'A' && c <= 'Z') break;
        if (c == kEscape) break;
      }
      // The last character copied is the final letter of the sequence, so ESC%-12345X starts PJL
      // text, while ESC%0B already differs in its third character.
      if (in_.compare(start, 3, "\x1b%-") == 0 && out_.back() == 'X') {
        std::size_t end = in_.find(kEscape, at_);
        copy(end == std::string::npos ? in_.size() - at_ : end - at_);
      }
      return;
    }
    copy(1);
  }

  // Separators go through copy() and the number is appended afterwards, so both reach the output
  // as written. A missing number or a lone sign counts as 0, which makes SP; select pen 0.
  long readNumber() {
    while (at_ < in_.size() && (in_[at_] == ' ' || in_[at_] == ',')) copy(1);
    std::size_t start = at_;
    if (at_ < in_.size() && (in_[at_] == '-' || in_[at_] == '+')) ++at_;
    while (at_ < in_.size() && (isDigit(in_[at_]) || in_[at_] == '.')) ++at_;
    std::string number = in_.substr(start, at_ - start);
    out_ += number;
    return number.empty() || number == "-" || number == "+" ? 0 : std::stol(number);
  }

  void instruction() {
    char first = static_cast<char>(std::toupper(static_cast<unsigned char>(in_[at_])));
    char second = static_cast<char>(std::toupper(static_cast<unsigned char>(in_[at_ + 1])));
    std::string name{first, second};
    // Labels branch off before the name is copied, because label() may have to write an SP ahead
    // of the LB.
    if (name == "LB") return label();
    if (int before = curveParameters(name); before > 0) {
      copy(2);
      return fineChords(before);
    }
    copy(2);
    if (name == "SP") {
      // pen_ keeps the number as written, so a label after SP10 is followed by SP10 again; the set
      // gets the folded number.
      pen_ = readNumber();
      result_.pens.insert(hp2xxPen(pen_));
    } else if (name == "DT") {
      // DT with nothing after it goes back to the default terminator. A new terminator is copied
      // right here, so that run() does not take a letter or a quote for the start of something
      // else.
      terminator_ = at_ < in_.size() && in_[at_] != ';' ? in_[at_] : kEndOfText;
      if (at_ < in_.size() && in_[at_] != ';') copy(1);
      // Mode 0 prints the terminator as the label's last character.
      terminatorPrinted_ = in_.compare(at_, 2, ",0") == 0;
    } else if (name == "IN" || name == "DF") {
      terminator_ = kEndOfText;  // both restore the default terminator
      terminatorPrinted_ = false;
    } else if (name == "PE") {
      std::size_t end = in_.find(';', at_);
      copy(end == std::string::npos ? in_.size() - at_ : end + 1 - at_);
    } else if (name == "LT") {
      // Drop the pattern: what is left selects solid lines.
      while (at_ < in_.size() && !isLetter(in_[at_]) && in_[at_] != ';' && in_[at_] != kEscape) {
        ++at_;
      }
      // A semicolon already there is left for run() to copy; without one it is added, so LT1PU
      // becomes LT;PU.
      if (at_ >= in_.size() || in_[at_] != ';') out_ += ';';
    }
  }

  // The parameters before the chord angle of an arc, circle or wedge; 0 for other instructions.
  static int curveParameters(const std::string& name) {
    if (name == "CI") return 1;
    if (name == "AA" || name == "AR" || name == "WG" || name == "EW") return 3;
    if (name == "AT") return 4;
    return 0;
  }

  // The script draws true arcs whatever chord angle the plot asks for: hp2xx is asked for its
  // finest chords (half a degree, or half a plotter unit of deviation under CT1).
  void fineChords(int before) {
    std::size_t end = at_;
    while (end < in_.size() && !isLetter(in_[end]) && in_[end] != ';' && in_[end] != kEscape) ++end;
    std::vector<std::string> numbers;
    std::string number;
    for (std::size_t i = at_; i < end; ++i) {
      char c = in_[i];
      if (c == ',' || c == ' ') {
        if (!number.empty()) numbers.push_back(number);
        number.clear();
      } else if (isDigit(c) || c == '.' || c == '-' || c == '+') {
        number += c;
      }
    }
    if (!number.empty()) numbers.push_back(number);
    if (numbers.size() < static_cast<std::size_t>(before)) return;  // left as it is
    // Writes the leading parameters again with commas, then the new angle in place of any old one:
    // AR-1 2 -90.5 becomes AR-1,2,-90.5,0.5 and CI50,30 becomes CI50,0.5.
    for (int i = 0; i < before; ++i) out_ += (i == 0 ? "" : ",") + numbers[i];
    out_ += ",0.5";
    at_ = end;
  }

  void label() {
    ++result_.labels;
    // This pen change leaves pen_ alone, which still names the pen to go back to afterwards.
    if (labelPen_ != 0) out_ += "SP" + std::to_string(labelPen_) + ";";
    std::size_t end = in_.find(terminator_, at_ + 2);
    // With # as a printed terminator LBc# gives the text c#; otherwise the text stops before it. A
    // label without a terminator runs to the end of the plot.
    std::size_t textEnd =
        end == std::string::npos ? in_.size() : end + (terminatorPrinted_ ? 1 : 0);
    result_.labelTexts.push_back(in_.substr(at_ + 2, textEnd - at_ - 2));
    copy(end == std::string::npos ? in_.size() - at_ : end + 1 - at_);
    if (labelPen_ != 0) out_ += "SP" + std::to_string(pen_) + ";";
  }

  const std::string& in_;
  int labelPen_;
  std::size_t at_ = 0;
  std::string out_;
  char terminator_ = kEndOfText;
  bool terminatorPrinted_ = false;
  long pen_ = 1;
  ReferencePlot result_;
};

}  // namespace

ReferencePlot referencePlot(const std::string& plot, int labelPen) {
  return Rewriter(plot, labelPen).run();
}

}  // namespace pentrace::drawing
