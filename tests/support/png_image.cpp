/*
 * Turns the bytes of a PNG into RGBA pixels without an image library. readPng walks the chunks,
 * joins the IDAT data, has Inflater unpack it, then undoes the row filters and widens each pixel
 * to four bytes. Inflater appends to the caller's vector, which is also the window its
 * back-references copy from. Its failed_ flag stays set once the input runs out, so several reads
 * may share one later check.
 */
#include "support/png_image.h"

#include <array>
#include <cstring>

namespace pentrace::testing {

namespace {

// Each byte goes through uint8_t first, since a plain char of 0x80 or more may be negative and
// would fill the upper bits with ones.
uint32_t bigEndian(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

// A small inflater (RFC 1951): stored, fixed and dynamic Huffman blocks.
class Inflater {
 public:
  Inflater(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) : in_(in), out_(out) {}

  bool run() {
    if (in_.size() < 2) return false;
    pos_ = 2;  // the zlib header
    int last;
    do {
      last = bits(1);
      int type = bits(2);
      if (failed_) return false;
      if (type == 0) {
        if (!stored()) return false;
      } else if (type == 1) {
        fixedTables();
        if (!codes()) return false;
      } else if (type == 2) {
        if (!dynamicTables() || !codes()) return false;
      } else {
        return false;
      }
    } while (!last);
    return !failed_;
  }

 private:
  struct Huffman {
    std::array<uint16_t, 16> count{};
    std::array<uint16_t, 320> symbol{};
  };

  // Takes bits from the low end of each byte: with 0xB5 (10110101) next, bits(3) gives 5 and keeps
  // 10110 for the next call. bits(0) reads nothing and gives 0, which lengths and distances
  // without extra bits rely on.
  int bits(int need) {
    long value = bitBuffer_;
    while (bitCount_ < need) {
      if (pos_ >= in_.size()) {
        failed_ = true;
        return 0;
      }
      value |= static_cast<long>(in_[pos_++]) << bitCount_;
      bitCount_ += 8;
    }
    bitBuffer_ = value >> need;
    bitCount_ -= need;
    return static_cast<int>(value & ((1L << need) - 1));
  }

  // A stored block starts on a byte boundary. bits() loads a byte only when it needs one, so the
  // buffer holds at most 7 leftover bits, all from the byte just before pos_, and clearing it is
  // enough to align.
  bool stored() {
    bitBuffer_ = 0;
    bitCount_ = 0;
    if (pos_ + 4 > in_.size()) return false;
    size_t length = in_[pos_] | in_[pos_ + 1] << 8;
    pos_ += 4;
    if (pos_ + length > in_.size()) return false;
    out_.insert(out_.end(), in_.begin() + static_cast<long>(pos_),
                in_.begin() + static_cast<long>(pos_ + length));
    pos_ += length;
    return true;
  }

  // Builds a canonical code from its lengths: symbols are sorted by length, then by value, and the
  // codes themselves are not stored. Lengths {2, 1, 3, 3} give the symbol order 1, 0, 2, 3,
  // standing for 0, 10, 110, 111. A length must be below 16.
  static bool build(Huffman& h, const uint16_t* lengths, int n) {
    h.count.fill(0);
    for (int i = 0; i < n; ++i) ++h.count[lengths[i]];
    if (h.count[0] == n) return true;
    int left = 1;
    for (int len = 1; len < 16; ++len) {
      left <<= 1;
      left -= h.count[len];
      // left is the number of codes still free at this length; below zero there are more symbols
      // than codes. Leftover codes are accepted, as the fixed distance table, with 30 of 32 used,
      // needs.
      if (left < 0) return false;
    }
    std::array<uint16_t, 16> offsets{};
    for (int len = 1; len < 15; ++len) offsets[len + 1] = offsets[len] + h.count[len];
    for (int i = 0; i < n; ++i) {
      if (lengths[i] != 0) h.symbol[offsets[lengths[i]]++] = static_cast<uint16_t>(i);
    }
    return true;
  }

  // first is the lowest code of the current length, index the number of symbols with shorter
  // codes. With the lengths of build's example, bits 1, 1, 0 reach length 3 with code 6, first 6
  // and index 2, giving symbol 2. An empty table matches nothing and ends in -1.
  int decode(const Huffman& h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      code |= bits(1);
      if (failed_) return -1;
      int count = h.count[len];
      if (code - count < first) return h.symbol[index + (code - first)];
      index += count;
      first += count;
      first <<= 1;
      code <<= 1;
    }
    return -1;
  }

  void fixedTables() {
    uint16_t lengths[288];
    int i = 0;
    for (; i < 144; ++i) lengths[i] = 8;
    for (; i < 256; ++i) lengths[i] = 9;
    for (; i < 280; ++i) lengths[i] = 7;
    for (; i < 288; ++i) lengths[i] = 8;
    build(lengthCodes_, lengths, 288);
    for (i = 0; i < 30; ++i) lengths[i] = 5;
    build(distanceCodes_, lengths, 30);
  }

  bool dynamicTables() {
    static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                           11, 4,  12, 3, 13, 2, 14, 1, 15};
    int nlen = bits(5) + 257;
    int ndist = bits(5) + 1;
    int ncode = bits(4) + 4;
    if (failed_ || nlen > 286 || ndist > 30) return false;
    uint16_t lengths[320] = {};
    // Lengths not sent stay 0, which marks an unused symbol. build copies what it needs into
    // lencode, so the same array can then take the real code lengths.
    for (int i = 0; i < ncode; ++i) lengths[kOrder[i]] = static_cast<uint16_t>(bits(3));
    Huffman lencode;
    if (!build(lencode, lengths, 19)) return false;
    int index = 0;
    // The lengths of both tables come as one run, so a repeat may cross from the first table into
    // the second.
    while (index < nlen + ndist) {
      int symbol = decode(lencode);
      if (symbol < 0) return false;
      if (symbol < 16) {
        lengths[index++] = static_cast<uint16_t>(symbol);
        continue;
      }
      uint16_t repeated = 0;
      int times;
      if (symbol == 16) {
        if (index == 0) return false;
        repeated = lengths[index - 1];
        times = 3 + bits(2);
      } else if (symbol == 17) {
        times = 3 + bits(3);
      } else {
        times = 11 + bits(7);
      }
      if (index + times > nlen + ndist) return false;
      while (times-- > 0) lengths[index++] = repeated;
    }
    return build(lengthCodes_, lengths, nlen) && build(distanceCodes_, lengths + nlen, ndist);
  }

