#include "gui/syscolor.h"

#include <QApplication>
#include <QPalette>

namespace gui {

COLOR GetSysColor(int index) {
    const QPalette p = QApplication::palette();
    QColor c;
    switch (index) {
    // The palette has no title-bar colour; the selection colour is what the
    // toolkit paints active things with.
    case COLOR_ACTIVECAPTION: c = p.color(QPalette::Active, QPalette::Highlight); break;
    case COLOR_HIGHLIGHTTEXT: c = p.color(QPalette::Active, QPalette::HighlightedText); break;
    case COLOR_3DLIGHT: c = p.color(QPalette::Active, QPalette::Midlight); break;
    default: return COLOR();
    }
    return COLOR(c.red(), c.green(), c.blue());
}

}  // namespace gui
