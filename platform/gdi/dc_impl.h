#pragma once
// The device context record shared by the drawing modules.
#include <cairo.h>

#include <string>
#include <vector>

#include "gdi/call_log.h"
#include "gdi/dc.h"

namespace gdi {

struct DCState {
  HFONT font = 0;
  HPEN pen = 0;
  HBRUSH brush = 0;
  HBITMAP bitmap = 0;
  HPALETTE palette = 0;
  COLORREF text = 0;
  COLORREF background = 0xFFFFFF;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  uint32_t align = TA_LEFT | TA_TOP;
  int mapMode = MM_TEXT;
  POINT pos{0, 0};
  bool hasClip = false;
  RECT clip{0, 0, 0, 0};
};

struct DC : win::Object {
  enum Type { Printer, Image, Recording } type = Image;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  int width = 0, height = 0, dpiX = 96, dpiY = 96;
  RECT frame{0, 0, 0, 0};  // recording device contexts: what the metafile covers
  DCState st;
  std::vector<DCState> saved;
  bool clipDirty = true;
  bool docStarted = false;
  bool pageOpen = false;
  bool logging = false;
  std::vector<DrawCall> log;
  ~DC() override;
};

DC* DCOf(HDC dc);
// Makes the cairo context follow the device context's clipping.
void Prepare(DC& dc);
// True when drawing may go to this device context now.
bool CanDraw(const DC& dc);
void SetSource(DC& dc, COLORREF colour);
void FillPixels(DC& dc, int x0, int y0, int x1, int y1, COLORREF colour);
// Moves the selection counts from the objects of `from` to those of `to`.
void Reselect(const DCState& from, const DCState& to);

}  // namespace gdi
