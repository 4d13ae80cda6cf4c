// The interpreter of a page's text stream: positions, fonts, justified,
// right-aligned and centred runs, colours, line markers and the preview's
// margin markers.
#include <algorithm>

#include "gdi/dc.h"
#include "gdi/objects.h"
#include "gdi/text.h"
#include "printlib/fonts.h"
#include "printlib/host_data.h"
#include "printlib/markers.h"
#include "printlib/playback.h"
#include "printlib/stream_reader.h"
#include "printlib/units.h"
#include "win/system.h"

namespace tresk {
namespace {

// What a look-ahead over a run found. `argument` is the closing command's first argument and
// counts only when `closed` is set; `width` is in the units of the measured device context.
struct Measure {
  int32_t width = 0;
  uint32_t blanks = 0;
  bool visible = false;
  bool closed = false;  // the terminator was found
  int32_t argument = 0;
};

// What the commands leave for the text that follows. `x` and `offset` are in device units: preview
// pixels or printer dots. An `attribute` of -1 means no font command was carried out yet, which
// keeps the overhang correction off in Text.
struct TextState {
  int32_t x = 0;
  int32_t offset = 0;  // vertical offset
  int32_t attribute = -1;
  int32_t style = 0;
  bool justify = false;
  int32_t perBlank = 0;
  uint32_t remainder = 0;
  uint8_t red = 0, green = 0, blue = 0;
  uint8_t blank = ' ';
  int32_t markerKind = 0, markerSide = 0;
};

int32_t previewX(Ctx ctx, int32_t dots) { return ctx.preview() ? DotsToPreviewX(ctx, dots) : dots; }
int32_t previewY(Ctx ctx, int32_t dots) { return ctx.preview() ? DotsToPreviewY(ctx, dots) : dots; }

int32_t extentOf(gdi::HDC dc, const uint8_t* run, uint32_t n) {
  gdi::SIZE size{0, 0};
  gdi::GetTextExtentPoint32A(dc, reinterpret_cast<const char*>(run), int(n), &size);
  return size.cx;
}

// Selects the font of a font command; false when it could not be made.
bool selectFont(Ctx ctx, gdi::HDC dc, int32_t attribute, int32_t* style, int32_t size) {
  // Runs before the selection because the style goes in by pointer, and the value it leaves there
  // is the one selected.
  pwFindAtt(ctx.record(), attribute, style);
  return SelectReportFont(ctx, dc, attribute, *style, size ? size : 120) != 0;
}

// The font of a device context and the record's current-font fields,
// put back when a measurement selected fonts of its own: the text before
// the run's first font command is drawn in the font it was measured with.
class FontKeeper {
 public:
  FontKeeper(Ctx ctx, gdi::HDC dc) : ctx_(ctx), dc_(dc), font_(gdi::GetCurrentObject(dc, gdi::OBJ_FONT)) {
    for (int i = 0; i < 4; ++i) fields_[i] = ctx.Get(kFields[i]);
  }
  ~FontKeeper() {
    // Without a font command in the measured run nothing was selected, so there is nothing to put
    // back.
    if (!changed) return;
    if (font_) gdi::SelectObject(dc_, font_);
    // The fields go back together with the font; otherwise they would describe a font that the
    // device context no longer holds.
    for (int i = 0; i < 4; ++i) ctx_.Set(kFields[i], fields_[i]);
  }
  bool changed = false;

