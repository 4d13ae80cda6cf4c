#pragma once
// 32-bit tokens for host addresses that records keep in 4-byte fields. The
// host registers an address with the size it may be read at; a token
// resolves only for reads that fit.
#include <cstddef>
#include <cstdint>

#include "win/handles.h"

namespace win {

// `tag` says what lies at the address; a token resolves only for its tag.
Handle RegisterAddress(void* address, size_t size, uint32_t tag = 0);
// The address when `token` is registered with `tag` and `size` bytes at
// `offset` fit in its extent, else null.
void* ResolveAddress(Handle token, size_t offset = 0, size_t size = 0, uint32_t tag = 0);
size_t AddressExtent(Handle token);
bool UnregisterAddress(Handle token);

}  // namespace win
