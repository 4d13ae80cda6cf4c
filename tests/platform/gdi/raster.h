#pragma once
// A small raster device context and what its pixels show.
#include <string>
#include <vector>

#include "gdi/dc.h"

namespace gdi {

class Raster {
 public:
  Raster(int w = 40, int h = 30) : w_(w), h_(h), dc_(CreateImageDC(w, h)) {}
  ~Raster() { DeleteDC(dc_); }
  HDC dc() const { return dc_; }
  // One character per pixel: '.' white, '#' black, '?' anything else.
  std::vector<std::string> Rows(int x0, int y0, int x1, int y1) const {
    std::vector<std::string> rows;
    for (int y = y0; y < y1; ++y) {
      std::string row;
      for (int x = x0; x < x1; ++x) {
        COLORREF c = GetPixel(dc_, x, y);
        row += c == RGB(255, 255, 255) ? '.' : c == 0 ? '#' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
  int Count(COLORREF colour) const {
    int n = 0;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) n += GetPixel(dc_, x, y) == colour;
    return n;
  }

 private:
  int w_, h_;
  HDC dc_;
};

}  // namespace gdi
