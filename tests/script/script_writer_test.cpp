// The script writer hands the file whole blocks until it is closed, at once or through its
// writer thread, and reports a failed write as a failure of the script file; written text is
// taken back whether it is still in the buffer or already in the file; the fit run's file is
// set aside.
#include "script/script_writer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "base/errors.h"
#include "support/fakes.h"

namespace pentrace::testing {
namespace {

// What a recording file was given; it outlives the file, which the writer drops at close.
struct Record {
  std::mutex mutex;
  std::vector<size_t> sizes;
  std::string bytes;
  bool closed = false;
  int calls = 0;
};

// Records every write; the write numbered failAt (from 1) and every later one fail.
class RecordingFile : public OutputFile {
 public:
  explicit RecordingFile(Record& record, int failAt = 0) : record_(record), failAt_(failAt) {}
  void write(const char* data, size_t size) override {
    std::lock_guard lock(record_.mutex);
    ++record_.calls;
    if (failAt_ != 0 && record_.calls >= failAt_) throw PentraceError{kDiskFull};
    record_.sizes.push_back(size);
    record_.bytes.append(data, size);
  }
  void close() override { record_.closed = true; }

 private:
  Record& record_;
  int failAt_;
};

// Lines of every length from 1 to 99 bytes, up to about size bytes.
std::string someLines(size_t size) {
  std::string text;
  for (int n = 0; text.size() < size; ++n) {
    text.append(static_cast<size_t>(n % 99 + 1), static_cast<char>('a' + n % 26));
    text += "\r\n";
  }
  return text;
}

class ScriptWriterModes : public ::testing::TestWithParam<bool> {};

TEST_P(ScriptWriterModes, WritesWholeBlocksAndTheRestAtClose) {
  Record file;
  ScriptWriter writer;
  writer.open(std::make_unique<RecordingFile>(file), GetParam());
  const std::string text = someLines(3 * ScriptWriter::kBlockSize + 12345);
  for (size_t at = 0; at < text.size();) {
    size_t line = text.find('\n', at) + 1;
    writer.write(std::string_view(text).substr(at, line - at));
    at = line;
  }
  writer.close();
  ASSERT_TRUE(file.closed);
  EXPECT_EQ(file.bytes, text);
  ASSERT_EQ(file.sizes.size(), 4u);
  for (size_t i = 0; i + 1 < file.sizes.size(); ++i)
    EXPECT_EQ(file.sizes[i], ScriptWriter::kBlockSize) << "write " << i;
  EXPECT_EQ(file.sizes.back(), text.size() % ScriptWriter::kBlockSize);
}

TEST_P(ScriptWriterModes, FailedWriteIsAFailureOfTheScript) {
  Record file;
  ScriptWriter writer;
  writer.open(std::make_unique<RecordingFile>(file, 2), GetParam());
  int code = 0;
  bool inScript = false;
  try {
    // At once the second block's write fails; in the background a later call reports it.
    for (int i = 0; i < 5; ++i) writer.write(someLines(ScriptWriter::kBlockSize));
    writer.close();
  } catch (const PentraceError& error) {
    code = error.code;
    inScript = error.inScript;
  }
  EXPECT_EQ(code, kDiskFull);
  EXPECT_TRUE(inScript);
  EXPECT_EQ(file.sizes, std::vector<size_t>{ScriptWriter::kBlockSize});
}

// The run opens its script before it knows the plot's size and may start the thread later:
// the blocks and the point lines come out as from a writer that wrote everything at once.
TEST(ScriptWriter, ThreadStartedAfterOpenWritesWhatWritingAtOnceWrites) {
  constexpr std::string_view kLine = "   (####.###### ####.######)\r\n";
  Record files[2];
  for (int later = 0; later < 2; ++later) {
    ScriptWriter writer;
    writer.open(std::make_unique<RecordingFile>(files[later]));
    writer.write(someLines(ScriptWriter::kBlockSize + 100));
    ASSERT_TRUE(writer.pointLine(kLine, 4, 12.5f, -3.25f));
    if (later == 1) {
      writer.writeInBackground();
      writer.writeInBackground();  // a second start changes nothing
    }
    for (int i = 0; i < 80'000; ++i)
      ASSERT_TRUE(writer.pointLine(kLine, 4, 0.125f * (i % 9000), 7));
    writer.write(someLines(ScriptWriter::kBlockSize));
    writer.close();
    ASSERT_TRUE(files[later].closed);
  }
  EXPECT_EQ(files[1].bytes.find('#'), std::string::npos);
  EXPECT_EQ(files[1].sizes, files[0].sizes);
  EXPECT_TRUE(files[1].bytes == files[0].bytes);
}

// A writer dropped while its thread has blocks to write neither hangs nor throws.
TEST_P(ScriptWriterModes, DroppedWhileOpen) {
  Record file;
  auto writer = std::make_unique<ScriptWriter>();
  writer->open(std::make_unique<RecordingFile>(file, 1), GetParam());
  try {
    for (int i = 0; i < 3; ++i) writer->write(someLines(ScriptWriter::kBlockSize));
  } catch (const PentraceError&) {
  }
  writer.reset();
}

INSTANTIATE_TEST_SUITE_P(AtOnceAndInTheBackground, ScriptWriterModes, ::testing::Bool());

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
  for (bool inBackground : {false, true}) {
    SCOPED_TRACE(inBackground ? "in the background" : "at once");
    MemoryFileSystem files;
    std::string piped;
    ScriptWriter writer;
    if (c.pipeLike) {
      writer.open(std::make_unique<PipeLikeFile>(piped), inBackground);
    } else {
      writer.open(files.createFile("BOARD.SCR"), inBackground);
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
}

INSTANTIATE_TEST_SUITE_P(
    Writer, CutBack,
    ::testing::Values(
        CutCase{"stillInTheBuffer", 5, 100, false, "kkkkkEND\r\n"},
        CutCase{"partlyInTheFile", 5, 3 * ScriptWriter::kBlockSize, false, "kkkkkEND\r\n"},
        CutCase{"keptPartInTheFileToo", ScriptWriter::kBlockSize + 7, ScriptWriter::kBlockSize,
                false, std::string(ScriptWriter::kBlockSize + 7, 'k') + "END\r\n"},
        // A pipe keeps what has gone out, the first whole block; only the buffer is taken
        // back.
        CutCase{"pipeKeepsWhatWentOut", 5, ScriptWriter::kBlockSize, true,
                "kkkkk" + std::string(ScriptWriter::kBlockSize - 5, 't') + "END\r\n"}),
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

// Point lines whose digits the writer thread fills in are taken back as written text is: one
// across the cut keeps what it had before the cut.
TEST(CutBack, PointLinesAcrossTheCut) {
  constexpr std::string_view kLine = "   (####.###### ####.######)\r\n";
  std::string expected;
  for (bool inBackground : {false, true}) {
    MemoryFileSystem files;
    ScriptWriter writer;
    writer.open(files.createFile("BOARD.SCR"), inBackground);
    writer.write("kkkkk");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(writer.pointLine(kLine, 4, 12.5f * i, -3.25f));
    const uint64_t mark = writer.position() - 40;  // inside the second point line
    ASSERT_TRUE(writer.pointLine(kLine, 4, 1, 2));
    writer.cutBackTo(mark);
    writer.line("END");
    writer.close();
    const std::string& script = files.files["BOARD.SCR"];
    EXPECT_EQ(script.find('#'), std::string::npos) << script;
    if (!inBackground) expected = script;
    EXPECT_EQ(script, expected);
  }
}

}  // namespace
}  // namespace pentrace::testing
