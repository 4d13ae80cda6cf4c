#pragma once
// Qt key codes and the platform's virtual-key codes.
#include <Qt>

namespace gui {

// 0 when the key has no virtual-key code here.
int VirtualKey(int qtKey);
// The accelerator flags (AccelFlag bits) of Qt modifiers.
unsigned AccelFlags(Qt::KeyboardModifiers modifiers);

}  // namespace gui
