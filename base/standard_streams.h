// Standard input as a plot and standard output as a script, for the file layer.
#pragma once

#include <memory>

#include "base/files.h"

namespace pentrace {

// Standard input may be read more than once (a fitted plot takes two passes): the first
// opening reads the stream and copies what it reads into an unnamed temporary file; a later
// opening first copies the rest of the stream, then reads the copy from its start. The copy
// never lives in memory, whatever the plot's size.
class StandardInputSpool {
 public:
  StandardInputSpool() = default;
  ~StandardInputSpool();
  StandardInputSpool(const StandardInputSpool&) = delete;
  StandardInputSpool& operator=(const StandardInputSpool&) = delete;

  std::unique_ptr<InputFile> open();

 private:
  int spool_ = -1;
  bool opened_ = false;
  bool device_ = false;
};

// Standard output as a script. A fitted script is written twice, and only the second belongs
// on the stream: each creation starts an unnamed temporary file afresh, and deliver() copies
// the last one to standard output once the run is over.
class StandardOutputSpool {
 public:
  StandardOutputSpool() = default;
  ~StandardOutputSpool();
  StandardOutputSpool(const StandardOutputSpool&) = delete;
  StandardOutputSpool& operator=(const StandardOutputSpool&) = delete;

  std::unique_ptr<OutputFile> create();
  // Copies what the last creation holds to standard output, and forgets it.
  void deliver();

 private:
  int spool_ = -1;
};

}  // namespace pentrace
