// Pages given back lose what they held; the bytes around them, on pages only partly inside
// the range, keep theirs, and the room stays usable.
#include "base/memory_pages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace pentrace::testing {
namespace {

TEST(MemoryPages, OnlyWholePagesInsideTheRangeGoBack) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t size = 16 * page;
  struct Free {
    void operator()(char* p) const { std::free(p); }
  };
  std::unique_ptr<char, Free> room(static_cast<char*>(std::aligned_alloc(page, size)));
  ASSERT_NE(room, nullptr);
  char* const bytes = room.get();
  const auto fill = [&] {
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
  };
  const auto unchanged = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      if (bytes[i] != static_cast<char>('a' + i % 23)) return "changed at " + std::to_string(i);
    return std::string();
  };
  struct Case {
    const char* name;
    size_t at, count;  // the range given back
    size_t keptTo;     // bytes before this keep theirs
    size_t keptFrom;   // and from this on
  };
  const Case cases[] = {
      {"from inside a page to inside another", 100, 5 * page, page, 5 * page},
      {"from a page's start to a page's end", 2 * page, 3 * page, 2 * page, 5 * page},
      {"within one page", page + 10, page - 20, size, size},
      {"nothing", 3 * page, 0, size, size},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill();
    givePagesBack(bytes + c.at, c.count);
    EXPECT_EQ(unchanged(0, c.keptTo), "");
    EXPECT_EQ(unchanged(c.keptFrom, size), "");
#ifdef __linux__
    // There the pages given back read as zeros: they did go back.
    for (size_t i = c.keptTo; i < c.keptFrom; ++i)
      if (bytes[i] != 0) FAIL() << "kept at " << i;
#endif
    // The room is the caller's still.
    for (size_t i = 0; i < size; ++i) bytes[i] = 'z';
    EXPECT_EQ(bytes[c.at], 'z');
  }
}

}  // namespace
}  // namespace pentrace::testing
