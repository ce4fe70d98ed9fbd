// A plot text in memory as the plot source's input, for the reader tests of the HP-GL/2 mode.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "reader/plot_source.h"

namespace pentrace::testing {

class StringInputFile : public InputFile {
 public:
  explicit StringInputFile(std::string text) : text_(std::move(text)) {}
  size_t read(char* buffer, size_t size) override {
    size_t n = std::min(size, text_.size() - pos_);
    std::memcpy(buffer, text_.data() + pos_, n);
    pos_ += n;
    return n;
  }
  bool isCharacterDevice() const override { return false; }

 private:
  std::string text_;
  size_t pos_ = 0;
};

inline void openStringPlot(PlotSource& source, const std::string& text) {
  source.open(std::make_unique<StringInputFile>(text));
}

}  // namespace pentrace::testing
