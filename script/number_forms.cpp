// Not built yet: replaced by its real implementation.
#include "script/number_forms.h"
#include "control/errors.h"

namespace pentrace {
void appendIntegerList(std::string&, int64_t) { throw PentraceError{51}; }
void appendSingleList(std::string&, float) { throw PentraceError{51}; }
void appendDoubleList(std::string&, double) { throw PentraceError{51}; }
void appendDigitText(std::string&, int64_t) { throw PentraceError{51}; }
void appendHex(std::string&, uint64_t) { throw PentraceError{51}; }
void appendPicture(std::string&, std::string_view, std::initializer_list<PictureValue>) { throw PentraceError{51}; }
std::string integerList(int64_t) { throw PentraceError{51}; }
std::string singleList(float) { throw PentraceError{51}; }
std::string doubleList(double) { throw PentraceError{51}; }
std::string digitText(int64_t) { throw PentraceError{51}; }
std::string hexText(uint64_t) { throw PentraceError{51}; }
std::string pictureText(std::string_view, std::initializer_list<PictureValue>) { throw PentraceError{51}; }
}  // namespace pentrace
