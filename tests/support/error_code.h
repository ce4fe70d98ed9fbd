// The error code a call fails with, for tests of failures.
#pragma once

#include "base/errors.h"

namespace pentrace::testing {

// The code of the PentraceError that call throws, 0 when it returns.
template <class Call>
int errorCodeOf(Call&& call) {
  try {
    call();
  } catch (const PentraceError& error) {
    return error.code;
  }
  return 0;
}

}  // namespace pentrace::testing
