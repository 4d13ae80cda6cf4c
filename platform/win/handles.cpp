#include "win/handles.h"

#include <array>
#include <vector>

namespace win {
namespace {

// A handle is the slot index + 1 in its low 20 bits and the slot's
// generation in its high 12 bits, so a stale handle is not mistaken for the
// slot's next tenant.
constexpr uint32_t kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenMask = (1u << (32 - kIndexBits)) - 1;

struct Slot {
  Kind kind = Kind::Free;
  uint32_t generation = 1;
  std::unique_ptr<Object> object;
};

struct Table {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
  std::array<size_t, 16> counts{};
};

// Never destroyed: objects still alive at exit may use the table from their
// destructors, and the process ends right after.
Table& table() {
  static Table& t = *new Table;
  return t;
}

Slot* slotOf(Handle h) {
  uint32_t index = h & kIndexMask;
  if (index == 0) return nullptr;
  Table& t = table();
  if (index > t.slots.size()) return nullptr;
  Slot& s = t.slots[index - 1];
  if (s.kind == Kind::Free || s.generation != (h >> kIndexBits)) return nullptr;
  return &s;
}

}  // namespace

Handle AddHandle(Kind kind, std::unique_ptr<Object> object) {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    if (t.slots.size() >= kIndexMask) return 0;
    t.slots.emplace_back();
    index = static_cast<uint32_t>(t.slots.size());
  }
  Slot& s = t.slots[index - 1];
  s.kind = kind;
  s.object = std::move(object);
  t.counts[static_cast<size_t>(kind)]++;
  return (s.generation << kIndexBits) | index;
}

Object* FindHandle(Handle h, Kind kind) {
  Slot* s = slotOf(h);
  return s && s->kind == kind ? s->object.get() : nullptr;
}

Kind KindOf(Handle h) {
  Slot* s = slotOf(h);
  return s ? s->kind : Kind::Free;
}

bool RemoveHandle(Handle h) {
  Slot* s = slotOf(h);
  if (!s) return false;
  Table& t = table();
  t.counts[static_cast<size_t>(s->kind)]--;
  // Take the object out before destroying it: its destructor may use the
  // table, which can move the slots.
  std::unique_ptr<Object> dying = std::move(s->object);
  s->kind = Kind::Free;
  s->generation = (s->generation + 1) & kGenMask;
  if (s->generation == 0) s->generation = 1;
  t.free.push_back(h & kIndexMask);
  dying.reset();
  return true;
}

size_t CountHandles(Kind kind) { return table().counts[static_cast<size_t>(kind)]; }

}  // namespace win
