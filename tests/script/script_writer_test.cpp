// Taking back written script text, whether it is still in the buffer or already in the file,
// and the fit run's file set aside.
#include "script/script_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fakes.h"

namespace pentrace::testing {
namespace {

// A file that cannot take written bytes back, like a FIFO.
class PipeLikeFile : public OutputFile {
 public:
  explicit PipeLikeFile(std::string& out) : out_(out) {}
  void write(const char* data, size_t size) override { out_.append(data, size); }
  void close() override {}

 private:
  std::string& out_;
};

struct CutCase {
  const char* name;
  size_t keptBefore;  // bytes written before the part taken back
  size_t takenBack;   // bytes of the part taken back
  bool pipeLike;
  std::string expected;  // the script after "END" was written and the writer closed
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutBack : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutBack, LeavesWhatCameBeforeAndWhatCameAfter) {
  const CutCase& c = GetParam();
  MemoryFileSystem files;
  std::string piped;
  ScriptWriter writer;
  if (c.pipeLike) {
    writer.open(std::make_unique<PipeLikeFile>(piped));
  } else {
    writer.open(files.createFile("BOARD.SCR"));
  }
  writer.write(std::string(c.keptBefore, 'k'));
  uint64_t mark = writer.position();
  writer.write(std::string(c.takenBack, 't'));
  writer.cutBackTo(mark);
  writer.line("END");
  writer.close();
  const std::string& script = c.pipeLike ? piped : files.files["BOARD.SCR"];
  // Long texts of repeated letters: their sizes and ends tell more than the texts would.
  EXPECT_TRUE(script == c.expected) << script.size() << " bytes, expected " << c.expected.size()
                                    << "; ends with " << script.substr(script.size() - 20);
}

INSTANTIATE_TEST_SUITE_P(
    Writer, CutBack,
    ::testing::Values(
        CutCase{"stillInTheBuffer", 5, 100, false, "kkkkkEND\r\n"},
        CutCase{"partlyInTheFile", 5, 3 * ScriptWriter::kFlushSize, false, "kkkkkEND\r\n"},
        CutCase{"keptPartInTheFileToo", ScriptWriter::kFlushSize + 7, ScriptWriter::kFlushSize,
                false, std::string(ScriptWriter::kFlushSize + 7, 'k') + "END\r\n"},
        // A pipe keeps what has gone out; only the buffer is taken back.
        CutCase{"pipeKeepsWhatWentOut", 5, ScriptWriter::kFlushSize, true,
                "kkkkk" + std::string(ScriptWriter::kFlushSize, 't') + "END\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first pass of a fit run waits aside: dropped when the second pass opens its file, put
// in place when the run ends before.
TEST(SetAside, FirstPassIsDroppedByTheSecondOrKeptAtTheEnd) {
  for (bool secondPass : {true, false}) {
    MemoryFileSystem files;
    files.files["BOARD.SCR"] = "earlier";
    ScriptWriter writer;
    writer.open(files.createFile("BOARD.SCR"));
    writer.line("first pass");
    writer.setAside();
    EXPECT_FALSE(writer.isOpen());
    EXPECT_EQ(files.files["BOARD.SCR"], "earlier");
    if (secondPass) {
      writer.open(files.createFile("BOARD.SCR"));
      writer.line("second pass");
    }
    writer.close();
    EXPECT_EQ(files.files["BOARD.SCR"], secondPass ? "second pass\r\n" : "first pass\r\n");
    EXPECT_EQ(files.putInPlace.size(), 1u);
  }
}

}  // namespace
}  // namespace pentrace::testing
