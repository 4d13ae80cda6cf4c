#pragma once
// The runtime's table of image functions, copied by pwImgFuncs.
#include <cstdint>

#include "gdi/types.h"

namespace tresk {

// Print an image: (device context, descriptor, left, top, width, height, 0).
using PrintImageFn = int32_t (*)(gdi::HDC, void*, int32_t, int32_t, int32_t, int32_t, int32_t);
// Draw an image in preview: (device context, descriptor, source rectangle,
// 0, destination rectangle with inclusive right and bottom, 0, raster op).
using PreviewImageFn = int32_t (*)(gdi::HDC, void*, const int32_t*, int32_t, const gdi::RECT*, int32_t, uint32_t);
// A palette for an image: (device context, descriptor).
using ImagePaletteFn = uint32_t (*)(gdi::HDC, void*);

constexpr int kImageEntries = 8;
constexpr uint32_t kDescriptorSize = 156;

// A null table clears the functions.
void SetImageTable(const uintptr_t* table);
PrintImageFn PrintImage(bool alternate);
PreviewImageFn PreviewImage();
ImagePaletteFn ImagePalette();
// The descriptor of image `index`, or null without a descriptor array.
void* ImageDescriptor(uint32_t index);

}  // namespace tresk
