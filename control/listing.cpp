// The names of the current directory after a file error, in 18-character cells.
#include "control/listing.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "base/visible_text.h"
#include "script/number_forms.h"

namespace pentrace {

namespace {

// "?" takes exactly one character, "*" any run of them; a pattern that ends in ".*" also
// takes a name without a full stop, as "*.*" takes every name.
bool matchesFrom(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern == ".*" && name.empty()) return true;
  if (pattern.front() == '*') {
    for (size_t skip = 0; skip <= name.size(); ++skip)
      if (matchesFrom(pattern.substr(1), name.substr(skip))) return true;
    return false;
  }
  if (name.empty()) return false;
  if (pattern.front() != '?' && pattern.front() != name.front()) return false;
  return matchesFrom(pattern.substr(1), name.substr(1));
}

void padTo(std::string& text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
}

std::string cell(const DirEntry& entry) {
  size_t stop = entry.name.find('.');
  std::string text = entry.name.substr(0, stop);
  padTo(text, 8);
  std::string extension = ".";
  if (stop != std::string::npos) extension += entry.name.substr(stop + 1);
  padTo(extension, 4);
  text += extension;
  text += entry.isDirectory ? "<DIR> " : "      ";
  return text;
}

}  // namespace

bool matchesListPattern(std::string_view pattern, std::string_view name) {
  return matchesFrom(pattern, name);
}

void listNames(Run& run, std::string_view pattern) {
  Console& console = run.console;
  console.line(run.files.currentDirectory());

  std::vector<DirEntry> entries = run.files.listCurrentDirectory();
  std::erase_if(entries, [pattern](const DirEntry& e) {
    return e.name == "." || e.name == ".." || !matchesListPattern(pattern, e.name);
  });
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  // The layout rule of the console puts as many cells on a line as fit.
  for (const DirEntry& entry : entries) console.text(visibleText(cell(entry)));
  if (!entries.empty()) console.lineEnd();

  uint64_t free = run.files.freeBytes();
  console.text(integerList(static_cast<int64_t>(std::min<uint64_t>(free, INT64_MAX))));
  console.line("Bytes frei");
}

}  // namespace pentrace
