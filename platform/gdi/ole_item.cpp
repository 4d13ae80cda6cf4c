/*
 * Paints a grey placeholder with a thin frame as the default look of an item, and maps item
 * pointers to 32-bit tokens and back under a tag of their own.
 */
#include "gdi/ole_item.h"

#include "gdi/draw.h"
#include "gdi/objects.h"
#include "win/address.h"

namespace ole {

bool ClientItem::Draw(gdi::HDC dc, const gdi::RECT& rect, int32_t) {
  gdi::HBRUSH frame = gdi::CreateSolidBrush(gdi::RGB(128, 128, 128));
  gdi::HBRUSH inside = gdi::CreateSolidBrush(gdi::RGB(224, 224, 224));
  gdi::FillRect(dc, &rect, frame);
  // The one-pixel inset leaves the first fill visible as the frame: a 10 by 10 rectangle gets an 8
  // by 8 inside.
  gdi::RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  gdi::FillRect(dc, &inner, inside);
  gdi::DeleteObject(frame);
  gdi::DeleteObject(inside);
  return true;
}

namespace {
constexpr uint32_t kItemTag = 0x4F4C4549;  // what an item token resolves to
}

uint32_t RegisterItem(ClientItem* item) { return win::RegisterAddress(item, sizeof(ClientItem), kItemTag); }

ClientItem* ItemOf(uint32_t token) {
  return static_cast<ClientItem*>(win::ResolveAddress(token, 0, 0, kItemTag));
}

// Looking the token up under the item tag first keeps this call from removing an address that is
// not an item.
bool UnregisterItem(uint32_t token) { return ItemOf(token) && win::UnregisterAddress(token); }

}  // namespace ole
