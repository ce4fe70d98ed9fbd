/*
 * Feeds typed answers to runProgram over the in-memory device and files, then copies out what the
 * console received.
 */
#include "support/run_harness.h"

#include "control/program.h"

namespace pentrace::testing {

int RunHarness::run(const std::string& commandLine, const std::string& typed) {
  device.input = typed;
  device.inputPos = 0;
  Console console(device);
  int status = runProgram(console, files, commandLine);
  transcript = device.transcript;
  styled = device.styled;
  return status;
}

std::string RunHarness::script(const std::string& name) const {
  auto it = files.files.find(name);
  // The marker keeps a missing file distinct from an empty one.
  return it == files.files.end() ? std::string("<no file>") : it->second;
}

}  // namespace pentrace::testing
