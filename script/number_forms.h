// The textual forms of every number the converter writes, to the script and the console.
// Digits come from the exact binary value: a single is widened to a double exactly, then its
// first 16 significant digits are taken, rounded at the 17th.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pentrace {

// " 101 ", "-5 ": sign character (blank or "-"), digits, one blank.
void appendIntegerList(std::string& out, int64_t value);
// Seven significant digits: " .5 ", " 1.234568E+07 ", "-65000 ".
void appendSingleList(std::string& out, float value);
// Sixteen significant digits, exponent letter D: " .35 ", " 1D+17 ".
void appendDoubleList(std::string& out, double value);
// The digits of the magnitude, no sign, no blank: 101 -> "101", -5 -> "5".
void appendDigitText(std::string& out, int64_t value);
// Upper-case hexadecimal digits, no leading zeros: 228 -> "E4".
void appendHex(std::string& out, uint64_t value);

// One value for a picture: a number (a single widened exactly, an int16 or a double) or a
// text (for the two-character text field).
struct PictureValue {
  PictureValue(double number) : number(number) {}
  PictureValue(int number) : number(number) {}  // an int16 (and a literal 0) is exact
  PictureValue(std::string_view text) : isText(true), text(text) {}
  PictureValue(const char* text) : isText(true), text(text) {}
  bool isText = false;
  double number = 0;
  std::string_view text;
};

// The picture form: literal characters, numeric fields ("####.######", "###") and the text
// field "\\"; the picture restarts while values remain. A text for a numeric field (or a number
// for a text field) fails with code 13, a picture without a field with code 5.
void appendPicture(std::string& out, std::string_view picture,
                   std::initializer_list<PictureValue> values);

// One field of a picture: [begin, end) in its text.
struct PictureField {
  uint16_t begin = 0;
  uint16_t end = 0;
  int16_t integerPlaces = 0;
  int16_t decimals = 0;
  bool isText = false;
  bool hasPoint = false;
};

// The first field of the picture at or after pos; false when there is none (or when the
// picture is too long for the offsets of a field).
constexpr bool findPictureField(std::string_view picture, size_t pos, PictureField& field) {
  if (picture.size() > 0xffff) return false;
  for (size_t i = pos; i < picture.size(); ++i) {
    char c = picture[i];
    if (c == '\\' && i + 1 < picture.size() && picture[i + 1] == '\\') {
      field =
          PictureField{static_cast<uint16_t>(i), static_cast<uint16_t>(i + 2), 0, 0, true, false};
      return true;
    }
    bool startsNumber = c == '#' || (c == '.' && i + 1 < picture.size() && picture[i + 1] == '#');
    if (!startsNumber) continue;
    field = PictureField{static_cast<uint16_t>(i), static_cast<uint16_t>(i), 0, 0, false, false};
    size_t j = i;
    for (; j < picture.size(); ++j) {
      if (picture[j] == '#') {
        ++(field.hasPoint ? field.decimals : field.integerPlaces);
      } else if (picture[j] == '.' && !field.hasPoint) {
        field.hasPoint = true;
      } else {
        break;
      }
    }
    field.end = static_cast<uint16_t>(j);
    return true;
  }
  return false;
}

// A picture parsed once, for the pictures written per point: the same form as the text
// overload without searching the text on every call. The text must outlive it (a literal).
struct Picture {
  static constexpr int kMaxFields = 8;
  constexpr explicit Picture(std::string_view picture) : text(picture) {
    size_t pos = 0;
    PictureField field;
    while (findPictureField(text, pos, field)) {
      if (fieldCount == kMaxFields) {
        fieldCount = kUnparsed;
        return;
      }
      fields[fieldCount++] = field;
      const bool coordinate = !field.isText && field.decimals == 6 && field.hasPoint;
      coordinatesOnly = coordinatesOnly && coordinate && field.integerPlaces == 4;
      wideCoordinatesOnly = wideCoordinatesOnly && coordinate && field.integerPlaces == 5;
      pos = field.end;
    }
    coordinatesOnly = coordinatesOnly && fieldCount > 0;
    wideCoordinatesOnly = wideCoordinatesOnly && fieldCount > 0;
  }
  static constexpr int kUnparsed = -1;  // more fields than kept: written from the text
  std::string_view text;
  int fieldCount = 0;
  bool coordinatesOnly = true;      // every field is "####.######", the fields of the points
  bool wideCoordinatesOnly = true;  // every field is "#####.######", the drawing modes' points
  PictureField fields[kMaxFields] = {};
};

void appendPicture(std::string& out, const Picture& picture,
                   std::initializer_list<PictureValue> values);

// The same forms as new strings, for the console and for tests.
std::string integerList(int64_t value);
std::string singleList(float value);
std::string doubleList(double value);
std::string digitText(int64_t value);
std::string hexText(uint64_t value);
std::string pictureText(std::string_view picture, std::initializer_list<PictureValue> values);

}  // namespace pentrace
