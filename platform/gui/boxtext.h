#pragma once
// The text of a message box: plain text, its lines wrapped to the width the
// box gives it, at a space where a line has one and inside a word that is
// wider than the line, so that no part of it is ever cut. A short text
// asks for its own width, a long one for a width that reads well (about 75
// characters, at most half the screen); its height follows its width.
// It lies in a BoxTextArea, where a text taller than the screen scrolls.
#include <QScrollArea>
#include <QTextOption>
#include <QWidget>

class QPainter;

namespace gui {

class BoxText : public QWidget {
public:
    static constexpr QTextOption::WrapMode kWrap = QTextOption::WrapAtWordBoundaryOrAnywhere;

    BoxText(const QString& text, QWidget* parent);
    // The one in a box, or nullptr.
    static const BoxText* Of(const QWidget& box);
    const QString& Text() const { return text_; }
    // The least width it asks for, whatever its text (room for a title).
    void SetLeastWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString text_;
    int least_ = 0;
};

// The box's text in an area as tall as the text, up to a limit (what the
// screen leaves the text beside the rest of the box); a taller text
// scrolls there, a scroll bar beside it. As the box's buttons keep the
// focus, the keys that move through a text (Up, Down, Page Up, Page Down,
// Home, End) scroll such a text from anywhere in the box; Left, Right and
// Tab still move among the buttons.
class BoxTextArea : public QScrollArea {
public:
    BoxTextArea(BoxText* text, QWidget* box);
    // The one in a box, or nullptr.
    static const BoxTextArea* Of(const QWidget& box);
    // The most the area is tall.
    void SetLimit(int height);
    // Whether the text is taller than the area: then it scrolls.
    bool Scrolls() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int Gap() const;  // between the text and its scroll bar

    int limit_ = QWIDGETSIZE_MAX;
};

// The room a plain text takes in `font` when its lines ("\n" between them)
// are wrapped as `wrap` says at `width` pixels: the widest line and the
// height of all of them. With a painter, the text is drawn there too.
QSize TextRoom(const QString& text, const QFont& font, int width, QTextOption::WrapMode wrap,
               QPainter* painter = nullptr, QPointF at = {});

}  // namespace gui
