/*
 * Keeps its own copy of the host's table of function addresses and hands out single entries as
 * typed pointers, which are null until a table is set and again after a null one.
 */
#include "printlib/image_table.h"

#include <algorithm>

namespace tresk {
namespace {
uintptr_t entries[kImageEntries] = {};
}

void SetImageTable(const uintptr_t* table) {
  if (table)
    std::copy_n(table, kImageEntries, entries);
  else
    std::fill_n(entries, kImageEntries, 0);
}

PrintImageFn PrintImage(bool alternate) { return reinterpret_cast<PrintImageFn>(entries[alternate ? 4 : 3]); }
PreviewImageFn PreviewImage() { return reinterpret_cast<PreviewImageFn>(entries[5]); }
ImagePaletteFn ImagePalette() { return reinterpret_cast<ImagePaletteFn>(entries[7]); }

void* ImageDescriptor(uint32_t index) {
  if (!entries[6]) return nullptr;
  // Descriptors lie end to end from the address in entry 6, so index 2 starts 312 bytes in.
  return reinterpret_cast<void*>(entries[6] + uintptr_t(index) * kDescriptorSize);
}

}  // namespace tresk
