// Large plot files converted in chunks on several cores. Each chunk is read at its place in
// the plot file and converted on a worker from the state it is expected to start in, into a
// script text of its own; in order, a chunk's text is taken only where that state was the
// true one and the chunk needed nothing that must happen in order (the console, a rejected
// byte, the end of the run, a read beyond its bytes). Otherwise the caller converts the usual
// way from there, the reader's source moved on past what was taken. The script comes out
// byte for byte the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "classic/interpreter.h"

namespace pentrace {

// Chunks of about this size for plots from the size of a script written in the background:
// larger ones gained little and took more memory, smaller ones cost more in taking them.
inline constexpr size_t kPlotChunkSize = size_t{24} << 10;

// Chunks whose text went into the script, and chunks handed back to be converted in order.
struct ChunkStats {
  uint64_t taken = 0;
  uint64_t redone = 0;
};

class ChunkedConversion {
 public:
  // No converting is done by fewer than two cores: then run() leaves everything to the caller.
  // givesUp: a plot whose chunks mostly need doing again is left to the caller from then on.
  // stats, where given, counts the chunks.
  ChunkedConversion(size_t chunkSize, bool givesUp, ChunkStats* stats);
  ~ChunkedConversion();
  ChunkedConversion(const ChunkedConversion&) = delete;
  ChunkedConversion& operator=(const ChunkedConversion&) = delete;

  // Converts from the reader's position on in chunks, the plot file read at its places (a
  // file that cannot be is left to the caller). Returns the offset of the plot
  // (PlotSource::consumed) up to which the caller converts the usual way before it calls
  // again; UINT64_MAX: to the end.
  uint64_t run(Interpreter& in);

  struct Workers;

 private:
  size_t mostText() const;

  std::unique_ptr<Workers> workers_;
  size_t chunkSize_;
  bool givesUp_;
  bool off_ = false;  // chunks given up for this plot
  ChunkStats ownStats_;
  ChunkStats* stats_;
};

}  // namespace pentrace
