// The vertical position on the page and the line markers that record its
// moves in the text stream.
#include <algorithm>

#include "printlib/exports.h"
#include "printlib/page_store.h"

using namespace tresk;

namespace {

constexpr uint8_t ESC = 27;

// Three commands in one append: the move, the marker kind and its side. Values go low byte first,
// as the stream reader expects; a move of -2 is written as FE FF.
int32_t writeLineStart(Ctx ctx, int32_t move) {
  uint16_t m = uint16_t(move), kind = uint16_t(ctx.Get(kMarkerKind)), side = uint16_t(ctx.Get(kMarkerSide));
  const uint8_t marker[12] = {ESC, 13, uint8_t(m), uint8_t(m >> 8), ESC, 15, uint8_t(kind), uint8_t(kind >> 8),
                              ESC, 16, uint8_t(side), uint8_t(side >> 8)};
  return AppendText(ctx, marker, sizeof marker, UINT32_MAX);
}

int32_t writeLineEnd(Ctx ctx, int32_t move) {
  uint16_t m = uint16_t(move);
  const uint8_t marker[4] = {ESC, 14, uint8_t(m), uint8_t(m >> 8)};
  // No line-end marker once the stream holds 65,531 bytes.
  return AppendText(ctx, marker, sizeof marker, 65535);
}

bool recording(Ctx ctx, int32_t record) { return record && ctx.Get(kRecordMarkers); }

}  // namespace

extern "C" {

int32_t pwVertical(void* record, int32_t move, int32_t rec) {
  Ctx ctx(record);
  if (!ctx) return 0;
  ctx.Add(kVpos, move);
  // The start marker carries no move and the end marker carries all of it, so playing the pair
  // back moves the position once.
  if (recording(ctx, rec) && writeLineStart(ctx, 0)) writeLineEnd(ctx, move);
  return 1;
}

int32_t pwBOL(void* record, int32_t move, int32_t rec) {
  Ctx ctx(record);
  if (!ctx) return 0;
  // The position moves even when no marker is recorded or its append fails.
  ctx.Add(kVpos, move);
  return recording(ctx, rec) ? writeLineStart(ctx, move) : 1;
}

int32_t pwEOL(void* record, int32_t move, int32_t rec) {
  Ctx ctx(record);
  if (!ctx) return 0;
  ctx.Add(kVpos, int32_t(uint16_t(move)));
  return recording(ctx, rec) ? writeLineEnd(ctx, move) : 1;
}

int32_t pwTopMargin(void* record, int32_t top, int32_t rec) {
  Ctx ctx(record);
  if (!ctx) return 0;
  int32_t reserve = ctx.Get(kReserveHeight);
  // Moves only by what the reserve does not already cover, and only while the position is still
  // within it: a top of 900 with a reserve of 600 moves 300.
  if (top > reserve && ctx.Get(kVpos) <= reserve) pwVertical(record, int32_t(int64_t(top) - reserve), rec);
  return 1;
}

uint32_t pwVertLoc(void* record) {
  // Only the low 16 bits are returned below, so 65546 comes back as 10.
  Ctx ctx(record);
  return ctx ? ctx.GetU(kVpos) & 0xFFFF : 0;
}

int32_t pwPageRoom(void* record, int32_t height) {
  Ctx ctx(record);
  if (!ctx) return 0;
  // With a length of 7920, a position of 7000, a height of 200 and a reserve of 400, 520 is left.
  // The 64-bit sum cannot overflow, and a full page gives 0.
  int64_t room = int64_t(ctx.Get(kPageLength)) - ctx.Get(kVpos) - std::max(height, ctx.Get(kReserveHeight));
  return int32_t(std::clamp<int64_t>(room, 0, INT32_MAX));
}

}  // extern "C"
