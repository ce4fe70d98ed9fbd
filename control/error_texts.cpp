/*
 * Turns a numeric error code into the fixed English text the operator sees. The texts sit in one
 * constant table indexed directly by the code, so a row's position is its meaning and the trailing
 * numbers are only a reading aid. errorText is the guarded way in: it answers codes outside the
 * table, and code 0, with a general text. Nothing here is built or changed at run time.
 */
#include "control/error_texts.h"

namespace pentrace {

namespace {
// Shared by the rows for codes 31 to 49, 59 and 60, so these codes read the same as code 18, whose
// row spells the text out itself.
constexpr std::string_view kUndefinedUserFunction = "Undefined user function";
}

// Stored exactly as the operator has always seen them, misspellings included.
const std::array<std::string_view, kErrorTextCount> ErrorTexts = {
    "",                               // 0: never shown
    "NEXT without FOR",               // 1
    "Syntax error",                   // 2
    "Return without GOSUB",           // 3
    "Out of data",                    // 4
    "Illegal function call ***",      // 5
    "Overflow",                       // 6
    "Out of memory",                  // 7
    "Undefined line",                 // 8
    "Subscript out of range",         // 9
    "Duplicate definition",           // 10
    "Division by zero",               // 11
    "Illegal direct",                 // 12
    "type mismatch",                  // 13
    "Out of string space",            // 14
    "String to long",                 // 15
    "String formula too complex",     // 16
    "Can't continue",                 // 17
    "Undefined user function",        // 18
    "No RESUME",                      // 19
    "Resume without error",           // 20
    "Unprintable error",              // 21
    "Missing operand",                // 22
    "Line buffer overflow",           // 23
    "Device timeout",                 // 24
    "Device fault",                   // 25
    "FOR without NEXT2",              // 26
    "Out of paper",                   // 27
    "Unprintable error",              // 28
    "WHILE without WEND",             // 29
    "WEND without WHILE",             // 30
    kUndefinedUserFunction,           // 31
    kUndefinedUserFunction,           // 32
    kUndefinedUserFunction,           // 33
    kUndefinedUserFunction,           // 34
    kUndefinedUserFunction,           // 35
    kUndefinedUserFunction,           // 36
    kUndefinedUserFunction,           // 37
    kUndefinedUserFunction,           // 38
    kUndefinedUserFunction,           // 39
    kUndefinedUserFunction,           // 40
    kUndefinedUserFunction,           // 41
    kUndefinedUserFunction,           // 42
    kUndefinedUserFunction,           // 43
    kUndefinedUserFunction,           // 44
    kUndefinedUserFunction,           // 45
    kUndefinedUserFunction,           // 46
    kUndefinedUserFunction,           // 47
    kUndefinedUserFunction,           // 48
    kUndefinedUserFunction,           // 49
    "Field overflow",                 // 50
    "Internal error",                 // 51
    "Bad file number",                // 52
    "File not found",                 // 53
    "Bad file mode",                  // 54
    "File already open",              // 55
    "Unprintable error",              // 56
    "Device I/O error",               // 57
    "File already exists",            // 58
    kUndefinedUserFunction,           // 59
    kUndefinedUserFunction,           // 60
    "Disk full",                      // 61
    "Input past end",                 // 62
    "Bad record number",              // 63
    "Bad file name",                  // 64
    "Unprintable error",              // 65
    "Direct statement in file",       // 66
    "To many files",                  // 67
    "Device Unavailable",             // 68
    "Communication buffer overflow",  // 69
    "Disk write protected",           // 70
    "Disk not ready",                 // 71
    "Disk media error",               // 72
    "Not defined",                    // 73
    "Rename across disks",            // 74
    "Path/file access error",         // 75
    "Path not Found",                 // 76
};
// Ties the table's declared size to the numbering: a change of kErrorTextCount stops the build
// here. The size comes from the type and not from the rows, so an added or removed row must also
// keep every later text at its own code.
static_assert(ErrorTexts.size() == 77, "one text per code 0 to 76");

// The view returned points to a string literal, so it stays valid for the whole run and the caller
// frees nothing. For example, 53 gives "File not found" and 76, the last row, "Path not Found",
// while 77 and -1 both give "Unprintable error".
std::string_view errorText(int code) {
  // The test must come before the lookup, because the array's operator[] checks no bounds and a
  // negative code would turn into a huge index. Starting at 1 keeps the empty text of row 0 from
  // reaching the operator as a blank message.
  if (code < 1 || code >= kErrorTextCount) return "Unprintable error";
  return ErrorTexts[code];
}

}  // namespace pentrace
