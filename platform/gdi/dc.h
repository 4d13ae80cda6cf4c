#pragma once
// Device contexts over cairo: a printer writes a PDF file (one PDF page per
// printer page), an image device context draws into pixels that can be read
// back, a metafile device context records. Lines and fills are pixel-exact.
#include <string>

#include "gdi/types.h"

namespace gdi {

// A printer of the given page size and resolution writing `pdfPath` (no
// file when empty). Drawing needs StartDoc and StartPage first.
HDC CreatePrinterDC(const std::string& pdfPath, int widthDots, int heightDots, int dpiX, int dpiY);
// A raster device context, white at the start.
HDC CreateImageDC(int width, int height, int dpi = 96);
bool DeleteDC(HDC dc);

int StartDoc(HDC dc, const std::string& name);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
// Documents ended with EndDoc since the process started (a test hook).
uint32_t DocumentsEnded();

int GetDeviceCaps(HDC dc, int index);
int SaveDC(HDC dc);
bool RestoreDC(HDC dc, int level);

int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
uint32_t SetTextAlign(HDC dc, uint32_t align);
uint32_t GetTextAlign(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);

// Clipping to one rectangle. SelectClipRgn with 0 removes the clipping.
int SelectClipRgn(HDC dc, HRGN region);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// 1 and the clipping rectangle copied into `region` when there is one, else 0.
int GetClipRgn(HDC dc, HRGN region);

// Pixel of a raster device context; CLR_INVALID elsewhere.
COLORREF GetPixel(HDC dc, int x, int y);
// Writes a raster device context as a PNG file.
bool SavePng(HDC dc, const std::string& path);

}  // namespace gdi
