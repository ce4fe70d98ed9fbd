// Reads the PNG pictures that rsvg-convert and Chromium write (8 bits per channel, grey or
// RGB, with or without alpha, not interlaced) into RGBA pixels, for picture tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pentrace::testing {

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row by row, four bytes a pixel

  const uint8_t* pixel(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                 4];
  }
};

// False (with the reason in error) for a file it cannot read.
bool readPng(const std::string& bytes, PngImage& image, std::string& error);

}  // namespace pentrace::testing