 private:
  static constexpr Field kFields[4] = {kCurAttr, kCurStyle, kCurSize, kCurDC};
  Ctx ctx_;
  gdi::HDC dc_;
  gdi::HGDIOBJ font_;
  int32_t fields_[4];
};

// Measures the text from the reader's place up to the command `terminator`,
// reading that command's first argument. The reader and the font are put
// back after.
Measure measureTextRun(Ctx ctx, gdi::HDC dc, StreamReader& in, uint8_t terminator, bool justifyOpen) {
  Measure m;
  FontKeeper keeper(ctx, dc);
  uint32_t start = in.pos();
  int32_t overhang = 0;
  // The starting font comes from the record, since the interpreter's own state is not passed in.
  int32_t attribute = ctx.Get(kCurAttr), style = ctx.Get(kCurStyle);
  uint8_t b;
  while (in.Byte(&b)) {
    if (b == kEsc) {
      uint8_t code;
      if (!in.Byte(&code)) break;
      if (code == terminator) {
        uint16_t v = 0;
        // A closing justify command has no argument. For the other terminators the first one is
        // the position to align to.
        if (terminator != 4 && !in.Arg(&v)) break;
        m.argument = int16_t(v);
        if (terminator == 8 && ctx.preview()) m.argument -= overhang;
        m.closed = true;
        break;
      }
      if (code == kEsc) {
        m.width += extentOf(dc, &code, 1);
        m.visible = true;
        continue;
      }
      if (code == 3) {
        uint16_t a, s, z;
        if (!in.Arg(&a) || !in.Arg(&s) || !in.Arg(&z)) break;
        attribute = int16_t(a);
        style = int16_t(s);
        selectFont(ctx, dc, attribute, &style, int16_t(z));
        keeper.changed = true;
        continue;
      }
      // Counted before the flip below: an opening 4 carries a width, a closing 4 does not, and the
      // wrong count would read text as arguments.
      int args = ArgumentCount(code, justifyOpen);
      if (code == 4) justifyOpen = !justifyOpen;
      if (!in.Skip(args)) break;
      continue;
    }
    // Byte() already took the run's first character, so the run starts one byte back and has one
    // more byte left. That character is neither zero nor ESC, so n is at least 1 and n - 1 cannot
    // wrap.
    uint8_t* run = in.here() - 1;
    // Blank marks turn into spaces in the stream itself, so when the run is drawn later it is
    // split at them as at ordinary spaces.
    uint32_t n = PrepareTextRun(run, in.left() + 1, false, SpaceMarkOf(ctx, ctx.Get(kCurAttr)));
    for (uint32_t i = 0; i < n; ++i) {
      if (run[i] == ' ')
        ++m.blanks;
      else
        m.visible = true;
    }
    m.width += extentOf(dc, run, n);
    // GDI counts a synthesized font's overhang in the extent of a string; it is taken off so that
    // the next run joins on. Text makes the same correction when it moves x.
    if (ctx.preview() && m.width != 0 && (style & 3) && attribute >= 0) {
      gdi::TEXTMETRICA tm{};
      gdi::GetTextMetricsA(dc, &tm);
      overhang = tm.tmOverhang;
      m.width -= overhang;
    }
    in.Advance(n - 1);
  }
  // The measured commands and text still have to be carried out and drawn, so the reader returns
  // to where it began.
  in.Seek(start);
  return m;
}

// Where text and margin markers of the preview are clipped.
gdi::RECT previewClip(Ctx ctx) {
  gdi::RECT clip = PreviewRect(ctx);
  int32_t trim = ctx.Get(kPreviewRightTrim);
  if (ctx.Get(kZoomMode) == 0) {
    clip.right -= trim;
  } else {
    // A zoomed page may end before the window does, so the nearer edge wins. With left 0, right
    // 800, a zoomed width of 1000, a trim of 10 and a scroll of 300, the clip ends at min(800,
    // 690) = 690.
    int32_t zoomedWidth = clip.right - clip.left;
    if (const int32_t* z = ZoomInfo(ctx)) zoomedWidth = z[1];
    clip.right = std::min(clip.right, clip.left + zoomedWidth - trim - ScrollX(ctx));
  }
  return clip;
}

// One pass over a page's stream: Command changes the state, Text draws with it and moves x on. The
// vertical position is kept in the context instead, and Run does not reset it, so playing starts
// from the value already there.
class Interpreter {
 public:
  Interpreter(Ctx ctx, uint8_t* stream, uint32_t length)
      : ctx_(ctx),
        in_(stream, length),
        preview_(ctx.preview()),
        dc_(ctx.GetU(preview_ ? kPreviewDC : kPrinterDC)),
        sx_(ScrollX(ctx)),
        sy_(ScrollY(ctx)) {}

