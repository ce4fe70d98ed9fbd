// The script writer hands the file whole blocks until it is closed, at once or through its
// writer thread, and reports a failed write as a failure of the script file.
#include "script/script_writer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "base/errors.h"

namespace pentrace {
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

}  // namespace
}  // namespace pentrace
