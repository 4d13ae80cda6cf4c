#include "gdi/ole_item.h"

#include "gdi/draw.h"
#include "gdi/objects.h"

namespace ole {

bool ClientItem::Draw(gdi::HDC dc, const gdi::RECT& rect, int32_t) {
  gdi::HBRUSH frame = gdi::CreateSolidBrush(gdi::RGB(128, 128, 128));
  gdi::HBRUSH inside = gdi::CreateSolidBrush(gdi::RGB(224, 224, 224));
  gdi::FillRect(dc, &rect, frame);
  gdi::RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  gdi::FillRect(dc, &inner, inside);
  gdi::DeleteObject(frame);
  gdi::DeleteObject(inside);
  return true;
}

}  // namespace ole
