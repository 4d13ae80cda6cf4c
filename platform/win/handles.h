#pragma once
// One process-wide table of 32-bit handles. Every object the platform gives
// out (memory blocks, windows, device contexts, drawing objects, address
// tokens) is a non-zero id into this table, so records that keep 4-byte
// handles stay valid in a 64-bit process.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace win {

using Handle = uint32_t;

enum class Kind : uint8_t {
  Free = 0,
  Memory,
  Address,
  Window,
  DeviceContext,
  Font,
  Pen,
  Brush,
  Region,
  Bitmap,
  Palette,
  Metafile,
};

struct Object {
  virtual ~Object() = default;
};

Handle AddHandle(Kind kind, std::unique_ptr<Object> object);
// The object behind `h` when it is alive and of `kind`, else null.
Object* FindHandle(Handle h, Kind kind);
Kind KindOf(Handle h);
// Destroys the object and frees its id; false for an unknown handle.
bool RemoveHandle(Handle h);
size_t CountHandles(Kind kind);

template <class T>
T* Find(Handle h, Kind kind) {
  return static_cast<T*>(FindHandle(h, kind));
}

}  // namespace win
