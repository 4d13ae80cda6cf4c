/*
 * Files host pointers in the handle table under 32-bit tokens, each with an extent and a tag; the
 * memory stays the caller's, and unregistering drops just the entry.
 */
#include "win/address.h"

namespace win {
namespace {

struct Address : Object {
  void* address = nullptr;
  size_t size = 0;
  uint32_t tag = 0;
};

}  // namespace

Handle RegisterAddress(void* address, size_t size, uint32_t tag) {
  if (!address) return 0;
  auto a = std::make_unique<Address>();
  a->address = address;
  a->size = size;
  a->tag = tag;
  return AddHandle(Kind::Address, std::move(a));
}

void* ResolveAddress(Handle token, size_t offset, size_t size, uint32_t tag) {
  auto* a = Find<Address>(token, Kind::Address);
  // Subtracting after the offset test avoids overflow in offset + size. With extent 16 and offset
  // 12, size 4 passes and 5 fails.
  if (!a || a->tag != tag || offset > a->size || size > a->size - offset) return nullptr;
  return static_cast<char*>(a->address) + offset;
}

size_t AddressExtent(Handle token) {
  auto* a = Find<Address>(token, Kind::Address);
  return a ? a->size : 0;
}

bool UnregisterAddress(Handle token) {
  // The kind test keeps other objects' handles from being removed here.
  return Find<Address>(token, Kind::Address) && RemoveHandle(token);
}

}  // namespace win