  bool codes() {
    static constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr uint16_t kDistanceBase[30] = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr uint8_t kDistanceExtra[30] = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                   4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                   9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    for (;;) {
      int symbol = decode(lengthCodes_);
      if (symbol < 0) return false;
      if (symbol < 256) {
        out_.push_back(static_cast<uint8_t>(symbol));
        continue;
      }
      if (symbol == 256) return true;
      symbol -= 257;
      if (symbol >= 29) return false;
      // Symbol 266, for example, is now index 9: base 13 plus one extra bit, so a length of 13 or
      // 14.
      int length = kLengthBase[symbol] + bits(kLengthExtra[symbol]);
      int code = decode(distanceCodes_);
      if (code < 0 || code >= 30) return false;
      size_t distance = kDistanceBase[code] + static_cast<size_t>(bits(kDistanceExtra[code]));
      if (failed_ || distance > out_.size()) return false;
      size_t from = out_.size() - distance;
      // The source may overlap what is being written: distance 1 with length 5 repeats the last
      // byte five times. So bytes are copied singly, and by index, as push_back can move the
      // storage.
      for (int i = 0; i < length; ++i) out_.push_back(out_[from + static_cast<size_t>(i)]);
    }
  }

  const std::vector<uint8_t>& in_;
  std::vector<uint8_t>& out_;
  size_t pos_ = 0;
  long bitBuffer_ = 0;
  int bitCount_ = 0;
  bool failed_ = false;
  Huffman lengthCodes_;
  Huffman distanceCodes_;
};

// Picks the neighbour nearest to a + b - c; ties go to a, then b. For 50, 60, 58 the estimate is
// 52, with gaps 2, 8 and 6, so a wins.
int paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = p > a ? p - a : a - p;
  int pb = p > b ? p - b : b - p;
  int pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

bool readPng(const std::string& bytes, PngImage& image, std::string& error) {
  if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
    error = "no PNG signature";
    return false;
  }
  int depth = 0, colourType = 0, interlace = 0;
  std::vector<uint8_t> compressed;
  for (size_t at = 8; at + 8 <= bytes.size();) {
    uint32_t length = bigEndian(bytes, at);
    std::string type = bytes.substr(at + 4, 4);
    // A chunk takes 12 bytes besides its data: length, type and checksum. One that runs past the
    // end stops the walk, and the checks below judge what was gathered.
    if (at + 12 + length > bytes.size()) break;
    const char* data = bytes.data() + at + 8;
    if (type == "IHDR") {
      image.width = static_cast<int>(bigEndian(bytes, at + 8));
      image.height = static_cast<int>(bigEndian(bytes, at + 12));
      depth = static_cast<uint8_t>(data[8]);
      colourType = static_cast<uint8_t>(data[9]);
      interlace = static_cast<uint8_t>(data[12]);
    } else if (type == "IDAT") {
      compressed.insert(compressed.end(), data, data + length);
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  int channels = colourType == 0   ? 1
                 : colourType == 2 ? 3
                 : colourType == 4 ? 2
                 : colourType == 6 ? 4
                                   : 0;
  // Palette images get 0 channels above, and a side of 2^31 or more turned negative in the cast to
  // int, so both are refused here.
  if (depth != 8 || channels == 0 || interlace != 0 || image.width <= 0 || image.height <= 0) {
    error = "unsupported PNG form";
    return false;
  }
  std::vector<uint8_t> raw;
  if (!Inflater(compressed, raw).run()) {
    error = "broken PNG data";
    return false;
  }
  size_t stride = static_cast<size_t>(image.width) * static_cast<size_t>(channels);
  if (raw.size() < (stride + 1) * static_cast<size_t>(image.height)) {
    error = "short PNG data";
    return false;
  }
  std::vector<uint8_t> previous(stride, 0), row(stride);
  image.rgba.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 0);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* line = &raw[static_cast<size_t>(y) * (stride + 1)];
    int filter = line[0];
    for (size_t i = 0; i < stride; ++i) {
      // a, b and c are the same channel of the left, upper and upper-left pixels, and 0 outside
      // the picture.
      int a = i >= static_cast<size_t>(channels) ? row[i - static_cast<size_t>(channels)] : 0;
      int b = previous[i];
      int c = i >= static_cast<size_t>(channels) ? previous[i - static_cast<size_t>(channels)] : 0;
      int x = line[1 + i];
      int predicted = filter == 1   ? a
                      : filter == 2 ? b
                      : filter == 3 ? (a + b) / 2
                      : filter == 4 ? paeth(a, b, c)
                                    : 0;
      // The sum wraps at 256: 250 plus a prediction of 10 gives 4.
      row[i] = static_cast<uint8_t>(x + predicted);
    }
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* in = &row[static_cast<size_t>(x) * static_cast<size_t>(channels)];
      uint8_t* out = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                                  static_cast<size_t>(x)) *
                                 4];
      if (channels >= 3) {
        std::memcpy(out, in, 3);
        out[3] = channels == 4 ? in[3] : 255;
      } else {
        out[0] = out[1] = out[2] = in[0];
        out[3] = channels == 2 ? in[1] : 255;
      }
    }
    previous.swap(row);
  }
  return true;
}

}  // namespace pentrace::testing