  int32_t Run() {
    if (preview_)
      CreateMarkerBrushes();
    else
      ClearMarkerBrushes();
    ctx_.SetU(kStreamPos, 0);
    // With baseline alignment the y given to the text output is the baseline, which is why the
    // margin marker is placed one text height above it.
    if (preview_) {
      gdi::SetTextAlign(dc_, gdi::TA_BASELINE);
      gdi::SetBkMode(dc_, gdi::TRANSPARENT);
      clip_ = previewClip(ctx_);
    }
    int32_t result = 1;
    uint8_t b;
    while (in_.Byte(&b)) {
      if (b == kEsc) {
        uint8_t code;
        if (!in_.Byte(&code)) break;
        int outcome = Command(code);
        // A font that was not made gives the result 0, while a stream that merely ends early still
        // counts as played. Both leave by break so that the brushes below are deleted.
        if (outcome < 0) {
          result = 0;
          break;
        }
        if (outcome == 0) break;
      } else {
        Text();
      }
      // Reached only after a finished step, so a cut-off command or a failed font leaves the
      // position at the end of the step before it.
      ctx_.SetU(kStreamPos, in_.pos());
    }
    DeleteMarkerBrushes();
    return result;
  }

 private:
  bool Arg(int32_t* v) {
    uint16_t u;
    if (!in_.Arg(&u)) return false;
    *v = int16_t(u);
    return true;
  }

  // Unless back steps are allowed, x only grows: at x = 300 a move to 250 is ignored, so text does
  // not run over what was just drawn.
  void MoveTo(int32_t d) {
    if (ctx_.Get(kAllowBackStep) || d > st_.x) st_.x = d;
  }

  // 1 to go on, 0 when the stream ends, -1 when a font was not made.
  int Command(uint8_t code) {
    int32_t a = 0, b = 0, c = 0;
    switch (code) {
      case 1:
        if (!Arg(&a)) return 0;
        MoveTo(previewX(ctx_, RecordToDotsX(ctx_, a)));
        return 1;
      case 3: {
        if (!Arg(&a) || !Arg(&b) || !Arg(&c)) return 0;
        // An attribute without a record keeps the current font. Its arguments are already read, so
        // the stream stays in step.
        if (!AttrRecord(ctx_, a)) return 1;
        if (!selectFont(ctx_, dc_, a, &b, c)) return -1;
        st_.attribute = a;
        st_.style = b;
        st_.blank = SpaceMarkOf(ctx_, a);
        return 1;
      }
      case 4:
        if (st_.justify) {
          st_.justify = false;
          st_.perBlank = 0;
          st_.remainder = 0;
          return 1;
        }
        if (!Arg(&a)) return 0;
        st_.justify = true;
        // The width has been read, so the reader now stands at the text that Justify has to
        // measure.
        Justify(a);
        return 1;
      case 5:
      case 6: {
        // Command 5 right-aligns up to command 8, and 6 centres up to command 7. With the position
        // at 1000 and a width of 240, x becomes 760 or 880. The closing command itself is later
        // skipped by the default case.
        Measure m = measureTextRun(ctx_, dc_, in_, code == 5 ? 8 : 7, st_.justify);
        // An alignment without its closing command leaves x where it is.
        if (m.closed) {
          int32_t d = previewX(ctx_, RecordToDotsX(ctx_, m.argument));
          MoveTo(code == 5 ? d - m.width : d - m.width / 2);
        }
        st_.perBlank = 0;
        st_.remainder = 0;
        return 1;
      }
      case 10:
        if (!Arg(&a)) return 0;
        st_.offset = previewY(ctx_, RecordToDotsY(ctx_, a));
        return 1;
      case 12:
        if (!Arg(&a) || !Arg(&b) || !Arg(&c)) return 0;
        st_.red = uint8_t(a);
        st_.green = uint8_t(b);
        st_.blue = uint8_t(c);
        return 1;
      // A line start drops the vertical offset but keeps x; the line end below does the opposite.
      case 13:
        if (!Arg(&a)) return 0;
        ctx_.Add(kVpos, a);
        st_.offset = 0;
        return 1;
      case 14:
        if (!Arg(&a)) return 0;
        ctx_.Add(kVpos, a);
        st_.x = 0;
        return 1;
      case 15:
        if (!Arg(&a)) return 0;
        st_.markerKind = a;
        return 1;
      case 16:
        if (!Arg(&a)) return 0;
        st_.markerSide = a;
        return 1;
      default:
        return in_.Skip(ArgumentCount(code, st_.justify)) ? 1 : 0;
    }
  }

