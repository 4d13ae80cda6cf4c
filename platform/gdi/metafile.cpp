/*
 * Records drawing on a cairo recording surface and replays it scaled into a rectangle of another
 * context. CreateEnhMetaFile gives a device context that the usual drawing calls accept,
 * CloseEnhMetaFile exchanges it for a metafile handle, and PlayEnhMetaFile can then paint that any
 * number of times until it is deleted.
 */
#include "gdi/metafile.h"

#include "gdi/dc_impl.h"

namespace gdi {
namespace {

struct Metafile : win::Object {
  cairo_surface_t* recording = nullptr;
  RECT frame{0, 0, 0, 0};
  // Gives up the reference taken in CloseEnhMetaFile.
  ~Metafile() override { cairo_surface_destroy(recording); }
};

constexpr win::Kind kRecordingDC = win::Kind::DeviceContext;

}  // namespace

HDC CreateEnhMetaFile(HDC reference, const RECT* frame) {
  if (!frame || frame->right <= frame->left || frame->bottom <= frame->top) return 0;
  auto dc = std::make_unique<DC>();
  dc->type = DC::Recording;
  // The size is the frame's far edge, not its extent, so the unclipped area used by
  // IntersectClipRect reaches the whole frame even when it does not start at 0.
  dc->width = frame->right;
  dc->height = frame->bottom;
  // Without a valid reference the resolution stays at the default 96 dpi.
  if (DC* ref = DCOf(reference)) {
    dc->dpiX = ref->dpiX;
    dc->dpiY = ref->dpiY;
  }
  cairo_rectangle_t extents{double(frame->left), double(frame->top), double(frame->right - frame->left),
                            double(frame->bottom - frame->top)};
  dc->surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  dc->cr = cairo_create(dc->surface);
  cairo_set_antialias(dc->cr, CAIRO_ANTIALIAS_NONE);
  dc->docStarted = dc->pageOpen = true;
  dc->frame = *frame;
  return win::AddHandle(kRecordingDC, std::move(dc));
}

HENHMETAFILE CloseEnhMetaFile(HDC h) {
  DC* dc = DCOf(h);
  if (!dc || dc->type != DC::Recording) return 0;
  auto m = std::make_unique<Metafile>();
  m->frame = dc->frame;
  // This reference must be taken before the handle is removed, since destroying the device context
  // drops its own.
  m->recording = cairo_surface_reference(dc->surface);
  cairo_surface_flush(dc->surface);
  win::RemoveHandle(h);
  return win::AddHandle(win::Kind::Metafile, std::move(m));
}

bool PlayEnhMetaFile(HDC h, HENHMETAFILE metafile, const RECT* rect) {
  DC* dc = DCOf(h);
  auto* m = win::Find<Metafile>(metafile, win::Kind::Metafile);
  if (!dc || !m || !rect) return false;
  if (!CanDraw(*dc)) return true;
  if (dc->logging) {
    DrawCall c{DrawCall::Metafile};
    c.rect = *rect;
    dc->log.push_back(c);
  }
  int fw = m->frame.right - m->frame.left, fh = m->frame.bottom - m->frame.top;
  if (fw <= 0 || fh <= 0) return false;
  Prepare(*dc);
  cairo_t* cr = dc->cr;
  // The save and restore pair keeps the clip, offset and scale of the playback from affecting
  // later drawing.
  cairo_save(cr);
  cairo_rectangle(cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  cairo_clip(cr);
  cairo_translate(cr, rect->left, rect->top);
  // A frame 100 wide played into a rectangle 200 wide is scaled by 2. The source offset below puts
  // the frame's top left corner on the rectangle's.
  cairo_scale(cr, double(rect->right - rect->left) / fw, double(rect->bottom - rect->top) / fh);
  cairo_set_source_surface(cr, m->recording, -m->frame.left, -m->frame.top);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  return true;
}

bool DeleteEnhMetaFile(HENHMETAFILE metafile) {
  return win::Find<Metafile>(metafile, win::Kind::Metafile) && win::RemoveHandle(metafile);
}

}  // namespace gdi
