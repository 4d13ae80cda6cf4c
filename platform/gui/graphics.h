#pragma once
// Small drawing values of the library: points and sizes (in pixels; a point
// given to a control counts from the bottom of its window, as the platform's
// coordinates do), colours, brushes, fonts, and bitmaps and icons loaded from
// the resources.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

#include <string>
#include <string_view>

namespace gui {

struct POINT {
    int x = 0, y = 0;
};

struct DIMENSION {
    int width = 0, height = 0;
};

class COLOR {
public:
    COLOR() = default;
    COLOR(int red, int green, int blue) : c_(red, green, blue) {}
    const QColor& ToQt() const { return c_; }

private:
    QColor c_{Qt::black};
};
inline const COLOR COLORWHITE{255, 255, 255};
inline const COLOR COLORBLACK{0, 0, 0};

class BRUSH {
public:
    BRUSH() = default;
    explicit BRUSH(COLOR c) : color_(c) {}
    const COLOR& Color() const { return color_; }

private:
    COLOR color_;
};

class FONT {
public:
    FONT(std::string family, int points, bool bold = false)
        : family_(std::move(family)), points_(points), bold_(bold) {}
    QFont ToQt() const;

private:
    std::string family_;
    int points_;
    bool bold_;
};

// A bitmap resource by name.
class BITMAP {
public:
    BITMAP() = default;
    explicit BITMAP(std::string_view resourceName);
    const QPixmap& Pixmap() const { return pixmap_; }
    DIMENSION Size() const { return {pixmap_.width(), pixmap_.height()}; }
    bool IsNull() const { return pixmap_.isNull(); }

private:
    QPixmap pixmap_;
};

// An icon resource by name or number.
class ICON {
public:
    ICON() = default;
    explicit ICON(std::string_view resourceName);
    explicit ICON(int resourceId) : ICON(std::to_string(resourceId)) {}
    const QIcon& Icon() const { return icon_; }
    bool IsNull() const { return icon_.isNull(); }

private:
    QIcon icon_;
};

}  // namespace gui