  void Justify(int32_t width) {
    Measure m = measureTextRun(ctx_, dc_, in_, 4, true);
    st_.perBlank = 0;
    st_.remainder = 0;
    // A run of nothing but blanks is not stretched.
    if (!m.visible) return;
    // The width is taken as printer dots, without the record-unit conversion that positions get.
    int32_t extra = previewX(ctx_, width) - m.width;
    if (extra > 0 && m.blanks > 0) {
      // An extra of 40 over 7 blanks gives 5 each and a remainder of 5, so the first five blanks
      // grow by 6 and the last two by 5.
      st_.perBlank = int32_t(uint32_t(extra) / m.blanks);
      st_.remainder = uint32_t(extra) % m.blanks;
    }
  }

  void Text() {
    gdi::TEXTMETRICA tm{};
    gdi::GetTextMetricsA(dc_, &tm);
    uint8_t* run = in_.here() - 1;
    bool startsWithSpace = run[0] == ' ';
    // The remainder counts too: an extra of 3 over 5 blanks leaves perBlank at 0.
    bool justifying = st_.perBlank != 0 || st_.remainder != 0;
    uint32_t n = PrepareTextRun(run, in_.left() + 1, justifying, st_.blank);
    int32_t y = VposToDots(ctx_, ctx_.Get(kVpos));
    const char* text = reinterpret_cast<const char*>(run);
    if (preview_) {
      gdi::RECT page = PreviewRect(ctx_);
      int32_t yp = DotsToPreviewY(ctx_, y) + page.top;
      gdi::COLORREF colour = gdi::RGB(st_.red, st_.green, st_.blue);
      if (ctx_.Get(kSystemColours) && colour == 0) colour = win::GetSysColor(win::COLOR_WINDOWTEXT);
      gdi::SetTextColor(dc_, colour);
      gdi::ExtTextOutA(dc_, ctx_.Get(kPreviewOriginX) + std::max(st_.x, 0) - sx_, yp - sy_ - st_.offset,
                       gdi::ETO_CLIPPED, &clip_, text, int(n));
      // GetClipRgn copies into an existing region, so one is made first. The marker is drawn with
      // the clip lifted, because it may reach past the text's clip, and the copy is then put back.
      gdi::HRGN saved = gdi::CreateRectRgn(0, 0, 0, 0);
      bool hadClip = gdi::GetClipRgn(dc_, saved) == 1;
      if (hadClip) gdi::SelectClipRgn(dc_, 0);
      // Gives back the trim that previewClip took off, plus one pixel when not zoomed.
      int32_t trim = ctx_.Get(kPreviewRightTrim) + (ctx_.Get(kZoomMode) == 0 ? 1 : 0);
      gdi::RECT bars{clip_.left - sx_, clip_.top, clip_.right + trim, clip_.bottom};
      DrawMarginMarker(dc_, yp - tm.tmHeight - sy_ - st_.offset, tm.tmHeight, bars, st_.markerKind, st_.markerSide);
      if (hadClip) gdi::SelectClipRgn(dc_, saved);
      gdi::DeleteObject(saved);
    } else {
      gdi::SetTextColor(dc_, gdi::RGB(st_.red, st_.green, st_.blue));
      gdi::TextOutA(dc_, ctx_.Get(kPrintOffsetX) + std::max(st_.x, 0), y - st_.offset, text, int(n));
    }
    st_.x += extentOf(dc_, run, n);
    if (preview_ && (st_.style & 3) && st_.attribute >= 0) st_.x -= tm.tmOverhang;
    in_.Advance(n - 1);
    if (startsWithSpace && justifying) {
      st_.x += st_.perBlank;
      if (st_.remainder > 0) {
        st_.x += 1;
        --st_.remainder;
      }
    }
  }

  Ctx ctx_;
  StreamReader in_;
  // Must stay declared before dc_, whose initializer reads it.
  bool preview_;
  gdi::HDC dc_;
  int32_t sx_, sy_;
  gdi::RECT clip_{0, 0, 0, 0};
  TextState st_;
};

}  // namespace

// Playing writes to `stream`: blank marks in it become spaces.
int32_t PlayTextStream(Ctx ctx, uint8_t* stream, uint32_t length) {
  return Interpreter(ctx, stream, length).Run();
}

}  // namespace tresk
