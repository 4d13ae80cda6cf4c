#pragma once
// Stand-in for an embedded object's client item: what a report hands over
// as the object to draw. The base draws a framed placeholder; hosts derive
// their own.
#include <cstdint>

#include "gdi/types.h"

namespace ole {

class ClientItem {
 public:
  virtual ~ClientItem() = default;
  // Draws the object into `rect` on `dc` in the given aspect.
  virtual bool Draw(gdi::HDC dc, const gdi::RECT& rect, int32_t aspect);
};

// The 32-bit token under which a record names an item, and back; 0 and
// null for what is not a registered item.
uint32_t RegisterItem(ClientItem* item);
ClientItem* ItemOf(uint32_t token);
bool UnregisterItem(uint32_t token);

}  // namespace ole
