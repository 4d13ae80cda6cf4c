#pragma once
// 32-bit tokens for host addresses that records keep in 4-byte fields. The
// host registers an address with the size it may be read at; a token
// resolves only for reads that fit.
#include <cstddef>

#include "win/handles.h"

namespace win {

Handle RegisterAddress(void* address, size_t size);
// The address when `token` is registered and `size` bytes at `offset` fit
// in its extent, else null.
void* ResolveAddress(Handle token, size_t offset = 0, size_t size = 0);
size_t AddressExtent(Handle token);
bool UnregisterAddress(Handle token);

}  // namespace win
