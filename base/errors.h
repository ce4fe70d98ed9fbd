// The two ways control leaves an operation: a failure with its error code, caught by the
// error trap in the run loop, and the end of the program with its exit status.
#pragma once

namespace pentrace {

// Error codes that the converter's own operations raise; host failures map to the same table.
enum ErrorCode : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kFileAlreadyExists = 58,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kDiskWriteProtected = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// Thrown by a failing operation; the run loop hands it to handleError.
struct PentraceError {
  int code;
  bool inScript = false;  // writing the script file failed, whatever file was named last
};

// Thrown by endProgram once every file is closed; main() returns the status.
struct ProgramEnd {
  int status;
};

}  // namespace pentrace
