// A plot reader on a text held in memory with a recording console: no file system, script or
// run behind it, so that a test drives the character source and the readers one call at a time.
#pragma once

#include <string>

#include "classic/plot_reader.h"
#include "support/error_code.h"
#include "support/fakes.h"

namespace pentrace::testing {

struct ReaderOnText {
  explicit ReaderOnText(std::string text = "", bool characterDevice = false)
      : console(device), reader(console, std::move(text), characterDevice) {}

  std::string consoleText() const { return device.transcript; }

  FakeConsoleDevice device;
  Console console;
  PlotReader reader;
};

}  // namespace pentrace::testing
