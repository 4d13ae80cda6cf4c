/*
 * Turns the library's drawing values into Qt ones; bitmaps and icons are fetched from the shared
 * Resources at construction.
 */
#include "gui/graphics.h"

#include "gui/cp1252.h"
#include "gui/resource.h"

namespace gui {

QFont FONT::ToQt() const {
    QFont f(::gui::ToQt(family_));
    f.setPointSize(points_);
    f.setBold(bold_);
    return f;
}

BITMAP::BITMAP(std::string_view name) : pixmap_(QPixmap::fromImage(Resources::Instance().Bitmap(name))) {}

ICON::ICON(std::string_view name) : icon_(Resources::Instance().Icon(name)) {}

}  // namespace gui
