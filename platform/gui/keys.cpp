/*
 * Turns Qt key codes and modifiers into virtual-key codes and accelerator flag bits by fixed
 * mappings that keep no state.
 */
#include "gui/keys.h"

#include "gui/messages.h"
#include "gui/resource.h"

namespace gui {

int VirtualKey(int k) {
    // Qt numbers these keys by their ASCII characters, capitals for letters, so Key_A (0x41)
    // passes through unchanged.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
    // Both ranges run consecutively, so F5 becomes VK_F1 + 4.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return VK_F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    default: return 0;
    }
}

unsigned AccelFlags(Qt::KeyboardModifiers m) {
    unsigned f = 0;
    if (m & Qt::AltModifier) f |= AccelFlag::Alt;
    if (m & Qt::ControlModifier) f |= AccelFlag::Control;
    if (m & Qt::ShiftModifier) f |= AccelFlag::Shift;
    return f;
}

}  // namespace gui
